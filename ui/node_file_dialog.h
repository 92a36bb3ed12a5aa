#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;
class QWidget;

namespace quelvar {

// Whether the first filter of the file dialog, the node data files, lists a file of this name: the
// extensions .txt and .dat (in any case) and names without an extension.
bool IsNodeDataFileName(const QString& name);

// The folder the browse button's dialog opens in: the folder of the file the box names (relative
// names from the working folder, as the load reads them) when that folder exists, else the home
// folder ("c:\" on Windows).
QString BrowseStartFolder(const QString& named);

// The dialog's filters as it lists them, each with its patterns: the node data files, then all files.
QStringList NodeFileFilterNames();

// The file dialog of the browse button, set up and not yet shown: titled "打开", in the start folder
// with the named file chosen when it exists, for existing files, with the filters above.
std::unique_ptr<QFileDialog> NodeFileDialog(QWidget* parent, const QString& named);

// Shows that dialog: the chosen file's full name, or an empty text when cancelled.
QString ChooseNodeDataFile(QWidget* parent, const QString& named);

}  // namespace quelvar
