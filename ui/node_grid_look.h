#pragma once

namespace quelvar {

class StringGridWidget;

// The node grid's columns (row number, distance, elevation), row height and font.
void ApplyNodeGridLook(StringGridWidget& grid);

}  // namespace quelvar
