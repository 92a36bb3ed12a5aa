// A table's rows as a profile's nodes.
#include "core/table_import.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/input_file.h"
#include "core/number_text.h"
#include "core/profile_store.h"
#include "core/table_number.h"

namespace quelvar {
namespace {

constexpr std::size_t kLargestTable = 16 << 20;

struct Row {
  const TableRecord* record;
  std::vector<std::string> fields;
};

// Up to the last field that holds anything: a spreadsheet pads short rows with empty fields.
std::size_t Width(const std::vector<std::string>& fields) {
  std::size_t width = fields.size();
  while (width > 0 && fields[width - 1].empty()) --width;
  return width;
}

bool HoldsNumber(const std::vector<std::string>& fields, bool commaDecimals) {
  return std::any_of(fields.begin(), fields.end(), [&](const std::string& field) {
    return TableNumberText(field, commaDecimals).has_value();
  });
}

class Reading {
 public:
  explicit Reading(Separator separator) : commaDecimals_(separator != Separator::kComma) {
    read_.separator = separator;
  }

  bool Full() const { return read_.problems.size() >= kMostTableProblems; }

  void Add(TableProblemKind kind, TableValue value, int line, std::string_view text, std::string message) {
    if (!Full()) read_.problems.push_back({kind, value, line, Excerpt(text), std::move(message)});
  }

  // The row's node, or its problem.
  void ReadNode(const Row& row, const ColumnChoice& columns) {
    static const std::string kNone;
    const auto field = [&](std::size_t i) -> const std::string& {
      return i < row.fields.size() ? row.fields[i] : kNone;
    };
    const std::string &distance = field(columns.distance), &elevation = field(columns.elevation);
    const int line = row.record->line;
    TableNode node{line, {}, {}, {}, {}};
    if (!distance.empty() && !Number(distance, TableValue::kX, line, node.distance, node.x)) return;
    if (!elevation.empty() && !Number(elevation, TableValue::kH, line, node.elevation, node.h)) return;
    if (distance.empty() || elevation.empty()) {
      const TableValue missing = distance.empty() ? TableValue::kX : TableValue::kH;
      const auto filled =
          std::count_if(row.fields.begin(), row.fields.end(), [](auto& f) { return !f.empty(); });
      if (filled == 1 && HoldsNumber(row.fields, commaDecimals_))
        return Add(TableProblemKind::kOneNumber, missing, line, row.record->text, kTableOneNumber);
      return Add(TableProblemKind::kMissingNumber, missing, line, row.record->text,
                 TableMissing(missing == TableValue::kX ? kDistance : kElevation));
    }
    read_.nodes.push_back(std::move(node));
  }

  TableRead Done() && {
    if (read_.problems.empty() && read_.nodes.empty())
      Add(TableProblemKind::kEmpty, TableValue::kRow, 0, "", kTableEmpty);
    if (!read_.problems.empty()) read_.nodes.clear();
    std::stable_sort(read_.problems.begin(), read_.problems.end(),
                     [](const TableProblem& a, const TableProblem& b) { return a.line < b.line; });
    return std::move(read_);
  }

  bool commaDecimals() const { return commaDecimals_; }
  TableRead& read() { return read_; }

 private:
  bool Number(const std::string& field, TableValue value, int line, std::string& text, Real48& stored) {
    const char* what = value == TableValue::kX ? kDistance : kElevation;
    std::optional<std::string> number = TableNumberText(field, commaDecimals_);
    if (!number) {
      Add(TableProblemKind::kNoNumber, value, line, field, TableNotANumber(what));
      return false;
    }
    try {
      stored = Store(TextToReal(*number).value);
    } catch (const Failure&) {
      Add(TableProblemKind::kBeyondStore, value, line, field, TableTooLarge(what));
      return false;
    }
    text = std::move(*number);
    return true;
  }

