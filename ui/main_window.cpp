// The main window's components, its start-up and its closing.
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ui/design_font.h"
#include "ui/dlg.h"
#include "ui/error_report.h"
#include "ui/gb2312.h"
#include "ui/node_file_dialog.h"
#include "ui/node_grid_look.h"
#include "ui/profile_view.h"
#include "ui/program_state.h"
#include "ui/string_grid_widget.h"
#include "ui/window_texts.h"

namespace quelvar {

TForm1* Form1 = nullptr;

namespace {

const QString kControlFont = QString::fromUtf8("宋体");
constexpr int kControlFontPixels = 12;
constexpr int kDesignedGridRows = 201;
const QRect kDesignedGrid(12, 24, 159, 99);

template <class Widget>
Widget* Place(Widget* widget, int left, int top, int width, int height) {
  widget->setGeometry(left, top, width, height);
  SetDesignFont(widget, kControlFont, kControlFontPixels);
  return widget;
}

QLabel* NewLabel(QWidget* parent, const char* caption, int left, int top, int width, int height) {
  return Place(new QLabel(QString::fromUtf8(caption), parent), left, top, width, height);
}

QPushButton* NewButton(QWidget* parent, const char* caption, int left, int top) {
  auto* button = Place(new QPushButton(QString::fromUtf8(caption), parent), left, top, 57, 19);
  button->setAutoDefault(false);
  return button;
}

// A question with yes and no, worded by the caller; true for yes.
bool AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Quelvar"), text, QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Quelvar"));
  setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 11));
  resize(kClientWidth, kClientHeight);
  setMinimumSize(kClientWidth, kClientHeight);
  OpenDialog1 = ChooseNodeDataFile;
  SaveNodeFileDialog1 = ChooseImportedNodeFile;
  btndlg = TBtnBottomDlg::btndlg;
  CloseUnsavedDlg = AskYesNo;
  ColumnChooser1 = AskColumns;
  CreateComponents();
  FormCreate();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateComponents() {
  Label1 = NewLabel(this, "汇流河槽纵断面节点数据", 30, 8, 132, 12);
  jdxh = new StringGridWidget(3, kDesignedGridRows, this);
  jdxh->setGeometry(kDesignedGrid);
  ApplyNodeGridLook(*jdxh);
  jdxh->setEnabled(false);
  Label6 = NewLabel(this, "数据文件名：", 184, 24, 72, 12);
  Edit1 = Place(new QLineEdit(this), 182, 40, 265, 20);
  Edit1->setToolTip(QString::fromUtf8("输入河长、高程节点数据文件名"));
  Button3 = NewButton(this, "浏览查找", 454, 40);
  Button3->setToolTip(QString::fromUtf8("浏览查找河长、高程节点数据文件"));
  Label5 = NewLabel(this, "河长的单位", 324, 20, 60, 12);
  ComboBox1 = Place(new QComboBox(this), 396, 16, 51, 20);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->addItems({QString::fromUtf8("公里"), QString::fromUtf8("米")});
  ComboBox1->setCurrentIndex(0);
  Bevel1 = new QFrame(this);
  Bevel1->setGeometry(182, 72, 265, 50);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Label3 = NewLabel(this, "计算成果", 190, 68, 48, 12);
  Label3->setAutoFillBackground(true);  // breaks the frame's top edge, as a group caption does
  Label4 = NewLabel(this, "河长", 188, 92, 24, 12);
  Edit2 = Place(new QLineEdit(this), 216, 88, 99, 20);
  Edit2->setReadOnly(true);
  Label2 = NewLabel(this, "比降", 324, 92, 24, 12);
  Edit3 = Place(new QLineEdit(this), 352, 88, 87, 20);
  Edit3->setReadOnly(true);
  resultPalette_ = Edit2->palette();
  Button1 = NewButton(this, "计算", 454, 72);
  Button1->setEnabled(false);
  Button2 = NewButton(this, "退出", 454, 102);
  ProfileView1 = new ProfileView(this);
  ProfileView1->hide();

  // Tab order 0 to 7.
  QWidget::setTabOrder(Edit1, Edit2);
  QWidget::setTabOrder(Edit2, Edit3);
  QWidget::setTabOrder(Edit3, Button1);
  QWidget::setTabOrder(Button1, Button2);
  QWidget::setTabOrder(Button2, ComboBox1);
  QWidget::setTabOrder(ComboBox1, Button3);
  QWidget::setTabOrder(Button3, jdxh);
  Edit1->setFocus(Qt::OtherFocusReason);

  connect(Edit1, &QLineEdit::textChanged, this, [this] { Guarded([this] { Edit1Change(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Guarded([this] { SpeedButton1Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Guarded([this] { Button2Click(); }); });
  jdxh->SetKeyDownHandler(
      [this](std::uint16_t& key, Qt::KeyboardModifiers shift) { Guarded([&] { jdxhKeyDown(key, shift); }); });
  jdxh->SetKeyPressHandler([this](char& key) { Guarded([&] { jdxhKeyPress(key); }); });
  jdxh->SetExitHandler([this] { Guarded([this] { jdxhExit(); }); });
  connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] {
    ProfileView1->SetDistanceInMetres(UnitIsMetres());
    ShowWarnings();  // the unit check follows the unit
  });

  // A file dropped anywhere on the window opens as if browsed to; the text boxes would otherwise
  // take the drop as text.
  setAcceptDrops(true);
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Beyond the designed size, the grid grows downward by whole rows as the window grows taller, and the
// profile view takes the space to the right of the controls or below those beside the grid. At the
// designed size and below it, nothing moves.
void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int moreRows = std::max(0, height() - kClientHeight) / jdxh->RowStep();
  jdxh->setGeometry(kDesignedGrid.adjusted(0, 0, 0, moreRows * jdxh->RowStep()));
  const QRect area = ProfileViewArea(size(), QSize(kClientWidth, kClientHeight), Edit1->x());
  ProfileView1->setGeometry(area);
  ProfileView1->setVisible(!area.isNull());
}

namespace {

QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile()) return {};
  return QDir::toNativeSeparators(data->urls().first().toLocalFile());
}

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DroppedFile(drag->mimeData()).isEmpty()) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = DroppedFile(drop->mimeData());
      if (path.isEmpty()) break;
      drop->acceptProposedAction();
      OpenDroppedFile(path);
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// As the browse button: unsaved edits are saved first, as leaving the grid for the button would;
// when that fails, the edits stay and the dropped file is not opened.
void TForm1::OpenDroppedFile(const QString& path) {
  if (Modified) Guarded([this] { jdxhExit(); });
  if (Modified) return;
  Guarded([&] { OpenChosenFile(path); });
}

void TForm1::OpenFile(const QString& path) {
  Guarded([&] { OpenChosenFile(path); });
}

void TForm1::FormCreate() {
  jdxh->SetCell(0, 0, ToGb2312(QString::fromUtf8(" 序号")));
  jdxh->SetCell(1, 0, ToGb2312(QString::fromUtf8("   起点距  X")));
  jdxh->SetCell(2, 0, ToGb2312(QString::fromUtf8("   高  程  H")));
  for (int i = 1; i <= 1000; ++i) jdxh->SetCell(0, i, " " + std::to_string(i));
  Modified = false;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (centred_) return;
  centred_ = true;
  if (const QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

// Closing with unsaved edits saves them first, as leaving the grid for the exit button does, with the
// same questions: there, no closes without saving and cancel keeps the window open. When the save
// fails, the user is asked whether to close without saving; no keeps the window and the edits.
void TForm1::closeEvent(QCloseEvent* event) {
  SaveResult result = SaveResult::kSaved;
  const std::optional<QString> failure = FailureReportOf([&] {
    if (Modified) result = SaveGrid();
  });
  const bool close =
      failure && Modified
          ? CloseUnsavedDlg(this, QString::fromUtf8(texts::kCloseUnsavedQuestion).arg(*failure))
          : result != SaveResult::kCancelled;  // a failed reload after the save closes all the same
  if (!close) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace quelvar
