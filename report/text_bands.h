#pragma once

#include <QTextCursor>
#include <QTextDocument>

#include "report/report_bands.h"

namespace quelvar {

// The report's bands as an editable text (QTextDocument, written as an OpenDocument text): headings as
// headings, tables as tables with their header row repeated by the word processor, the picture as an
// image, sub- and superscripts as such. Pages are the word processor's: a new page is a page break
// before the next paragraph, and a table's continuation is the header it repeats.
class TextBands : public ReportBands {
 public:
  // `width`: the text's width in points, for the picture.
  TextBands(QTextDocument& document, double width);

  void Title(const QString& title) override;
  void Heading(const QString& text, int points) override;
  void Paragraph(const QString& marked, int points, double indent) override;
  void Fields(const std::vector<std::pair<QString, QString>>& fields) override;
  void Values(const std::vector<ValueRow>& rows, const QString& note) override;
  void Formula(const Fraction& formula) override;
  void Framed(const std::vector<std::pair<QString, QString>>& texts) override;
  void Table(const ReportTable& table) override;
  void Picture(const ReportProfile& profile, double exaggeration) override;
  void Signatures() override;
  void NewPage() override { breakBefore_ = true; }

 private:
  // A new paragraph after what is there, aligned and sized as given.
  void Block(Qt::Alignment alignment, int points, double indent = 0, int headingLevel = 0);
  // The marked text at the cursor, its sub- and superscripts as such.
  void Insert(const QString& marked, int points, bool bold = false);
  // A table after what is there, `ruled` drawing its grid, its header rows bold, the other cells
  // marked texts or (a file's name) plain ones; the cursor ends after it. An empty cell of an unruled
  // table is a blank line to fill in.
  void Grid(const std::vector<std::vector<QString>>& rows, bool ruled, int headerRows,
            const std::vector<bool>& right, int points, bool bodyMarked);

  QTextDocument& document_;
  QTextCursor cursor_;
  double width_;
  bool first_ = true;         // the document's first paragraph is there already, empty
  bool breakBefore_ = false;  // the next paragraph starts a page
  int images_ = 0;
};

}  // namespace quelvar
