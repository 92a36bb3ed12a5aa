#pragma once

#include <string>
#include <vector>

#include "core/cell_table.h"
#include "core/node_file.h"
#include "core/profile_store.h"

namespace quelvar {

// What in a loaded profile the computation would take other than its author probably meant, one
// text each: distances that do not increase (naming the grid rows), a first distance other than 0,
// a first node that is the highest, and values the grid does not show exactly as the file writes
// them (`texts` as the load reported them, `rows` the grid texts it made).
std::vector<std::string> ProfileWarnings(const ProfileStore& store, const std::vector<NodeTexts>& texts,
                                         const CellTable& rows);

}  // namespace quelvar
