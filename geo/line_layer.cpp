/*
 * Reads line features one at a time from the layer that SelectedLayer has opened, chosen and
 * filtered. Next fetches a feature, by id or in layer order, and ReadGeometry copies its vertices
 * into plain points, so the result does not depend on the OGR feature. A geometry that is no line
 * is reported in the result rather than thrown.
 */
#include "geo/line_layer.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/geo_texts.h"
#include "geo/layer_selection.h"

namespace quelvar::geo {
namespace {

bool MayHoldLines(OGRLayer& layer) {
  // Flattening drops Z and M and the linear form turns curves into lines, so a CompoundCurve Z
  // layer counts as LineString. Layers of unknown type may mix geometries and are let through.
  const OGRwkbGeometryType type = OGR_GT_GetLinear(OGR_GT_Flatten(layer.GetGeomType()));
  return type == wkbLineString || type == wkbMultiLineString || type == wkbUnknown;
}

constexpr LayerKind kLines{MayHoldLines, NoLineLayer, SeveralLineLayers};

std::vector<Point> PointsOf(const OGRLineString& line) {
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(line.getNumPoints()));
  for (int i = 0; i < line.getNumPoints(); ++i) points.push_back({line.getX(i), line.getY(i)});
  return points;
}

// The parts of a line geometry (curves taken as OGR's line approximation), or what it is instead.
void ReadGeometry(const OGRGeometry* geometry, LineFeature& feature) {
  if (geometry == nullptr || geometry->IsEmpty()) {
    feature.notLine = kNoGeometry;
    return;
  }
  // Owns the approximation of a curve; it is declared out here because geometry points into it
  // until the points are copied.
  std::unique_ptr<OGRGeometry> linear;
  if (OGR_GT_IsNonLinear(geometry->getGeometryType())) {
    linear.reset(geometry->getLinearGeometry());
    geometry = linear.get();
  }
  switch (OGR_GT_Flatten(geometry->getGeometryType())) {
    case wkbLineString:
      feature.parts.push_back(PointsOf(*geometry->toLineString()));
      return;
    case wkbMultiLineString:
      for (const OGRLineString* part : *geometry->toMultiLineString())
        feature.parts.push_back(PointsOf(*part));
      return;
    default:
      feature.notLine = GeometryName(OGRGeometryTypeToName(geometry->getGeometryType()));
  }
}

}  // namespace

LineLayer::LineLayer(const std::string& path, const LineSelection& selection)
    : layer_(std::make_unique<SelectedLayer>(path, selection, kLines)), feature_(selection.feature) {}

// Defined here, where SelectedLayer is complete, as unique_ptr needs for deleting it.
LineLayer::~LineLayer() = default;

const std::string& LineLayer::Name() const { return layer_->Name(); }
const std::string& LineLayer::Choice() const { return layer_->Choice(); }
std::vector<std::string> LineLayer::Files() const { return DataSetFiles(layer_->Dataset()); }
const OGRSpatialReference* LineLayer::Crs() const { return layer_->Crs(); }

std::optional<LineFeature> LineLayer::Next() {
  const GdalErrors errors;
  OGRFeatureUniquePtr read;
  if (feature_) {
    if (featureTaken_) return std::nullopt;
    // Set before the read, so the one feature is tried once and the next call reports the end.
    featureTaken_ = true;
    read.reset(layer_->Layer().GetFeature(*feature_));
    if (read == nullptr) throw Failure(NoSuchFeature(*feature_));
  } else {
    read = NextFeature(layer_->Layer(), errors);
    if (read == nullptr) return std::nullopt;
  }
  LineFeature feature;
  feature.fid = read->GetFID();
  feature.name = FieldText(*read, layer_->NameIndex());
  ReadGeometry(read->GetGeometryRef(), feature);
  return feature;
}

}  // namespace quelvar::geo
