/*
 * Turns marked text into measured pieces, wraps them and paints them, working from font metrics
 * alone. The public RichText constructor parses and measures; Wrapped regroups the measured pieces
 * into new RichText objects of one line each, and Paint draws a single such line. RichParagraph
 * wraps once when it is built, and its height and painting read only the stored lines.
 */
#include "report/rich_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quelvar {
namespace {

constexpr double kSmallScale = 0.72;   // sub- and superscripts, of the font's size
constexpr double kSubDrop = 0.22;      // of the font's size, below the baseline
constexpr double kSupRise = 0.38;      // above it
constexpr double kLineSpacing = 1.35;  // of the font's height, between wrapped lines
const QString kClosingMarks = QString::fromUtf8("，。；：、）)］]」’”%‰!?！？");

// Scales the pixel size, so the font must have been set in pixels: 20 gives 14.4, rounded to 14.
// The floor of 1 keeps the size valid for Qt.
QFont SmallFont(const QFont& font) {
  QFont small = font;
  small.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * kSmallScale))));
  return small;
}

// Letters, digits and what binds them into a word or a number ("0.001", "quelvar-calc", "10-85").
bool IsWordCharacter(QChar c) {
  // The ASCII test matters because isLetterOrNumber also accepts Chinese characters; without it a
  // Chinese sentence would become one unbreakable word.
  return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == '.' || c == '-' || c == '_' || c == '/');
}

}  // namespace

RichText::RichText(const QString& marked, const QFont& font, bool readMarks)
    : font_(font), small_(SmallFont(font)) {
  const QFontMetricsF normal(font_), small(small_);
  Level level = Level::kNormal;
  for (qsizetype i = 0; i < marked.size(); ++i) {
    const QChar c = marked[i];
    // A mark counts only when a brace follows, so "a_b" stays plain text. Levels do not nest: the
    // first closing brace returns to normal.
    if (readMarks && (c == '_' || c == '^') && i + 1 < marked.size() && marked[i + 1] == '{') {
      pieces_.push_back({"", c == '_' ? Level::kSub : Level::kSup, false, 0});
      level = pieces_.back().level;
      ++i;
      continue;
    }
    if (level != Level::kNormal && c == '}') {
      level = Level::kNormal;
      continue;
    }
    if (level != Level::kNormal) {
      pieces_.back().text += c;
      continue;
    }
    // Only a normal piece ending in a word character can grow, so "0.001" stays whole while text
    // after a script starts a new piece.
    const bool joins = !pieces_.empty() && pieces_.back().level == Level::kNormal && IsWordCharacter(c) &&
                       !pieces_.back().text.isEmpty() && IsWordCharacter(pieces_.back().text.back());
    if (joins) {
      pieces_.back().text += c;
    } else {
      pieces_.push_back({QString(c), Level::kNormal, !kClosingMarks.contains(c), 0});
    }
  }
  // Measured only now, since pieces grow character by character above.
  for (Piece& piece : pieces_) {
    piece.width = (piece.level == Level::kNormal ? normal : small).horizontalAdvance(piece.text);
    width_ += piece.width;
  }
}

RichText::RichText(std::vector<Piece> pieces, const QFont& font, const QFont& small)
    : pieces_(std::move(pieces)), font_(font), small_(small) {
  for (const Piece& piece : pieces_) width_ += piece.width;
}

double RichText::Shift(Level level) const {
  switch (level) {
    case Level::kSub:
      return font_.pixelSize() * kSubDrop;
    case Level::kSup:
      return -font_.pixelSize() * kSupRise;
    case Level::kNormal:
      break;
  }
  return 0;
}

double RichText::Ascent() const {
  double ascent = QFontMetricsF(font_).ascent();
  for (const Piece& piece : pieces_) {
    if (piece.level == Level::kSup)
      ascent = std::max(ascent, QFontMetricsF(small_).ascent() - Shift(piece.level));
  }
  return ascent;
}

