#pragma once

#include <cstdint>

#include "core/cell_table.h"
#include "core/message_presenter.h"
#include "core/virtual_keys.h"

namespace quelvar {

// The characters the cell entry rules react to; the virtual key codes are in core/virtual_keys.h.
inline constexpr unsigned char kCharBackspace = 8;
inline constexpr unsigned char kCharReturn = 13;

// The longest text, in bytes, that typing may give a cell before it is committed.
inline constexpr int kCellLengthLimit = 12;

inline bool IsArrowKey(std::uint16_t key) { return key >= vk::kLeft && key <= vk::kDown; }

// Sets the current cell's text to CleanNumberText of it.
void CleanCurrentCell(StringGrid& grid);

// A character typed into the current cell of grid, before the cell editor sees it. Swallows (Key := 0)
// anything but backspace, carriage return, blank, "-", "." and digits; commits the cell on carriage
// return or when the key would make it 12 bytes long: the key is swallowed, the cell's text cleaned and
// the current cell moved on. ColLimit is the column after the last data column, FirstCol and FirstRow
// the first data cell; Direction 0 travels along a row (then down), 1 down a column (then right).
// While the cell holds more than 12 bytes every key first shows a warning through presenter.
void GridCellKeyPress(StringGrid& grid, int ColLimit, int FirstCol, int FirstRow, unsigned char& Key,
                      int Direction, MessagePresenter& presenter);

// A key going down in grid, before the grid and its editor handle it. Arrow keys clean the current
// cell; Insert toggles Overwrite; in overwrite mode the main keyboard's digits, the keypad separator
// and decimal point become Delete, so the character they then type replaces the one after the caret.
void GridCellKeyDown(StringGrid& grid, std::uint16_t& Key, bool& Overwrite);

}  // namespace quelvar
