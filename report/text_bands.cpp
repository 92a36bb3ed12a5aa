/*
 * Builds the report as an editable document by appending to a QTextDocument through one shared
 * cursor. Block opens a paragraph at the end, Insert writes marked text wherever the cursor
 * stands, and Grid builds tables; the public bands are put together from these. Calls therefore
 * have to come in reading order. A requested page break is only remembered, and the next Block
 * uses it up, whichever band opens it.
 */
#include "report/text_bands.h"

#include <QImage>
#include <QTextBlock>
#include <QTextTable>
#include <QUrl>

#include "report/report_fonts.h"
#include "report/report_picture.h"
#include "report/report_texts.h"

namespace quelvar {
namespace {

using namespace report_style;

constexpr double kImageScale = 3;                   // image pixels per point: sharp when printed
constexpr double kPointsPerPixel = 0.75;            // the writer takes sizes in pixels at 96 per inch
const QString kBlank = QString(12, QChar(0x3000));  // ideographic spaces, underlined: a line to fill in

// The marked text's pieces: (text, 0 normal, -1 sub, 1 super).
std::vector<std::pair<QString, int>> Pieces(const QString& marked) {
  // Starts with an empty normal piece so that back() is valid from the first character. "H_{2}O"
  // gives H at 0, 2 at -1 and O at 0; text that begins or ends with a script leaves empty pieces,
  // which Insert skips.
  std::vector<std::pair<QString, int>> pieces(1);
  int level = 0;
  for (qsizetype i = 0; i < marked.size(); ++i) {
    const QChar c = marked[i];
    if ((c == '_' || c == '^') && i + 1 < marked.size() && marked[i + 1] == '{') {
      level = c == '_' ? -1 : 1;
      pieces.push_back({QString(), level});
      ++i;
    } else if (level != 0 && c == '}') {
      level = 0;
      pieces.push_back({QString(), 0});
    } else {
      pieces.back().first += c;
    }
  }
  return pieces;
}

// A formula's term in brackets where it is a sum, for a fraction written on one line.
QString Bracketed(const QString& term) {
  // U+2212 is the typographic minus; an ASCII hyphen does not bring brackets. "a+b" becomes
  // "(a+b)", while "a" stays as it is.
  return term.contains(QChar(0x2212)) || term.contains('+') ? "(" + term + ")" : term;
}

// The report's face and size, so that the word processor shows the text as the PDF does.
QTextCharFormat Character(int points) {
  QTextCharFormat format;
  format.setFontFamilies({ReportFont(points).family()});
  format.setFontPointSize(points);
  return format;
}

}  // namespace

// Holds the document by reference, so it must outlive this object. The default font applies
// wherever a character format names none.
TextBands::TextBands(QTextDocument& document, double width)
    : document_(document), cursor_(&document), width_(width) {
  QFont font = ReportFont(kBodyPoints);
  font.setPointSize(kBodyPoints);
  document_.setDefaultFont(font);
}

void TextBands::Block(Qt::Alignment alignment, int points, double indent, int headingLevel) {
  QTextBlockFormat block;
  block.setAlignment(alignment);
  block.setLeftMargin(indent);
  block.setBottomMargin(kParagraphGap);
  block.setHeadingLevel(headingLevel);
  if (headingLevel > 0) {
    block.setTopMargin(kSectionGap);
    block.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
  }
  // Has to come after the heading branch, which sets the policy to automatic; the other way round,
  // a heading would lose its requested page break.
  if (breakBefore_) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  breakBefore_ = false;
  const QTextCharFormat character = Character(points);
  // Leaves any table the cursor may still be in, so the new paragraph follows it instead of
  // landing in a cell.
  cursor_.movePosition(QTextCursor::End);
  // A new QTextDocument already holds one empty block. Formatting that one, rather than inserting
  // another, avoids a blank paragraph at the top.
  if (first_) {
    cursor_.setBlockFormat(block);
    cursor_.setBlockCharFormat(character);
    first_ = false;
  } else {
    cursor_.insertBlock(block, character);
  }
}

void TextBands::Insert(const QString& marked, int points, bool bold) {
  for (const auto& [text, level] : Pieces(marked)) {
    if (text.isEmpty()) continue;
    QTextCharFormat format = Character(points);
    if (bold) format.setFontWeight(QFont::Bold);
    if (level != 0)
      format.setVerticalAlignment(level < 0 ? QTextCharFormat::AlignSubScript
                                            : QTextCharFormat::AlignSuperScript);
    cursor_.insertText(text, format);
  }
}

// Each line becomes a level 1 heading of its own, and only the first can take a pending page
// break. The text goes in directly, so marks in a title are not read.
void TextBands::Title(const QString& title) {
  for (const QString& line : title.split('\n')) {
    Block(Qt::AlignHCenter, kTitlePoints, 0, 1);
    QTextCharFormat format = Character(kTitlePoints);
    format.setFontWeight(QFont::Bold);
    cursor_.insertText(line, format);
  }
}

// The outline level is 2 whatever the point size, so sizes can differ without changing the
// document's structure.
void TextBands::Heading(const QString& text, int points) {
  Block(Qt::AlignLeft, points, 0, 2);
  Insert(text, points, true);
}

void TextBands::Paragraph(const QString& marked, int points, double indent) {
  Block(Qt::AlignLeft | Qt::AlignJustify, points, indent);
  Insert(marked, points);
}

void TextBands::Grid(const std::vector<std::vector<QString>>& rows, bool ruled, int headerRows,
                     const std::vector<bool>& right, int points, bool bodyMarked) {
  if (rows.empty()) return;
  // The paragraph ahead of the table carries any pending page break, since the table format below
  // does not look at the flag.
  Block(Qt::AlignLeft, points);
  QTextTableFormat format;
  format.setHeaderRowCount(headerRows);
  format.setCellPadding(2);
  format.setCellSpacing(0);
  format.setBorder(ruled ? 0.5 : 0);
  format.setBorderStyle(ruled ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
  format.setBorderCollapse(true);
  format.setWidth(QTextLength(QTextLength::FixedLength, width_));  // Qt writes a percentage as points
  // The longest row sets the column count; shorter rows are stretched to it below.
  int columns = 0;
  for (const auto& row : rows) columns = std::max(columns, static_cast<int>(row.size()));
  QTextTable* table = cursor_.insertTable(static_cast<int>(rows.size()), columns, format);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // With 4 columns, a row of 2 cells merges from column 1 over 3 columns, so its second cell
    // covers columns 1 to 3.
    const auto& row = rows[static_cast<std::size_t>(r)];
    // A short row's last cell runs over the rest.
    if (static_cast<int>(row.size()) < columns && !row.empty())
      table->mergeCells(r, static_cast<int>(row.size()) - 1, 1, columns - static_cast<int>(row.size()) + 1);
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
      QTextBlockFormat block;
      const bool spansRest = c + 1 == static_cast<int>(row.size()) && c + 1 < columns;
      // `right` may be shorter than the row, or empty: columns it does not cover align left. A
      // cell that spans the rest also stays left, as it no longer belongs to a single column.
      const bool alignRight =
          static_cast<std::size_t>(c) < right.size() && right[static_cast<std::size_t>(c)] && !spansRest;
      block.setAlignment(alignRight ? Qt::AlignRight : Qt::AlignLeft);
      cell.setBlockFormat(block);
      const QString& text = row[static_cast<std::size_t>(c)];
      // Insert writes at cursor_, so the member is pointed at the cell for a moment and put back
      // afterwards.
      QTextCursor saved = cursor_;
      cursor_ = cell;
      // Column 0 is left out because it holds the label; an empty label stays empty instead of
      // becoming a line.
      if (text.isEmpty() && !ruled && c > 0) {
        QTextCharFormat blank = Character(points);
        blank.setFontUnderline(true);
        cursor_.insertText(kBlank, blank);
      } else if (r < headerRows || bodyMarked) {
        Insert(text, points, r < headerRows);
      } else {
        // Plain insertion keeps a sequence such as "_{" literal in the cell.
        cursor_.insertText(text, Character(points));
      }
      cursor_ = saved;
    }
  }
  cursor_.movePosition(QTextCursor::End);
}

