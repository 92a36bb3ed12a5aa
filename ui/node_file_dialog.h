#pragma once

#include <QString>

class QWidget;

namespace quelvar {

// Whether the first filter of the file dialog, the node data files, lists a file of this name: the
// extensions .txt and .dat (in any case) and names without an extension.
bool IsNodeDataFileName(const QString& name);

// The file dialog of the browse button: filters "节点数据文件" and "所有文件", starting in the home
// folder ("c:\" on Windows). Returns the chosen file's full name, or an empty text when cancelled.
QString ChooseNodeDataFile(QWidget* parent);

}  // namespace quelvar
