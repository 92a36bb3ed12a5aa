/*
 * Exports the profile view's picture in two ways: by calling the saving function directly, and
 * through the view's context menu with a substitute save dialog that records what it was asked and
 * returns a fixed path. A test that exports first loads a node file and computes it with a button
 * click, because the menu entries stay disabled without a profile. A direct call reports failure
 * by throwing, while one made from the menu ends up in the window's error report, which the
 * fixture hands over. Each test makes its own fixture and looks for the results in that fixture's
 * folder.
 */
#include <sys/stat.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

#include "core/failure.h"
#include "tests/ui/context_menu.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/main_window.h"
#include "ui/profile_export.h"
#include "ui/profile_view.h"
#include "ui/window_texts.h"

namespace quelvar {

using test::MainWindowFixture;
using test::MenuSeen;
using test::UseContextMenu;

namespace {

// A window enlarged so that the profile view shows, with a computed profile in it.
void ShowComputedProfile(MainWindowFixture& f) {
  f.form->resize(900, 560);
  f.WriteFile("p.txt", "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n");
  f.form->Edit1->setText(f.Path("p.txt"));
  QTest::mouseClick(f.form->Button1, Qt::LeftButton);
  // A failing QVERIFY returns from this helper only: the test is marked as failed, but its caller
  // carries on with the next line.
  QVERIFY(f.form->ProfileView1->HasResult());
}

// The save dialog's questions, answered with one path.
struct SaveDialogCalls {
  // Each list grows by one entry per dialog opened, so its length also tells how often the user
  // was asked.
  QStringList titles;
  QList<PictureFormat> formats;
  QList<QWidget*> parents;
  QStringList suggested;
};
// The returned function keeps a reference to calls, which must therefore outlive any menu use that
// can open the dialog; the path is copied. An empty path stands for a cancelled dialog.
SavePictureDialog AnswerWith(SaveDialogCalls& calls, const QString& path) {
  return
      [&calls, path](QWidget* parent, const QString& title, PictureFormat format, const QString& suggested) {
        calls.parents << parent;
        calls.titles << title;
        calls.formats << format;
        calls.suggested << suggested;
        return path;
      };
}

}  // namespace

class ProfileExportTest : public QObject {
  Q_OBJECT

