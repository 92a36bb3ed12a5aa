#pragma once

// The routines the window code shares: number texts for display, cleaning of typed cell texts and the
// rules for typing into a grid cell.
#include "core/cell_entry_rules.h"
#include "core/clean_number_text.h"
#include "core/number_text.h"
