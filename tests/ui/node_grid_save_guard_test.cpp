#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QTest>
#include <cstdint>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/window_texts.h"

namespace quelvar {

using test::FiveNodes;
using test::Lines;
using test::MainWindowFixture;

namespace {

// Another program's save of p.txt: the same size, and with the same modification time when asked.
const QByteArray kOtherSave = Lines({"0 100", "1 101", "2 102", "3 103", "4 107"});

void SaveAsAnotherProgram(const MainWindowFixture& f, bool keepTime) {
  struct stat before {};
  stat(QFile::encodeName(f.Path("p.txt")).constData(), &before);
  f.WriteFile("p.txt", kOtherSave);
  if (keepTime) {
    const timespec times[] = {before.st_atim, before.st_mtim};
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(f.Path("p.txt")).constData(), times, 0), 0);
  }
}

}  // namespace

// What the save on leaving the grid guards against: a file another program changed since the load,
// and a path that is no regular file.
class NodeGridSaveGuardTest : public QObject {
  Q_OBJECT
 private slots:
  void fileChangedSinceTheLoadIsOnlyWrittenWhenTheUserSaysSo_data() {
    QTest::addColumn<bool>("keepTime");
    QTest::addColumn<int>("answer");  // 0: the dialog closed without a button
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");  // the edited elevation's cell afterwards
    QTest::addColumn<bool>("modified");
    const QByteArray saved =
        Lines({"    0.0  7", "    1.0   101.0", "    2.0   102.0", "    3.0   103.0", "    4.0   104.0"});
    // clang-format off
    QTest::newRow("yes: overwrite") << false << 1 << saved << "   7.000" << false;
    QTest::newRow("no: load it as it is now") << false << 2 << kOtherSave << " 100.000" << false;
    QTest::newRow("cancel: leave everything") << false << 3 << kOtherSave << "7" << true;
    QTest::newRow("closed: leave everything") << false << 0 << kOtherSave << "7" << true;
    QTest::newRow("same size and time: yes") << true << 1 << saved << "   7.000" << false;
    QTest::newRow("same size and time: cancel") << true << 3 << kOtherSave << "7" << true;
    // clang-format on
  }
  void fileChangedSinceTheLoadIsOnlyWrittenWhenTheUserSaysSo() {
    QFETCH(bool, keepTime);
    QFETCH(int, answer);
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QFETCH(bool, modified);
    MainWindowFixture f;
    QStringList asked;
    f.form->btndlg = [&](const QString& caption, const QString& text, std::int32_t& result) {
      asked << caption + "|" + text;
      result = answer;
    };
    f.Open("p.txt", FiveNodes());
    f.ClickCell(2, 1);
    f.TypeInGrid("7");
    SaveAsAnotherProgram(f, keepTime);
    f.ClickFileBox();
    QCOMPARE(asked, QStringList{"确认|" + QString::fromUtf8(texts::kFileChangedOnDisk)});
    QCOMPARE(f.ReadFile("p.txt"), file);
    QCOMPARE(f.Column(2, 1, 1), QStringList{shown});
    QCOMPARE(Modified, modified);
    if (answer == 2) QCOMPARE(f.Column(2, 5, 5), QStringList{" 107.000"});
    // The next save asks only when the file changed again.
    asked.clear();
    f.ClickCell(2, 2);
    f.TypeInGrid("8");
    f.ClickFileBox();
    QCOMPARE(asked.size(), modified ? 1 : 0);
  }

  void unchangedFileIsSavedWithoutAsking() {
    MainWindowFixture f;
    f.form->btndlg = [](const QString&, const QString&, std::int32_t&) { QFAIL("asked"); };
    f.Open("p.txt", FiveNodes());
    f.ClickCell(2, 1);
    f.TypeInGrid("100");
    f.ClickFileBox();
    QCOMPARE(f.ReadFile("p.txt").left(14), QByteArray("    0.0  100\r\n"));
    // A file that appeared under the name since it was found missing is asked about.
    int asked = 0;
    f.form->btndlg = [&](const QString&, const QString&, std::int32_t& result) {
      ++asked;
      result = 3;
    };
    f.TypeFileName("new.txt");
    f.ClickCell(1, 1);
    f.TypeInGrid("1\t2");
    f.WriteFile("new.txt", "5 5\r\n");
    f.ClickFileBox();
    QCOMPARE(asked, 1);
    QCOMPARE(f.ReadFile("new.txt"), QByteArray("5 5\r\n"));
  }

  // The box may name a FIFO or a device: the grid is enabled, but leaving it never replaces them.
  void noRegularFileIsReplaced_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("the null device") << "/dev/null";
  }
  void noRegularFileIsReplaced() {
    QFETCH(QString, path);
    MainWindowFixture f;
    QCOMPARE(mkfifo(QFile::encodeName(f.Path("fifo")).constData(), 0666), 0);
    f.TypeFileBox(path.startsWith('/') ? path : f.Path(path));
    QVERIFY(f.Grid()->isEnabled());
    f.ClickCell(1, 1);
    f.TypeInGrid("1\t2");
    f.ClickFileBox();
    QCOMPARE(f.TakeErrors(), QStringList{"File access denied."});
    QVERIFY(Modified);
    struct stat status {};
    QCOMPARE(stat(QFile::encodeName(f.Path("fifo")).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QCOMPARE(stat("/dev/null", &status), 0);
    QVERIFY(S_ISCHR(status.st_mode));
    f.TypeFileBox("");  // no save on closing the window afterwards
    Modified = false;
  }
};

QUELVAR_UI_TEST(NodeGridSaveGuardTest)

}  // namespace quelvar

#include "node_grid_save_guard_test.moc"
