/*
 * Runs a fixed-size message box that is built with both sets of buttons, of which btndlg leaves
 * one set live before it starts the modal loop. A click slot writes its number to the global
 * DlgResult and closes the window; btndlg then copies that global to its caller. Key presses take
 * the same path, since Enter clicks the focused button.
 */
#include "ui/dlg.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "ui/design_font.h"

namespace quelvar {

std::int32_t DlgResult = 0;

namespace {

const QString kConfirmCaption = QStringLiteral("确认");
const QString kTextFont = QStringLiteral("宋体");
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 21;
constexpr int kButtonRowTop = 48;

}  // namespace

// CustomizeWindowHint drops the default title bar, so only the title, system menu and close button
// named here are asked for.
TBtnBottomDlg::TBtnBottomDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("BtnBottomDlg"));
  setWindowTitle(kConfirmCaption);
  setFixedSize(308, 82);
  SetDesignFont(this, QStringLiteral("MS Sans Serif"), 11, true);

  // Begins hidden and disabled at top 10, where it would overlap the text panel (top 12); btndlg
  // moves it down to the button row when it is needed.
  Button1 = AddButton("Button1", QStringLiteral("确认(&Y)"), 114, 10);
  Button1->setEnabled(false);
  Button1->setVisible(false);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setGeometry(14, 12, 279, 29);
  Label1 = new QLabel(Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(Panel1->rect());
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  SetDesignFont(Label1, kTextFont, 12);

  okbtn = AddButton("okbtn", QStringLiteral("是(&Y)"), 17, kButtonRowTop);
  cancelbtn = AddButton("cancelbtn", QStringLiteral("取消(&C)"), 216, kButtonRowTop);
  nobtn = AddButton("nobtn", QStringLiteral("否(&N)"), 115, kButtonRowTop);
  // Tab goes yes, cancel, no, which is not the order on screen: their left edges are 17, 216 and
  // 115.
  setTabOrder(Button1, okbtn);
  setTabOrder(okbtn, cancelbtn);
  setTabOrder(cancelbtn, nobtn);

  connect(Button1, &QPushButton::clicked, this, &TBtnBottomDlg::NoBtnClick);
  connect(okbtn, &QPushButton::clicked, this, &TBtnBottomDlg::YesBtnClick);
  connect(nobtn, &QPushButton::clicked, this, &TBtnBottomDlg::NoBtnClick);
  connect(cancelbtn, &QPushButton::clicked, this, &TBtnBottomDlg::CancelBtnClick);
}

// The button is a child of the dialog, which deletes it; left and top are in the dialog's
// coordinates.
QPushButton* TBtnBottomDlg::AddButton(const char* name, const QString& caption, int left, int top) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, top, kButtonWidth, kButtonHeight);
  // No default button: Enter presses the focused one (keyPressEvent), never another.
  button->setAutoDefault(false);
  SetDesignFont(button, kTextFont, 12);
  return button;
}

void TBtnBottomDlg::btndlg(const QString& caption, const QString& text, std::int32_t& answer) {
  TBtnBottomDlg dialog;
  dialog.setWindowTitle(caption);
  if (caption != kConfirmCaption) {
    // Disabling counts as much as hiding: the choice of focus below asks isEnabled, because
    // isVisible is still false for all the buttons until exec shows the dialog.
    for (QPushButton* button : {dialog.okbtn, dialog.nobtn, dialog.cancelbtn}) {
      button->setEnabled(false);
      button->setVisible(false);
    }
    dialog.Button1->move(dialog.Button1->x(), kButtonRowTop);
    dialog.Button1->setEnabled(true);
    dialog.Button1->setVisible(true);
  }
  dialog.Label1->setText(text);
  (dialog.Button1->isEnabled() ? dialog.Button1 : dialog.okbtn)->setFocus();
  // The slots end exec through close(), which gives the same rejected code for every button, so
  // that code could not tell yes from no.
  dialog.exec();  // the answer comes through DlgResult, not the dialog's result code
  answer = DlgResult;
}

void TBtnBottomDlg::YesBtnClick() {
  DlgResult = 1;
  close();
}

void TBtnBottomDlg::NoBtnClick() {
  DlgResult = 2;
  close();
}

void TBtnBottomDlg::CancelBtnClick() {
  DlgResult = 3;
  close();
}

void TBtnBottomDlg::showEvent(QShowEvent* event) {
  // Centred on the screen as a whole window, with the frame the window system gives it.
  QRect frame = frameGeometry();
  frame.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
  move(frame.topLeft());
  QDialog::showEvent(event);
}

void TBtnBottomDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();  // there is no cancel button, so Esc must not close the dialog
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // click() runs the button's slot as a mouse click would, and does nothing on a disabled
      // button.
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace quelvar
