#pragma once

#include <ostream>
#include <string>

namespace quelvar {

// quelvar-calc --summary: a header record, then one CSV record per node file. Numbers are the grid's
// texts without their leading blanks (distances 2 decimals, elevations 3), slopes in per mille with
// 4 decimals; the length and slope texts as the calculator prints them.

// The header record naming the columns, distances in m or km.
void WriteSummaryHeader(bool metres, std::ostream& out);

// The record of one node file; throws the load's and the computation's failures before anything
// is written.
void WriteSummaryRecord(const std::string& file, bool metres, std::ostream& out);

// The record of a file that failed: only its name and, in the last column, the message.
void WriteSummaryFailure(const std::string& file, const std::string& message, std::ostream& out);

}  // namespace quelvar
