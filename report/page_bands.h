#pragma once

#include "report/page_flow.h"
#include "report/report_bands.h"

namespace quelvar {

// The report's bands on pages (a PDF, a printer): each drawn with the report's font where the flow
// places it. A heading and a table's caption stay on the page of what follows them, a table's rows
// wrap within their columns, and no page holds a single row of a table.
class PageBands : public ReportBands {
 public:
  explicit PageBands(PageFlow& flow) : flow_(flow) {}

  void Title(const QString& title) override;
  void Heading(const QString& text, int points) override;
  void Paragraph(const QString& marked, int points, double indent) override;
  void Fields(const std::vector<std::pair<QString, QString>>& fields) override;
  void Values(const std::vector<ValueRow>& rows, const QString& note) override;
  void Formula(const Fraction& formula) override;
  void Framed(const std::vector<std::pair<QString, QString>>& texts) override;
  void Table(const ReportTable& table) override;  // page_table.cpp
  void Picture(const ReportProfile& profile, double exaggeration) override;
  void Signatures() override;
  void NewPage() override { flow_.NewPage(); }
  int PageOf() const override { return flow_.Page() + 1; }

 private:
  // One line of text at the flow's left, indented, kept with the next band or not.
  void Line(const QString& marked, int points, double indent, bool keptWithNext);

  PageFlow& flow_;
};

}  // namespace quelvar
