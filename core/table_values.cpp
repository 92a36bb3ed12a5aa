// A column's numbers: their decimal mark decided from all of its fields and the table's others.
#include "core/table_values.h"

#include "core/table_number_fix.h"
#include "core/table_texts.h"

namespace quelvar {

FieldText NodeTextOf(const std::string& field, const ColumnRule& rule) {
  std::optional<std::string> text;
  // A distance that is no chainage falls through to the plain number reading, so one column may
  // mix both forms.
  if (rule.chainages) text = ChainageMetres(field);
  if (!text) text = ReadingUnder(ReadingsOf(field), rule.mark);
  if (!text) return {};
  // The shift comes before the noise test because the places count decimals of the converted
  // value: with shift 3, 1.23456 is tested as 1234.56.
  if (rule.shift != 0) text = ShiftedDecimal(*text, rule.shift);
  if (std::optional<std::string> near = NearDecimal(*text, rule.places)) return {std::move(near), true};
  return {std::move(text), false};
}

RowMarks MarksOfRows(const std::vector<TableRow>& rows, std::size_t first, std::size_t end) {
  RowMarks marks;
  for (std::size_t r = first; r < end; ++r) {  // each row's own fields: a wide row costs only itself
    const std::vector<std::string>& fields = rows[r].fields;
    if (marks.columns.size() < fields.size()) marks.columns.resize(fields.size());
    // Rows are counted from `first` here and MarkOfColumn adds it back, so both need the same rows
    // and `first`.
    for (std::size_t c = 0; c < fields.size(); ++c)
      AddCell(marks.columns[c], ReadingsOf(fields[c]), r - first);
  }
  bool point = false, comma = false;
  for (const ColumnMarks& column : marks.columns) {
    point = point || (column.point && !column.comma);
    comma = comma || (column.comma && !column.point);
  }
  // One column allowing only the point and another only the comma contradict each other; `told`
  // then stays empty, as it does when no column decides.
  if (point != comma) marks.told = point ? DecimalMark::kPoint : DecimalMark::kComma;
  return marks;
}

MarkOrProblem MarkOfColumn(const RowMarks& marks, std::size_t column, const std::vector<TableRow>& rows,
                           std::size_t first, std::optional<DecimalMark> given) {
  const ColumnMarks own = column < marks.columns.size() ? marks.columns[column] : ColumnMarks{};
  const auto style = [&](DecimalMark mark) {
    return MarkOrProblem{{mark, own.GroupingUnder(mark)}, std::nullopt};
  };
  if (given) return style(*given);
  if (own.Tells()) return style(own.point ? DecimalMark::kPoint : DecimalMark::kComma);
  // Without a field that reads as two numbers there is nothing to ask the user, so the point
  // serves when no column tells a mark.
  if (!own.point || !own.twoReadings) return style(marks.told.value_or(DecimalMark::kPoint));
  if (marks.told) return style(*marks.told);
  const TableRow& row = rows[first + *own.twoReadings];
  const std::string& field = row.fields[column];
  const NumberReadings readings = ReadingsOf(field);
  // The mark in the field picks the decimal reading: "1,181" is 1.181 by the comma reading and
  // 1181 by the point reading.
  const bool point = field.find('.') != std::string::npos;
  const std::string message = point ? TableTwoReadings('.', *readings.point, *readings.comma)
                                    : TableTwoReadings(',', *readings.comma, *readings.point);
  return {{},
          TableProblem{TableProblemKind::kTwoReadings, TableValue::kRow, row.record.line, Excerpt(field),
                       message}};
}

}  // namespace quelvar
