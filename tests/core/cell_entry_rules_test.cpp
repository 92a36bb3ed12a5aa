/*
 * Exercises the rules for typing into a cell of the node grid: GridCellKeyDown for a key going
 * down and GridCellKeyPress for the character it types. The typing cases send keys through
 * NodeGridKeyboard, which calls the two rules and a MemoryGrid in the order of a keystroke, so
 * that cells, current position and overwrite state carry over from key to key. Further tests call
 * the rules directly for moves after a commit and for changed key codes. The last one pins the
 * MemoryGrid behaviour the others depend on.
 */
#include "core/cell_entry_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "tests/core/memory_grid.h"

namespace quelvar {
namespace {

using test::MemoryGrid;

const std::string kWarningCaption = "\xD7\xA2\xD2\xE2";  // "注意"
// The literal must break before 12: a hex escape takes in as many hex digits as follow, so \xFD12
// would be read as one escape, too large for a char.
const std::string kWarningText =                         // "数据宽度不能超过12个字符."
    "\xCA\xFD\xBE\xDD\xBF\xED\xB6\xC8\xB2\xBB\xC4\xDC\xB3\xAC\xB9\xFD"
    "12\xB8\xF6\xD7\xD6\xB7\xFB.";

// Records a message and returns at once, so a test can go on typing and count the warnings
// afterwards.
class RecordingPresenter : public MessagePresenter {
 public:
  void ShowMessage(const std::string& caption, const std::string& text) override {
    messages.push_back(caption + "|" + text);
  }
  std::vector<std::string> messages;
};

// A key as the keyboard delivers it: its virtual key code going down, then the character it types
// (0 when it types none).
struct Key {
  std::uint16_t vk;
  unsigned char ch;
};

constexpr Key kEnter{13, 13};
constexpr Key kBackspace{8, 8};
constexpr Key kTab{9, 9};
constexpr Key kInsert{45, 0};
constexpr Key kCtrlV{86, 22};
// Carries the code of the main 8 key, so overwrite mode takes it for a digit and deletes, though
// its character is a symbol.
constexpr Key kShift8{56, '*'};
constexpr Key kCtrl7{55, 0};
constexpr Key kKeypadPoint{110, '.'};
// Keypad digits have codes outside 48 to 57, so overwrite mode leaves them to insert.
constexpr Key kKeypad7{103, '7'};

// The keys of the main keyboard that type these characters, without Shift.
std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    std::uint16_t vk = static_cast<std::uint16_t>(std::toupper(ch));  // digits, letters, blank
    // Punctuation needs key codes of its own: the character '-' is 45, the code of Insert, and '.'
    // is 46, that of Delete, so using them as codes would toggle overwrite or delete text.
    if (c == '-') vk = 189;
    if (c == '.') vk = 190;
    if (c == ',') vk = 188;
    keys.push_back({vk, ch});
  }
  return keys;
}

std::vector<Key> operator+(std::vector<Key> keys, const std::vector<Key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}
// The left side must be a vector already, so a sequence that starts with a single key has to wrap
// it in one.
std::vector<Key> operator+(std::vector<Key> keys, Key key) { return keys + std::vector<Key>{key}; }

struct CellText {
  int col;
  int row;
  std::string text;
};

// The node grid's key handling reduced to the cell rules: 3 columns (row numbers, distance, elevation)
// and data rows 1 to 3.
struct NodeGridKeyboard {
  MemoryGrid grid{3, 4};
  bool overwrite = false;
  RecordingPresenter presenter;

  // Takes the key by value because the rules rewrite it on the way. Overwriting with the caret
  // before the 5 of 152, a main-keyboard 7 goes down as 55, becomes 46 (Delete) and removes the 5,
  // leaving 12; then its character goes in at the caret and gives 172.
  void Press(Key key) {
    GridCellKeyDown(grid, key.vk, overwrite);
    // Comes after the rule, so that the grid acts on the rewritten code, and before the character,
    // so that Tab has already moved to the next cell when its character is judged.
    grid.EditorKeyDown(key.vk);
    if (key.ch == 0) return;
    // Column limit 3, first cell (1, 1), direction 0: a commit goes along columns 1 and 2, then
    // down a row, and from the last cell back to (1, 1).
    GridCellKeyPress(grid, 3, 1, 1, key.ch, 0, presenter);
    grid.EditorChar(key.ch);
  }
};

struct TypingCase {
  const char* name;
  std::vector<CellText> cells;  // the cell typed into first: entered, its text all selected
  int caret;                    // -1: the entered cell's text stays all selected
  bool overwrite;
  std::vector<Key> keys;
  // Cells not listed here are not checked.
  std::vector<CellText> after;
  int col;  // the current cell afterwards
  int row;
  std::size_t warnings;
};

