/*
 * Opens TBtnBottomDlg through btndlg, and once through DialogMessagePresenter, and checks the
 * answer, the layout and the reaction to Escape and to closing. The dialog is modal, so each test
 * first hands ModalDialogs a handler that examines the open dialog and dismisses it; results are
 * compared after the opening call has returned. The caption decides whether the form has one
 * button or three. DlgResult is shared by all calls and keeps its value between them, so tests set
 * it beforehand where an earlier answer could matter.
 */
#include "ui/dlg.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <string>

#include "tests/ui/ui_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/dialog_message_presenter.h"

namespace quelvar {
namespace {

const QString kWarningCaption = QStringLiteral("注意");
const QString kWarningText = QStringLiteral("数据宽度不能超过12个字符.");
const QString kConfirmCaption = QStringLiteral("确认");

// Gives null for a dialog of another class; showsTheDesignedWindow checks for that before it uses
// the result.
TBtnBottomDlg* AsDlg(QWidget* dialog) { return qobject_cast<TBtnBottomDlg*>(dialog); }

// Looks at direct children alone, so a button moved into a panel would no longer be found and this
// would return null.
QPushButton* Button(QWidget* dialog, const QString& name) {
  return dialog->findChild<QPushButton*>(name, Qt::FindDirectChildrenOnly);
}

// The word "nothing" stands for a missing focus widget, so a failed comparison prints a readable
// value instead of dereferencing null.
QString Focused(QWidget* dialog) {
  return dialog->focusWidget() ? dialog->focusWidget()->objectName() : QStringLiteral("nothing");
}

// Makes the dialog the active window, as it is for a user, so its accelerators work.
void Activate(QWidget* dialog) {
  dialog->activateWindow();
  // A failure here leaves this helper but not the handler that called it, which goes on to its own
  // steps.
  QVERIFY(QTest::qWaitForWindowActive(dialog));
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
class DlgTest : public QObject {
  Q_OBJECT

 private slots:
  void answersWithTheButtonPressed_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("press");  // mouse, enter, space or alt (its accelerator)
    QTest::addColumn<int>("tabs");       // Tab presses before the key
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("acknowledge by mouse") << kWarningCaption << "mouse" << 0 << "Button1" << 2;
    QTest::newRow("acknowledge by Enter") << kWarningCaption << "enter" << 0 << "Button1" << 2;
    QTest::newRow("acknowledge by Space") << kWarningCaption << "space" << 0 << "Button1" << 2;
    QTest::newRow("acknowledge by Alt+Y") << kWarningCaption << "alt" << 0 << "Button1" << 2;
    // The other three buttons are hidden and disabled in this form, so Tab has nowhere else to go.
    QTest::newRow("Tab stays on the one button") << kWarningCaption << "enter" << 1 << "Button1" << 2;
    QTest::newRow("yes by mouse") << kConfirmCaption << "mouse" << 0 << "okbtn" << 1;
    QTest::newRow("no by mouse") << kConfirmCaption << "mouse" << 0 << "nobtn" << 2;
    QTest::newRow("cancel by mouse") << kConfirmCaption << "mouse" << 0 << "cancelbtn" << 3;
    QTest::newRow("yes by Enter") << kConfirmCaption << "enter" << 0 << "okbtn" << 1;
    // Tab order is not answer order: from okbtn (1) it goes to cancelbtn (3), then nobtn (2), and
    // a third Tab returns to okbtn.
    QTest::newRow("cancel is the next in tab order") << kConfirmCaption << "enter" << 1 << "cancelbtn" << 3;
    QTest::newRow("no is the last in tab order") << kConfirmCaption << "enter" << 2 << "nobtn" << 2;
    QTest::newRow("Tab wraps to yes") << kConfirmCaption << "enter" << 3 << "okbtn" << 1;
    QTest::newRow("cancel by Space") << kConfirmCaption << "space" << 1 << "cancelbtn" << 3;
    // Button1 has the accelerator Y too. It is hidden and disabled here, so Alt+Y reaches okbtn
    // without ambiguity.
    QTest::newRow("yes by Alt+Y") << kConfirmCaption << "alt" << 0 << "okbtn" << 1;
    QTest::newRow("no by Alt+N") << kConfirmCaption << "alt" << 0 << "nobtn" << 2;
    QTest::newRow("cancel by Alt+C") << kConfirmCaption << "alt" << 0 << "cancelbtn" << 3;
  }
  void answersWithTheButtonPressed() {
    QFETCH(QString, caption);
    QFETCH(QString, press);
    QFETCH(int, tabs);
    QFETCH(QString, button);
    QFETCH(int, answer);
    test::ModalDialogs dialogs;
    dialogs.Expect([&](QWidget* dialog) {
      Activate(dialog);
      // The focus widget is asked for again on each pass, because the previous Tab has moved it.
      for (int i = 0; i < tabs; ++i) QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
      QPushButton* target = Button(dialog, button);
      if (press == "mouse") {
        QTest::mouseClick(target, Qt::LeftButton);
        return;
      }
      if (press == "alt") {
        // The accelerator is read from the button's own text: in "是(&Y)" the ampersand is at index
        // 2, so the letter is the Y at index 3.
        const QChar letter = target->text().at(target->text().indexOf('&') + 1);
        QTest::keyClick(dialog->focusWidget(), letter.toLatin1(), Qt::AltModifier);
        QTRY_VERIFY(!dialog->isVisible());  // an accelerator presses its button on a short timer
        return;
      }
      QCOMPARE(Focused(dialog), button);
      QTest::keyClick(dialog->focusWidget(), press == "enter" ? Qt::Key_Return : Qt::Key_Space);
    });
    // No button answers -7, so the comparison at the end shows that this call stored its answer in
    // DlgResult.
    DlgResult = -7;
    std::int32_t r = 0;

    TBtnBottomDlg::btndlg(caption, QStringLiteral("text"), r);

    QCOMPARE(r, answer);
    QCOMPARE(DlgResult, answer);
  }

  // Runs five dialogs in a row on one DlgResult. The expected answers are 0 (closed), 1 (yes), 1
  // (closed), 2 (acknowledged), 2 (closed): closing hands back whatever was stored last, even when
  // that came from the other form of the dialog.
  void closingFromTheTitleBarLeavesThePreviousAnswer() {
    test::ModalDialogs dialogs;
    // Closes by way of the native window, while closeWidget calls the widget directly; both routes
    // must leave the answer alone.
    const auto closeWindow = [](QWidget* dialog) { dialog->windowHandle()->close(); };
    const auto closeWidget = [](QWidget* dialog) { dialog->close(); };
    const auto pressYes = [](QWidget* dialog) { QTest::mouseClick(AsDlg(dialog)->okbtn, Qt::LeftButton); };
    const auto pressAcknowledge = [](QWidget* dialog) {
      QTest::mouseClick(AsDlg(dialog)->Button1, Qt::LeftButton);
    };
    DlgResult = 0;  // as at the start of the program
    // Starts different from DlgResult, so that reading 0 after the first close proves r was
    // written.
    std::int32_t r = -1;

    dialogs.Expect(closeWindow);
    TBtnBottomDlg::btndlg(kConfirmCaption, QStringLiteral("text"), r);
    QCOMPARE(r, 0);

    dialogs.Expect(pressYes);
    TBtnBottomDlg::btndlg(kConfirmCaption, QStringLiteral("text"), r);
    QCOMPARE(r, 1);
    dialogs.Expect(closeWidget);
    TBtnBottomDlg::btndlg(kWarningCaption, kWarningText, r);
    QCOMPARE(r, 1);

    dialogs.Expect(pressAcknowledge);
    TBtnBottomDlg::btndlg(kWarningCaption, kWarningText, r);
    QCOMPARE(r, 2);
    dialogs.Expect(closeWindow);
    TBtnBottomDlg::btndlg(kConfirmCaption, QStringLiteral("text"), r);
    QCOMPARE(r, 2);
  }

  void escapeDoesNothing_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("one button") << kWarningCaption;
    QTest::newRow("three buttons") << kConfirmCaption;
  }
  void escapeDoesNothing() {
    QFETCH(QString, caption);
    test::ModalDialogs dialogs;
    bool openAfterEscape = false;
    dialogs.Expect([&](QWidget* dialog) {
      Activate(dialog);
      QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
      // Escape goes to the focused button and then to the dialog itself, so neither route may
      // dismiss it.
      QTest::keyClick(dialog, Qt::Key_Escape);
      openAfterEscape = dialog->isVisible();
      // The dialog still has to be dismissed for btndlg to return, and the button pressed gives
      // the answer checked below: 3 for cancelbtn, 2 for Button1.
      QTest::mouseClick(caption == kConfirmCaption ? AsDlg(dialog)->cancelbtn : AsDlg(dialog)->Button1,
                        Qt::LeftButton);
    });
    DlgResult = 0;
    std::int32_t r = 0;

    TBtnBottomDlg::btndlg(caption, QStringLiteral("text"), r);

    QVERIFY(openAfterEscape);
    QCOMPARE(r, caption == kConfirmCaption ? 3 : 2);
  }

