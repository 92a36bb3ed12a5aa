#pragma once

#include <QImage>

#include "core/report_document.h"
#include "report/page_flow.h"

namespace quelvar {

// The profile picture as the window's view draws it (PaintProfile: nodes, mean-slope line, the two
// equal areas shaded, axes with units, the result), in vector form across the flow's width, at a
// stated vertical exaggeration: `exaggeration`, or when 0 the nice one that fits the picture.
void AddProfilePicture(PageFlow& flow, const ReportProfile& profile, double exaggeration);

// The same picture as an image `width` points wide, `scale` pixels to the point, on white.
QImage ProfilePictureImage(const ReportProfile& profile, double width, double exaggeration, double scale);

}  // namespace quelvar
