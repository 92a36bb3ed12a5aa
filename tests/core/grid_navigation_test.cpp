#include "core/grid_navigation.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "core/virtual_keys.h"

namespace quelvar {

void PrintTo(const GridPlace& place, std::ostream* out) {
  *out << "(col " << place.col << ", row " << place.row << ", top row " << place.topRow << ")";
}

namespace {

// The node grid's columns: a number column and two data columns; 30 data rows, 4 of them in view.
constexpr GridShape kGrid{.colCount = 3, .rowCount = 31, .fixedCols = 1, .fixedRows = 1, .pageRows = 4};
constexpr GridShape kShortGrid{.colCount = 3, .rowCount = 4, .fixedCols = 1, .fixedRows = 1, .pageRows = 4};
constexpr GridShape kCaptionsOnly{.colCount = 3, .rowCount = 1, .fixedCols = 1, .fixedRows = 1, .pageRows = 4};

constexpr GridKey Plain(std::uint16_t code) { return {.code = code}; }
constexpr GridKey Shift(std::uint16_t code) { return {.code = code, .shift = true}; }
constexpr GridKey Ctrl(std::uint16_t code) { return {.code = code, .ctrl = true}; }
// The caret inside the cell's text: Left, Right, Home and End move the caret, not the cell.
constexpr GridKey InsideText(std::uint16_t code) { return {.code = code, .atLeft = false, .atRight = false}; }
constexpr GridKey CtrlInsideText(std::uint16_t code) {
  return {.code = code, .ctrl = true, .atLeft = false, .atRight = false};
}
constexpr GridKey AtTextStart(std::uint16_t code) { return {.code = code, .atLeft = true, .atRight = false}; }
constexpr GridKey AtTextEnd(std::uint16_t code) { return {.code = code, .atLeft = false, .atRight = true}; }

struct NavigationCase {
  const char* name;
  GridShape grid;
  GridPlace from;
  GridKey key;
  std::optional<GridPlace> to;  // none: the key is the cell editor's
};

class NextCellCases : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(NextCellCases, MovesTheCurrentCellAndTheView) {
  const NavigationCase& c = GetParam();
  EXPECT_EQ(NextCell(c.grid, c.from, c.key), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NextCellCases,
    ::testing::Values(
        NavigationCase{"tab_steps_right", kGrid, {1, 3, 1}, Plain(vk::kTab), GridPlace{2, 3, 1}},
        NavigationCase{"tab_at_the_rows_end_goes_to_the_next_row", kGrid, {2, 3, 1}, Plain(vk::kTab),
                       GridPlace{1, 4, 1}},
        NavigationCase{"tab_at_the_last_cell_wraps_to_the_first", kGrid, {2, 30, 27}, Plain(vk::kTab),
                       GridPlace{1, 1, 1}},
        NavigationCase{"shift_tab_steps_left", kGrid, {2, 3, 1}, Shift(vk::kTab), GridPlace{1, 3, 1}},
        NavigationCase{"shift_tab_at_the_rows_start_goes_to_the_previous_rows_end", kGrid, {1, 3, 1},
                       Shift(vk::kTab), GridPlace{2, 2, 1}},
        NavigationCase{"shift_tab_at_the_first_cell_wraps_to_the_last", kGrid, {1, 1, 1}, Shift(vk::kTab),
                       GridPlace{2, 30, 27}},
        NavigationCase{"tab_in_a_single_data_cell_stays", {.colCount = 2, .rowCount = 2}, {1, 1, 1},
                       Plain(vk::kTab), GridPlace{1, 1, 1}},
        NavigationCase{"up", kGrid, {1, 3, 1}, Plain(vk::kUp), GridPlace{1, 2, 1}},
        NavigationCase{"up_stops_at_the_first_data_row", kGrid, {1, 1, 1}, Plain(vk::kUp), GridPlace{1, 1, 1}},
        NavigationCase{"up_above_the_view_scrolls_one_row", kGrid, {2, 10, 10}, Plain(vk::kUp),
                       GridPlace{2, 9, 9}},
        NavigationCase{"down_below_the_view_scrolls_one_row", kGrid, {2, 4, 1}, Plain(vk::kDown),
                       GridPlace{2, 5, 2}},
        NavigationCase{"down_stops_at_the_last_row", kGrid, {2, 30, 27}, Plain(vk::kDown),
                       GridPlace{2, 30, 27}},
        NavigationCase{"arrows_move_the_cell_with_the_caret_inside_the_text", kGrid, {2, 3, 1},
                       InsideText(vk::kDown), GridPlace{2, 4, 1}},
        NavigationCase{"left_at_the_texts_start", kGrid, {2, 3, 1}, AtTextStart(vk::kLeft), GridPlace{1, 3, 1}},
        NavigationCase{"shift_left_at_the_texts_start", kGrid, {2, 3, 1}, Shift(vk::kLeft), GridPlace{1, 3, 1}},
        NavigationCase{"left_inside_the_text_is_the_editors", kGrid, {2, 3, 1}, InsideText(vk::kLeft),
                       std::nullopt},
        NavigationCase{"left_at_the_text_end_is_the_editors", kGrid, {2, 3, 1}, AtTextEnd(vk::kLeft),
                       std::nullopt},
        NavigationCase{"left_stops_at_the_first_data_column", kGrid, {1, 3, 1}, Plain(vk::kLeft),
                       GridPlace{1, 3, 1}},
        NavigationCase{"ctrl_left_inside_the_text", kGrid, {2, 3, 1}, CtrlInsideText(vk::kLeft),
                       GridPlace{1, 3, 1}},
        NavigationCase{"home_at_the_texts_start", kGrid, {2, 3, 1}, AtTextStart(vk::kHome), GridPlace{1, 3, 1}},
        NavigationCase{"home_inside_the_text_is_the_editors", kGrid, {2, 3, 1}, InsideText(vk::kHome),
                       std::nullopt},
        NavigationCase{"ctrl_home_goes_to_the_first_data_cell", kGrid, {2, 12, 9}, CtrlInsideText(vk::kHome),
                       GridPlace{1, 1, 1}},
        NavigationCase{"right_at_the_texts_end", kGrid, {1, 3, 1}, AtTextEnd(vk::kRight), GridPlace{2, 3, 1}},
        NavigationCase{"right_inside_the_text_is_the_editors", kGrid, {1, 3, 1}, InsideText(vk::kRight),
                       std::nullopt},
        NavigationCase{"right_at_the_text_start_is_the_editors", kGrid, {1, 3, 1}, AtTextStart(vk::kRight),
                       std::nullopt},
        NavigationCase{"right_stops_at_the_last_column", kGrid, {2, 3, 1}, Plain(vk::kRight),
                       GridPlace{2, 3, 1}},
        NavigationCase{"ctrl_right_inside_the_text", kGrid, {1, 3, 1}, CtrlInsideText(vk::kRight),
                       GridPlace{2, 3, 1}},
        NavigationCase{"end_at_the_texts_end", kGrid, {1, 3, 1}, AtTextEnd(vk::kEnd), GridPlace{2, 3, 1}},
        NavigationCase{"end_inside_the_text_is_the_editors", kGrid, {1, 3, 1}, InsideText(vk::kEnd),
                       std::nullopt},
        NavigationCase{"ctrl_end_goes_to_the_last_cell", kGrid, {1, 3, 1}, CtrlInsideText(vk::kEnd),
                       GridPlace{2, 30, 27}},
        NavigationCase{"page_down_moves_the_cell_and_the_view_a_page", kGrid, {1, 6, 5}, Plain(vk::kNext),
                       GridPlace{1, 10, 9}},
        NavigationCase{"page_down_stops_at_the_last_row_and_the_last_page", kGrid, {1, 28, 25},
                       Plain(vk::kNext), GridPlace{1, 30, 27}},
        NavigationCase{"page_down_brings_a_cell_scrolled_out_of_view_back", kGrid, {1, 2, 20}, Plain(vk::kNext),
                       GridPlace{1, 6, 6}},
        NavigationCase{"page_down_in_a_grid_shorter_than_a_page", kShortGrid, {1, 1, 1}, Plain(vk::kNext),
                       GridPlace{1, 3, 1}},
        NavigationCase{"page_up_moves_the_cell_and_the_view_a_page", kGrid, {2, 10, 9}, Plain(vk::kPrior),
                       GridPlace{2, 6, 5}},
        NavigationCase{"page_up_stops_at_the_first_data_row", kGrid, {2, 2, 1}, Plain(vk::kPrior),
                       GridPlace{2, 1, 1}},
        NavigationCase{"ctrl_page_up_goes_to_the_first_row_in_view", kGrid, {2, 8, 5}, Ctrl(vk::kPrior),
                       GridPlace{2, 5, 5}},
        NavigationCase{"ctrl_page_down_goes_to_the_last_row_in_view", kGrid, {2, 5, 5}, Ctrl(vk::kNext),
                       GridPlace{2, 8, 5}},
        NavigationCase{"ctrl_page_down_in_a_grid_shorter_than_a_page", kShortGrid, {1, 1, 1}, Ctrl(vk::kNext),
                       GridPlace{1, 3, 1}},
        NavigationCase{"a_grid_without_data_rows_takes_the_keys_and_stays", kCaptionsOnly, {1, 1, 1},
                       Plain(vk::kDown), GridPlace{1, 1, 1}},
        NavigationCase{"a_grid_without_data_rows_leaves_other_keys_alone", kCaptionsOnly, {1, 1, 1},
                       Plain('5'), std::nullopt},
        NavigationCase{"return_is_not_a_grid_key", kGrid, {1, 3, 1}, Plain(vk::kReturn), std::nullopt},
        NavigationCase{"delete_is_not_a_grid_key", kGrid, {1, 3, 1}, Plain(vk::kDelete), std::nullopt},
        NavigationCase{"a_code_the_key_down_handler_cleared_is_not_a_grid_key", kGrid, {1, 3, 1}, Plain(0),
                       std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(GridScrolling, ScrollsAsLittleAsShowsTheRow) {
  EXPECT_EQ(TopRowShowing(kGrid, 7, 5), 5);    // in view
  EXPECT_EQ(TopRowShowing(kGrid, 9, 5), 6);    // one below
  EXPECT_EQ(TopRowShowing(kGrid, 3, 5), 3);    // above
  EXPECT_EQ(TopRowShowing(kGrid, 30, 1), 27);  // the last page fills the view
}

TEST(GridScrolling, LastPageFillsTheViewUnlessAllRowsFitInIt) {
  EXPECT_EQ(LastTopRow(kGrid), 27);
  EXPECT_EQ(LastTopRow(kShortGrid), 1);
  EXPECT_EQ(LastTopRow(kCaptionsOnly), 1);
}

}  // namespace
}  // namespace quelvar
