#include "geo/outlet_points.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/layer_selection.h"
#include "geo/outlet_texts.h"

namespace quelvar::geo {
namespace {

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
    const OGRPoint* point = geometry->toMultiPoint()->getGeometryRef(0);
    feature.at = {point->getX(), point->getY()};
  } else {
    feature.notPoint = GeometryName(OGRGeometryTypeToName(geometry->getGeometryType()));
  }
}

}  // namespace

void OutletPoints::DatasetCloser::operator()(GDALDataset* dataset) const { GDALClose(dataset); }

OutletPoints::OutletPoints(const std::string& path, const LineSelection& selection) {
  UseGdal();
  const GdalErrors errors;
  // A CSV's points are in columns named as GIS programs export them.
  const char* const csvColumns[] = {"X_POSSIBLE_NAMES=x,X,lon,Lon,longitude,Longitude,easting,Easting",
                                    "Y_POSSIBLE_NAMES=y,Y,lat,Lat,latitude,Latitude,northing,Northing",
                                    "KEEP_GEOM_COLUMNS=NO", nullptr};
  const bool csv = path.size() >= 4 && EQUAL(path.substr(path.size() - 4).c_str(), ".csv");
  dataset_.reset(GDALDataset::FromHandle(GDALOpenEx(path.c_str(),
                                                    GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                                    nullptr, csv ? csvColumns : nullptr, nullptr)));
  if (dataset_ == nullptr) throw Failure(NotAVectorDataSet(errors.Last("")));
  OGRLayer& layer = ChooseLayer(*dataset_, selection.layer, kPoints);
  layer_ = &layer;
  name_ = layer.GetName();
  crs_ = LayerCrs(layer);
  nameIndex_ = SelectFeatures(layer, selection, errors);
}

OutletPoints::~OutletPoints() = default;

std::optional<OutletFeature> OutletPoints::Next() {
  const GdalErrors errors;
  const OGRFeatureUniquePtr read = NextFeature(*layer_, errors);
  if (read == nullptr) return std::nullopt;
  OutletFeature feature;
  feature.fid = read->GetFID();
  feature.name = FieldText(*read, nameIndex_);
  ReadGeometry(read->GetGeometryRef(), feature);
  return feature;
}

}  // namespace quelvar::geo
