/*
 * Checks how the window program starts and how it words its failures. Arguments go through
 * ReadWindowCommandLine() into an action, a file and an error text; OpenWindow() then puts the
 * file into the form's box, and the effect is read from the grid, NodeCount and the errors the
 * fixture collected. The message tests go another way: they build Failure objects, pass them to
 * WindowMessage() and decode its GB2312 result before comparing or searching it. The tests that
 * open a window each make their own MainWindowFixture, but the working folder belongs to the whole
 * process and has to be put back.
 */
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <set>
#include <vector>

#include "core/failure.h"
#include "core/table_problem.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/error_report.h"
#include "ui/gb2312.h"
#include "ui/window_program.h"

namespace quelvar {

using test::Lines;
using test::MainWindowFixture;

using Action = WindowCommandLine::Action;

// The window program's start: its command line, the file it opens, its language; and the words of
// the window's messages.
class WindowStartTest : public QObject {
  Q_OBJECT
 private slots:
  void commandLineTakesOneFileOrHelpOrVersion_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    // The actions travel through the table as plain ints, which Qt Test can store, compare and
    // print without further help.
    const auto open = static_cast<int>(Action::kOpen);
    const auto help = static_cast<int>(Action::kHelp);
    const auto version = static_cast<int>(Action::kVersion);
    const auto bad = static_cast<int>(Action::kBadArguments);
    // clang-format off
    QTest::newRow("nothing") << QStringList{} << open << "" << "";
    QTest::newRow("a file") << QStringList{"河槽.txt"} << open << "河槽.txt" << "";
    QTest::newRow("--help") << QStringList{"--help"} << help << "" << "";
    QTest::newRow("-h") << QStringList{"-h"} << help << "" << "";
    QTest::newRow("--version") << QStringList{"--version"} << version << "" << "";
    QTest::newRow("-v") << QStringList{"-v"} << version << "" << "";
    // The bad option comes first, so reading must not stop at it: a later --help still wins and
    // leaves no error text.
    QTest::newRow("help wins over a bad option") << QStringList{"-x", "--help"} << help << "" << "";
    // The error names the option itself, and its value "m" is not taken for a file.
    QTest::newRow("an unknown option") << QStringList{"--unit", "m"} << bad << "" << "unknown option --unit";
    // Neither name is kept when there are two; the file stays empty beside the error.
    QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << bad << "" << "one FILE at most";
    // After "--" even a word that looks like an option is a file name.
    QTest::newRow("-- ends the options") << QStringList{"--", "--help"} << open << "--help" << "";
    QTest::newRow("- is a file name") << QStringList{"-"} << open << "-" << "";
    // clang-format on
  }
  void commandLineTakesOneFileOrHelpOrVersion() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, file);
    QFETCH(QString, error);
    const WindowCommandLine line = ReadWindowCommandLine(arguments);
    QCOMPARE(static_cast<int>(line.action), action);
    QCOMPARE(line.file, file);
    QCOMPARE(line.error, error);
  }

  // The file goes into the box as typed: a relative name loads from the working folder, a missing one
  // leaves the grid open for a new file, and a bad one is reported.
  void theCommandLinesFileIsPutIntoTheFileBoxAtStart_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("relative name") << "p.txt" << 3 << 4 << QStringList{};
    QTest::newRow("full path") << "FOLDER/p.txt" << 3 << 4 << QStringList{};
    // A missing file is no error: the error list stays empty and the grid gets its 1001 rows,
    // ready for input.
    QTest::newRow("missing file") << "new.txt" << 0 << 1001 << QStringList{};
    // The first row of this file is good and only the second is bad, yet no node is counted: a
    // failed load keeps nothing of what it had read.
    QTest::newRow("bad file: as designed") << "bad.txt" << 0 << 201 << QStringList{"Invalid numeric input."};
  }
  void theCommandLinesFileIsPutIntoTheFileBoxAtStart() {
    QFETCH(QString, file);
    QFETCH(int, nodes);
    QFETCH(int, rows);
    QFETCH(QStringList, errors);
    MainWindowFixture f;
    f.WriteFile("p.txt", Lines({"0 100", "1 101", "3 130"}));
    f.WriteFile("bad.txt", Lines({"0 100", "x 101"}));
    // The working folder is changed only around OpenWindow(), where the relative names are
    // resolved. It is restored before the checks because a failing check returns from the slot at
    // once and would leave the later tests in a folder that may be gone.
    const QString working = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.folder.path()));
    // The table is filled before the fixture and its folder exist, so the full path can only be
    // put in here.
    file.replace("FOLDER", f.folder.path());
    // Hidden first, so that a visible form below is the work of OpenWindow().
    f.form->hide();
    OpenWindow(*f.form, file);
    QVERIFY(QDir::setCurrent(working));
    QVERIFY(f.form->isVisible());
    // The box shows the name as it was given; a relative one is not turned into a full path.
    QCOMPARE(f.form->Edit1->text(), file);
    QCOMPARE(NodeCount, nodes);
    // The caption row counts too, so three nodes make 4 rows.
    QCOMPARE(f.Grid()->RowCount(), rows);
    QVERIFY(f.Grid()->isEnabled());
    // The whole list is compared, so an extra report fails the test just as a missing one does.
    QCOMPARE(f.TakeErrors(), errors);
  }

  void nothingOnTheCommandLineStartsAsDesigned() {
    MainWindowFixture f;
    f.form->hide();
    // A null string stands for no file on the command line.
    OpenWindow(*f.form, QString());
    QVERIFY(f.form->isVisible());
    QVERIFY(f.form->Edit1->text().isEmpty());
    // Without a file name the grid stays disabled, unlike the case of a named file that does not
    // exist.
    QVERIFY(!f.Grid()->isEnabled());
  }

  // Every rendering of the icon reads, each at its own size.
  void theIconHasItsFourRenderings() {
    const QIcon icon = ProgramIcon();
    // The lists are compared in order, so the renderings have to be listed from the smallest to
    // the largest.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    for (const QSize& size : icon.availableSizes()) QVERIFY(!icon.pixmap(size).toImage().isNull());
  }

  // Qt's own texts are Chinese: dialog buttons and the text boxes' context menus.
  void qtsOwnTextsAreChinese() {
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("是(&Y)"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("否(&N)"));
    QLineEdit box;
    // createStandardContextMenu() hands the menu over to its caller, so it is held here and
    // deleted at the end of the test.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    // The text of an action may carry its shortcut after a tab, as in "Paste\tCtrl+V"; only the
    // part before the tab is kept.
    for (const QAction* action : menu->actions()) entries << action->text().section('\t', 0, 0);
    QVERIFY2(entries.contains(QStringLiteral("粘贴(&P)")), qPrintable(entries.join(", ")));
  }

  // The program's own messages are worded in Chinese; the platform's texts stay as they are.
  void theWindowWordsTheProgramsOwnFailures_data() {
    // This number is an index into the array of failures in the test below, so the rows here and
    // the entries there have to keep the same order; a new case goes at the end of both.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("shown");
    QTest::newRow("too few nodes") << 0 << "计算至少需要两个节点.";
    QTest::newRow("too many nodes") << 1 << "节点太多：一个纵断面最多有 1001 个节点.";
    QTest::newRow("a distance that is no number") << 2 << "第7行的起点距不是数字.";
    QTest::newRow("an elevation too long") << 3 << "第12行的高程太长（最多 64 个字符）.";
    QTest::newRow("an elevation too large") << 4 << "第1行的高程数值太大.";
    QTest::newRow("a platform's text") << 5 << "File not found.";
    QTest::newRow("an I/O error") << 6 << "I/O error 112.";
    QTest::newRow("UTF-16 without a mark")
        << 7
        << "这个节点数据文件无法读入：它是没有字节顺序标记的 UTF-16 文本（请另存为 ANSI 或 UTF-8 文本）.";
    QTest::newRow("a distance step too large") << 8 << "第3行的起点距（与上一行之差）数值太大.";
    QTest::newRow("a node not read back as shown") << 9 << "第4行的节点存盘后读回的与显示的不同.";
    // A row refusal made from another failure puts the row number in front and then words the
    // inner failure by its own rule: the program's text in Chinese here, the platform's unchanged
    // in the next row.
    QTest::newRow("a row that would not load: the program's text")
        << 10 << "第1002行：节点太多：一个纵断面最多有 1001 个节点.";
    QTest::newRow("a row that would not load: the platform's text") << 11 << "第2行：Invalid numeric input.";
    // The path given with the failure picks the wording: an empty one says only that the contents
    // were not written back, while a path also tells where they are kept.
    QTest::newRow("old contents lost") << 12 << "I/O error 112；原来的内容也未能写回.";
    QTest::newRow("old contents kept") << 13 << "I/O error 112；原来的内容未能写回，另存在 /data/.p.txt~ 中.";
    QTest::newRow("old copy not removed")
        << 14 << "文件已保存，但原来内容的副本 /data/.quelvar-a1b2c3 未能删除（I/O error 1117），请手工删除.";
  }
  void theWindowWordsTheProgramsOwnFailures() {
    QFETCH(int, which);
    QFETCH(QString, shown);
    // The array holds plain Failure objects by value, so whatever a derived class adds is cut off
    // here and the message has to come from what the base class carries.
    const Failure failures[] = {TooFewNodes(),
                                TooManyNodes(),
                                RowRefusal(7, RowPart::kDistance, RowProblem::kNotANumber),
                                RowRefusal(12, RowPart::kElevation, RowProblem::kTooLong),
                                RowRefusal(1, RowPart::kElevation, RowProblem::kTooLarge),
                                Failure(kFileNotFound),
                                Failure(IoErrorMessage(112)),
                                Failure(FailureKind::kUtf16WithoutMark, kUtf16WithoutMark),
                                RowRefusal(3, RowPart::kDistanceStep, RowProblem::kTooLarge),
                                RowRefusal(4, RowPart::kNode, RowProblem::kNotShownAsSaved),
                                RowRefusal(1002, TooManyNodes()),
                                RowRefusal(2, Failure(kInvalidNumericInput)),
                                OldContentsNotWrittenBack(Failure(IoErrorMessage(112)), ""),
                                OldContentsNotWrittenBack(Failure(IoErrorMessage(112)), "/data/.p.txt~"),
                                OldCopyNotRemoved(Failure(IoErrorMessage(1117)), "/data/.quelvar-a1b2c3")};
    QCOMPARE(ErrorReportText(WindowMessage(failures[which])), shown);
  }

  // Every kind of failure the core gives, built as the core builds it, is worded in Chinese: no
  // message of the program's own reaches the window in English.
  void everyKindOfFailureHasItsChineseText() {
    const Failure written(IoErrorMessage(112));
    // Copies a failure at its own static type behind a pointer to the base, so a derived class
    // such as TableFailure stays whole; a vector of Failure values would cut it down to its base.
    const auto as = [](const auto& failure) -> std::shared_ptr<const Failure> {
      return std::make_shared<std::remove_cvref_t<decltype(failure)>>(failure);
    };
    const std::vector<std::shared_ptr<const Failure>> failures = {
        as(TooFewNodes()),
        as(TooManyNodes()),
        as(Failure(FailureKind::kFolderNotANodeFile, kFolderNotANodeFile)),
        as(Failure(FailureKind::kDeviceNotANodeFile, kDeviceNotANodeFile)),
        as(NoNodeWithin64MiB()),
        as(Failure(FailureKind::kUtf16WithoutMark, kUtf16WithoutMark)),
        as(RowRefusal(7, RowPart::kDistance, RowProblem::kNotANumber)),
        as(RowRefusal(1002, TooManyNodes())),
        as(OldContentsNotWrittenBack(written, "")),
        as(OldCopyNotRemoved(written, "/data/.quelvar-a1b2c3")),
        as(TableFailure({{TableProblemKind::kEmpty, TableValue::kRow, 0, "", kTableEmpty}})),
        as(Failure(FailureKind::kTableTooLarge, kTableTooLarge)),
        as(Failure(FailureKind::kNothingWrittenToPipe, kNothingWrittenToPipe))};
    std::set<FailureKind> worded;
    for (const auto& failure : failures) {
      const QString shown = FromGb2312(WindowMessage(*failure));
      // One character from the CJK Unified Ideographs block is enough, so a Chinese sentence may
      // still contain paths, numbers or a platform's text.
      QVERIFY2(shown.contains(QRegularExpression("[\\x{4E00}-\\x{9FFF}]")), qPrintable(shown));
      worded.insert(failure->Kind());
    }
    // The loop starts one past kAsGiven and runs through kLastFailureKind. A new kind therefore
    // fails here until the list above has a case for it, provided the values have no gaps and
    // kLastFailureKind is moved along with them.
    for (int kind = static_cast<int>(FailureKind::kAsGiven) + 1; kind <= static_cast<int>(kLastFailureKind);
         ++kind)
      QVERIFY2(worded.contains(static_cast<FailureKind>(kind)),
               qPrintable(QString("no case of kind %1").arg(kind)));
  }
};

QUELVAR_UI_TEST(WindowStartTest)

}  // namespace quelvar

#include "window_start_test.moc"
