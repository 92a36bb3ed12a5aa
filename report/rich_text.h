#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <vector>

class QPainter;

namespace quelvar {

// Text with sub- and superscripts for the report's formulas, marked as "H_{i−1}" and "L^{2}", laid
// out with the font's own metrics: no math engine, the painter draws each piece. Lengths are in the
// painter's units (the font's pixel size is in them too).
class RichText {
 public:
  // `readMarks` false takes the text as it stands (a file's name).
  RichText(const QString& marked, const QFont& font, bool readMarks = true);

  // The lines of the text within `width`: breaks between Chinese characters and between words, never
  // before a sub- or superscript or a closing mark; a word wider than a line breaks anywhere.
  std::vector<RichText> Wrapped(double width) const;

  double Width() const { return width_; }
  double Ascent() const;   // above the baseline, superscripts included
  double Descent() const;  // below it, subscripts included
  double Height() const { return Ascent() + Descent(); }
  double LineHeight() const;  // the distance between the baselines of wrapped lines

  // Draws the text as one line with its baseline starting at `baseline`.
  void Paint(QPainter& painter, QPointF baseline) const;
  QString Plain() const;  // the text without its marks

 private:
  enum class Level { kNormal, kSub, kSup };
  struct Piece {
    QString text;
    Level level = Level::kNormal;
    bool breakBefore = false;  // a line may start with this piece
    double width = 0;
  };
  RichText(std::vector<Piece> pieces, const QFont& font, const QFont& small);
  const QFont& FontOf(Level level) const { return level == Level::kNormal ? font_ : small_; }
  double Shift(Level level) const;

  std::vector<Piece> pieces_;
  QFont font_;
  QFont small_;
  double width_ = 0;
};

// A paragraph: the lines of a text wrapped to a width, drawn one below the other.
struct RichParagraph {
  RichParagraph(const QString& marked, const QFont& font, double width, bool readMarks = true);
  double Height() const;
  // Draws it with its first line's top at `top`.
  void Paint(QPainter& painter, QPointF top) const;

  std::vector<RichText> lines;
};

}  // namespace quelvar
