/*
 * Builds the wording of failures and notices from numbers, names and causes. The helpers in the
 * inner namespace format the parts, and the functions below them put the parts into sentences; a
 * text with nothing to fill in is a constant. The texts start in lower case and have no full stop,
 * since they continue a line that begins with a file name.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "geo/point.h"

// Every text the DEM profiles show the user, and nowhere else. The calculator puts the file (and
// the layer and feature) in front: "rivers.gpkg: layer rivers, feature 3: the line runs ...".
namespace quelvar::geo {

namespace text {

// The format must take exactly one double. Text beyond 63 characters is cut off, not written past
// the buffer.
inline std::string Number(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Metres for a person to read: "30", "52.31", "0.5".
inline std::string Metres(double metres) {
  // With two decimals the trailing zeros end at the point, so the loop cannot eat into whole
  // metres: "100.00" becomes "100." and then "100".
  std::string digits = Number("%.2f", metres);
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return digits + " m";
}

// The distance counts from the line's first point even when the profile starts at the other end,
// so the place can be found on the line as drawn. Ten significant digits keep a coordinate such as
// 4649776.125 whole.
inline std::string Place(double fromFirstPoint, Point at) {
  return Number("%.2f", fromFirstPoint) + " m from its first point (x " + Number("%.10g", at.x) + ", y " +
         Number("%.10g", at.y) + ")";
}

inline std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  // The separator goes in front of a name once the list holds something: a and b give "a, b", and
  // no names give an empty text.
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

inline std::string WithCause(const std::string& text, const std::string& cause) {
  // An empty cause leaves out the colon too, so callers can pass on a GDAL message that may be
  // missing.
  return cause.empty() ? text : text + ": " + cause;
}

}  // namespace text

// The DEM.
inline std::string NotARaster(const std::string& cause) {
  // OpenRaster passes an empty cause when GDAL left no message.
  return text::WithCause("not a raster GDAL can read", cause);
}
// Used for a missing coordinate system and for an empty one alike.
inline constexpr const char* kDemWithoutCrs =
    "the DEM has no coordinate system, so distances in metres cannot be measured on it";
// Also covers a georeference that cannot be inverted, since ToPixel needs the inverse.
inline constexpr const char* kDemWithoutGeoTransform =
    "the DEM has no georeference that maps cells to coordinates";
inline constexpr const char* kGeocentricCrs =
    "the DEM's coordinate system is geocentric, not a map or a globe surface";
// The colon is always written, so the cause should not be empty; FilledSurface passes a fallback
// to Last for this.
inline std::string DemReadFailure(const std::string& cause) { return "the DEM cannot be read: " + cause; }

// The line layer.
inline std::string NotAVectorDataSet(const std::string& cause) {
  return text::WithCause("not a vector data set GDAL can read", cause);
}
inline std::string NoSuchLayer(const std::string& name, const std::vector<std::string>& layers) {
  return "no layer named '" + name + "' (its layers: " + text::Listed(layers) + ")";
}
inline std::string NoLineLayer(const std::vector<std::string>& layers) {
  return "no layer of lines (its layers: " + text::Listed(layers) + ")";
}
inline std::string SeveralLineLayers(const std::vector<std::string>& layers) {
  return "several layers of lines (" + text::Listed(layers) + "): choose one with --layer";
}
// The verb follows the number of names in `empty`: "(a is empty)" for one, "(a, b are empty)" for
// two.
inline std::string LayerChosen(const std::string& layer, const std::vector<std::string>& empty) {
  return "layer " + layer + " chosen, the only layer of lines holding any (" + text::Listed(empty) +
         (empty.size() == 1 ? " is" : " are") + " empty); --layer chooses another";
}
inline std::string NoSuchField(const std::string& layer, const std::string& field,
                               const std::vector<std::string>& fields) {
  return "layer " + layer + " has no field '" + field + "' (its fields: " + text::Listed(fields) + ")";
}
inline std::string BadFilter(const std::string& where, const std::string& cause) {
  return text::WithCause("the attribute filter '" + where + "' is not valid", cause);
}
// After "layer NAME: ", which the calculator puts in front.
inline std::string NoSuchFeature(long long fid) { return "no feature " + std::to_string(fid); }
inline std::string LayerReadFailure(const std::string& cause) { return "the layer cannot be read: " + cause; }
inline constexpr const char* kNoFeatureSelected = "no feature of the layer is selected";

// One line.
inline constexpr const char* kNoGeometry = "no geometry";
inline std::string GeometryName(const std::string& type) { return "a " + type; }
// `holds` has to be a phrase that fits after the verb, as GeometryName and kNoGeometry give.
inline std::string NotALine(const std::string& holds) {
  return "the feature holds " + holds + ", not a line";
}
// `part` is the later of the two parts that do not meet: 2 says that part 2 does not start where
// part 1 ends.
inline std::string PartsDoNotTouch(int part) {
  return "part " + std::to_string(part) + " of the line does not start where part " +
         std::to_string(part - 1) + " ends";
}
inline constexpr const char* kLineWithoutLength = "the line has no length (fewer than two distinct points)";
inline std::string NoCrsTransform(const std::string& cause) {
  return text::WithCause("the line's coordinate system cannot be brought into the DEM's", cause);
}
inline std::string CrsTransformFailed(Point at, const std::string& cause) {
  return text::WithCause("the point (x " + text::Number("%.10g", at.x) + ", y " +
                             text::Number("%.10g", at.y) +
                             ") cannot be brought into the DEM's coordinate system",
                         cause);
}

// Its profile.
inline std::string LineTooShort(double metres, bool fileInMetres) {
  // Four significant digits keep a tiny length visible: 0.004 stays "0.004", where Metres would
  // show 0. In a km file the limit is 10 m, so a line of 7.5 m is too short.
  return "the line is only " + text::Number("%.4g", metres) + " m long, shorter than the node file's 0.01 " +
         (fileInMetres ? "m" : "km");
}
inline std::string RunsOutsideDem(double fromFirstPoint, Point at) {
  return "the line runs outside the DEM at " + text::Place(fromFirstPoint, at);
}
inline std::string CrossesNoData(double fromFirstPoint, Point at) {
  return "the line crosses cells without data at " + text::Place(fromFirstPoint, at);
}
// A profile of 1001 nodes has 1000 steps. A line of 52310 m sampled every 30 m would need more, so
// its step grows to 52.31 m.
inline std::string StepGrown(double asked, double used, double length) {
  return "step " + text::Metres(used) + " in place of " + text::Metres(asked) + ": the line is " +
         text::Metres(length) + " long and a profile holds at most 1001 nodes";
}
// In a km file 0.01 is 10 m, so a step of 33 m becomes 30 m.
inline std::string StepRounded(double asked, double used, bool fileInMetres) {
  return "step " + text::Metres(used) + " in place of " + text::Metres(asked) +
         ": the node file holds distances to 0.01 " + (fileInMetres ? "m" : "km");
}

// The node files.
inline std::string NameTaken(const std::string& file, long long byFeature) {
  // `byFeature` is the feature that took the name first, not the one being refused.
  return "the node file " + file + " is already written for feature " + std::to_string(byFeature) +
         ": name the files by a field whose values differ";
}
// After the --out folder's name.
inline constexpr const char* kOutIsNotAFolder = "not a folder: --out names the folder the node files go into";
inline constexpr const char* kOutCannotBeMade = "the folder cannot be made";
inline constexpr const char* kOutBehindAFile =
    "the folder cannot be made: a part of its path is not a folder";
// `folder` tells a folder from other things that are not files, so the user knows what is in the
// way.
inline std::string NodeFileNotAFile(const std::string& file, bool folder) {
  return "the node file " + file +
         " cannot be written: " + (folder ? "a folder" : "something other than a file") +
         " has its name (--overwrite replaces only files)";
}
// `input` follows "is" in the sentence, so it must read as a noun phrase.
inline std::string NodeFileIsAnInput(const std::string& file, const std::string& input) {
  return "the node file " + file + " is " + input +
         ", which this run reads: nothing was written for this line (--out names another folder)";
}
inline std::string FileExists(const std::string& file) {
  return "the node file " + file + " exists already (--overwrite replaces it)";
}

}  // namespace quelvar::geo
