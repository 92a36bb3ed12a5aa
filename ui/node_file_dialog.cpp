#include "ui/node_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "ui/import_texts.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

// One entry of the dialog's filter list: its name, and the file names it lists.
struct FileFilter {
  const char* name;
  QStringList patterns;   // shown after the name; Qt's wildcards, case ignored
  bool withoutExtension;  // names without a "." are listed too (shown as 无扩展名)
  bool all;               // every file
};

// Text tables, then the workbooks and GIS tables read through the geo module.
QStringList TablePatterns() {
  QStringList patterns = {QStringLiteral("*.csv"), QStringLiteral("*.tsv")};
  for (const char* pattern : texts::kWorkbookPatterns) patterns << QString::fromLatin1(pattern);
  return patterns;
}

const std::vector<FileFilter>& Filters() {
  static const std::vector<FileFilter> filters = {
      {texts::kNodeFilesFilter, {QStringLiteral("*.txt"), QStringLiteral("*.dat")}, true, false},
      {texts::kTableFilesFilter, TablePatterns(), false, false},
      {texts::kAllFilesFilter, {QStringLiteral("*")}, false, true},
  };
  return filters;
}

QString ShownName(const FileFilter& filter) {
  QStringList patterns = filter.patterns;
  if (filter.withoutExtension) patterns << QString::fromUtf8(texts::kWithoutExtension);
  return QString::fromUtf8(filter.name) + QStringLiteral(" (") + patterns.join(' ') + ')';
}

bool Lists(const FileFilter& filter, const QString& name) {
  if (filter.all || (filter.withoutExtension && !name.contains('.'))) return true;
  return QDir::match(filter.patterns, name);
}

// Qt's name patterns cannot say "no extension", so the file system model lists every file and this
// model keeps what the selected filter lists.
class NodeFileFilter : public QSortFilterProxyModel {
 public:
  void Select(const QString& shownName) {
    selected_ = nullptr;
    for (const FileFilter& filter : Filters()) {
      if (ShownName(filter) == shownName) selected_ = &filter;
    }
    // Qt has just given the model the patterns it read from the filter's name: it lists every file.
    if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) files->setNameFilters({});
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!selected_ || !files) return true;
    const QModelIndex index = files->index(row, 0, parent);
    return files->isDir(index) || Lists(*selected_, files->fileName(index));
  }

 private:
  const FileFilter* selected_ = nullptr;
};

QString HomeFolder() {
#ifdef Q_OS_WIN
  return QStringLiteral("c:\\");
#else
  return QDir::homePath();
#endif
}

}  // namespace

bool IsNodeDataFileName(const QString& name) { return Lists(Filters().front(), name); }

bool IsTableFileName(const QString& name) { return Lists(Filters()[1], QFileInfo(name).fileName()); }

QString BrowseStartFolder(const QString& named) {
  if (named.isEmpty()) return HomeFolder();
  const QFileInfo file(named);
  const QFileInfo folder(file.absolutePath());
  return folder.isDir() ? folder.absoluteFilePath() : HomeFolder();
}

QStringList NodeFileFilterNames() {
  QStringList names;
  for (const FileFilter& filter : Filters()) names << ShownName(filter);
  return names;
}

std::unique_ptr<QFileDialog> NodeFileDialog(QWidget* parent, const QString& named) {
  auto dialog =
      std::make_unique<QFileDialog>(parent, QString::fromUtf8(texts::kOpenTitle), BrowseStartFolder(named));
  dialog->setOption(QFileDialog::DontUseNativeDialog);  // the filter model works only in Qt's own dialog
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setDefaultSuffix(QStringLiteral("txt"));
  auto* filter = new NodeFileFilter;
  dialog->setProxyModel(filter);
  dialog->setNameFilters(NodeFileFilterNames());
  filter->Select(dialog->selectedNameFilter());
  QObject::connect(dialog.get(), &QFileDialog::filterSelected, filter, &NodeFileFilter::Select);
  if (QFileInfo(named).isFile()) dialog->selectFile(QFileInfo(named).fileName());
  return dialog;
}

QString ChooseNodeDataFile(QWidget* parent, const QString& named) {
  const std::unique_ptr<QFileDialog> dialog = NodeFileDialog(parent, named);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return QDir::toNativeSeparators(dialog->selectedFiles().first());
}

QString SuggestedNodeFile(const QString& table) {
  const QFileInfo file(table);
  return QDir::toNativeSeparators(file.dir().filePath(file.completeBaseName() + QStringLiteral(".txt")));
}

std::unique_ptr<QFileDialog> ImportedNodeFileDialog(QWidget* parent, const QString& suggested) {
  const QFileInfo file(suggested);
  auto dialog =
      std::make_unique<QFileDialog>(parent, QString::fromUtf8(texts::kImportTitle), file.absolutePath());
  dialog->setOption(QFileDialog::DontUseNativeDialog);  // the same dialog as the browse button's
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(QStringLiteral("txt"));
  const auto filter = [](const FileFilter& f) {
    return QString::fromUtf8(f.name) + QStringLiteral(" (") + f.patterns.join(' ') + ')';
  };
  dialog->setNameFilters({filter(Filters().front()), filter(Filters().back())});
  dialog->selectFile(file.fileName());
  return dialog;
}

QString ChooseImportedNodeFile(QWidget* parent, const QString& suggested) {
  const std::unique_ptr<QFileDialog> dialog = ImportedNodeFileDialog(parent, suggested);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return QDir::toNativeSeparators(dialog->selectedFiles().first());
}

}  // namespace quelvar