  bool commaDecimals_;
  TableRead read_;
};

TableRead ReadWith(const std::vector<TableRecord>& records, Separator separator,
                   const TableOptions& options) {
  Reading reading(separator);
  std::vector<Row> rows;
  for (const TableRecord& record : records) {
    if (record.unclosedQuote) {
      reading.Add(TableProblemKind::kUnclosedQuote, TableValue::kRow, record.line, record.text,
                  kTableUnclosedQuote);
      continue;
    }
    std::vector<std::string> fields = SplitFields(record.text, separator);
    if (Width(fields) > 0) rows.push_back({&record, std::move(fields)});
  }
  TableShape shape;
  std::size_t first = 0;
  if (!rows.empty() && !HoldsNumber(rows[0].fields, reading.commaDecimals())) {
    shape.header = rows[0].record;
    shape.headerFields = separator == Separator::kBlanks ? JoinUnitFields(rows[0].fields) : rows[0].fields;
    reading.read().headerLine = rows[0].record->line;
    first = 1;
  }
  for (std::size_t r = first; r < rows.size(); ++r) {
    const std::size_t width = Width(rows[r].fields);
    if (width > 2 && !shape.firstWide) shape.firstWide = rows[r].record;
    shape.width = std::max(shape.width, width);
  }
  const ColumnsOrProblem columns = ChooseColumns(shape, options.columns);
  if (columns.problem) {
    const TableProblem& p = *columns.problem;
    reading.Add(p.kind, p.value, p.line, p.text, p.message);
    return std::move(reading).Done();
  }
  reading.read().unit = columns.choice.unit;
  for (std::size_t r = first; r < rows.size() && !reading.Full(); ++r) {
    if (r - first == static_cast<std::size_t>(kProfileCapacity)) {
      reading.Add(TableProblemKind::kBeyondCapacity, TableValue::kRow, rows[r].record->line,
                  rows[r].record->text, kTooManyNodes);
      break;
    }
    reading.ReadNode(rows[r], columns.choice);
  }
  return std::move(reading).Done();
}

// The separator standing in most records, when that is more than half of them; blanks otherwise. A
// record whose quote is not closed says nothing.
Separator Preferred(const std::vector<TableRecord>& records) {
  std::size_t whole = 0, tabs = 0, semicolons = 0, commas = 0;
  for (const TableRecord& record : records) {
    if (record.unclosedQuote) continue;
    const SeparatorMarks marks = MarksOutsideQuotes(record.text);
    ++whole;
    tabs += marks.tab;
    semicolons += marks.semicolon;
    commas += marks.comma;
  }
  const std::size_t most = std::max({tabs, semicolons, commas});
  if (most * 2 <= whole) return Separator::kBlanks;
  return most == tabs ? Separator::kTab : most == semicolons ? Separator::kSemicolon : Separator::kComma;
}

std::string TableBytes(const std::string& name) {
  const InputFile file(name);
  std::string bytes;
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t got = read(file.fd(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowFileError(errno, name);
    if (got == 0) return bytes;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
    if (bytes.size() > kLargestTable) throw Failure(FailureKind::kTableTooLarge, kTableTooLarge);
  }
}

}  // namespace

TableRead ReadTable(std::string_view bytes, const TableOptions& options) {
  const DecodedTable decoded = DecodeTableText(bytes);
  if (decoded.problem) {
    TableRead read;
    read.encoding = decoded.encoding;
    read.problems.push_back(*decoded.problem);
    return read;
  }
  const std::vector<TableRecord> records = SplitRecords(decoded.text);
  TableRead read;
  if (options.separator) {
    read = ReadWith(records, *options.separator, options);
  } else {
    const Separator preferred = Preferred(records);
    read = ReadWith(records, preferred, options);
    if (preferred == Separator::kComma && !read.problems.empty()) {
      TableRead byBlanks = ReadWith(records, Separator::kBlanks, options);
      if (byBlanks.problems.empty()) read = std::move(byBlanks);
    }
  }
  read.encoding = decoded.encoding;
  return read;
}

TableRead ReadTableFile(const std::string& name, const TableOptions& options) {
  return ReadTable(TableBytes(name), options);
}

}  // namespace quelvar
