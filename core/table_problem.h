#pragma once

#include <string>
#include <vector>

#include "core/failure.h"

namespace quelvar {

// What is wrong with a table, so that each program can word it in its own language; the English
// wording comes along in TableProblem::message.
enum class TableProblemKind {
  kNotText,           // bytes that are not text in the table's encoding
  kUnclosedQuote,     // a quoted field runs to the end of the table
  kOneNumber,         // a row with a single number
  kMissingNumber,     // the distance or the elevation column of a row is empty or absent
  kNoNumber,          // the distance or the elevation column of a row holds no number
  kBeyondStore,       // a number the 6-byte store cannot hold
  kBeyondCapacity,    // the row of node 1002
  kEmpty,             // no rows of nodes at all
  kColumnsNotChosen,  // more than two columns, and no header names the distance and the elevation
  kNoSuchColumn,      // a column chosen by a name or a position the table does not have
  kShownOtherwise,    // more decimals than the grid shows: the node file would round the number
  kTwoColumns,        // two columns could each be the distance (or each the elevation)
  kMapCoordinates,    // X and Y columns and no distance along the channel
  kTwoReadings,       // a number that reads as two numbers ("1.000": 1 or 1000)
  kNotATable,         // a file of another kind (a PDF, an image, a workbook given as text)
  kNoUnit,            // a conversion of distances whose unit the table does not name
};

// Which number of a row a problem is about: the row as a whole, its distance X or its elevation H.
enum class TableValue { kRow, kX, kH };

struct TableProblem {
  TableProblemKind kind;
  TableValue value = TableValue::kRow;
  int line = 0;         // from 1; 0 for the table as a whole
  std::string text;     // the offending text as the table holds it (UTF-8), at most about 80 bytes
  std::string message;  // English (core/failure.h)
};

// What an import chose or skipped, said beside its result.
enum class TableNoticeKind {
  kColumns,      // the columns taken, by name and number
  kNumberStyle,  // the decimal mark and the grouping of the numbers
  kUnit,         // the distances' unit and where it comes from
  kRows,         // the rows used and skipped
  kSkippedRow,   // a title row, a unit row, a total row
  kBedChosen,    // the bed's elevation taken over another elevation column
  kNearDecimal,  // binary float noise taken as the decimal it stands for
  kConverted,    // distances converted to another unit
};

struct TableNotice {
  TableNoticeKind kind;
  int line = 0;         // 0 for the table as a whole
  std::string text;     // the row's or the number's text, at most about 80 bytes
  std::string message;  // English
};

// The problems as one failure that names their lines; each program words them from their kinds (the
// calculator prints the English messages, the window words them in Chinese).
class TableFailure : public LineFailure {
 public:
  explicit TableFailure(std::vector<TableProblem> problems)
      : LineFailure(Lines(problems), FailureKind::kTableProblems), tableProblems_(std::move(problems)) {}
  const std::vector<TableProblem>& TableProblems() const { return tableProblems_; }

 private:
  static std::vector<LineProblem> Lines(const std::vector<TableProblem>& problems) {
    std::vector<LineProblem> lines;
    for (const TableProblem& problem : problems)
      lines.push_back({problem.line, problem.text, problem.message});
    return lines;
  }
  std::vector<TableProblem> tableProblems_;
};

}  // namespace quelvar
