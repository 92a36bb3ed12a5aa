#pragma once

// The routines the window code shares: number texts for display, cleaning of typed cell texts and the
// rules for typing into a grid cell.
#include "cell_entry_rules.h"
#include "clean_number_text.h"
#include "number_text.h"
