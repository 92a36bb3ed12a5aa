// A table's rows as a profile's nodes.
#include "core/table_import.h"

#include <algorithm>

#include "core/failure.h"
#include "core/input_file.h"
#include "core/number_text.h"
#include "core/profile_store.h"
#include "core/table_column_checks.h"
#include "core/table_kind.h"
#include "core/table_number_fix.h"
#include "core/table_separator.h"
#include "core/table_texts.h"
#include "core/table_values.h"

namespace quelvar {
namespace {

// 16 MiB, that is 16777216 bytes.
constexpr std::size_t kLargestTable = 16 << 20;

using Row = TableRow;

// The summary first (columns, numbers, unit, rows), then the rest in the order of their lines.
void SortNotices(std::vector<TableNotice>& notices) {
  const auto summary = [](const TableNotice& n) {
    return n.kind == TableNoticeKind::kColumns || n.kind == TableNoticeKind::kNumberStyle ||
           n.kind == TableNoticeKind::kUnit || n.kind == TableNoticeKind::kRows;
  };
  std::stable_sort(notices.begin(), notices.end(), [&](const TableNotice& a, const TableNotice& b) {
    // True sorts above false, so summary notices lead. The sort is stable: notices of the same
    // group and line keep the order in which they were added.
    return summary(a) > summary(b) || (summary(a) == summary(b) && a.line < b.line);
  });
}

// How often a column's numbers were float noise, and the first.
struct NearDecimals {
  std::size_t count = 0;
  int line = 0;
  std::string field, text;
};

// Collects the nodes, problems and notices of one attempt to read a table. Rows are added one by
// one, and Done closes the attempt and moves the result out, so the object must not be used for
// reading after that.
class Reading {
 public:
  bool Full() const { return read_.problems.size() >= kMostTableProblems; }

  void Add(TableProblemKind kind, TableValue value, int line, std::string_view text, std::string message) {
    // Problems beyond the limit are dropped silently; ReadRows also stops reading rows once the
    // limit is reached.
    if (!Full()) read_.problems.push_back({kind, value, line, Excerpt(text), std::move(message)});
  }
  void Add(const TableProblem& p) { Add(p.kind, p.value, p.line, p.text, p.message); }

  // The row's node, or its problem.
  void ReadNode(const Row& row, const ColumnChoice& columns, const ColumnRule& x, const ColumnRule& h) {
    // A field missing from a short row reads as this empty text. It is static so that the
    // reference handed out stays valid after the lambda returns.
    static const std::string kNone;
    const auto field = [&](std::size_t i) -> const std::string& {
      return i < row.fields.size() ? row.fields[i] : kNone;
    };
    const std::string &distance = field(columns.distance), &elevation = field(columns.elevation);
    const int line = row.record.line;
    TableNode node{line, {}, {}, {}, {}};
    // A number that is present is tried before a missing one is reported, so "abc" beside an empty
    // elevation is called not a number. Each failure returns at once, which keeps it to one
    // problem per row.
    if (!distance.empty() && !Number(distance, x, TableValue::kX, line, node.distance, node.x)) return;
    if (!elevation.empty() && !Number(elevation, h, TableValue::kH, line, node.elevation, node.h)) return;
    if (distance.empty() || elevation.empty()) {
      // When both are empty, the distance is the one named as missing.
      const TableValue missing = distance.empty() ? TableValue::kX : TableValue::kH;
      const auto filled =
          std::count_if(row.fields.begin(), row.fields.end(), [](auto& f) { return !f.empty(); });
      // A row whose only filled field holds a number gets its own kind of problem, apart from a
      // row that has other fields but lacks one of the two.
      if (filled == 1 && HoldsNumber(row.fields))
        return Add(TableProblemKind::kOneNumber, missing, line, row.record.text, kTableOneNumber);
      return Add(TableProblemKind::kMissingNumber, missing, line, row.record.text,
                 TableMissing(missing == TableValue::kX ? kDistance : kElevation));
    }
    read_.nodes.push_back(std::move(node));
  }

