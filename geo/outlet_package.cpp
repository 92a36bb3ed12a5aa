#include "geo/outlet_package.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/outlet_texts.h"

namespace quelvar::geo {
namespace {

struct Closer {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};

// A hidden name in the same folder, so the rename stays on one file system.
std::string TemporaryName(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string name = "." + target.filename().string() + "." + std::to_string(getpid()) + ".part.gpkg";
  return (target.parent_path() / name).string();
}

OGRLayer& MakeLayer(GDALDataset& dataset, const char* name, const OGRSpatialReference& crs,
                    OGRwkbGeometryType type,
                    const std::vector<std::pair<const char*, OGRFieldType>>& fields) {
  OGRSpatialReference own(crs);
  OGRLayer* layer = dataset.CreateLayer(name, &own, type, nullptr);
  if (layer == nullptr) throw Failure(CPLGetLastErrorMsg());
  for (const auto& [field, fieldType] : fields) {
    OGRFieldDefn definition(field, fieldType);
    if (layer->CreateField(&definition) != OGRERR_NONE) throw Failure(CPLGetLastErrorMsg());
  }
  return *layer;
}

void Add(OGRLayer& layer, OGRFeature& feature) {
  if (layer.CreateFeature(&feature) != OGRERR_NONE) throw Failure(CPLGetLastErrorMsg());
}

void WriteLayers(GDALDataset& dataset, const OGRSpatialReference& crs, const OutletPackage& package) {
  OGRLayer& outlets = MakeLayer(dataset, "outlet", crs, wkbPoint,
                                {{"name", OFTString}, {"kind", OFTString}, {"snapped_m", OFTReal}});
  for (const bool snapped : {false, true}) {
    OGRFeature feature(outlets.GetLayerDefn());
    const Point at = snapped ? package.snapped : package.given;
    feature.SetField("name", package.name.c_str());
    feature.SetField("kind", snapped ? "snapped" : "given");
    if (snapped)
      feature.SetField("snapped_m", package.snappedMetres);
    else
      feature.SetFieldNull(feature.GetFieldIndex("snapped_m"));
    feature.SetGeometryDirectly(new OGRPoint(at.x, at.y));
    Add(outlets, feature);
  }

  OGRLayer& catchment = MakeLayer(dataset, "catchment", crs, wkbPolygon,
                                  {{"name", OFTString}, {"area_km2", OFTReal}, {"cells", OFTInteger64}});
  auto polygon = std::make_unique<OGRPolygon>();
  for (const std::vector<Point>& points : package.outline) {
    auto ring = std::make_unique<OGRLinearRing>();
    ring->setNumPoints(static_cast<int>(points.size()), false);
    for (std::size_t i = 0; i < points.size(); ++i)
      ring->setPoint(static_cast<int>(i), points[i].x, points[i].y);
    polygon->addRingDirectly(ring.release());
  }
  OGRFeature area(catchment.GetLayerDefn());
  area.SetField("name", package.name.c_str());
  area.SetField("area_km2", package.areaKm2);
  area.SetField("cells", static_cast<GIntBig>(package.cells));
  area.SetGeometryDirectly(polygon.release());
  Add(catchment, area);

  OGRLayer& flowpath =
      MakeLayer(dataset, "flowpath", crs, wkbLineString, {{"name", OFTString}, {"length_m", OFTReal}});
  auto line = std::make_unique<OGRLineString>();
  for (const Point& p : package.path) line->addPoint(p.x, p.y);
  OGRFeature path(flowpath.GetLayerDefn());
  path.SetField("name", package.name.c_str());
  path.SetField("length_m", package.pathMetres);
  path.SetGeometryDirectly(line.release());
  Add(flowpath, path);
}

}  // namespace

PackageWriter::PackageWriter(const std::string& path, const OGRSpatialReference& crs,
                             const OutletPackage& package, bool replace)
    : path_(path), temporary_(TemporaryName(path)) {
  struct stat existing {};
  if (lstat(path.c_str(), &existing) == 0) {
    if (!replace) throw Failure(PackageExists(path));
    // Refused before anything is written, so a node file written beside it is not left alone.
    if (stat(path.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
      throw Failure(PackageNotAFile(path));
  }
  UseGdal();
  const GdalErrors errors;
  try {
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    if (driver == nullptr) throw Failure("GDAL has no GeoPackage driver");
    std::unique_ptr<GDALDataset, Closer> dataset(
        driver->Create(temporary_.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (dataset == nullptr) throw Failure(errors.Last(""));
    WriteLayers(*dataset, crs, package);
    CPLErrorReset();
    dataset.reset();  // closing writes it out
    if (CPLGetLastErrorType() >= CE_Failure) throw Failure(errors.Last(""));
  } catch (const Failure& failure) {
    std::remove(temporary_.c_str());
    throw Failure(PackageWriteFailure(path, failure.what()));
  }
}

PackageWriter::~PackageWriter() {
  if (!committed_) std::remove(temporary_.c_str());
}

void PackageWriter::Commit() {
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
    throw Failure(PackageWriteFailure(path_, std::strerror(errno)));
  committed_ = true;
}

}  // namespace quelvar::geo
