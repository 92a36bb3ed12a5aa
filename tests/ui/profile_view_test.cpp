#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <fstream>
#include <memory>

#include "tests/ui/ui_test_registry.h"
#include "ui/error_report.h"
#include "ui/main_window.h"
#include "ui/profile_view.h"
#include "ui/program_state.h"

namespace quelvar {

class ProfileViewTest : public QObject {
  Q_OBJECT

 private:
  QString Write(const char* name, const char* content) {
    const QString path = folder_->filePath(QString::fromLatin1(name));
    std::ofstream(path.toStdString(), std::ios::binary) << content;
    return path;
  }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<TForm1> form_;
  QStringList errors_;

 private slots:
  void init() {
    ResetProgramState();
    errors_.clear();
    SetErrorReportSink([this](const QString& text) { errors_ << text; });
    folder_ = std::make_unique<QTemporaryDir>();
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }
  void cleanup() {
    form_.reset();
    SetErrorReportSink({});
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('|')));
  }

  void staysOutOfSightAtTheDesignedSizeAndNeverMovesAControl() {
    const QRect exitButton = form_->Button2->geometry();
    form_->resize(TForm1::kClientWidth, TForm1::kClientHeight);
    QVERIFY(!form_->ProfileView1->isVisible());
    form_->resize(TForm1::kClientWidth + 60, TForm1::kClientHeight + 40);  // a little larger: still too thin
    QVERIFY(!form_->ProfileView1->isVisible());
    form_->resize(900, 560);
    QVERIFY(form_->ProfileView1->isVisible());
    QVERIFY(form_->ProfileView1->geometry().top() >= TForm1::kClientHeight);
    QCOMPARE(form_->ProfileView1->geometry(),
             ProfileViewArea(QSize(900, 560), QSize(TForm1::kClientWidth, TForm1::kClientHeight)));
    QCOMPARE(form_->Button2->geometry(), exitButton);
    form_->resize(1200, TForm1::kClientHeight + 10);  // grown only sideways: the view goes to the right
    QVERIFY(form_->ProfileView1->isVisible());
    QVERIFY(form_->ProfileView1->geometry().left() >= TForm1::kClientWidth);
  }

  void followsEveryLoadAndCalculation() {
    const QString profile = Write("p.txt", "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n");
    const QString other = Write("q.txt", "0 100\r\n1 95\r\n");
    QVERIFY(form_->ProfileView1->Plot().nodes.empty());  // the hint shows

    form_->Edit1->setText(profile);
    QCOMPARE(form_->ProfileView1->Plot().nodes.size(), std::size_t{3});
    QVERIFY(!form_->ProfileView1->Plot().line);

    QTest::mouseClick(form_->Button1, Qt::LeftButton);
    const auto& line = form_->ProfileView1->Plot().line;
    QVERIFY(line.has_value());
    QCOMPARE(line->h0, 100.0);
    QVERIFY(std::fabs(line->rise - 1.1901855) < 1e-6);
    const ProfilePlot& plot = form_->ProfileView1->Plot();
    QVERIFY(std::fabs(plot.AreaAbove() - plot.AreaBelow()) < 1e-6 * plot.AreaAbove());

    form_->Edit1->setText(other);
    QCOMPARE(form_->ProfileView1->Plot().nodes.size(), std::size_t{2});
    QVERIFY(!form_->ProfileView1->Plot().line);  // a result belongs to the profile it was computed for

    form_->Edit1->setText(folder_->filePath("missing.txt"));
    QVERIFY(form_->ProfileView1->Plot().nodes.empty());
  }

  void aFileDroppedOnTheWindowOpensAsIfBrowsedTo() {
    const QString profile = Write("dropped.txt", "0 100\r\n1 110\r\n3 130\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(profile)});
    data.setText(QUrl::fromLocalFile(profile).toString());  // a text box would insert this
    for (QWidget* target : {static_cast<QWidget*>(form_->Edit1), static_cast<QWidget*>(form_.get())}) {
      form_->Edit1->clear();
      const QPoint at = target->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &drop);
      QCOMPARE(form_->Edit1->text(), profile);
      QCOMPARE(NodeCount, 3);
    }
  }
};

QUELVAR_UI_TEST(ProfileViewTest)

}  // namespace quelvar

#include "profile_view_test.moc"
