#include "geo/outlet_package.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "core/failure.h"
#include "core/file_replacement.h"
#include "core/platform/file_status.h"
#include "geo/gdal_session.h"
#include "geo/outlet_texts.h"

namespace quelvar::geo {
namespace {

// A name of its own in GDAL's memory file system, for each GeoPackage being made on any thread.
std::string MemoryName() {
  static std::atomic<unsigned> made{0};
  return "/vsimem/quelvar-package-" + std::to_string(made++) + ".gpkg";
}

// The bytes of a memory file, which is freed; "" when there is none.
std::string TakeMemoryFile(const std::string& path) {
  vsi_l_offset size = 0;
  std::string bytes;
  if (GByte* data = VSIGetMemFileBuffer(path.c_str(), &size, false))
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  VSIUnlink(path.c_str());
  return bytes;
}

OGRLayer& MakeLayer(GDALDataset& dataset, const char* name, const OGRSpatialReference& crs,
                    OGRwkbGeometryType type,
                    const std::vector<std::pair<const char*, OGRFieldType>>& fields) {
  OGRSpatialReference own(crs);
  // A layer of one or two features needs no spatial index (and its tables and triggers).
  const char* const options[] = {"SPATIAL_INDEX=NO", nullptr};
  OGRLayer* layer = dataset.CreateLayer(name, &own, type, const_cast<char**>(options));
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

void MakeLayers(GDALDataset& dataset, const OGRSpatialReference& crs) {
  MakeLayer(dataset, "outlet", crs, wkbPoint,
            {{"name", OFTString}, {"kind", OFTString}, {"snapped_m", OFTReal}});
  MakeLayer(dataset, "catchment", crs, wkbPolygon,
            {{"name", OFTString}, {"area_km2", OFTReal}, {"cells", OFTInteger64}});
  MakeLayer(dataset, "flowpath", crs, wkbLineString, {{"name", OFTString}, {"length_m", OFTReal}});
}

void AddFeatures(GDALDataset& dataset, const OutletPackage& package) {
  OGRLayer& outlets = *dataset.GetLayerByName("outlet");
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

  OGRLayer& catchment = *dataset.GetLayerByName("catchment");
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

  OGRLayer& flowpath = *dataset.GetLayerByName("flowpath");
  auto line = std::make_unique<OGRLineString>();
  for (const Point& p : package.path) line->addPoint(p.x, p.y);
  OGRFeature path(flowpath.GetLayerDefn());
  path.SetField("name", package.name.c_str());
  path.SetField("length_m", package.pathMetres);
  path.SetGeometryDirectly(line.release());
  Add(flowpath, path);
}

}  // namespace

PackageTemplate::PackageTemplate(const OGRSpatialReference& crs) {
  UseGdal();
  const GdalErrors errors;
  const std::string path = MemoryName();
  {
    const CPLConfigOptionSetter journal("OGR_SQLITE_JOURNAL", "OFF", false);
    const CPLConfigOptionSetter spatialite("SPATIALITE_LOAD", "FALSE", false);  // see the writer
    // The options are the program's own, none of them a user's: checking them against the driver's
    // list parses that list's XML, milliseconds of a run with one outlet.
    const CPLConfigOptionSetter validate("GDAL_VALIDATE_CREATION_OPTIONS", "NO", false);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    OpenDataset dataset(driver == nullptr ? nullptr
                                          : driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (dataset == nullptr) {
      VSIUnlink(path.c_str());
      throw Failure(errors.Last("GDAL cannot make a GeoPackage"));
    }
    MakeLayers(*dataset, crs);
  }
  bytes_ = TakeMemoryFile(path);
  if (bytes_.empty()) throw Failure(errors.Last("GDAL cannot make a GeoPackage"));
}

PackageWriter::PackageWriter(const std::string& path, const PackageTemplate& empty,
                             const OutletPackage& package, bool replace)
    : path_(path), replace_(replace) {
  if (EntryStatusOf(path).type != FileType::kNone) {
    if (!replace) throw Failure(PackageExists(path));
    // Refused before anything is written, so a node file written beside it is not left alone.
    if (!StatusOf(path).Regular()) throw Failure(PackageNotAFile(path));
  }
  UseGdal();
  const GdalErrors errors;
  const std::string memory = MemoryName();
  try {
    // GDAL writes the file in memory only; the disk is reached by the one writer of every output.
    const std::string& bytes = empty.Bytes();
    auto* copy = static_cast<GByte*>(VSIMalloc(bytes.size()));
    if (copy == nullptr) throw Failure(std::strerror(ENOMEM));
    std::memcpy(copy, bytes.data(), bytes.size());
    VSIFCloseL(VSIFileFromMemBuffer(memory.c_str(), copy, bytes.size(), true));
    const CPLConfigOptionSetter journal("OGR_SQLITE_JOURNAL", "OFF", false);
    const CPLConfigOptionSetter synchronous("OGR_SQLITE_SYNCHRONOUS", "OFF", false);
    // Nothing here needs SpatiaLite's SQL functions, and each connection of it opens the PROJ
    // database anew: milliseconds per outlet.
    const CPLConfigOptionSetter spatialite("SPATIALITE_LOAD", "FALSE", false);
    OpenDataset dataset(GDALDataset::FromHandle(GDALOpenEx(
        memory.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE | GDAL_OF_VERBOSE_ERROR, nullptr, nullptr, nullptr)));
    if (dataset == nullptr) throw Failure(errors.Last(""));
    if (dataset->StartTransaction() != OGRERR_NONE) throw Failure(errors.Last(""));
    AddFeatures(*dataset, package);
    if (dataset->CommitTransaction() != OGRERR_NONE) throw Failure(errors.Last(""));
    CPLErrorReset();
    dataset.reset();  // closing writes it out
    if (CPLGetLastErrorType() >= CE_Failure) throw Failure(errors.Last(""));
    bytes_ = TakeMemoryFile(memory);
    if (bytes_.empty()) throw Failure(errors.Last("GDAL wrote nothing"));
  } catch (const Failure& failure) {
    VSIUnlink(memory.c_str());
    throw Failure(PackageWriteFailure(path, failure.what()));
  }
}

void PackageWriter::Commit() {
  bool written = true;
  try {
    if (replace_)
      ReplaceFileContent(path_, bytes_);
    else
      written = CreateFileContent(path_, bytes_);
  } catch (const Failure& failure) {
    throw Failure(PackageWriteFailure(path_, MessageAndReason(failure)));
  }
  if (!written) throw Failure(PackageExists(path_));  // made at its name since the look
}

}  // namespace quelvar::geo
