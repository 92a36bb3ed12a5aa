/*
 * Builds GDAL test data from plain descriptions: MakeDem turns a DemLayout and a function of
 * position into a one-band raster, and MakeLines turns LineShapes into a vector layer. Both follow
 * the same path: find the driver, create the dataset, set its coordinate system, write the
 * content, and close it with GDALClose. A GDAL result passed through Check throws on failure, so a
 * test stops there instead of reading half-made data. Nothing is kept between calls; the path is
 * the only link to the code that opens the result afterwards.
 */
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

struct DemLayout {
  int width = 200, height = 200;
  // In GDAL's order: x origin, x per column, x per row, y origin, y per column, y per row. The
  // origin is the outer corner of cell (0, 0), so the default 200 x 200 cells reach from (500000,
  // 4000000) to (502000, 3998000).
  std::array<double, 6> geoTransform{500000, 10, 0, 4000000, 0, -10};  // 10 m cells, north up
  int epsg = 32633;                                                    // UTM 33N
  GDALDataType type = GDT_Float64;
  std::optional<double> noData;
  std::vector<std::string> options;  // creation options
  std::string driver = "GTiff";
};

// The centre of cell (col, row) in the DEM's coordinates.
inline geo::Point CellCentre(const DemLayout& layout, int col, int row) {
  const auto& gt = layout.geoTransform;
  // The transform maps cell corners, so half a cell is added to reach the centre: cell (60, 100)
  // of the default layout gives x 500000 + 60.5 * 10 = 500605 and y 4000000 - 100.5 * 10 =
  // 3998995.
  const double c = col + 0.5, r = row + 0.5;
  return {gt[0] + c * gt[1] + r * gt[2], gt[3] + c * gt[4] + r * gt[5]};
}

inline void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + CPLGetLastErrorMsg());
}

// The traditional order makes x the longitude or easting for every code. EPSG:4326 itself puts
// latitude first, which would swap the coordinates of the geographic tests.
inline OGRSpatialReference Epsg(int code) {
  OGRSpatialReference crs;
  Check(crs.importFromEPSG(code) == OGRERR_NONE, "importFromEPSG");
  crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return crs;
}

// A DEM whose cells hold z at their centres; a NaN from z is written as the nodata value.
inline void MakeDem(const std::string& path, const DemLayout& layout,
                    const std::function<double(geo::Point)>& z) {
  // Must come before the lookup, as GetDriverByName finds registered drivers only.
  geo::UseGdal();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(layout.driver.c_str());
  Check(driver != nullptr, "driver");
  CPLStringList options;
  for (const std::string& option : layout.options) options.AddString(option.c_str());
  GDALDataset* dataset =
      driver->Create(path.c_str(), layout.width, layout.height, 1, layout.type, options.List());
  Check(dataset != nullptr, "Create");
  std::array<double, 6> gt = layout.geoTransform;
  dataset->SetGeoTransform(gt.data());
  if (layout.epsg != 0) {
    const OGRSpatialReference crs = Epsg(layout.epsg);
    dataset->SetSpatialRef(&crs);
  }
  GDALRasterBand* band = dataset->GetRasterBand(1);
  if (layout.noData) band->SetNoDataValue(*layout.noData);
  std::vector<double> row(static_cast<std::size_t>(layout.width));
  for (int r = 0; r < layout.height; ++r) {
    for (int c = 0; c < layout.width; ++c) {
      const double value = z(CellCentre(layout, c, r));
      // Without a nodata value in the layout a NaN goes to the band as it is, which makes voids
      // that only a NaN test can find.
      row[static_cast<std::size_t>(c)] = std::isnan(value) && layout.noData ? *layout.noData : value;
    }
    // The buffer holds doubles whatever the band's type; GDAL converts them on writing, so a
    // Float32 DEM stores z rounded to that type.
    Check(band->RasterIO(GF_Write, 0, r, layout.width, 1, row.data(), layout.width, 1, GDT_Float64, 0, 0,
                         nullptr) == CE_None,
          "RasterIO");
  }
  // Closing flushes cached blocks to the path, so a reader must open it only after this call.
  GDALClose(dataset);
}

struct LineShape {
  std::vector<std::vector<geo::Point>> parts;
  std::string name;
  bool multi = false;  // a MultiLineString even with one part
};

// One part gives a LineString unless multi is set; several parts, or none at all, give a
// MultiLineString.
inline std::unique_ptr<OGRGeometry> Geometry(const LineShape& line) {
  const auto lineString = [](const std::vector<geo::Point>& points) {
    auto part = std::make_unique<OGRLineString>();
    for (const geo::Point& p : points) part->addPoint(p.x, p.y);
    return part;
  };
  if (!line.multi && line.parts.size() == 1) return lineString(line.parts.front());
  auto multi = std::make_unique<OGRMultiLineString>();
  // addGeometryDirectly takes ownership of the part, hence the release.
  for (const auto& part : line.parts) multi->addGeometryDirectly(lineString(part).release());
  return multi;
}

// A layer of lines with a text field "name"; epsg 0 leaves the layer without a coordinate system.
inline void MakeLines(const std::string& path, const std::vector<LineShape>& lines, int epsg = 32633,
                      const std::string& driverName = "GeoJSON", const std::string& layerName = "rivers") {
  geo::UseGdal();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName.c_str());
  Check(driver != nullptr, "driver");
  GDALDataset* dataset = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  Check(dataset != nullptr, "Create");
  std::optional<OGRSpatialReference> crs;
  if (epsg != 0) crs = Epsg(epsg);
  // The first line alone decides the layer's declared type; an empty list declares plain
  // LineStrings.
  const bool multi = !lines.empty() && (lines.front().multi || lines.front().parts.size() > 1);
  OGRLayer* layer = dataset->CreateLayer(layerName.c_str(), crs ? &*crs : nullptr,
                                         multi ? wkbMultiLineString : wkbLineString, nullptr);
  Check(layer != nullptr, "CreateLayer");
  OGRFieldDefn field("name", OFTString);
  if (layer->GetLayerDefn()->GetFieldIndex("name") < 0)
    Check(layer->CreateField(&field) == OGRERR_NONE, "CreateField");
  for (const LineShape& line : lines) {
    OGRFeature feature(layer->GetLayerDefn());
    // An empty name leaves the field unset, which differs from a field holding an empty text.
    if (!line.name.empty()) feature.SetField("name", line.name.c_str());
    feature.SetGeometryDirectly(Geometry(line).release());
    Check(layer->CreateFeature(&feature) == OGRERR_NONE, "CreateFeature");
  }
  GDALClose(dataset);
}

}  // namespace quelvar::test
