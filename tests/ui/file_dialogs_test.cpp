/*
 * Checks the file dialogs for browsing, for importing a table and for exporting a picture, along
 * with the functions that work out their start folders and suggested names. The tests use
 * temporary folders of empty files and examine the dialog objects directly instead of running them
 * modally. Just the browse test shows its dialog, because it also switches filters by keyboard and
 * compares the names listed under each.
 */
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/ui_test_registry.h"
#include "ui/node_file_dialog.h"
#include "ui/profile_export.h"

namespace quelvar {

namespace {

// The file stays empty, which is enough because these tests go by names; it is closed when the
// QFile goes out of scope.
void Touch(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

// The names the dialog lists in its folder, once its file system model has read the folder.
QStringList Listed(const QFileDialog& dialog, int expected) {
  // Needs a dialog that has a proxy model on top of a QFileSystemModel. Rows are counted in the
  // proxy, since the source model does not reflect the proxy's filtering.
  const auto* proxy = dialog.proxyModel();
  const auto* files = qobject_cast<const QFileSystemModel*>(proxy->sourceModel());
  // Looked up afresh at each use, because an index may become invalid while the model loads or the
  // filter changes.
  const auto folder = [&] { return proxy->mapFromSource(files->index(dialog.directory().absolutePath())); };
  // QFileSystemModel reads folders in the background, so the count is polled for up to 5 seconds.
  // On a timeout the names found so far are still returned, and the caller's comparison shows the
  // difference.
  if (!QTest::qWaitFor([&] { return proxy->rowCount(folder()) == expected; }, 5000))
    qWarning("still listing");
  QStringList names;
  for (int row = 0; row < proxy->rowCount(folder()); ++row)
    names << proxy->index(row, 0, folder()).data().toString();
  // Sorting makes the result independent of the order in which the dialog shows its rows.
  names.sort();
  return names;
}

}  // namespace

// The browse button's dialog and the picture export's: where they open, what they suggest and list.
class FileDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void browsingStartsInTheFolderOfTheNamedFile_data() {
    QTest::addColumn<QString>("named");  // FOLDER: a fresh folder, also the working folder
    QTest::addColumn<QString>("start");  // HOME: the home folder
    QTest::newRow("nothing named") << ""
                                   << "HOME";
    QTest::newRow("a file") << "FOLDER/p.txt"
                            << "FOLDER";
    QTest::newRow("a missing file of a folder") << "FOLDER/new.txt"
                                                << "FOLDER";
    // With the folder itself missing there is nothing to open in, so the home folder is expected,
    // as for an empty name.
    QTest::newRow("a file of a missing folder") << "FOLDER/gone/p.txt"
                                                << "HOME";
    // The trailing separator makes sub the folder to open, not a file name within its parent.
    QTest::newRow("a folder with its separator") << "FOLDER/sub/"
                                                 << "FOLDER/sub";
    QTest::newRow("a relative name: from the working folder") << "sub/q.txt"
                                                              << "FOLDER/sub";
  }
  void browsingStartsInTheFolderOfTheNamedFile() {
    QFETCH(QString, named);
    QFETCH(QString, start);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    Touch(folder.filePath("p.txt"));
    // The working folder belongs to the whole process, so it is remembered here and put back once
    // the dialog has been made. The relative name needs the temporary folder to be current until
    // then.
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    named.replace("FOLDER", folder.path());
    const QString expected =
        start == "HOME" ? QDir::homePath() : QString(start).replace("FOLDER", folder.path());
    QCOMPARE(BrowseStartFolder(named), expected);
    const auto dialog = NodeFileDialog(nullptr, named);
    QVERIFY(QDir::setCurrent(working));
    QCOMPARE(dialog->directory().absolutePath(), expected);
    // Among the rows this applies to FOLDER/p.txt, the one named file that exists.
    if (QFileInfo(named).isFile()) QCOMPARE(dialog->selectedFiles(), QStringList{named});  // chosen already
  }

