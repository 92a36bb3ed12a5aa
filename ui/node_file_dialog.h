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

// Whether a file of this name is taken as a table to import: the extensions .csv and .tsv, and the
// workbooks and GIS tables .xlsx, .xls, .ods, .gpkg and .dbf, in any case (a table named .txt is a
// node file, as the first filter lists it).
bool IsTableFileName(const QString& name);

// The dialog's filters as it lists them, each with its patterns: the node data files, the tables, then
// all files.
QStringList NodeFileFilterNames();

// The file dialog of the browse button, set up and not yet shown: titled "打开", in the start folder
// with the named file chosen when it exists, for existing files, with the filters above.
std::unique_ptr<QFileDialog> NodeFileDialog(QWidget* parent, const QString& named);

// Shows that dialog: the chosen file's full name, or an empty text when cancelled.
QString ChooseNodeDataFile(QWidget* parent, const QString& named);

// The node file suggested for a table: its name with ".txt" in place of its extension, beside it
// ("/data/survey.csv" -> "/data/survey.txt").
QString SuggestedNodeFile(const QString& table);

// The save dialog that asks where a table's node file goes, set up and not yet shown: titled
// "将表格保存为节点数据文件", in the suggested file's folder with its name filled in, for node data files
// (.txt added to a name without an extension); Qt asks before it replaces a file.
std::unique_ptr<QFileDialog> ImportedNodeFileDialog(QWidget* parent, const QString& suggested);

// Shows that dialog: the chosen file's full name, or an empty text when cancelled.
QString ChooseImportedNodeFile(QWidget* parent, const QString& suggested);

}  // namespace quelvar
