/*
 * Condenses each node file into one CSV record, or into a failure record with the same columns. A
 * successful record takes its distances and elevations from the row table's texts and its slopes
 * from the store's values, both filled by the same load. The header and the two kinds of record
 * are formed separately, so their column order and count must be kept in step.
 */
#include "cli/summary.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/calculator_texts.h"
#include "cli/csv.h"
#include "cli/profile_warnings.h"
#include "cli/reused_store.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/number_text.h"
#include "core/profile_slopes.h"
#include "core/row_table.h"
#include "core/table_text.h"

namespace quelvar {
namespace {

// Sizes the failure record, so it must equal the number of fields in HeaderFields and
// RecordFields.
constexpr std::size_t kColumns = 13;

std::vector<std::string> HeaderFields(bool metres) {
  const std::string distance = metres ? " (m)" : " (km)";
  return {"file",
          "nodes",
          "first distance" + distance,
          "last distance" + distance,
          "H first (m)",
          "H min (m)",
          "H max (m)",
          "length",
          "slope",
          "end-to-end slope (\xE2\x80\xB0)",
          "10-85 slope (\xE2\x80\xB0)",
          "warnings",
          "failure"};
}

// In a text of blanks the search gives npos, which min turns into the text's size: the result is
// then empty, where substr(npos) would throw.
std::string WithoutLeadingBlanks(const std::string& text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string SlopeText(Extended slope) { return FormatFixed(slope, 0, 4); }

// The separator depends on what has been joined so far, so none stands before the first text or
// after the last.
std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts)
    joined += (joined.empty() ? "" : calculator_texts::kWarningSeparator) + text;
  return joined;
}

// The fields of a file that loads and computes; throws the failure of one that does not.
std::vector<std::string> RecordFields(const std::string& file, bool metres) {
  ProfileStore& store = ReusedStore();
  RowTable rows;
  std::vector<NodeTexts> texts;
  LoadNodeFile(file, store, rows, &texts);
  const LengthAndSlope result = ComputeLengthAndSlope(store, metres);

  const int n = store.NodeCount;
  // Nodes are compared by value, but their indices are kept so that the grid's own text can be
  // printed. The strict comparisons keep the first of equal nodes: elevations 5, 3, 3 give lowest
  // = 1 and highest = 0.
  int lowest = 0, highest = 0;
  for (int i = 1; i < n; ++i) {
    const Extended h = ValueAt(store.H, i);
    if (h < ValueAt(store.H, lowest)) lowest = i;
    if (h > ValueAt(store.H, highest)) highest = i;
  }
  // Node 0 stands in row 1 of the table, hence node + 1; column 1 holds the distances and column 2
  // the elevations.
  const auto cell = [&](int column, int node) { return WithoutLeadingBlanks(rows.Cell(column, node + 1)); };
  // Without a value the column is left empty, so the fields after it keep their places.
  const std::optional<Extended> tenEightyFive = TenEightyFiveSlope(store, metres);
  return {PrintableText(file),
          std::to_string(n),
          cell(1, 0),
          cell(1, n - 1),
          cell(2, 0),
          cell(2, lowest),
          cell(2, highest),
          ResultToUtf8(result.length),
          ResultToUtf8(result.slope),
          SlopeText(EndToEndSlope(store, metres)),
          tenEightyFive ? SlopeText(*tenEightyFive) : "",
          Joined(WarningTexts(CheckProfile(store, texts, rows, metres))),
          ""};
}

}  // namespace

void WriteSummaryHeader(bool metres, std::ostream& out) { WriteCsvRecord(out, HeaderFields(metres)); }

void WriteSummaryRecord(const std::string& file, bool metres, std::ostream& out) {
  // The fields are complete before the writer is called, so a failure leaves no partial record.
  WriteCsvRecord(out, RecordFields(file, metres));
}

// The fields between the first and the last stay empty, which puts the message in column 13, under
// "failure".
void WriteSummaryFailure(const std::string& file, const std::string& message, std::ostream& out) {
  std::vector<std::string> record(kColumns);
  record.front() = PrintableText(file);
  record.back() = PrintableText(message);
  WriteCsvRecord(out, record);
}

}  // namespace quelvar