  TableRead Done() && {
    // An empty table is reported only when nothing else went wrong, so it does not hide the real
    // cause.
    if (read_.problems.empty() && read_.nodes.empty())
      Add(TableProblemKind::kEmpty, TableValue::kRow, 0, "", kTableEmpty);
    // The result is all or nothing: one bad row discards the nodes of all the good ones, so a
    // caller cannot take a partial profile by mistake.
    if (!read_.problems.empty()) read_.nodes.clear();
    std::stable_sort(read_.problems.begin(), read_.problems.end(),
                     [](const TableProblem& a, const TableProblem& b) { return a.line < b.line; });
    SortNotices(read_.notices);
    return std::move(read_);
  }

  TableRead& read() { return read_; }
  const NearDecimals& near(TableValue value) const { return value == TableValue::kX ? nearX_ : nearH_; }

 private:
  // Takes a field to its cleaned decimal text and from there to the stored Real48. It writes the
  // text and value only on success; otherwise it adds the problem itself, and the caller just
  // returns.
  bool Number(const std::string& field, const ColumnRule& rule, TableValue value, int line, std::string& text,
              Real48& stored) {
    const char* what = value == TableValue::kX ? kDistance : kElevation;
    FieldText number = NodeTextOf(field, rule);
    if (!number.text) {
      Add(TableProblemKind::kNoNumber, value, line, field, TableNotANumber(what));
      return false;
    }
    try {
      // Store throws for a magnitude of 2^127 or more. The failure is caught here so that it
      // becomes a problem with the row's line and field, and the remaining rows are still read.
      stored = Store(TextToReal(*number.text).value);
    } catch (const Failure&) {
      Add(TableProblemKind::kBeyondStore, value, line, field, TableTooLarge(what));
      return false;
    }
    if (number.nearDecimal) {
      NearDecimals& near = value == TableValue::kX ? nearX_ : nearH_;
      // The first hit replaces the whole record, with its count set to 1; later hits only raise
      // the count. The text is copied here, so this must stay before the move below.
      if (near.count++ == 0) near = {1, line, Excerpt(field), *number.text};
    }
    text = std::move(*number.text);
    return true;
  }

