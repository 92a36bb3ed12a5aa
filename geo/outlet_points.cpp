/*
 * Reads a vector layer's features one by one as outlets, each with its id, its name and either a
 * position or a phrase for what it holds instead. The constructor gives SelectedLayer the test for
 * layers that may hold points, the texts for none or several, and the column options for a CSV;
 * Next then pulls one feature per call from that layer. A feature that is no single point is still
 * returned, with notPoint filled, so the caller must check that before using the position.
 */
#include "geo/outlet_points.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/layer_selection.h"
#include "geo/outlet_texts.h"

namespace quelvar::geo {
namespace {

// wkbUnknown passes because a layer may mix geometry types; ReadGeometry then judges each feature.
// Flattening drops Z and M, so a layer of 3D points counts too.
bool MayHoldPoints(OGRLayer& layer) {
  const OGRwkbGeometryType type = OGR_GT_Flatten(layer.GetGeomType());
  return type == wkbPoint || type == wkbMultiPoint || type == wkbUnknown;
}

constexpr LayerKind kPoints{MayHoldPoints, NoPointLayer, SeveralPointLayers};

void ReadGeometry(const OGRGeometry* geometry, OutletFeature& feature) {
  if (geometry == nullptr || geometry->IsEmpty()) {
    feature.notPoint = kNoGeometry;
    return;
  }
  const OGRwkbGeometryType type = OGR_GT_Flatten(geometry->getGeometryType());
  if (type == wkbPoint) {
    feature.at = {geometry->toPoint()->getX(), geometry->toPoint()->getY()};
  } else if (type == wkbMultiPoint && geometry->toMultiPoint()->getNumGeometries() == 1) {
    // A multipoint of one member counts as that point; one of two or more goes to the branch
    // below.
    const OGRPoint* point = geometry->toMultiPoint()->getGeometryRef(0);
    feature.at = {point->getX(), point->getY()};
  } else {
    feature.notPoint = GeometryName(OGRGeometryTypeToName(geometry->getGeometryType()));
  }
}

// A CSV's points are in columns named as GIS programs export them.
const char* const kCsvColumns[] = {"X_POSSIBLE_NAMES=x,X,lon,Lon,longitude,Longitude,easting,Easting",
                                   "Y_POSSIBLE_NAMES=y,Y,lat,Lat,latitude,Latitude,northing,Northing",
                                   "KEEP_GEOM_COLUMNS=NO", nullptr};

bool IsCsv(const std::string& path) {
  // EQUAL ignores case, so "A.CSV" matches. The size check keeps the start of substr from wrapping
  // around for paths under four characters.
  return path.size() >= 4 && EQUAL(path.substr(path.size() - 4).c_str(), ".csv");
}

}  // namespace

OutletPoints::OutletPoints(const std::string& path, const LineSelection& selection)
    : layer_(std::make_unique<SelectedLayer>(path, selection, kPoints, IsCsv(path) ? kCsvColumns : nullptr)) {
}

// Defined here, where SelectedLayer is a complete type, as the unique_ptr needs to delete it.
OutletPoints::~OutletPoints() = default;

const std::string& OutletPoints::Name() const { return layer_->Name(); }
const OGRSpatialReference* OutletPoints::Crs() const { return layer_->Crs(); }

std::optional<OutletFeature> OutletPoints::Next() {
  const GdalErrors errors;
  const OGRFeatureUniquePtr read = NextFeature(layer_->Layer(), errors);
  if (read == nullptr) return std::nullopt;
  OutletFeature feature;
  feature.fid = read->GetFID();
  feature.name = FieldText(*read, layer_->NameIndex());
  ReadGeometry(read->GetGeometryRef(), feature);
  return feature;
}

}  // namespace quelvar::geo
