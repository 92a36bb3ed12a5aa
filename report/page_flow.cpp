#include "report/page_flow.h"

#include <QPainter>
#include <algorithm>

namespace quelvar {

PageFlow::PageFlow(double width, double height) : pages_(1), width_(width), height_(height) {}

void PageFlow::Add(double height, Drawing drawing) {
  if (height > Room()) NewPage();
  pages_.back().push_back({used_, std::move(drawing)});
  used_ += height;
}

void PageFlow::Gap(double height) {
  if (used_ > 0) used_ = std::min(used_ + height, height_);
}

void PageFlow::NewPage() {
  if (used_ == 0) return;
  pages_.emplace_back();
  used_ = 0;
}

void PageFlow::KeepRoom(double height) {
  if (height > Room()) NewPage();
}

void PageFlow::Paint(QPainter& painter, int page) const {
  for (const Band& band : pages_.at(static_cast<std::size_t>(page))) {
    painter.save();
    band.drawing(painter, QPointF(0, band.top));
    painter.restore();
  }
}

}  // namespace quelvar
