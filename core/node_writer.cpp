// Writing the node file, so that it always reads back as the nodes the rows show, and so that the
// old file stays whole until the new one is safely on disk.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "core/file_replacement.h"
#include "core/node_file.h"
#include "core/number_text.h"
#include "core/real48.h"
#include "core/row_table.h"

namespace quelvar {
namespace {

constexpr std::size_t kMaxRun = 64;  // the reader takes at most this many characters as one number

// Why a cell text would not read back as one number by itself, or nothing when it would (its value
// then in `value`).
std::optional<RowProblem> Unreadable(const std::string& text, Real48& value) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return RowProblem::kNotANumber;
  const std::size_t end = text.find(' ', start);
  const std::size_t stop = end == std::string::npos ? text.size() : end;
  if (text.find_first_not_of(' ', stop) != std::string::npos) return RowProblem::kNotANumber;
  for (std::size_t i = start; i < stop; ++i) {
    if (static_cast<unsigned char>(text[i]) <= ' ') return RowProblem::kNotANumber;  // tab, line end, Ctrl+Z
  }
  if (stop - start > kMaxRun) return RowProblem::kTooLong;
  const TextValue number = TextToReal(std::string_view(text).substr(start, stop - start));
  if (!number.wellFormed) return RowProblem::kNotANumber;
  try {
    value = Store(number.value);
  } catch (const Failure&) {
    return RowProblem::kTooLarge;
  }
  return std::nullopt;
}

Real48 Checked(const std::string& text, int row, RowPart part) {
  Real48 value;
  if (const std::optional<RowProblem> problem = Unreadable(text, value))
    throw RowRefusal(row, part, *problem);
  return value;
}

std::string Line(const std::string& distance, const std::string& elevation) {
  return TrimTrailingZeros(distance) + "  " + TrimTrailingZeros(elevation) + "\r\n";
}

// Loads the file's bytes; a failure is refused naming the row of the line it stopped at.
void LoadOrRefuse(const std::string& content, const std::vector<int>& lineRows, ProfileStore& store,
                  RowTable& rows) {
  try {
    LoadNodeText(content, store, rows);
  } catch (const Failure& failure) {
    std::size_t loaded = 0;  // the rows of the nodes read before the failure hold their texts
    while (!rows.Cell(1, static_cast<int>(loaded) + 1).empty()) ++loaded;
    const int row = lineRows.empty() ? 1 : lineRows[std::min(loaded, lineRows.size() - 1)];
    // Every number stores on its own, so an overflow is the step from the node before.
    if (std::string(failure.what()) == kFloatingPointOverflow) {
      throw RowRefusal(row, RowPart::kDistanceStep, RowProblem::kTooLarge);
    }
    throw RowRefusal(row, failure);
  }
}

std::string_view Unpadded(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Whether each text the load shows, as a save would write it, reads back as the value it shows: it
// is the text the file holds (which the load just read as that value), or reads back so by itself.
// Then a file of those texts loads as the same nodes with the same texts, which is the second half
// of the check below without its load; where this cannot tell, the load is made.
bool ShownTextsReadBack(const ProfileStore& store, const RowTable& shown, const CellTable& saved,
                        const std::vector<int>& lineRows) {
  for (std::size_t i = 0; i < lineRows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    for (const auto& [col, value] : {std::pair{1, store.X[i]}, std::pair{2, store.H[i]}}) {
      const std::string written = TrimTrailingZeros(shown.Cell(col, r));
      if (Unpadded(written) == Unpadded(TrimTrailingZeros(saved.Cell(col, lineRows[i])))) continue;
      Real48 stored;
      if (Unreadable(written, stored) || !(stored == value)) return false;
    }
  }
  return true;
}

// The whole file loads back as the nodes the rows hold, and what it then shows is saved and loaded
// again unchanged: every save of the grid gives a file that the next one can save as well.
void CheckLoadsBack(const std::string& content, const CellTable& saved, const std::vector<int>& lineRows,
                    const std::vector<std::pair<Real48, Real48>>& nodes) {
  ProfileStore first;
  RowTable firstRows;
  LoadOrRefuse(content, lineRows, first, firstRows);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (i >= static_cast<std::size_t>(first.NodeCount) || !(first.X[i] == nodes[i].first) ||
        !(first.H[i] == nodes[i].second)) {
      throw RowRefusal(lineRows[i], RowPart::kNode, RowProblem::kNotShownAsSaved);
    }
  }
  const auto count = static_cast<int>(nodes.size());
  if (ShownTextsReadBack(first, firstRows, saved, lineRows)) return;
  std::string again;
  for (int r = 1; r <= count; ++r) again += Line(firstRows.Cell(1, r), firstRows.Cell(2, r));
  ProfileStore second;
  RowTable secondRows;
  LoadOrRefuse(again, lineRows, second, secondRows);
  for (int r = 1; r <= count; ++r) {
    for (const int col : {1, 2}) {
      if (secondRows.Cell(col, r) != firstRows.Cell(col, r)) {
        throw RowRefusal(lineRows[static_cast<std::size_t>(r - 1)],
                         col == 1 ? RowPart::kDistance : RowPart::kElevation, RowProblem::kNotShownAsSaved);
      }
    }
  }
}

}  // namespace

std::string NodeFileText(const CellTable& rows, int lastRow) {
  std::string content;
  std::vector<int> lineRows;
  std::vector<std::pair<Real48, Real48>> nodes;
  for (int r = 1; r <= lastRow; ++r) {
    const std::string distance = rows.Cell(1, r);
    if (distance.empty()) continue;
    const std::string elevation = rows.Cell(2, r);
    const Real48 x = Checked(TrimTrailingZeros(distance), r, RowPart::kDistance);
    const Real48 h = Checked(TrimTrailingZeros(elevation), r, RowPart::kElevation);
    content += Line(distance, elevation);
    lineRows.push_back(r);
    nodes.emplace_back(x, h);
  }
  CheckLoadsBack(content, rows, lineRows, nodes);
  return content;
}

std::string TrimTrailingZeros(const std::string& text) {
  if (text.empty() || text.find('.') == std::string::npos) return text;
  std::size_t k = text.size();
  while (k > 0 && text[k - 1] != '.' && !(text[k - 1] >= '1' && text[k - 1] <= '9')) --k;
  return text.substr(0, k + 1);
}

void SaveNodeFile(const std::string& name, const CellTable& rows, int lastRow) {
  ReplaceFileContent(name, NodeFileText(rows, lastRow));
}

}  // namespace quelvar