  TableRead read_;
  NearDecimals nearX_, nearH_;
};

void KeepFirstRows(const std::vector<Row>& rows, TableRead& read) {
  for (std::size_t r = 0; r < rows.size() && r < kFirstRowsKept; ++r)
    read.firstRows.push_back({rows[r].record.line, rows[r].fields});
}

// Describes the table to ChooseColumns. The shape holds pointers into rows, so rows must outlive
// it and must not be changed meanwhile. The width comes from the node rows alone, not from the
// header.
TableShape ShapeOf(const std::vector<Row>& rows, const TableLayout& layout) {
  TableShape shape;
  if (layout.header) {
    shape.header = &rows[*layout.header].record;
    shape.headerFields = rows[*layout.header].fields;
  }
  for (std::size_t r = layout.first; r < layout.end; ++r) {
    const std::size_t width = FilledWidth(rows[r].fields);
    if (width > 2 && !shape.firstWide) shape.firstWide = &rows[r].record;
    shape.width = std::max(shape.width, width);
  }
  return shape;
}

// Gives "m" for kNotNamed as well, so callers rule that value out first.
const char* UnitName(DistanceUnit unit) { return unit == DistanceUnit::kKilometres ? "km" : "m"; }

// The distances' unit: metres for chainages, the user's, the header's, the unit row's.
std::pair<DistanceUnit, const char*> UnitOf(const std::vector<Row>& rows, const TableLayout& layout,
                                            const ColumnChoice& choice, const TableOptions& options,
                                            bool chainages) {
  // The first source that decides wins, and its wording goes into the unit notice. Chainages come
  // before the user's own choice, because their form already fixes them as metres.
  if (chainages) return {DistanceUnit::kMetres, "of the chainages"};
  if (options.unit) return {*options.unit, "as chosen"};
  if (choice.unit != DistanceUnit::kNotNamed) return {choice.unit, "from the header"};
  if (layout.unitRow && choice.distance < rows[*layout.unitRow].fields.size()) {
    const DistanceUnit unit = UnitOfUnitField(rows[*layout.unitRow].fields[choice.distance]);
    if (unit != DistanceUnit::kNotNamed) return {unit, "from the unit row"};
  }
  return {DistanceUnit::kNotNamed, ""};
}

std::string StyleText(const NumberStyle& style) {
  // Indexed by the value of style.grouping, so the order here must match the order of that enum.
  static constexpr const char* kGroupings[] = {"no grouping", "digits grouped by \",\"",
                                               "digits grouped by \".\"", "digits grouped by spaces"};
  return std::string("decimal mark \"") + (style.decimal == DecimalMark::kPoint ? "." : ",") + "\", " +
         kGroupings[static_cast<int>(style.grouping)];
}

void Summarize(Reading& reading, const TableLayout& layout, const std::string& unitFrom) {
  TableRead& read = reading.read();
  const auto add = [&](TableNoticeKind kind, std::string message) {
    read.notices.push_back({kind, 0, "", std::move(message)});
  };
  add(TableNoticeKind::kColumns,
      "columns: distance " + ColumnText(read.distance.index, read.distance.name) + ", elevation " +
          ColumnText(read.elevation.index, read.elevation.name) +
          (read.headerLine ? " (the header on line " + std::to_string(read.headerLine) + ")" : ""));
  const std::string x = StyleText(read.distance.style), h = StyleText(read.elevation.style);
  add(TableNoticeKind::kNumberStyle,
      x == h ? "numbers: " + x : "numbers: distance " + x + "; elevation " + h);
  add(TableNoticeKind::kUnit, read.unit == DistanceUnit::kNotNamed
                                  ? std::string("unit: not named by the table")
                                  : std::string("unit: ") + UnitName(read.unit) + " (" + unitFrom + ")");
  // Must run before Done takes the result away, since it counts the nodes and reads the lines of
  // the first and last.
  std::string used = "rows: " + std::to_string(read.nodes.size()) + " used";
  if (!read.nodes.empty())
    used += " (lines " + std::to_string(read.nodes.front().line) + " to " +
            std::to_string(read.nodes.back().line) + ")";
  const std::size_t skipped = layout.skipped.size();
  add(TableNoticeKind::kRows,
      used + (skipped == 0 ? ", none skipped" : ", " + std::to_string(skipped) + " skipped"));
  for (const TableValue value : {TableValue::kX, TableValue::kH}) {
    const NearDecimals& near = reading.near(value);
    if (near.count == 0) continue;
    read.notices.push_back(
        {TableNoticeKind::kNearDecimal, near.line, near.field,
         NearDecimalsTaken(value == TableValue::kX ? kDistance : kElevation, near.count, near.text)});
  }
}

// The table's rules for its rows, split into fields by a separator or given as a sheet's cells.
TableRead ReadRows(Reading& reading, const std::vector<Row>& rows, const TableOptions& options) {
  // The steps build on each other: the layout finds the header and node rows, the shape describes
  // them, the columns are chosen, then each column's number style and the unit are settled, and
  // only then are rows read as nodes. A problem in an earlier step ends the read through Done,
  // because later steps would have nothing sound to work on.
  TableRead& read = reading.read();
  // Kept before any check, so that a read that fails still carries the table's first rows.
  KeepFirstRows(rows, read);
  const TableLayout layout = LayoutOf(rows, options.firstLine);
  if (layout.header) read.headerLine = rows[*layout.header].record.line;
  read.notices.insert(read.notices.end(), layout.skipped.begin(), layout.skipped.end());
  TableShape shape = ShapeOf(rows, layout);
  if (RowNames(rows, layout, shape)) {
    // The empty name moves the others into line with the fields. For the header "x,h" over the row
    // "1,0,12.5" the names become "", "x", "h", matching fields 0, 1 and 2. This has to happen
    // before the columns are chosen.
    shape.headerFields.insert(shape.headerFields.begin(), "");
    read.notices.push_back({TableNoticeKind::kColumns, shape.header->line, Excerpt(shape.header->text),
                            "columns: the header names the columns after the first, the rows' numbers"});
  }
  const RowMarks marks = MarksOfRows(rows, layout.first, layout.end);
  ColumnsOrProblem columns = ChooseColumns(shape, options.columns);
  // Two columns both named as the distance are no obstacle if they agree in every node row. The
  // second is then recorded as agreed and the choice made again, whose result, with its own
  // notices or problem, replaces the first.
  if (columns.problem && columns.problem->kind == TableProblemKind::kTwoColumns &&
      columns.candidates.size() == 2 &&
      SameDistances(rows, layout, marks, columns.candidates, options.decimal)) {
    shape.agreedDistance = columns.candidates[1];
    const auto name = [&](std::size_t i) { return ColumnText(i, shape.headerFields[i]); };
    read.notices.push_back({TableNoticeKind::kColumns, shape.header->line, Excerpt(shape.header->text),
                            SameDistancesTaken(name(columns.candidates[0]), name(columns.candidates[1]))});
    columns = ChooseColumns(shape, options.columns);
  }
  read.notices.insert(read.notices.end(), columns.notices.begin(), columns.notices.end());
  if (columns.problem) {
    reading.Add(*columns.problem);
    return std::move(reading).Done();
  }
  const ColumnChoice& choice = columns.choice;
  const auto nameOf = [&](std::size_t i) {
    return i < shape.headerFields.size() ? shape.headerFields[i] : "";
  };
  MarkOrProblem x = MarkOfColumn(marks, choice.distance, rows, layout.first, options.decimal);
  MarkOrProblem h = MarkOfColumn(marks, choice.elevation, rows, layout.first, options.decimal);
  // Pointers are used so that the problem is changed in x and h themselves. Both columns are
  // reported before the return below, so the user sees both problems at once.
  for (auto [mark, value] : {std::pair{&x, TableValue::kX}, std::pair{&h, TableValue::kH}}) {
    if (!mark->problem) continue;
    mark->problem->value = value;
    reading.Add(*mark->problem);
  }
  if (x.problem || h.problem) return std::move(reading).Done();
  read.distance = {choice.distance, nameOf(choice.distance), x.style};
  read.elevation = {choice.elevation, nameOf(choice.elevation), h.style};
  const bool chainages = Chainages(rows, layout, choice.distance);
  auto [unit, unitFrom] = UnitOf(rows, layout, choice, options, chainages);
  ColumnRule distanceRule{x.style.decimal, chainages, 0, kDistancePlaces};
  const ColumnRule elevationRule{h.style.decimal, false, 0, kElevationPlaces};
  std::string unitText = unitFrom;
  if (options.toUnit && *options.toUnit != DistanceUnit::kNotNamed) {
    // Without a known source unit there is nothing to convert from, so a requested conversion is
    // refused rather than guessed.
    if (unit == DistanceUnit::kNotNamed) {
      reading.Add(TableProblemKind::kNoUnit, TableValue::kX, read.headerLine,
                  shape.header ? shape.header->text : "", kTableNoUnit);
      return std::move(reading).Done();
    }
    if (unit != *options.toUnit) {
      // Only two units can be named, so a difference means the other one. Kilometres to metres
      // shifts by 3 places, 1.25 to 1250; metres to kilometres by -3, 1250 to 1.25.
      distanceRule.shift = *options.toUnit == DistanceUnit::kMetres ? 3 : -3;
      unitText = std::string("--to-unit, converted from ") + UnitName(unit) + " exactly";
      // From here on the unit is that of the converted numbers, which is what the result reports.
      unit = *options.toUnit;
    }
  }
  read.unit = unit;
  for (std::size_t r = layout.first; r < layout.end && !reading.Full(); ++r) {
    // Rows are counted, not nodes: with a capacity of 1001, indexes 0 to 1000 from the first row
    // are read, and the 1002nd row raises the problem once and ends the loop.
    if (r - layout.first == static_cast<std::size_t>(kProfileCapacity)) {
      reading.Add(TableProblemKind::kBeyondCapacity, TableValue::kRow, rows[r].record.line,
                  rows[r].record.text, kTooManyNodes);
      break;
    }
    reading.ReadNode(rows[r], choice, distanceRule, elevationRule);
  }
  if (read.problems.empty()) Summarize(reading, layout, unitText);
  return std::move(reading).Done();
}

TableRead ReadWith(const std::vector<TableRecord>& records, Separator separator,
                   const TableOptions& options) {
  Reading reading;
  reading.read().separator = separator;
  std::vector<Row> rows;
  for (const TableRecord& record : records) {
    if (record.unclosedQuote) {
      // The record is left out and the others are still read, so one open quote does not hide
      // problems further down. The read fails all the same, as Done finds this problem.
      reading.Add(TableProblemKind::kUnclosedQuote, TableValue::kRow, record.line, record.text,
                  kTableUnclosedQuote);
      continue;
    }
    std::vector<std::string> fields = SplitFields(record.text, separator);
    // A header split at blanks keeps its units with their names: "distance (m)".
    if (separator == Separator::kBlanks && !HoldsNumber(fields)) fields = JoinUnitFields(std::move(fields));
    // Records without any filled field are dropped here, with no notice, and so do not take part
    // in the layout.
    if (FilledWidth(fields) > 0) rows.push_back({record, std::move(fields)});
  }
  return ReadRows(reading, rows, options);
}

std::string TableBytes(const std::string& name) {
  std::string bytes = ReadFileBytes(name, kLargestTable);
  // Exactly 16 MiB passes this test; one byte more throws.
  if (bytes.size() > kLargestTable) throw Failure(FailureKind::kTableTooLarge, kTableTooLarge);
  return bytes;
}

}  // namespace

// Turns raw bytes into nodes: binary kinds are refused, the text is decoded and split into
// records, and a separator is settled before ReadWith does the rest. Bad content comes back as
// problems in the result.
TableRead ReadTable(std::string_view bytes, const TableOptions& given) {
  if (const std::optional<std::string> kind = BinaryKindOf(bytes)) {
    TableRead read;
    read.problems.push_back({TableProblemKind::kNotATable, TableValue::kRow, 0, "", TableNotATable(*kind)});
    return read;
  }
  const DecodedTable decoded = DecodeTableText(bytes);
  if (decoded.problem) {
    TableRead read;
    read.encoding = decoded.encoding;
    read.problems.push_back(*decoded.problem);
    return read;
  }
  std::vector<TableRecord> records = SplitRecords(decoded.text);
  TableOptions options = given;
  const int firstRecordLine = records.empty() ? 0 : records.front().line;
  // Copied beforehand, because TakeSeparatorLine is handed the records themselves and the notice
  // at the end still needs this line and text.
  const std::string firstRecord = records.empty() ? "" : std::string(records.front().text);
  const bool separatorLine = TakeSeparatorLine(records, options).has_value();
  TableRead read;
  if (options.separator) {
    read = ReadWith(records, *options.separator, options);
  } else {
    const Separator preferred = MostUsedSeparator(records);
    read = ReadWith(records, preferred, options);
    // Decimal commas can make a table split at blanks look comma-separated: "0,5 12,5" has commas
    // but means 0.5 and 12.5. The second reading is kept only if it has no problems; otherwise
    // those of the comma reading are reported.
    if (preferred == Separator::kComma && !read.problems.empty()) {
      TableRead byBlanks = ReadWith(records, Separator::kBlanks, options);
      if (byBlanks.problems.empty()) read = std::move(byBlanks);
    }
  }
  if (separatorLine) {
    read.notices.push_back({TableNoticeKind::kSkippedRow, firstRecordLine, Excerpt(firstRecord),
                            "skipped the line naming the separator"});
    // Done has already sorted the notices, so the one just added needs another sort to reach its
    // place.
    SortNotices(read.notices);
  }
  // Set last, because read was replaced by the result of whichever attempt was kept.
  read.encoding = decoded.encoding;
  return read;
}

TableRead ReadTableFile(const std::string& name, const TableOptions& options) {
  return ReadTable(TableBytes(name), options);
}

// Reads a sheet's cells by the same rules as a text table, but skips decoding and separators, as
// the fields are already apart.
TableRead ReadTableCells(const std::vector<TableCellRecord>& records, const TableOptions& options) {
  std::vector<std::string> texts;  // each row's cells joined by commas, for the messages
  texts.reserve(records.size());
  for (const TableCellRecord& record : records) {
    std::string text;
    for (std::size_t i = 0; i < record.cells.size(); ++i) text += (i ? "," : "") + record.cells[i];
    texts.push_back(std::move(text));
  }
  std::vector<Row> rows;
  // The index is that of the records, empty ones included, so texts[r] belongs to records[r] even
  // after rows have been skipped.
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (FilledWidth(records[r].cells) > 0)
      rows.push_back({{records[r].line, texts[r], false}, records[r].cells});
  }
  Reading reading;
  return ReadRows(reading, rows, options);
}

bool ColumnsUndecided(const TableRead& read) {
  // all_of is true for an empty list, so a read without problems has to be ruled out first. One
  // problem of another kind makes the answer false.
  return !read.problems.empty() &&
         std::all_of(read.problems.begin(), read.problems.end(), [](const TableProblem& p) {
           return p.kind == TableProblemKind::kColumnsNotChosen || p.kind == TableProblemKind::kTwoColumns ||
                  p.kind == TableProblemKind::kMapCoordinates;
         });
}

}  // namespace quelvar