 private slots:
  void savesThePictureAsPngAndSvg() {
    MainWindowFixture f;
    ShowComputedProfile(f);
    const ProfileView& view = *f.form->ProfileView1;
    SaveProfilePicture(view, PictureFormat::kPng, f.Path("profile.png"));
    SaveProfilePicture(view, PictureFormat::kSvg, f.Path("profile.svg"));
    const QImage image(f.Path("profile.png"));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), view.size() * 2);  // twice the pixels, for print
    QSvgRenderer renderer(f.Path("profile.svg"));
    QVERIFY(renderer.isValid());
    // Unlike the PNG, the SVG keeps the view's own size: a view 600 wide gives a viewBox 600 wide,
    // but a PNG 1200 wide.
    QCOMPARE(renderer.viewBox(), view.rect());
  }

  // The message says why, and what was there stays as it was.
  void aFileThatCannotBeWrittenThrowsTheMessage_data() {
    QTest::addColumn<PictureFormat>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    for (const auto& [format, extension] :
         {std::pair{PictureFormat::kPng, "png"}, std::pair{PictureFormat::kSvg, "svg"}}) {
      const QString file = QStringLiteral("profile.") + extension;
      QTest::addRow("%s in a missing folder", extension)
          << format << "no-such-folder/" + file << "文件夹不存在（Invalid filename）";
      QTest::addRow("%s onto a FIFO", extension) << format << "fifo"
                                                 << "拒绝访问（File access denied）";
      QTest::addRow("%s onto a read-only file", extension)
          << format << "read-only." + QString(extension) << "拒绝访问（File access denied）";
    }
  }
  void aFileThatCannotBeWrittenThrowsTheMessage() {
    QFETCH(PictureFormat, format);
    QFETCH(QString, name);
    QFETCH(QString, why);
    MainWindowFixture f;
    ShowComputedProfile(f);
    // The FIFO and a read-only file are made for every row, whichever one it writes to, so the
    // checks at the end hold for all of them.
    QCOMPARE(mkfifo(QFile::encodeName(f.Path("fifo")).constData(), 0666), 0);
    // A read-only row protects the very file it saves to, such as read-only.png; the other rows
    // get a plain "read-only" file beside their target.
    const QString readOnly = f.Path(name.startsWith("read-only") ? name : "read-only");
    f.WriteFile(QFileInfo(readOnly).fileName(), "old picture");
    // The permissions come after the content, since the fixture has to write the file first.
    QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QString path = f.Path(name);
    QString message;
    try {
      SaveProfilePicture(*f.form->ProfileView1, format, path);
    } catch (const Failure& failure) {
      // The failure carries its text in GB2312, so it is converted before the comparison. If
      // nothing is thrown, message stays empty and the comparison fails.
      message = FromGb2312(failure.what());
    }
    QCOMPARE(message, "图片文件 " + path + " 无法写入：" + why);
    // A failed save must not create the missing folder either.
    QVERIFY(!QFile::exists(f.Path("no-such-folder")));
    QCOMPARE(f.ReadFile(QFileInfo(readOnly).fileName()), QByteArray("old picture"));
    // isFile() is true for regular files only, so this would fail if a picture had been put in the
    // FIFO's place.
    QVERIFY(QFileInfo(f.Path("fifo")).isFile() == false);
  }

  void theContextMenuSavesThePictureWhereTheDialogSays_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<PictureFormat>("format");
    QTest::addColumn<QString>("name");
    // The entry is the position in the menu: 0 saves a PNG, 1 an SVG.
    QTest::newRow("png") << 0 << PictureFormat::kPng << "chosen.png";
    QTest::newRow("svg") << 1 << PictureFormat::kSvg << "chosen.svg";
  }
  void theContextMenuSavesThePictureWhereTheDialogSays() {
    QFETCH(int, entry);
    QFETCH(PictureFormat, format);
    QFETCH(QString, name);
    MainWindowFixture f;
    ShowComputedProfile(f);
    ProfileView& view = *f.form->ProfileView1;
    SaveDialogCalls calls;
    view.SaveDialog1 = AnswerWith(calls, f.Path(name));

    const MenuSeen seen = UseContextMenu(view, entry);
    // Only the first two entries save pictures, so the rest of the menu is left out of the
    // comparison.
    QCOMPARE(seen.entries.mid(0, 2),
             QStringList({QString::fromUtf8(texts::kSavePng), QString::fromUtf8(texts::kSaveSvg)}));
    QCOMPARE(seen.enabled.mid(0, 2), QList<bool>({true, true}));
    QCOMPARE(calls.formats, QList<PictureFormat>({format}));
    QCOMPARE(calls.titles, QStringList({seen.entries.value(entry)}));  // the dialog is titled as the entry
    QCOMPARE(calls.parents, QList<QWidget*>({&view}));
    // The suggested path is the loaded node file's with its extension changed: p.txt gives p.png
    // or p.svg in the same folder.
    QCOMPARE(calls.suggested, QStringList{f.Path(format == PictureFormat::kPng ? "p.png" : "p.svg")});
    if (format == PictureFormat::kPng) {
      QCOMPARE(QImage(f.Path(name)).size(), view.size() * 2);
    } else {
      QVERIFY(QSvgRenderer(f.Path(name)).isValid());
    }
  }

  void aFailedExportGoesToTheErrorReport() {
    MainWindowFixture f;
    ShowComputedProfile(f);
    SaveDialogCalls calls;
    const QString path = f.Path("no-such-folder/profile.png");
    f.form->ProfileView1->SaveDialog1 = AnswerWith(calls, path);
    UseContextMenu(*f.form->ProfileView1, 0);
    // The dialog is asked once: a failed save does not open it again.
    QCOMPARE(calls.formats.size(), 1);
    // The error report shows the thrown message with a full stop added.
    QCOMPARE(f.TakeErrors(),
             QStringList({"图片文件 " + path + " 无法写入：文件夹不存在（Invalid filename）."}));
  }

  void aCancelledDialogWritesNothing() {
    MainWindowFixture f;
    ShowComputedProfile(f);
    SaveDialogCalls calls;
    f.form->ProfileView1->SaveDialog1 = AnswerWith(calls, QString());
    UseContextMenu(*f.form->ProfileView1, 1);
    // The dialog did open, so the missing picture is due to the cancelling and not to an entry
    // that did nothing.
    QCOMPARE(calls.formats, QList<PictureFormat>({PictureFormat::kSvg}));
    // The node file written at the start is all the folder may hold.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList({"p.txt"}));
  }

  void theMenuOffersNothingWithoutAProfile() {
    MainWindowFixture f;
    f.form->resize(900, 560);
    SaveDialogCalls calls;
    f.form->ProfileView1->SaveDialog1 = AnswerWith(calls, f.Path("never.png"));
    const MenuSeen seen = UseContextMenu(*f.form->ProfileView1, 0);
    // No node file was loaded, so all five entries are disabled, and choosing the first must not
    // reach the dialog.
    QCOMPARE(seen.enabled, QList<bool>({false, false, false, false, false}));
    QVERIFY(calls.formats.isEmpty());
  }
};

QUELVAR_UI_TEST(ProfileExportTest)

}  // namespace quelvar

#include "profile_export_test.moc"