  // Titled and worded in Chinese, the filters with their patterns; the node files' one lists names
  // without an extension too.
  void theBrowseDialogListsNodeFilesTablesOrAllFiles() {
    QTemporaryDir folder;
    // Three names are node files, four are tables, and d.txt.bak appears under the last filter
    // alone, giving the counts 3, 4 and 8 below. The capitals in b.DAT and e.TSV show that case
    // does not matter.
    for (const char* name : {"river", "a.txt", "b.DAT", "c.csv", "d.txt.bak", "e.TSV", "f.xlsx", "g.gpkg"})
      Touch(folder.filePath(name));
    const auto dialog = NodeFileDialog(nullptr, folder.filePath("a.txt"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("打开"));
    QCOMPARE(dialog->nameFilters(),
             QStringList({"节点数据文件 (*.txt *.dat 无扩展名)",
                          "表格文件 (*.csv *.tsv *.xlsx *.xls *.ods *.gpkg *.dbf)", "所有文件 (*)"}));
    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("打开(&O)"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    dialog->show();
    QCOMPARE(Listed(*dialog, 3), QStringList({"a.txt", "b.DAT", "river"}));
    // This is the object name Qt gives the filter box in its own file dialog; a native dialog
    // would have no such child.
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QTest::keyClick(types, Qt::Key_Down);  // the user picks 表格文件
    QCOMPARE(dialog->selectedNameFilter(),
             QStringLiteral("表格文件 (*.csv *.tsv *.xlsx *.xls *.ods *.gpkg *.dbf)"));
    QCOMPARE(Listed(*dialog, 4), QStringList({"c.csv", "e.TSV", "f.xlsx", "g.gpkg"}));
    QTest::keyClick(types, Qt::Key_Down);  // 所有文件
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("所有文件 (*)"));
    QCOMPARE(Listed(*dialog, 8),
             QStringList({"a.txt", "b.DAT", "c.csv", "d.txt.bak", "e.TSV", "f.xlsx", "g.gpkg", "river"}));
    // Two steps back to the first filter: river, which has no extension, must be listed again and
    // the tables must go.
    QTest::keyClick(types, Qt::Key_Up);
    QTest::keyClick(types, Qt::Key_Up);
    QCOMPARE(Listed(*dialog, 3), QStringList({"a.txt", "b.DAT", "river"}));
    dialog->hide();
  }

  // A table is told by its extension; a table named .txt is a node file, as the first filter lists it.
  void tablesAreToldByTheirExtension() {
    for (const char* table : {"survey.csv", "/data/Survey.CSV", "gis export.tsv", "a.b.Tsv", "book.XLSX",
                              "book.xls", "book.ods", "rivers.gpkg", "rivers.dbf"})
      QVERIFY2(IsTableFileName(QString::fromUtf8(table)), table);
    // These fix what counts as the extension: the last one (survey.csv.bak is no table), of the
    // file and not of a folder (/data.csv/survey.dat), and after a dot (plain csv has none).
    for (const char* other :
         {"survey.txt", "survey", "survey.csv.bak", "/data.csv/survey.dat", "csv", "a.xlsx.txt"})
      QVERIFY2(!IsTableFileName(QString::fromUtf8(other)), other);
  }

  // The import's save dialog: in Chinese, beside the table under its name with .txt, saving node files.
  void theImportAsksWhereTheNodeFileGoesBesideTheTable() {
    QTemporaryDir folder;
    const QString table = folder.filePath("纵断面 2024.csv");
    Touch(table);
    QCOMPARE(SuggestedNodeFile(table), folder.filePath("纵断面 2024.txt"));
    // Just the last extension is replaced, so the earlier dot in lower.reach stays.
    QCOMPARE(SuggestedNodeFile(QStringLiteral("/data/lower.reach.tsv")),
             QStringLiteral("/data/lower.reach.txt"));
    const auto dialog = ImportedNodeFileDialog(nullptr, SuggestedNodeFile(table));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("将表格保存为节点数据文件"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
    QCOMPARE(dialog->selectedFiles(), QStringList{folder.filePath("纵断面 2024.txt")});
    QCOMPARE(dialog->nameFilters(), QStringList({"节点数据文件 (*.txt *.dat)", "所有文件 (*)"}));
    // Qt adds this suffix to a name typed without one.
    QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
    // The question before replacing an existing file has to remain switched on.
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("保存(&S)"));
  }

  void thePictureIsSuggestedBesideTheProfileUnderItsName_data() {
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("suggested");
    // The format travels through the table as an int, so the enum needs no registration with Qt's
    // type system; the test casts it back.
    const int png = static_cast<int>(PictureFormat::kPng);
    const int svg = static_cast<int>(PictureFormat::kSvg);
    QTest::newRow("png") << "/data/river.txt" << png << "/data/river.png";
    QTest::newRow("svg") << "/data/river.txt" << svg << "/data/river.svg";
    QTest::newRow("the last extension goes") << "/data/lower.reach.dat" << png << "/data/lower.reach.png";
    // With no extension to replace, the new one is appended.
    QTest::newRow("no extension") << "/data/河槽" << svg << "/data/河槽.svg";
  }
  void thePictureIsSuggestedBesideTheProfileUnderItsName() {
    QFETCH(QString, profile);
    QFETCH(int, format);
    QFETCH(QString, suggested);
    QCOMPARE(SuggestedPicturePath(profile, static_cast<PictureFormat>(format)), suggested);
  }

  void thePictureDialogOpensOnTheSuggestedFile() {
    QTemporaryDir folder;
    // river.svg is not created beforehand: a suggested file that does not exist must still be
    // preselected.
    const auto dialog =
        PictureFileDialog(nullptr, QStringLiteral("保存"), PictureFormat::kSvg, folder.filePath("river.svg"));
    QCOMPARE(dialog->directory().absolutePath(), folder.path());
    QCOMPARE(dialog->selectedFiles(), QStringList{folder.filePath("river.svg")});
    QCOMPARE(dialog->nameFilters(), QStringList{"SVG 图形 (*.svg)"});
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
  }
};

QUELVAR_UI_TEST(FileDialogsTest)

}  // namespace quelvar

#include "file_dialogs_test.moc"