// One below, at and one above the twelve characters the warning names.
const std::string k11 = "12345678901";
const std::string k12 = "123456789012";
const std::string k13 = "1234567890123";

// Length is judged before the character goes in, so a digit typed inside twelve gives thirteen
// without a warning, while a key into thirteen warns. A commit cleans the text: typing
// .01234567899 stops at the eleven characters .0123456789, which cleaning turns into 0.0123456789,
// twelve long.
TEST(GridCellKeys, TypingFollowsTheLengthLimitTheFilterAndTheCommit) {
  // Each case: the cells before (the first is entered), caret, overwrite, the keys; the cells after,
  // the current cell afterwards and the number of warnings.
  // clang-format off
  const TypingCase cases[] = {
      {"eleven digits stay",
       {{1, 1, ""}}, -1, false, Typed("12345678901"), {{1, 1, k11}}, 1, 1, 0},
      {"a twelfth digit commits the eleven and is lost",
       {{1, 1, ""}}, -1, false, Typed(k12), {{1, 1, k11}}, 2, 1, 0},
      {"cleaning at the commit can give twelve",
       {{1, 1, ""}}, -1, false, Typed(".01234567899"), {{1, 1, "0.0123456789"}}, 2, 1, 0},
      {"letters, commas and Ctrl+V are swallowed",
       {{1, 1, ""}}, -1, false, Typed("1a,") + kCtrlV + Typed("2"), {{1, 1, "12"}}, 1, 1, 0},
      {"a blank is accepted",
       {{1, 1, ""}}, -1, false, Typed("1 2"), {{1, 1, "1 2"}}, 1, 1, 0},
      {"a blank after a digit is cleaned away at the commit",
       {{1, 1, ""}}, -1, false, Typed("1 2") + kEnter, {{1, 1, "12"}}, 2, 1, 0},
      {"-.5 and Enter",
       {{1, 1, ""}}, -1, false, Typed("-.5") + kEnter, {{1, 1, "-0.5"}}, 2, 1, 0},
      {"1.2.3 and Enter",
       {{1, 1, ""}}, -1, false, Typed("1.2.3") + kEnter, {{1, 1, "1.23"}}, 2, 1, 0},
      {". 5 and Enter cleans once",
       {{1, 1, ""}}, -1, false, Typed(". 5") + kEnter, {{1, 1, "0. 5"}}, 2, 1, 0},
      {"1-2 stays as typed until a commit",
       {{1, 1, ""}}, -1, false, Typed("1-2"), {{1, 1, "1-2"}}, 1, 1, 0},
      {"Enter in an empty cell moves down",
       {{1, 1, ""}}, -1, false, {kEnter}, {{1, 1, ""}}, 1, 2, 0},
      {"backspace in an empty cell commits nothing",
       {{1, 1, ""}}, -1, false, {kBackspace}, {{1, 1, ""}}, 1, 1, 0},
      {"a digit into an entered cell of eleven commits it unchanged",
       {{1, 1, k11}}, -1, false, Typed("7"), {{1, 1, k11}}, 2, 1, 0},
      {"overwrite: a main-keyboard digit replaces the selected eleven",
       {{1, 1, k11}}, -1, true, Typed("7"), {{1, 1, "7"}}, 1, 1, 0},
      {"overwrite: the keypad's point replaces them too",
       {{1, 1, k11}}, -1, true, {kKeypadPoint}, {{1, 1, "."}}, 1, 1, 0},
      {"overwrite: the main keyboard's point still inserts",
       {{1, 1, k11}}, -1, true, Typed("."), {{1, 1, k11}}, 2, 1, 0},
      {"overwrite: main-keyboard 7 before the 5 of 152",
       {{1, 1, "152"}}, 1, true, Typed("7"), {{1, 1, "172"}}, 1, 1, 0},
      {"overwrite: keypad 7 before the 5 of 152 inserts",
       {{1, 1, "152"}}, 1, true, {kKeypad7}, {{1, 1, "1752"}}, 1, 1, 0},
      {"one Insert switches overwrite on",
       {{1, 1, "152"}}, 1, false, std::vector<Key>{kInsert} + Typed("7"), {{1, 1, "172"}}, 1, 1, 0},
      {"overwrite: a symbol typed with Shift only deletes",
       {{1, 1, "152"}}, 1, true, {kShift8}, {{1, 1, "12"}}, 1, 1, 0},
      {"overwrite: a digit key with Ctrl only deletes",
       {{1, 1, "152"}}, 1, true, {kCtrl7}, {{1, 1, "12"}}, 1, 1, 0},
      {"a digit into twelve with the caret inside gives thirteen",
       {{1, 1, k12}}, 5, false, Typed("7"), {{1, 1, "1234576789012"}}, 1, 1, 0},
      {"a swallowed key into exactly twelve commits and cleans",
       {{1, 1, "1.2.34567890"}}, -1, false, Typed("a"), {{1, 1, "1.234567890"}}, 2, 1, 0},
      {"Tab moves on, then its character commits a cell of twelve",
       {{1, 1, "1"}, {2, 1, "1.2.34567890"}}, -1, false, {kTab},
       {{1, 1, "1"}, {2, 1, "1.234567890"}}, 1, 2, 0},
      {"Tab into a shorter cell commits nothing",
       {{1, 1, "1"}, {2, 1, "1.2.3"}}, -1, false, {kTab}, {{2, 1, "1.2.3"}}, 2, 1, 0},
      {"every key into more than twelve warns and is then handled",
       {{1, 1, k13}}, 13, false, Typed("45"), {{1, 1, k13 + "45"}}, 1, 1, 2},
      {"a swallowed key into more than twelve warns",
       {{1, 1, k13}}, 13, false, Typed("a"), {{1, 1, k13}}, 1, 1, 1},
      {"a backspace from thirteen warns, then commits without deleting",
       {{1, 1, k13}}, 13, false, {kBackspace}, {{1, 1, k13}}, 2, 1, 1},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NodeGridKeyboard keyboard;
    MemoryGrid& grid = keyboard.grid;
    for (const auto& cell : c.cells) grid.SetCell(cell.col, cell.row, cell.text);
    grid.SetCol(c.cells.front().col);
    grid.SetRow(c.cells.front().row);
    // Setting the current cell again selects its text, so the cases start alike whether or not
    // SetCol and SetRow moved.
    grid.SetCell(grid.Col(), grid.Row(), grid.Cell(grid.Col(), grid.Row()));  // all selected
    // Placed last, because setting the cell would select the text again and lose the caret.
    if (c.caret >= 0) grid.SetCaret(c.caret);
    keyboard.overwrite = c.overwrite;

    for (const Key key : c.keys) keyboard.Press(key);

    for (const auto& cell : c.after) EXPECT_EQ(grid.Cell(cell.col, cell.row), cell.text);
    EXPECT_EQ(grid.Col(), c.col);
    EXPECT_EQ(grid.Row(), c.row);
    EXPECT_EQ(keyboard.presenter.messages,
              std::vector<std::string>(c.warnings, kWarningCaption + "|" + kWarningText));
  }
}