double RichText::Descent() const {
  double descent = QFontMetricsF(font_).descent();
  for (const Piece& piece : pieces_) {
    if (piece.level == Level::kSub)
      descent = std::max(descent, QFontMetricsF(small_).descent() + Shift(piece.level));
  }
  return descent;
}

// Depends on the font alone, so scripts don't make the line spacing uneven.
double RichText::LineHeight() const { return QFontMetricsF(font_).height() * kLineSpacing; }

std::vector<RichText> RichText::Wrapped(double width) const {
  // Pieces wider than a line are split into their characters first.
  std::vector<Piece> pieces;
  const QFontMetricsF normal(font_);
  for (const Piece& piece : pieces_) {
    // Scripts stay whole even when too wide. Longer normal pieces hold only ASCII word characters,
    // so cutting them per QChar splits no surrogate pair.
    if (piece.level != Level::kNormal || piece.width <= width || piece.text.size() < 2) {
      pieces.push_back(piece);
      continue;
    }
    for (const QChar c : piece.text)
      pieces.push_back({QString(c), Level::kNormal, true, normal.horizontalAdvance(c)});
  }
  std::vector<RichText> lines;
  std::vector<Piece> line;
  double used = 0;
  // An index into `line`; 0 means there is no place to cut yet, and the line may then grow past
  // the width.
  std::size_t lastBreak = 0;  // where the current line may be cut: before pieces[lastBreak]
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].breakBefore) lastBreak = line.size();
    line.push_back(pieces[i]);
    used += pieces[i].width;
    // With width 50 and pieces "abc" (30), a space (5) and "def" (30), the sum reaches 65 with
    // lastBreak 2: "abc" goes out without its space and "def" starts the next line at 30.
    if (used > width && lastBreak > 0) {
      std::vector<Piece> rest(line.begin() + static_cast<std::ptrdiff_t>(lastBreak), line.end());
      line.resize(lastBreak);
      while (!line.empty() && line.back().text == " ") line.pop_back();
      lines.push_back(RichText(std::move(line), font_, small_));
      while (!rest.empty() && rest.front().text == " ") rest.erase(rest.begin());
      line = std::move(rest);
      used = 0;
      lastBreak = 0;
      for (std::size_t k = 0; k < line.size(); ++k) {
        used += line[k].width;
        if (k > 0 && line[k].breakBefore) lastBreak = k;
      }
    }
  }
  // Empty text still yields one empty line, so the result is never empty.
  if (!line.empty() || lines.empty()) lines.push_back(RichText(std::move(line), font_, small_));
  return lines;
}

void RichText::Paint(QPainter& painter, QPointF baseline) const {
  // Neighbouring pieces of one level go out as one run, so a reader of the page finds whole words.
  double x = baseline.x();
  // The inner loop advances i, and takes at least one piece each time.
  for (std::size_t i = 0; i < pieces_.size();) {
    const Level level = pieces_[i].level;
    QString run;
    double width = 0;
    for (; i < pieces_.size() && pieces_[i].level == level; ++i) {
      run += pieces_[i].text;
      width += pieces_[i].width;
    }
    painter.setFont(FontOf(level));
    painter.drawText(QPointF(x, baseline.y() + Shift(level)), run);
    x += width;
  }
}

QString RichText::Plain() const {
  QString plain;
  for (const Piece& piece : pieces_) plain += piece.text;
  return plain;
}

RichParagraph::RichParagraph(const QString& marked, const QFont& font, double width, bool readMarks)
    : lines(RichText(marked, font, readMarks).Wrapped(width)) {}

// Each gap between baselines counts one LineHeight, and the last line adds its own full height,
// subscripts included.
double RichParagraph::Height() const {
  if (lines.empty()) return 0;
  return lines.front().LineHeight() * static_cast<double>(lines.size() - 1) + lines.back().Height();
}

void RichParagraph::Paint(QPainter& painter, QPointF top) const {
  if (lines.empty()) return;
  double baseline = top.y() + lines.front().Ascent();
  for (const RichText& line : lines) {
    line.Paint(painter, QPointF(top.x(), baseline));
    baseline += line.LineHeight();
  }
}

}  // namespace quelvar
