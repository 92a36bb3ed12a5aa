/*
 * Stacks bands down a list of pages during layout and runs their stored drawings later, one page
 * at a time. Adding a band breaks the page first when room is short, then places the band at the
 * used height. The run of kept bands at the page's end decides what a break carries over.
 */
#include "report/page_flow.h"

#include <QPainter>
#include <algorithm>

namespace quelvar {

PageFlow::PageFlow(double width, double height) : pages_(1), width_(width), height_(height) {}

void PageFlow::Add(double height, Drawing drawing, bool keptWithNext) {
  if (height > Room()) Break();
  if (!keptWithNext) {
    kept_ = 0;
  } else if (kept_++ == 0) {
    keptTop_ = used_;
  }
  pages_.back().push_back({used_, std::move(drawing)});
  used_ += height;
}

void PageFlow::Gap(double height) {
  if (used_ > 0) used_ = std::min(used_ + height, height_);
}

void PageFlow::NewPage() {
  kept_ = 0;
  if (used_ == 0) return;
  pages_.emplace_back();
  used_ = 0;
}

void PageFlow::KeepRoom(double height) {
  if (height > Room()) Break();
}

void PageFlow::Break() {
  // A kept run already at the top stays put, since moving it would gain no room.
  if (kept_ == 0 || keptTop_ == 0) {
    NewPage();
    return;
  }
  // The kept bands move to the top of the new page, keeping their places to each other.
  std::vector<Band>& page = pages_.back();
  // With keptTop_ 80 and used_ 95, the run moves to 0 and used_ becomes 15.
  std::vector<Band> moved(page.end() - static_cast<std::ptrdiff_t>(kept_), page.end());
  page.resize(page.size() - kept_);
  for (Band& band : moved) band.top -= keptTop_;
  used_ -= keptTop_;
  keptTop_ = 0;
  pages_.push_back(std::move(moved));
}

void PageFlow::Paint(QPainter& painter, int page) const {
  for (const Band& band : pages_.at(static_cast<std::size_t>(page))) {
    painter.save();
    band.drawing(painter, QPointF(0, band.top));
    painter.restore();
  }
}

}  // namespace quelvar