// In direction 0 a filled cell leads one column on until colLimit is reached, then to column 1 of
// the next row: with limit 3, (1, 1) leads to (2, 1) and that to (1, 2).
TEST(GridCellKeyPress, CommitMovesOnAlongTheRowOrDownTheColumn) {
  const struct {
    int colCount;
    // Exclusive: with limit 3 the row ends at column 2 even when the grid has 4 columns.
    int colLimit;
    int direction;
    int col;
    int row;
    // An empty cell moves across the direction instead of along it: down for 0, right for 1.
    std::string text;
    int nextCol;
    int nextRow;
  } cases[] = {
      {3, 3, 0, 1, 1, "5", 2, 1},                              // along the row
      {3, 3, 0, 1, 3, "5", 2, 3},                              // also on the last row
      {3, 3, 0, 1, 1, "", 1, 2},                               // an empty cell goes down at once
      {3, 3, 0, 2, 1, "5", 1, 2},                              // the last column goes down
      {3, 3, 0, 2, 3, "5", 1, 1},                              // the last cell wraps to the first
      {3, 3, 0, 1, 3, "", 1, 1},  {4, 3, 0, 2, 1, "5", 1, 2},  // the column before ColLimit ends the row
      {3, 3, 1, 1, 1, "5", 1, 2},                              // down the column
      {3, 3, 1, 1, 1, "", 2, 1},                               // an empty cell goes right at once
      {3, 3, 1, 1, 3, "5", 2, 1},                              // the last row goes right
      {3, 3, 1, 2, 3, "5", 1, 1},                              // the last cell wraps to the first
      {4, 3, 1, 2, 3, "5", 1, 1},                              // the column before ColLimit wraps
      {4, 3, 1, 2, 1, "", 1, 1},  {3, 3, 2, 1, 1, "5", 1, 1},  // no other direction moves
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction << " from (" << c.col << ", " << c.row
                                    << ") \"" << c.text << "\", " << c.colCount << " columns");
    MemoryGrid grid(c.colCount, 4);
    grid.SetCol(c.col);
    grid.SetRow(c.row);
    grid.SetCell(c.col, c.row, c.text);
    RecordingPresenter presenter;
    unsigned char key = kCharReturn;

    GridCellKeyPress(grid, c.colLimit, 1, 1, key, c.direction, presenter);

    // The key is consumed even in direction 2, where nothing moves, so the editor does not receive
    // the Enter as well.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(grid.Col(), c.nextCol);
    EXPECT_EQ(grid.Row(), c.nextRow);
  }
}

