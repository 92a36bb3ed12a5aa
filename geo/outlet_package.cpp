#include "geo/outlet_package.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <fcntl.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/failure.h"
#include "core/file_replacement.h"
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

void WriteAll(const std::string& path, const std::string& bytes) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (file < 0) throw Failure(std::strerror(errno));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = errno;
      close(file);
      throw Failure(std::strerror(written < 0 ? error : ENOSPC));
    }
    done += static_cast<std::size_t>(written);
  }
  if (close(file) != 0) throw Failure(std::strerror(errno));
}

void SyncToDisk(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = file >= 0 && fsync(file) == 0;
  const int error = errno;
  if (file >= 0) close(file);
  if (!synced) throw Failure(std::strerror(error));
}

}  // namespace

PackageTemplate::PackageTemplate(const OGRSpatialReference& crs) {
  UseGdal();
  const GdalErrors errors;
  static std::atomic<unsigned> made{0};
  const std::string path = "/vsimem/quelvar-package-" + std::to_string(made++) + ".gpkg";
  {
    const CPLConfigOptionSetter journal("OGR_SQLITE_JOURNAL", "OFF", false);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    std::unique_ptr<GDALDataset, Closer> dataset(
        driver == nullptr ? nullptr : driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (dataset == nullptr) throw Failure(errors.Last("GDAL cannot make a GeoPackage"));
    MakeLayers(*dataset, crs);
  }
  vsi_l_offset size = 0;
  GByte* data = VSIGetMemFileBuffer(path.c_str(), &size, false);
  if (data != nullptr) bytes_.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  VSIUnlink(path.c_str());
  if (bytes_.empty()) throw Failure(errors.Last("GDAL cannot make a GeoPackage"));
}

PackageWriter::PackageWriter(const std::string& path, const PackageTemplate& empty,
                             const OutletPackage& package, bool replace)
    : path_(path), temporary_(TemporaryName(path)), replace_(replace) {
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
    std::remove(temporary_.c_str());  // left by a run that was killed
    WriteAll(temporary_, empty.Bytes());
    // The file is a temporary one until it is renamed: no journal nor syncs of its own, one sync at the end.
    const CPLConfigOptionSetter journal("OGR_SQLITE_JOURNAL", "OFF", false);
    const CPLConfigOptionSetter synchronous("OGR_SQLITE_SYNCHRONOUS", "OFF", false);
    std::unique_ptr<GDALDataset, Closer> dataset(GDALDataset::FromHandle(
        GDALOpenEx(temporary_.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE | GDAL_OF_VERBOSE_ERROR, nullptr,
                   nullptr, nullptr)));
    if (dataset == nullptr) throw Failure(errors.Last(""));
    if (dataset->StartTransaction() != OGRERR_NONE) throw Failure(errors.Last(""));
    AddFeatures(*dataset, package);
    if (dataset->CommitTransaction() != OGRERR_NONE) throw Failure(errors.Last(""));
    CPLErrorReset();
    dataset.reset();  // closing writes it out
    if (CPLGetLastErrorType() >= CE_Failure) throw Failure(errors.Last(""));
    SyncToDisk(temporary_);
  } catch (const Failure& failure) {
    std::remove(temporary_.c_str());
    throw Failure(PackageWriteFailure(path, failure.what()));
  }
}

PackageWriter::~PackageWriter() {
  if (!committed_) std::remove(temporary_.c_str());
}

void PackageWriter::Commit() {
  std::ifstream in(temporary_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw Failure(PackageWriteFailure(path_, std::strerror(errno)));
  if (replace_) {
    ReplaceFileContent(path_, bytes);
  } else if (!CreateFileContent(path_, bytes)) {
    throw Failure(PackageExists(path_));  // made since it was looked at
  }
  committed_ = true;
  std::remove(temporary_.c_str());
}

}  // namespace quelvar::geo
