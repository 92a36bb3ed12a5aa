#include "ui/node_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "ui/window_texts.h"

namespace quelvar {
namespace {

const QString kNodeFilesFilter = QString::fromUtf8(texts::kNodeFilesFilter);
const QString kAllFilesFilter = QString::fromUtf8(texts::kAllFilesFilter);

// Qt's name patterns cannot say "no extension" (the first filter's "*."), so the dialog lists every
// file and this model keeps what the selected filter names.
class NodeFileFilter : public QSortFilterProxyModel {
 public:
  void SetNodeFilesOnly(bool only) {
    nodeFilesOnly_ = only;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    if (!nodeFilesOnly_) return true;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files) return true;
    const QModelIndex index = files->index(row, 0, parent);
    return files->isDir(index) || IsNodeDataFileName(files->fileName(index));
  }

 private:
  bool nodeFilesOnly_ = true;
};

QString StartFolder() {
#ifdef Q_OS_WIN
  return QStringLiteral("c:\\");
#else
  return QDir::homePath();
#endif
}

}  // namespace

bool IsNodeDataFileName(const QString& name) {
  const qsizetype dot = name.lastIndexOf('.');
  if (dot < 0) return true;
  const QString extension = name.mid(dot + 1).toLower();
  return extension == QStringLiteral("txt") || extension == QStringLiteral("dat");
}

QString ChooseNodeDataFile(QWidget* parent) {
  QFileDialog dialog(parent, QString::fromUtf8(texts::kOpenTitle), StartFolder());
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // the filter model works only in Qt's own dialog
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(
      {kNodeFilesFilter + QStringLiteral(" (*)"), kAllFilesFilter + QStringLiteral(" (*)")});
  auto* filter = new NodeFileFilter;
  dialog.setProxyModel(filter);
  QObject::connect(&dialog, &QFileDialog::filterSelected, [filter](const QString& selected) {
    filter->SetNodeFilesOnly(selected.startsWith(kNodeFilesFilter));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

}  // namespace quelvar
