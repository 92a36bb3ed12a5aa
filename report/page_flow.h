#pragma once

#include <QPointF>
#include <functional>
#include <vector>

class QPainter;

namespace quelvar {

// The report laid out before anything is painted, so that every page can say how many there are:
// bands flowing down pages of one size, each band a drawing at its place. Lengths in points.
class PageFlow {
 public:
  // Draws a band with its top left corner at `topLeft`.
  using Drawing = std::function<void(QPainter& painter, QPointF topLeft)>;

  PageFlow(double width, double height);

  double Width() const { return width_; }
  double Room() const { return height_ - used_; }                   // left on the current page
  int Page() const { return static_cast<int>(pages_.size()) - 1; }  // the current one, from 0
  int PageCount() const { return static_cast<int>(pages_.size()); }

  // A band of `height` on the current page, or at the top of a new page when it does not fit there.
  // A band kept with the next one (a heading, a table's caption) goes to the next page with it, unless
  // it starts its page already.
  void Add(double height, Drawing drawing, bool keptWithNext = false);
  // Space between bands; none at the top of a page.
  void Gap(double height);
  // Goes on at the top of a new page, unless the current one is still empty.
  void NewPage();
  // A new page unless `height` is left on this one (what must not be split over a page's end).
  void KeepRoom(double height);

  // Paints one page's bands, the top left of its flow at the painter's origin.
  void Paint(QPainter& painter, int page) const;

 private:
  struct Band {
    double top;
    Drawing drawing;
  };
  // Goes on at the top of a new page, taking the bands kept with the next one along.
  void Break();
  std::vector<std::vector<Band>> pages_;
  double width_;
  double height_;
  double used_ = 0;
  std::size_t kept_ = 0;  // the bands at the end of the current page kept with the next one
  double keptTop_ = 0;    // where the first of them starts
};

}  // namespace quelvar
