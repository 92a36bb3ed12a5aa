#pragma once

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "geo/gdal_session.h"
#include "geo/point.h"

// Synthetic DEMs and line layers, made with GDAL's own API for each test.
namespace quelvar::test {

struct DemSpec {
  int width = 200, height = 200;
  std::array<double, 6> geoTransform{500000, 10, 0, 4000000, 0, -10};  // 10 m cells, north up
  int epsg = 32633;                                                    // UTM 33N
  GDALDataType type = GDT_Float64;
  std::optional<double> noData;
  std::vector<std::string> options;  // creation options
  std::string driver = "GTiff";
};

// The centre of cell (col, row) in the DEM's coordinates.
inline geo::Point CellCentre(const DemSpec& spec, int col, int row) {
  const auto& gt = spec.geoTransform;
  const double c = col + 0.5, r = row + 0.5;
  return {gt[0] + c * gt[1] + r * gt[2], gt[3] + c * gt[4] + r * gt[5]};
}

inline void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + CPLGetLastErrorMsg());
}

inline OGRSpatialReference Epsg(int code) {
  OGRSpatialReference crs;
  Check(crs.importFromEPSG(code) == OGRERR_NONE, "importFromEPSG");
  crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return crs;
}

// A DEM whose cells hold z at their centres; a NaN from z is written as the nodata value.
inline void MakeDem(const std::string& path, const DemSpec& spec,
                    const std::function<double(geo::Point)>& z) {
  geo::UseGdal();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(spec.driver.c_str());
  Check(driver != nullptr, "driver");
  CPLStringList options;
  for (const std::string& option : spec.options) options.AddString(option.c_str());
  GDALDataset* dataset = driver->Create(path.c_str(), spec.width, spec.height, 1, spec.type, options.List());
  Check(dataset != nullptr, "Create");
  std::array<double, 6> gt = spec.geoTransform;
  dataset->SetGeoTransform(gt.data());
  if (spec.epsg != 0) {
    const OGRSpatialReference crs = Epsg(spec.epsg);
    dataset->SetSpatialRef(&crs);
  }
  GDALRasterBand* band = dataset->GetRasterBand(1);
  if (spec.noData) band->SetNoDataValue(*spec.noData);
  std::vector<double> row(static_cast<std::size_t>(spec.width));
  for (int r = 0; r < spec.height; ++r) {
    for (int c = 0; c < spec.width; ++c) {
      const double value = z(CellCentre(spec, c, r));
      row[static_cast<std::size_t>(c)] = std::isnan(value) && spec.noData ? *spec.noData : value;
    }
    Check(band->RasterIO(GF_Write, 0, r, spec.width, 1, row.data(), spec.width, 1, GDT_Float64, 0, 0,
                         nullptr) == CE_None,
          "RasterIO");
  }
  GDALClose(dataset);
}

struct LineSpec {
  std::vector<std::vector<geo::Point>> parts;
  std::string name;
  bool multi = false;  // a MultiLineString even with one part
};

inline std::unique_ptr<OGRGeometry> Geometry(const LineSpec& line) {
  const auto lineString = [](const std::vector<geo::Point>& points) {
    auto part = std::make_unique<OGRLineString>();
    for (const geo::Point& p : points) part->addPoint(p.x, p.y);
    return part;
  };
  if (!line.multi && line.parts.size() == 1) return lineString(line.parts.front());
  auto multi = std::make_unique<OGRMultiLineString>();
  for (const auto& part : line.parts) multi->addGeometryDirectly(lineString(part).release());
  return multi;
}

// A layer of lines with a text field "name"; epsg 0 leaves the layer without a coordinate system.
inline void MakeLines(const std::string& path, const std::vector<LineSpec>& lines, int epsg = 32633,
                      const std::string& driverName = "GeoJSON", const std::string& layerName = "rivers") {
  geo::UseGdal();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName.c_str());
  Check(driver != nullptr, "driver");
  GDALDataset* dataset = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  Check(dataset != nullptr, "Create");
  std::optional<OGRSpatialReference> crs;
  if (epsg != 0) crs = Epsg(epsg);
  const bool multi = !lines.empty() && (lines.front().multi || lines.front().parts.size() > 1);
  OGRLayer* layer = dataset->CreateLayer(layerName.c_str(), crs ? &*crs : nullptr,
                                         multi ? wkbMultiLineString : wkbLineString, nullptr);
  Check(layer != nullptr, "CreateLayer");
  OGRFieldDefn field("name", OFTString);
  if (layer->GetLayerDefn()->GetFieldIndex("name") < 0)
    Check(layer->CreateField(&field) == OGRERR_NONE, "CreateField");
  for (const LineSpec& line : lines) {
    OGRFeature feature(layer->GetLayerDefn());
    if (!line.name.empty()) feature.SetField("name", line.name.c_str());
    feature.SetGeometryDirectly(Geometry(line).release());
    Check(layer->CreateFeature(&feature) == OGRERR_NONE, "CreateFeature");
  }
  GDALClose(dataset);
}

}  // namespace quelvar::test