// Values go in unmarked, and an empty one becomes a line to fill in, by Grid's rule for unruled
// tables.
void TextBands::Fields(const std::vector<std::pair<QString, QString>>& fields) {
  std::vector<std::vector<QString>> rows;
  for (const auto& [label, value] : fields) rows.push_back({label, value});
  Grid(rows, false, 0, {}, kBodyPoints, false);
}

void TextBands::Values(const std::vector<ValueRow>& rows, const QString& note) {
  std::vector<std::vector<QString>> cells;
  for (const ValueRow& row : rows) cells.push_back({row.label, row.value, row.unit});
  // Values' blanks are no fields to fill in: an empty value stays empty.
  for (auto& row : cells) {
    // Grid tests for an empty string, so a single space is enough to prevent the underlined blank.
    for (QString& cell : row) {
      if (cell.isEmpty()) cell = QStringLiteral(" ");
    }
  }
  Grid(cells, false, 0, {false, true, false}, kBodyPoints, true);
  if (!note.isEmpty()) Paragraph(note, kSmallPoints, kIndent);
}

// Writes the fraction on one line: left "x = ", numerator "a+b" and denominator "c" give "x =
// (a+b) / c". The parts are joined before Insert, so marks in any of them still take effect.
void TextBands::Formula(const Fraction& formula) {
  Block(Qt::AlignHCenter, kHeadingPoints);
  Insert(formula.left + Bracketed(formula.numerator) + " / " + Bracketed(formula.denominator) + formula.right,
         kHeadingPoints);
}

