#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/point.h"

class GDALDataset;
class OGRLayer;
class OGRSpatialReference;

namespace quelvar::geo {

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

  const std::string& Name() const { return name_; }
  // How the layer was chosen where no --layer named it and that was a choice ("" otherwise): a notice.
  const std::string& Choice() const { return choice_; }

  // The files the data set is read from (DataSetFiles).
  std::vector<std::string> Files() const;
  // The layer's coordinate system (GIS order), or null when it names none.
  const OGRSpatialReference* Crs() const { return crs_.get(); }

  // The next selected feature in the layer's order, or nothing after the last. Throws when the
  // one feature asked for by id does not exist.
  std::optional<LineFeature> Next();

 private:
  struct DatasetCloser {
    void operator()(GDALDataset* dataset) const;
  };
  std::unique_ptr<GDALDataset, DatasetCloser> dataset_;
  OGRLayer* layer_ = nullptr;
  std::string name_;
  std::string choice_;
  std::unique_ptr<OGRSpatialReference> crs_;
  std::optional<long long> feature_;
  bool featureTaken_ = false;
  int nameIndex_ = -1;
};

}  // namespace quelvar::geo