TEST(GridCellKeyPress, MovingOutsideTheGridFailsAfterTheCellIsCleaned) {
  MemoryGrid grid(3, 4);
  grid.SetCol(2);
  grid.SetRow(3);
  grid.SetCell(2, 3, "-.5");
  RecordingPresenter presenter;
  unsigned char key = kCharReturn;
  try {
    // Rows run from 0 to 3, so passing 4 as the first row makes the wrap from the last cell (2, 3)
    // throw.
    GridCellKeyPress(grid, 3, 1, 4, key, 0, presenter);  // wraps to a first row the grid lacks
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), kGridIndexOutOfRange);
  }
  // The cleaned text stays although the move threw, because cleaning is done before the grid is
  // asked to move.
  EXPECT_EQ(grid.Cell(2, 3), "-0.5");
}

// With overwrite on, the rows for 48, 57, 108 and 110 become 46, so a deletion precedes the
// character; 47, 58 and 109 keep their codes and mark the edges of that set. The arrows, 37 to 40,
// clean the cell and keep their codes.
TEST(GridCellKeyDown, CleansOnArrowsTogglesOnInsertAndTurnsOverwritingDigitsIntoDelete) {
  const struct {
    std::uint16_t key;
    bool overwrite;
    std::uint16_t keyAfter;
    bool overwriteAfter;
    bool cleans;
  } cases[] = {
      {37, false, 37, false, true},  {38, false, 38, false, true},    {39, true, 39, true, true},
      {40, true, 40, true, true},    {45, false, 45, true, false},    {45, true, 45, false, false},
      {48, true, 46, true, false},   {53, true, 46, true, false},     {57, true, 46, true, false},
      {108, true, 46, true, false},  {110, true, 46, true, false},    {48, false, 48, false, false},
      {57, false, 57, false, false}, {110, false, 110, false, false}, {47, true, 47, true, false},
      {58, true, 58, true, false},   {96, true, 96, true, false},     {105, true, 105, true, false},
      {109, true, 109, true, false}, {189, true, 189, true, false},   {190, true, 190, true, false},
      {36, false, 36, false, false}, {9, false, 9, false, false},     {13, false, 13, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << (c.overwrite ? " overwriting" : ""));
    MemoryGrid grid(3, 4);
    // One pass of cleaning gives "-0. 5" and a second would give "-0.5", so this text also shows
    // that an arrow cleans once.
    grid.SetCell(1, 1, "-. 5");
    std::uint16_t key = c.key;
    bool overwrite = c.overwrite;

    GridCellKeyDown(grid, key, overwrite);

    EXPECT_EQ(key, c.keyAfter);
    EXPECT_EQ(overwrite, c.overwriteAfter);
    EXPECT_EQ(grid.Cell(1, 1), c.cleans ? "-0. 5" : "-. 5");
  }
}

// The reference behaviour the window's grid shares with this one, as far as the cell rules rely on it.
TEST(MemoryGrid, BehavesAsTheNodeGridForTheCellRules) {
  MemoryGrid grid(3, 6);
  grid.SetCell(1, 2, "12");
  grid.SetRow(2);
  EXPECT_EQ(grid.SelLength(), 2);  // entering a cell selects its text
  grid.EditorChar('3');
  EXPECT_EQ(grid.Cell(1, 2), "3");  // typed over the selection, written through
  grid.SetCell(1, 2, "456");
  EXPECT_EQ(grid.SelStart(), 0);
  EXPECT_EQ(grid.SelLength(), 3);

  grid.SetRow(5);
  // Cutting six rows to four leaves rows 0 to 3, so the current row 5 is pulled back to 3 while
  // the text in row 2 survives.
  grid.SetRowCount(4);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Cell(1, 2), "456");

  EXPECT_THROW(grid.SetCol(3), Failure);
  EXPECT_THROW(grid.SetCol(-1), Failure);
  EXPECT_THROW(grid.SetRow(4), Failure);
  EXPECT_THROW(grid.SetRow(-1), Failure);
  EXPECT_THROW(grid.SetCell(0, 4, ""), Failure);
  // A refused move leaves the current cell where it was.
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 3);
}

}  // namespace
}  // namespace quelvar
