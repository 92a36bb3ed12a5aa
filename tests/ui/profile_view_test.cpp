/*
 * Drives the main window through resizing, loading, calculating and dropping files, and checks
 * what its profile view does in response. Text set in Edit1 loads a profile into the view, and
 * Button1 adds the line of the result to it. A drop ends in the same place, because it puts the
 * path into Edit1.
 */
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <cmath>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/main_window.h"
#include "ui/profile_view.h"
#include "ui/program_state.h"

namespace quelvar {

using test::MainWindowFixture;

class ProfileViewTest : public QObject {
  Q_OBJECT

 private slots:
  void staysOutOfSightAtTheDesignedSizeAndNeverMovesAControl() {
    MainWindowFixture f;
    // Taken before the first resize, as the reference for the check that a growing window leaves
    // the controls where they were.
    const QRect exitButton = f.form->Button2->geometry();
    f.form->resize(TForm1::kClientWidth, TForm1::kClientHeight);
    QVERIFY(!f.form->ProfileView1->isVisible());
    f.form->resize(TForm1::kClientWidth + 60, TForm1::kClientHeight + 40);  // a little larger: still too thin
    QVERIFY(!f.form->ProfileView1->isVisible());
    f.form->resize(900, 560);
    QVERIFY(f.form->ProfileView1->isVisible());
    QVERIFY(f.form->ProfileView1->geometry().top() >= TForm1::kClientHeight);
    QCOMPARE(f.form->ProfileView1->geometry(),
             ProfileViewArea(QSize(900, 560), QSize(TForm1::kClientWidth, TForm1::kClientHeight), 182));
    QCOMPARE(f.form->ProfileView1->geometry().left(), 182);  // right of the grid, under the controls
    QCOMPARE(f.form->Button2->geometry(), exitButton);
    // Only 10 pixels are free below the controls now, too few for the view, so it has to use the
    // wide strip beside them.
    f.form->resize(1200, TForm1::kClientHeight + 10);  // grown only sideways: the view goes to the right
    QVERIFY(f.form->ProfileView1->isVisible());
    QVERIFY(f.form->ProfileView1->geometry().left() >= TForm1::kClientWidth);
  }

  void followsEveryLoadAndCalculation() {
    MainWindowFixture f;
    f.WriteFile("p.txt", "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n");
    f.WriteFile("q.txt", "0 100\r\n1 95\r\n");
    const ProfileView& view = *f.form->ProfileView1;
    QVERIFY(view.Plot().nodes.empty());  // the hint shows

    f.form->Edit1->setText(f.Path("p.txt"));
    QCOMPARE(view.Plot().nodes.size(), std::size_t{3});
    QVERIFY(!view.Plot().line);

    QTest::mouseClick(f.form->Button1, Qt::LeftButton);
    const auto& line = view.Plot().line;
    QVERIFY(line.has_value());
    QCOMPARE(line->h0, 100.0);
    // The rise is the slope per kilometre and not the climb over the whole length: (652.1875 -
    // 640) / 10.24 = 1.1901855.
    QVERIFY(std::fabs(line->rise - 1.1901855) < 1e-6);
    QVERIFY(std::fabs(view.Plot().AreaAbove() - view.Plot().AreaBelow()) < 1e-6 * view.Plot().AreaAbove());

    f.form->Edit1->setText(f.Path("q.txt"));
    QCOMPARE(view.Plot().nodes.size(), std::size_t{2});
    QVERIFY(!view.Plot().line);  // a result belongs to the profile it was computed for

    // A file that cannot be read empties the view, so the previous profile is not left on show
    // under a wrong name.
    f.form->Edit1->setText(f.Path("missing.txt"));
    QVERIFY(view.Plot().nodes.empty());
  }

  void aFileDroppedOnTheWindowOpensAsIfBrowsedTo() {
    MainWindowFixture f;
    f.WriteFile("dropped.txt", "0 100\r\n1 110\r\n3 130\r\n");
    const QString profile = f.Path("dropped.txt");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(profile)});
    data.setText(QUrl::fromLocalFile(profile).toString());  // a text box would insert this
    // The edit box has drop handling of its own and would insert the text, so the drop is tried
    // there as well as on the window itself.
    for (QWidget* target : {static_cast<QWidget*>(f.form->Edit1), static_cast<QWidget*>(f.form.get())}) {
      // Clearing the box makes sure the second round cannot pass on the path left by the first.
      f.form->Edit1->clear();
      const QPoint at = target->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &enter);
      // A drop is only offered to a widget that accepted the drag on entry, so this step is
      // checked separately.
      QVERIFY(enter.isAccepted());
      QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &drop);
      // The plain local path is expected, not the file URL that the data also carries as text.
      QCOMPARE(f.form->Edit1->text(), profile);
      QCOMPARE(NodeCount, 3);
    }
  }
};

QUELVAR_UI_TEST(ProfileViewTest)

}  // namespace quelvar

#include "profile_view_test.moc"
