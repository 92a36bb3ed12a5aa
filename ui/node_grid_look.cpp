/*
 * Sets fixed widths for the grid's first three columns, one row height for the grid, and its font.
 */
#include "ui/node_grid_look.h"

#include "ui/design_font.h"
#include "ui/string_grid_widget.h"

namespace quelvar {

void ApplyNodeGridLook(StringGridWidget& grid) {
  constexpr int kColWidths[] = {31, 48, 56};
  for (int col = 0; col < 3; ++col) grid.SetColWidth(col, kColWidths[col]);
  grid.SetRowHeight(16);
  grid.setFont(WindowsFont("MS Sans Serif", 11));
}

}  // namespace quelvar
