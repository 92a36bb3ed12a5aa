#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/point.h"

class OGRSpatialReference;

namespace quelvar::geo {

class SelectedLayer;

// Which lines of a vector data set to take.
struct LineSelection {
  std::string layer;                 // "" for the data set's only line layer
  std::string where;                 // an attribute filter in OGR SQL ("name = 'Alder'"), or ""
  std::optional<long long> feature;  // one feature by its id, in place of a filter
  std::string nameField;             // the field whose value names each profile, or ""
};

// One feature of the layer as read, before its parts are joined.
struct LineFeature {
  long long fid = 0;
  std::string name;                       // the name field's value; "" when null or not asked for
  std::vector<std::vector<Point>> parts;  // in the layer's coordinate system
  std::string notLine;                    // what the feature holds when it is no line ("a Polygon")
};

// A line layer of any vector format GDAL reads (GeoPackage, Shapefile, GeoJSON, GPX, KML, ...).
class LineLayer {
 public:
  // Throws a Failure when the data set cannot be read, the layer is missing or not named where the
  // data set holds several line layers, the filter is not valid, or the name field is missing.
  LineLayer(const std::string& path, const LineSelection& selection);
  ~LineLayer();
  LineLayer(const LineLayer&) = delete;
  LineLayer& operator=(const LineLayer&) = delete;

  const std::string& Name() const;
  // How the layer was chosen where no --layer named it and that was a choice ("" otherwise): a notice.
  const std::string& Choice() const;

  // The files the data set is read from (DataSetFiles).
  std::vector<std::string> Files() const;
  // The layer's coordinate system (GIS order), or null when it names none.
  const OGRSpatialReference* Crs() const;

  // The next selected feature in the layer's order, or nothing after the last. Throws when the
  // one feature asked for by id does not exist.
  std::optional<LineFeature> Next();

 private:
  std::unique_ptr<SelectedLayer> layer_;
  std::optional<long long> feature_;
  bool featureTaken_ = false;
};

}  // namespace quelvar::geo
