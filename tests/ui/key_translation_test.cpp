/*
 * Feeds TranslateKey with Qt's key, modifiers and text, and checks the Windows key code and the
 * characters typed. The code identifies the key pressed, while the characters are what it types,
 * as bytes; either can be absent, as with arrow keys (no characters) or a Chinese character (code
 * 0).
 */
#include <QTest>

#include "tests/ui/ui_test_registry.h"
#include "ui/key_translation.h"

namespace quelvar {

class KeyTranslationTest : public QObject {
  Q_OBJECT
 private slots:
  void givesTheWindowsCodeAndCharacters_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("chars");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // Streams the values in the order of the addColumn calls above, which Qt Test requires; a new
    // column has to be added in both places.
    const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers, const QString& text,
                        int code, const QByteArray& chars) {
      QTest::newRow(name) << key << modifiers << text << code << chars;
    };
    row("backspace", Qt::Key_Backspace, none, "\b", 8, "\b");
    row("tab", Qt::Key_Tab, none, "\t", 9, "\t");
    // Qt reports Shift+Tab as a key of its own with no text, so both the code and the tab
    // character have to be supplied.
    row("shift+tab as backtab", Qt::Key_Backtab, shift, "", 9, "\t");
    row("enter", Qt::Key_Return, none, "\r", 13, "\r");
    row("keypad enter", Qt::Key_Enter, keypad, "\r", 13, "\r");
    row("escape", Qt::Key_Escape, none, "\x1b", 27, "\x1b");
    row("space", Qt::Key_Space, none, " ", 32, " ");
    row("page up", Qt::Key_PageUp, none, "", 33, "");
    row("page down", Qt::Key_PageDown, none, "", 34, "");
    row("end", Qt::Key_End, none, "", 35, "");
    row("home", Qt::Key_Home, none, "", 36, "");
    row("left", Qt::Key_Left, none, "", 37, "");
    row("up", Qt::Key_Up, none, "", 38, "");
    row("right", Qt::Key_Right, none, "", 39, "");
    row("down", Qt::Key_Down, none, "", 40, "");
    row("insert", Qt::Key_Insert, none, "", 45, "");
    row("delete types nothing though Qt gives 127", Qt::Key_Delete, none, "\x7f", 46, "");
    row("digit 0", Qt::Key_0, none, "0", 48, "0");
    row("digit 9", Qt::Key_9, none, "9", 57, "9");
    // Qt names the shifted character and Windows the key under it, so ! has to lead back to the 1
    // key, code 49.
    row("shift+1 is the 1 key typing !", Qt::Key_Exclam, shift, "!", 49, "!");
    row("shift+0 is the 0 key", Qt::Key_ParenRight, shift, ")", 48, ")");
    row("letter", Qt::Key_A, none, "a", 65, "a");
    row("shifted letter", Qt::Key_Z, shift, "Z", 90, "Z");
    // Keypad digits are 96 plus the digit, so 9 gives 105, whereas the main 9 key gives 57. The
    // keypad modifier is what separates them.
    row("keypad 0", Qt::Key_0, keypad, "0", 96, "0");
    row("keypad 9", Qt::Key_9, keypad, "9", 105, "9");
    row("keypad *", Qt::Key_Asterisk, keypad, "*", 106, "*");
    row("keypad +", Qt::Key_Plus, keypad, "+", 107, "+");
    row("keypad separator", Qt::Key_Comma, keypad, ",", 108, ",");
    row("keypad -", Qt::Key_Minus, keypad, "-", 109, "-");
    row("keypad decimal point", Qt::Key_Period, keypad, ".", 110, ".");
    row("keypad /", Qt::Key_Slash, keypad, "/", 111, "/");
    // The modifier alone does not select a keypad code: Home keeps 36.
    row("keypad home without num lock", Qt::Key_Home, keypad, "", 36, "");
    row("F1", Qt::Key_F1, none, "", 112, "");
    row("F12", Qt::Key_F12, none, "", 123, "");
    row(";", Qt::Key_Semicolon, none, ";", 186, ";");
    row("=", Qt::Key_Equal, none, "=", 187, "=");
    row(",", Qt::Key_Comma, none, ",", 188, ",");
    row("main -", Qt::Key_Minus, none, "-", 189, "-");
    row("main .", Qt::Key_Period, none, ".", 190, ".");
    row("/", Qt::Key_Slash, none, "/", 191, "/");
    row("`", Qt::Key_QuoteLeft, none, "`", 192, "`");
    row("[", Qt::Key_BracketLeft, none, "[", 219, "[");
    row("\\", Qt::Key_Backslash, none, "\\", 220, "\\");
    row("]", Qt::Key_BracketRight, none, "]", 221, "]");
    row("'", Qt::Key_Apostrophe, none, "'", 222, "'");
    row("shift+; is the ; key", Qt::Key_Colon, shift, ":", 186, ":");
    // Ctrl with a letter types its place in the alphabet: N is the 14th, hence 0x0e, although Qt's
    // text is a plain n. Shift makes no difference, as the ctrl+shift+n row shows.
    row("ctrl+n", Qt::Key_N, ctrl, "n", 78, "\x0e");
    row("ctrl+y", Qt::Key_Y, ctrl, "y", 89, "\x19");
    row("ctrl+v", Qt::Key_V, ctrl, "\x16", 86, "\x16");
    row("ctrl+shift+n", Qt::Key_N, ctrl | shift, "N", 78, "\x0e");
    row("ctrl+digit types nothing", Qt::Key_5, ctrl, "5", 53, "");
    row("ctrl+enter is line feed", Qt::Key_Return, ctrl, "\r", 13, "\n");
    row("alt+letter types nothing", Qt::Key_A, Qt::AltModifier, "a", 65, "");
    row("chinese character as its two bytes", Qt::Key_unknown, none, QString::fromUtf8("高"), 0, "\xB8\xDF");
  }
  void givesTheWindowsCodeAndCharacters() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QByteArray, chars);
    const WindowsKey translated = TranslateKey(key, modifiers, text);
    // The braces reject a narrowing conversion at compile time and give QCOMPARE two values of the
    // same type.
    QCOMPARE(int{translated.code}, code);
    QCOMPARE(QByteArray::fromStdString(translated.chars), chars);
  }
};

QUELVAR_UI_TEST(KeyTranslationTest)

}  // namespace quelvar

#include "key_translation_test.moc"
