#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/cell_table.h"
#include "core/file_stamp.h"
#include "core/profile_store.h"

namespace quelvar {

// The node data file: one node per line, distance then elevation, GB2312 text.
// `name` is a path in the system's own encoding; cell texts are GB2312.

// The two number texts of a node as the file spells them ("1.5e2", "100.0015"), before conversion,
// and the file's lines they stand on (from 1; lines end with CR LF, LF or CR). The elevation stands on
// a later line when the distance's line holds one number: the reader then takes the next line's first.
struct NodeTexts {
  std::string distance;
  std::string elevation;
  int line = 0;
  int elevationLine = 0;
};

// Reads the file into X, H, DX and NodeCount of the store and into the texts of rows 1 to n
// (column 1 the distance as FormatFixed(X, 8, 2), column 2 the elevation as FormatFixed(H, 8, 3)).
// On a failure the nodes read before it stay in the store and the rows; NodeCount keeps its value.
// A failure met at a place in the file ("Invalid numeric input", "Floating point overflow", "Too many
// nodes") is a LineFailure naming the line the offending text starts on and that text (UTF-8, as far
// as the file's text decodes); what() is the message alone.
// With `texts`, it is also given the file's own number texts of nodes 0 to n - 1; with `stamp`, what
// a save needs to tell whether the file changed since (all of the file is read then); the load is
// the same either way.
void LoadNodeFile(const std::string& name, ProfileStore& store, CellTable& rows,
                  std::vector<NodeTexts>* texts = nullptr, FileStamp* stamp = nullptr);

// The same reader over bytes already in memory.
void LoadNodeText(std::string_view content, ProfileStore& store, CellTable& rows,
                  std::vector<NodeTexts>* texts = nullptr);

// Replaces the file with rows 1 to lastRow whose distance text is not empty, each written as
// distance, two blanks, elevation, CR LF (texts after TrimTrailingZeros), through ReplaceFileContent
// (file_replacement.h): a failed save leaves the old file whole, except where the file had to be
// written in place and its old bytes could not be written back either ("... The old contents could
// not be written back; they are kept in COPY"): the message then says so and where they are. A row
// that would not read back as the same node is refused before anything is written ("Row 7: the
// elevation is not a number").
void SaveNodeFile(const std::string& name, const CellTable& rows, int lastRow);

// The bytes SaveNodeFile writes for these rows; throws the same refusals.
std::string NodeFileText(const CellTable& rows, int lastRow);

// Cuts a text one character after its last "." or digit 1-9, when it holds a ".":
//   "  100.00" -> "  100.0"    "-0.500" -> "-0.50"    "0.000" -> "0.0"    "120" -> "120"
std::string TrimTrailingZeros(const std::string& text);

}  // namespace quelvar
