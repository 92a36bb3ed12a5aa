#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QShowEvent;

namespace quelvar {

// The answer of the last message dialog: 1 yes, 2 no or acknowledged, 3 cancel; 0 before any answer.
// Never reset, so closing a dialog without a button leaves the previous answer.
extern std::int32_t DlgResult;

// The program's own modal message box: a caption, a short text and either one acknowledge button or
// yes, no and cancel.
class TBtnBottomDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TBtnBottomDlg(QWidget* owner = nullptr);

  // Shows text under caption modally and sets answer to DlgResult once the dialog has closed. The
  // caption "确认" asks yes, no or cancel; any other caption shows the single acknowledge button.
  static void btndlg(const QString& caption, const QString& text, std::int32_t& answer);

  // The designed controls keep their designed names, as the window's do (main_window.h); what each is:
  QPushButton* Button1;    // acknowledge button 确认(&Y), the only one of a plain message: answer 2
  QFrame* Panel1;          // frame of the text, without a border
  QLabel* Label1;          // the text
  QPushButton* okbtn;      // yes button 是(&Y), not an OK: answer 1 (YesBtnClick)
  QPushButton* cancelbtn;  // cancel button 取消(&C): answer 3 (CancelBtnClick)
  QPushButton* nobtn;      // no button 否(&N): answer 2 (NoBtnClick)

 public slots:
  void YesBtnClick();     // okbtn
  void NoBtnClick();      // nobtn, and Button1: an acknowledgement answers as a no does
  void CancelBtnClick();  // cancelbtn

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, const QString& caption, int left, int top);
};

}  // namespace quelvar
