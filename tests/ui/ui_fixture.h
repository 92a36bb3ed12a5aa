#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <utility>

namespace quelvar::test {

// Answers the modal dialogs a test expects, in order, from a timer that fires inside their modal loops,
// so no test blocks. Any other modal dialog, or one an answer leaves open, is closed at once and fails
// the running test. Create one per test function: an expected dialog that never came fails it too.
class ModalDialogs {
 public:
  // Handles the dialog as a user would; it must close the dialog before it returns.
  using Answer = std::function<void(QWidget* dialog)>;

  ModalDialogs() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  ModalDialogs(const ModalDialogs&) = delete;
  ModalDialogs& operator=(const ModalDialogs&) = delete;
  ~ModalDialogs() {
    if (!answers_.empty()) QTest::qFail("an expected modal dialog never came", __FILE__, __LINE__);
  }

  void Expect(Answer answer) { answers_.push_back(std::move(answer)); }

 private:
  void Poll() {
    QPointer<QWidget> dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible() || dialog == answering_) return;
    if (answers_.empty()) {
      Fail(dialog, "an unexpected modal dialog");
      return;
    }
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    answering_ = dialog;
    answer(dialog);
    answering_ = nullptr;
    if (dialog && dialog->isVisible()) Fail(dialog, "a modal dialog left open by its answer");
  }

  static void Fail(QWidget* dialog, const char* what) {
    const QByteArray message = QByteArray(what) + ": \"" + dialog->windowTitle().toUtf8() + '"';
    QTest::qFail(message.constData(), __FILE__, __LINE__);
    dialog->close();
    if (dialog->isVisible()) dialog->hide();  // hiding ends a modal loop even when closing is refused
  }

  QTimer timer_;
  std::deque<Answer> answers_;
  QPointer<QWidget> answering_;
};

}  // namespace quelvar::test
