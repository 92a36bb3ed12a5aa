/*
 * Lays the whole report out in a PageFlow first and only then paints it page by page, because the
 * foot of page 1 already needs the total count. Layout and painting both work in points from the
 * corner of the printable area; one scale per page converts them to the device's units.
 */
#include "report/report_pages.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include "report/page_bands.h"
#include "report/page_flow.h"
#include "report/report_fonts.h"
#include "report/report_layout.h"
#include "report/report_texts.h"
#include "report/rich_text.h"

namespace quelvar {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kHeadHeight = 22;  // the running head with its rule, above the flow
constexpr double kFootHeight = 22;  // the page number, below it
const QColor kHeadColour(0x60, 0x60, 0x60);

void PaintHeadAndFoot(QPainter& painter, const QSizeF& page, const QString& title, int number, int count) {
  const QFont font = ReportFont(report_style::kSmallPoints);
  painter.setFont(font);
  painter.setPen(kHeadColour);
  // One line within the margins, however long the title.
  const RichText head(QFontMetricsF(font).elidedText(title, Qt::ElideRight, page.width()), font, false);
  head.Paint(painter, QPointF(0, head.Ascent()));
  painter.setPen(QPen(kHeadColour, 0.5));
  // The rule lies 14 points down, which leaves 8 between it and the flow.
  painter.drawLine(QPointF(0, kHeadHeight - 8), QPointF(page.width(), kHeadHeight - 8));
  painter.setPen(Qt::black);
  const RichText foot(QString::fromStdString(report_texts::PageNumber(number, count)), font);
  foot.Paint(painter, QPointF((page.width() - foot.Width()) / 2, page.height() - foot.Descent()));
}

}  // namespace

int PaintReport(const ReportDocument& document, QPagedPaintDevice& device) {
  RequireReportFont();
  const QSizeF page = device.pageLayout().paintRect(QPageLayout::Point).size();
  const double height = page.height() - kHeadHeight - kFootHeight;
  PageFlow flow(page.width(), height);
  PageBands bands(flow);
  const std::vector<int> sectionPages = LayOutReport(document, bands);
  // A single profile has no contents listing its pages, so one run is enough for it.
  if (document.profiles.size() > 1) {
    // Again, with the contents' page numbers: the contents take the same room either way.
    flow = PageFlow(page.width(), height);
    LayOutReport(document, bands, sectionPages);
  }

  QPainter painter;
  if (!painter.begin(&device)) return 0;
  // At 1200 dots per inch this is 1200 / 72, about 16.67 device units to the point.
  const double scale = device.logicalDpiX() / kPointsPerInch;
  const QString title = QString::fromStdString(ReportTitleLine(document));
  for (int p = 0; p < flow.PageCount(); ++p) {
    // The painter starts on the first page, so a new one is asked for only from the second on.
    if (p > 0 && !device.newPage()) return 0;
    // Saved and restored around each page, or the scale and the shift below the head would add up
    // from page to page.
    painter.save();
    painter.scale(scale, scale);
    PaintHeadAndFoot(painter, page, title, p + 1, flow.PageCount());
    painter.translate(0, kHeadHeight);
    flow.Paint(painter, p);
    painter.restore();
  }
  return painter.end() ? flow.PageCount() : 0;
}

}  // namespace quelvar
