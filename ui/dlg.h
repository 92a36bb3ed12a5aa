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

  QPushButton* Button1;
  QFrame* Panel1;
  QLabel* Label1;
  QPushButton* okbtn;
  QPushButton* cancelbtn;
  QPushButton* nobtn;

 public slots:
  void YesBtnClick();
  void NoBtnClick();
  void CancelBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, const QString& caption, int left, int top);
};

}  // namespace quelvar