// The frame is a ruled table of one cell. A label and its value are two spaces apart and entries
// four; trimming removes the gap after the last entry.
void TextBands::Framed(const std::vector<std::pair<QString, QString>>& texts) {
  QString line;
  for (const auto& [label, value] : texts) line += label + (value.isEmpty() ? "    " : "  " + value + "    ");
  Grid({{line.trimmed()}}, true, 0, {}, kHeadingPoints, true);
}

// Row 0 is the header, and the body rows are fetched by index from 0 to rowCount - 1. The header's
// marks are read, while body cells go in as they stand.
void TextBands::Table(const ReportTable& table) {
  Paragraph(table.caption, kBodyPoints, 0);
  std::vector<std::vector<QString>> rows(1);
  std::vector<bool> right;
  for (const TableColumn& column : table.columns) {
    rows.front().push_back(column.header);
    right.push_back(column.alignRight);
  }
  for (int r = 0; r < table.rowCount; ++r) rows.push_back(table.cells(r));
  Grid(rows, true, 1, right, kTablePoints, false);
}

void TextBands::Picture(const ReportProfile& profile, double exaggeration) {
  const QImage image = ProfilePictureImage(profile, width_, exaggeration, kImageScale);
  // Counting up before use gives profile-1.png, profile-2.png and so on. Names must differ,
  // because the document finds an image by name and a repeated one would replace the earlier
  // picture.
  const QString name = QStringLiteral("profile-%1.png").arg(++images_);
  // Registered before the insertion below, which refers to the image only by its name.
  document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
  Block(Qt::AlignHCenter, kBodyPoints);
  QTextImageFormat format;
  format.setName(name);
  // The writer takes an image's size in pixels at 96 per inch.
  format.setWidth(image.width() / kImageScale / kPointsPerPixel);
  // An image 900 pixels high is 300 points, which makes 400 pixels at 96 per inch.
  format.setHeight(image.height() / kImageScale / kPointsPerPixel);
  cursor_.insertImage(format);
}

// The empty second and fourth cells are deliberate: Grid turns them into underlined blanks for the
// name and the date. They must stay empty strings, and the table unruled, for that to happen.
void TextBands::Signatures() {
  const QString end = QString::fromUtf8(report_texts::kLabelEnd);
  std::vector<std::vector<QString>> rows;
  for (const char* role : report_texts::kSignatures)
    rows.push_back(
        {QString::fromUtf8(role) + end, "", QString::fromUtf8(report_texts::kSignatureDate) + end, ""});
  Grid(rows, false, 0, {}, kBodyPoints, false);
}

}  // namespace quelvar