  void showsTheDesignedWindow_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("shown");  // the buttons shown and enabled, the others hidden and disabled
    QTest::addColumn<QString>("focused");
    QTest::newRow("warning") << kWarningCaption << QStringList{"Button1"} << "Button1";
    QTest::newRow("confirmation") << kConfirmCaption << QStringList{"okbtn", "cancelbtn", "nobtn"} << "okbtn";
  }
  void showsTheDesignedWindow() {
    QFETCH(QString, caption);
    QFETCH(QStringList, shown);
    QFETCH(QString, focused);
    test::ModalDialogs dialogs;
    // A failed check inside the handler returns from the handler alone. This flag is set after the
    // last check, so it also catches a handler that did not run.
    bool checked = false;
    dialogs.Expect([&](QWidget* widget) {
      TBtnBottomDlg* dialog = AsDlg(widget);
      QVERIFY(dialog);
      QVERIFY(dialog->isModal());
      QCOMPARE(dialog->windowTitle(), caption);
      QCOMPARE(dialog->size(), QSize(308, 82));
      // Equal minimum and maximum sizes mean that the user cannot resize the window.
      QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
      QCOMPARE(dialog->frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
      QCOMPARE(dialog->Panel1->geometry(), QRect(14, 12, 279, 29));
      QCOMPARE(dialog->Panel1->frameShape(), QFrame::NoFrame);
      QCOMPARE(dialog->Label1->geometry(), QRect(0, 0, 279, 29));
      QCOMPARE(dialog->Label1->text(), kWarningText);
      QCOMPARE(dialog->Label1->alignment(), Qt::AlignCenter);
      QVERIFY(dialog->Label1->wordWrap());
      CheckFont(dialog, 11, true);
      CheckFont(dialog->Label1, 12, false);
      QVERIFY(FitsIn(dialog->Label1->font(), kWarningText, dialog->Label1->size()));

      const struct {
        QPushButton* button;
        QString name;
        QString text;
        QRect geometry;
      } buttons[] = {
          {dialog->Button1, "Button1", "确认(&Y)", QRect(114, caption == kConfirmCaption ? 10 : 48, 75, 21)},
          {dialog->okbtn, "okbtn", "是(&Y)", QRect(17, 48, 75, 21)},
          {dialog->cancelbtn, "cancelbtn", "取消(&C)", QRect(216, 48, 75, 21)},
          {dialog->nobtn, "nobtn", "否(&N)", QRect(115, 48, 75, 21)},
      };
      for (const auto& b : buttons) {
        QCOMPARE(b.button->objectName(), b.name);
        QCOMPARE(b.button->text(), b.text);
        QCOMPARE(b.button->geometry(), b.geometry);
        QCOMPARE(b.button->isVisible(), shown.contains(b.name));
        QCOMPARE(b.button->isEnabled(), shown.contains(b.name));
        // Holds for the focused button as well: Enter has to work through focus, not through a
        // default button, so that it follows Tab.
        QVERIFY(!b.button->isDefault());
        CheckFont(b.button, 12, false);
        // The ampersand is dropped because it is not drawn. The margin leaves 67 by 17 pixels of a
        // 75 by 21 button for the text.
        QVERIFY(FitsIn(b.button->font(), QString(b.text).remove('&'), b.geometry.size() - QSize(8, 4)));
      }
      QCOMPARE(Focused(dialog), focused);
      QStringList tabOrder;
      // The focus chain is a ring that includes hidden buttons and other widgets, so the walk
      // skips whatever is not a button and stops after four names.
      for (QWidget* w = dialog->Button1; tabOrder.size() < 4; w = w->nextInFocusChain()) {
        if (qobject_cast<QPushButton*>(w)) tabOrder << w->objectName();
      }
      QCOMPARE(tabOrder, (QStringList{"Button1", "okbtn", "cancelbtn", "nobtn"}));
      checked = true;
      QTest::mouseClick(Button(dialog, shown.front()), Qt::LeftButton);
    });
    std::int32_t r = 0;

    TBtnBottomDlg::btndlg(caption, kWarningText, r);

    QVERIFY(checked);
  }

  void presenterShowsTheWarningWithItsOneButton() {
    test::ModalDialogs dialogs;
    QString title;
    QString text;
    // Starts true so that the check below fails if the handler never ran.
    bool threeButtons = true;
    dialogs.Expect([&](QWidget* dialog) {
      title = dialog->windowTitle();
      text = AsDlg(dialog)->Label1->text();
      threeButtons = AsDlg(dialog)->okbtn->isVisible();
      QTest::mouseClick(AsDlg(dialog)->Button1, Qt::LeftButton);
    });
    DlgResult = 0;
    DialogMessagePresenter presenter;

    // The presenter takes GB2312 bytes, which must arrive as the caption and text compared below.
    // The second literal is split before 12 because a \x escape would swallow those digits as part
    // of its number.
    presenter.ShowMessage("\xD7\xA2\xD2\xE2",
                          "\xCA\xFD\xBE\xDD\xBF\xED\xB6\xC8\xB2\xBB\xC4\xDC\xB3\xAC\xB9\xFD"
                          "12\xB8\xF6\xD7\xD6\xB7\xFB.");

    QCOMPARE(title, kWarningCaption);
    QCOMPARE(text, kWarningText);
    QVERIFY(!threeButtons);
    QCOMPARE(DlgResult, 2);
  }

 private:
  // The designed pixel height in an installed family that has every CJK glyph the dialog shows.
  static void CheckFont(QWidget* widget, int pixels, bool bold) {
    // pixelSize() is -1 for a font set in points, so this also requires the size to have been
    // given in pixels.
    QCOMPARE(widget->font().pixelSize(), pixels);
    QCOMPARE(widget->font().bold(), bold);
    const QFontMetrics metrics(widget->font());
    for (const QChar c : QStringLiteral("确认是否取消注意数据宽度不能超过个字符"))
      QVERIFY2(metrics.inFont(c), qPrintable(QString(c) + " in " + QFontInfo(widget->font()).family()));
  }
  static bool FitsIn(const QFont& font, const QString& text, QSize size) {
    // The rectangle returned grows past the one passed in when the wrapped text needs more room,
    // which is what the comparison detects.
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextWordWrap, text);
    return needed.width() <= size.width() && needed.height() <= size.height();
  }
};

QUELVAR_UI_TEST(DlgTest)

}  // namespace quelvar

#include "dlg_test.moc"
