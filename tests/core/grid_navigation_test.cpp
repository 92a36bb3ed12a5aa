/*
 * Checks how a key moves the current cell of a grid, as a pure function of the grid's shape, the
 * place before and the key. Each table case feeds these three to NextCell and expects either a new
 * place, made of cell, top row and focus exit, or no value, which leaves the key to the cell
 * editor. Rows and columns count from 0 with the captions included, so data starts at row 1 and
 * column 1. Two further tests check the scrolling helpers TopRowShowing and LastTopRow directly.
 */
#include "core/grid_navigation.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "core/virtual_keys.h"
#include "tests/core/case_name.h"

namespace quelvar {

// GoogleTest finds this by argument-dependent lookup in the namespace of GridPlace, so it has to
// stay outside the unnamed namespace below. Moved in there, it would no longer be found and a
// failed case would lose this readable form.
void PrintTo(const GridPlace& place, std::ostream* out) {
  *out << "(col " << place.col << ", row " << place.row << ", top row " << place.topRow
       << (place.exit == GridExit::kNext ? ", focus to the next control" : "")
       << (place.exit == GridExit::kPrevious ? ", focus to the previous control" : "") << ")";
}

namespace {

// The node grid's columns: a number column and two data columns; 30 data rows, 4 of them in view.
constexpr GridShape kGrid{.colCount = 3, .rowCount = 31, .fixedCols = 1, .fixedRows = 1, .pageRows = 4};
// Three data rows in a view of four: the last row is 3, and the top row has to stay 1.
constexpr GridShape kShortGrid{.colCount = 3, .rowCount = 4, .fixedCols = 1, .fixedRows = 1, .pageRows = 4};
// No data rows at all, so the place (1, 1) used with it names a row that doesn't exist.
constexpr GridShape kCaptionsOnly{
    .colCount = 3, .rowCount = 1, .fixedCols = 1, .fixedRows = 1, .pageRows = 4};

// Leaves atLeft and atRight at GridKey's defaults, with which the cases expect Left, Right, Home
// and End to be the grid's. Cases about the caret's position set both through the helpers below.
constexpr GridKey Plain(std::uint16_t code) { return {.code = code}; }
constexpr GridKey Shift(std::uint16_t code) { return {.code = code, .shift = true}; }
constexpr GridKey Ctrl(std::uint16_t code) { return {.code = code, .ctrl = true}; }
constexpr GridKey CtrlShift(std::uint16_t code) { return {.code = code, .shift = true, .ctrl = true}; }
// The caret inside the cell's text: Left, Right, Home and End move the caret, not the cell.
constexpr GridKey InsideText(std::uint16_t code) { return {.code = code, .atLeft = false, .atRight = false}; }
// With Ctrl, the cases expect the arrows, Home and End to move the cell even from the middle of
// the text, where the same keys without Ctrl belong to the editor.
constexpr GridKey CtrlInsideText(std::uint16_t code) {
  return {.code = code, .ctrl = true, .atLeft = false, .atRight = false};
}
// The caret at one end only: Left and Home then move the cell, while Right and End still belong to
// the editor. AtTextEnd is the mirror image.
constexpr GridKey AtTextStart(std::uint16_t code) { return {.code = code, .atLeft = true, .atRight = false}; }
constexpr GridKey AtTextEnd(std::uint16_t code) { return {.code = code, .atLeft = false, .atRight = true}; }

// A result equal to the starting place is not the same as none: the grid has taken the key but had
// nowhere to go, as with Up in the first data row.
struct NavigationCase {
  const char* name;
  GridShape grid;
  GridPlace from;
  GridKey key;
  std::optional<GridPlace> to;  // none: the key is the cell editor's
};

// The current cell (col, row) and the first data row in view.
constexpr GridPlace At(int col, int row, int topRow) { return {col, row, topRow}; }
// The same place, with the focus leaving the grid.
constexpr GridPlace Leaving(GridPlace place, GridExit exit) {
  place.exit = exit;
  return place;
}
NavigationCase Moves(const char* name, GridShape grid, GridPlace from, GridKey key, GridPlace to) {
  return {name, grid, from, key, to};
}
NavigationCase TheEditors(const char* name, GridShape grid, GridPlace from, GridKey key) {
  return {name, grid, from, key, std::nullopt};
}

class NextCellCases : public ::testing::TestWithParam<NavigationCase> {};

// Both sides are compared as optionals, so a key wrongly left to the editor fails even where the
// cell would have stayed put.
TEST_P(NextCellCases, MovesTheCurrentCellAndTheView) {
  const NavigationCase& c = GetParam();
  EXPECT_EQ(NextCell(c.grid, c.from, c.key), c.to);
}

// In kGrid the last row is 30 and the last top row 31 − 4 = 27. Page Down moves cell and view by
// 4: row 6 with top 5 gives 10 and 9, while row 28 with top 25 would give 32 and 29 and is held at
// 30 and 27. From row 2 with top 20 the cell goes to 6, and the view follows it up to 6. Ctrl+Page
// Down goes to the last row in view, 5 + 4 − 1 = 8, or to row 3 in the short grid, where 1 + 4 − 1
// = 4 is past the end.
INSTANTIATE_TEST_SUITE_P(
    Keys, NextCellCases,
    ::testing::Values(
        Moves("tab_steps_right", kGrid, At(1, 3, 1), Plain(vk::kTab), At(2, 3, 1)),
        Moves("tab_at_the_rows_end_goes_to_the_next_row", kGrid, At(2, 3, 1), Plain(vk::kTab), At(1, 4, 1)),
        Moves("tab_at_the_last_cell_wraps_to_the_first", kGrid, At(2, 30, 27), Plain(vk::kTab), At(1, 1, 1)),
        Moves("shift_tab_steps_left", kGrid, At(2, 3, 1), Shift(vk::kTab), At(1, 3, 1)),
        Moves("shift_tab_at_the_rows_start_goes_to_the_previous_rows_end", kGrid, At(1, 3, 1),
              Shift(vk::kTab), At(2, 2, 1)),
        Moves("shift_tab_at_the_first_cell_wraps_to_the_last", kGrid, At(1, 1, 1), Shift(vk::kTab),
              At(2, 30, 27)),
        Moves("ctrl_tab_leaves_for_the_next_control", kGrid, At(2, 30, 27), Ctrl(vk::kTab),
              Leaving(At(2, 30, 27), GridExit::kNext)),
        Moves("ctrl_shift_tab_leaves_for_the_previous_control", kGrid, At(1, 1, 1), CtrlShift(vk::kTab),
              Leaving(At(1, 1, 1), GridExit::kPrevious)),
        Moves("ctrl_tab_leaves_also_a_grid_without_data_rows", kCaptionsOnly, At(1, 1, 1), Ctrl(vk::kTab),
              Leaving(At(1, 1, 1), GridExit::kNext)),
        Moves("tab_in_a_single_data_cell_stays", GridShape{.colCount = 2, .rowCount = 2}, At(1, 1, 1),
              Plain(vk::kTab), At(1, 1, 1)),
        Moves("up", kGrid, At(1, 3, 1), Plain(vk::kUp), At(1, 2, 1)),
        Moves("up_stops_at_the_first_data_row", kGrid, At(1, 1, 1), Plain(vk::kUp), At(1, 1, 1)),
        Moves("up_above_the_view_scrolls_one_row", kGrid, At(2, 10, 10), Plain(vk::kUp), At(2, 9, 9)),
        Moves("down_below_the_view_scrolls_one_row", kGrid, At(2, 4, 1), Plain(vk::kDown), At(2, 5, 2)),
        Moves("down_stops_at_the_last_row", kGrid, At(2, 30, 27), Plain(vk::kDown), At(2, 30, 27)),
        Moves("arrows_move_the_cell_with_the_caret_inside_the_text", kGrid, At(2, 3, 1),
              InsideText(vk::kDown), At(2, 4, 1)),
        Moves("left_at_the_texts_start", kGrid, At(2, 3, 1), AtTextStart(vk::kLeft), At(1, 3, 1)),
        Moves("shift_left_at_the_texts_start", kGrid, At(2, 3, 1), Shift(vk::kLeft), At(1, 3, 1)),
        TheEditors("left_inside_the_text_is_the_editors", kGrid, At(2, 3, 1), InsideText(vk::kLeft)),
        TheEditors("left_at_the_text_end_is_the_editors", kGrid, At(2, 3, 1), AtTextEnd(vk::kLeft)),
        Moves("left_stops_at_the_first_data_column", kGrid, At(1, 3, 1), Plain(vk::kLeft), At(1, 3, 1)),
        Moves("ctrl_left_inside_the_text", kGrid, At(2, 3, 1), CtrlInsideText(vk::kLeft), At(1, 3, 1)),
        Moves("home_at_the_texts_start", kGrid, At(2, 3, 1), AtTextStart(vk::kHome), At(1, 3, 1)),
        TheEditors("home_inside_the_text_is_the_editors", kGrid, At(2, 3, 1), InsideText(vk::kHome)),
        Moves("ctrl_home_goes_to_the_first_data_cell", kGrid, At(2, 12, 9), CtrlInsideText(vk::kHome),
              At(1, 1, 1)),
        Moves("right_at_the_texts_end", kGrid, At(1, 3, 1), AtTextEnd(vk::kRight), At(2, 3, 1)),
        TheEditors("right_inside_the_text_is_the_editors", kGrid, At(1, 3, 1), InsideText(vk::kRight)),
        TheEditors("right_at_the_text_start_is_the_editors", kGrid, At(1, 3, 1), AtTextStart(vk::kRight)),
        Moves("right_stops_at_the_last_column", kGrid, At(2, 3, 1), Plain(vk::kRight), At(2, 3, 1)),
        Moves("ctrl_right_inside_the_text", kGrid, At(1, 3, 1), CtrlInsideText(vk::kRight), At(2, 3, 1)),
        Moves("end_at_the_texts_end", kGrid, At(1, 3, 1), AtTextEnd(vk::kEnd), At(2, 3, 1)),
        TheEditors("end_inside_the_text_is_the_editors", kGrid, At(1, 3, 1), InsideText(vk::kEnd)),
        Moves("ctrl_end_goes_to_the_last_cell", kGrid, At(1, 3, 1), CtrlInsideText(vk::kEnd), At(2, 30, 27)),
        Moves("page_down_moves_the_cell_and_the_view_a_page", kGrid, At(1, 6, 5), Plain(vk::kNext),
              At(1, 10, 9)),
        Moves("page_down_stops_at_the_last_row_and_the_last_page", kGrid, At(1, 28, 25), Plain(vk::kNext),
              At(1, 30, 27)),
        Moves("page_down_brings_a_cell_scrolled_out_of_view_back", kGrid, At(1, 2, 20), Plain(vk::kNext),
              At(1, 6, 6)),
        Moves("page_down_in_a_grid_shorter_than_a_page", kShortGrid, At(1, 1, 1), Plain(vk::kNext),
              At(1, 3, 1)),
        Moves("page_up_moves_the_cell_and_the_view_a_page", kGrid, At(2, 10, 9), Plain(vk::kPrior),
              At(2, 6, 5)),
        Moves("page_up_stops_at_the_first_data_row", kGrid, At(2, 2, 1), Plain(vk::kPrior), At(2, 1, 1)),
        Moves("ctrl_page_up_goes_to_the_first_row_in_view", kGrid, At(2, 8, 5), Ctrl(vk::kPrior),
              At(2, 5, 5)),
        Moves("ctrl_page_down_goes_to_the_last_row_in_view", kGrid, At(2, 5, 5), Ctrl(vk::kNext),
              At(2, 8, 5)),
        Moves("ctrl_page_down_in_a_grid_shorter_than_a_page", kShortGrid, At(1, 1, 1), Ctrl(vk::kNext),
              At(1, 3, 1)),
        Moves("a_grid_without_data_rows_takes_the_keys_and_stays", kCaptionsOnly, At(1, 1, 1),
              Plain(vk::kDown), At(1, 1, 1)),
        TheEditors("a_grid_without_data_rows_leaves_other_keys_alone", kCaptionsOnly, At(1, 1, 1),
                   Plain('5')),
        TheEditors("return_is_not_a_grid_key", kGrid, At(1, 3, 1), Plain(vk::kReturn)),
        TheEditors("delete_is_not_a_grid_key", kGrid, At(1, 3, 1), Plain(vk::kDelete)),
        TheEditors("a_code_the_key_down_handler_cleared_is_not_a_grid_key", kGrid, At(1, 3, 1), Plain(0))),
    test::CaseName());

// With top row 5 the view holds rows 5 to 8. A row above becomes the top row itself; a row below
// becomes the bottom one, so its top is row − 4 + 1: 6 for row 9, 27 for row 30.
TEST(GridScrolling, ScrollsAsLittleAsShowsTheRow) {
  EXPECT_EQ(TopRowShowing(kGrid, 7, 5), 5);    // in view
  EXPECT_EQ(TopRowShowing(kGrid, 9, 5), 6);    // one below
  EXPECT_EQ(TopRowShowing(kGrid, 3, 5), 3);    // above
  EXPECT_EQ(TopRowShowing(kGrid, 30, 1), 27);  // the last page fills the view
}

// The last top row is rowCount − pageRows, but at least the first data row: 31 − 4 = 27, while 4 −
// 4 = 0 and 1 − 4 = −3 are both raised to 1.
TEST(GridScrolling, LastPageFillsTheViewUnlessAllRowsFitInIt) {
  EXPECT_EQ(LastTopRow(kGrid), 27);
  EXPECT_EQ(LastTopRow(kShortGrid), 1);
  EXPECT_EQ(LastTopRow(kCaptionsOnly), 1);
}

}  // namespace
}  // namespace quelvar
