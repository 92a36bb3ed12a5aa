#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/table_problem.h"
#include "core/table_text.h"

namespace quelvar {

// The unit a table's header gives its distances: "distance (m)", "距离(米)", "chainage_km".
enum class DistanceUnit { kNotNamed, kKilometres, kMetres };

// Columns the user chose, each a position from 1 ("2") or a name from the header ("elevation (m)").
struct TableColumns {
  std::string distance;
  std::string elevation;
};

// Which fields of a row hold the distance and the elevation, from 0.
struct ColumnChoice {
  std::size_t distance = 0;
  std::size_t elevation = 1;
  DistanceUnit unit = DistanceUnit::kNotNamed;  // as the distance column's name gives it
};

// What the choice goes by.
struct TableShape {
  const TableRecord* header = nullptr;  // the header's record, when the table has one
  std::vector<std::string> headerFields;
  std::size_t width = 0;                   // columns of the widest row of nodes, to its last non-empty field
  const TableRecord* firstWide = nullptr;  // the first row of nodes with more than two columns
  // Of two columns whose names are the distance's, the one taken: they hold the same numbers.
  std::optional<std::size_t> agreedDistance = std::nullopt;
};

struct ColumnsOrProblem {
  ColumnChoice choice;
  std::optional<TableProblem> problem;       // kColumnsNotChosen, kNoSuchColumn, kTwoColumns, kMapCoordinates
  std::vector<TableNotice> notices = {};     // a choice between two candidates
  std::vector<std::size_t> candidates = {};  // kTwoColumns: the two columns
};

// The user's choice when given; otherwise the header's names (ColumnsByName in table_roles.h; any
// case, units in brackets allowed), and the two columns of a table that has two. A table of more columns
// whose header does not name both, or that has no header, is a problem: its columns must be chosen.
ColumnsOrProblem ChooseColumns(const TableShape& shape, const std::optional<TableColumns>& chosen);

// A header's fields split at blanks, with "(m)" and the like joined back to the name before them:
//   {"distance", "(m)", "elevation", "[m]"} -> {"distance (m)", "elevation [m]"}
std::vector<std::string> JoinUnitFields(std::vector<std::string> fields);

// A name as names are compared: brackets cut out, blanks around dropped, ASCII letters in lower case.
std::string ComparedName(std::string_view name);

// The unit a column name gives:  "distance (km)" -> kKilometres    "距离/米" -> kMetres
DistanceUnit UnitOfName(std::string_view name);

}  // namespace quelvar
