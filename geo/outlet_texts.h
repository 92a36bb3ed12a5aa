/*
 * Words the messages about the DEM grid, the outlets and the output files: constants where nothing
 * varies, inline functions where a number, name or position goes in. The functions only build
 * strings, so testing the condition and throwing or showing the text stay with the caller. Outlet
 * positions go through OutletPlace and so look the same in each message.
 */
#pragma once

#include <string>

#include "geo/geo_texts.h"

// Every text the catchments and flow paths show the user, and nowhere else; the calculator puts the
// file (and the layer and feature, or the outlet) in front, as for the DEM profiles.
namespace quelvar::geo {

// The DEM as a grid.
inline constexpr long long kMaxGridCells = 100'000'000;
// `window` names the part that is too large, the window already cut or the whole DEM. The product
// is taken in long long because 50000 x 50000 = 2500000000 overflows a 32-bit int.
inline std::string TooManyCells(int width, int height, bool window) {
  return std::string(window ? "the window of the DEM" : "the DEM") + " is " + std::to_string(width) + " x " +
         std::to_string(height) + " = " + std::to_string(static_cast<long long>(width) * height) +
         " cells, more than the " + std::to_string(kMaxGridCells) +
         " this command holds in memory (about 10 bytes a cell): read a window of it with "
         "--extent XMIN,YMIN,XMAX,YMAX";
}
inline std::string ColourBand(const std::string& interpretation) {
  return "band 1 of the DEM holds colours (" + interpretation +
         "), not elevations: give the DEM itself, whose band 1 holds the elevations";
}
// Has no singular form, so it is meant for two bands or more.
inline std::string BandUsed(int bands) {
  return "the DEM has " + std::to_string(bands) + " bands; band 1 is used as the elevations";
}
inline constexpr const char* kExtentOutsideDem = "the --extent does not overlap the DEM";
inline constexpr const char* kRotatedGeographicGrid =
    "the DEM's grid is rotated in a geographic coordinate system: its cells' sizes on the ellipsoid are "
    "not known";

// The outlets.
inline std::string OutletPlace(Point at) {
  // Ten significant digits without trailing zeros: 5123456.7891 shows as 5123456.789, and 12.50 as
  // 12.5.
  return "(x " + text::Number("%.10g", at.x) + ", y " + text::Number("%.10g", at.y) + ")";
}
inline std::string OutletOutsideDem(Point at) {
  return "the outlet " + OutletPlace(at) + " lies outside the DEM";
}
inline std::string OutletOnNoData(Point at) {
  return "the outlet " + OutletPlace(at) + " lies on a cell without data";
}
// SnapOutlet passes the radius, the radius in shortest cell sides and the largest radius allowed:
// 600 m on 10 m cells gives 60 cells and a limit of 500 m. The "(50 cells)" at the end is fixed
// text and must change along with kMostSnapCells.
inline std::string SnapTooFar(double metres, double cells, double most) {
  return "--snap " + text::Metres(metres) + " is " + text::Number("%.0f", cells) +
         " cells of this DEM, which would move the outlet onto another stream: give at most " +
         text::Metres(most) + " (50 cells)";
}
inline std::string SingleCellCatchment(Point at) {
  return "the catchment of the outlet " + OutletPlace(at) +
         " is a single cell: no flow reaches it; put the outlet on the channel, or let --snap move it there";
}
// The distance is handed in, not worked out from the two positions, as their coordinates may be
// degrees.
inline std::string Snapped(Point from, Point to, double metres) {
  return "outlet moved " + text::Metres(metres) + " from " + OutletPlace(from) + " to " + OutletPlace(to) +
         ", the cell of largest flow accumulation within --snap";
}
// Cells beyond the edge cannot be counted, so the values found can only fall short.
inline constexpr const char* kReachesEdge =
    "the catchment reaches the edge of the DEM, which may not hold all of it: F and L are lower bounds";
inline constexpr const char* kBordersNoData =
    "the catchment borders cells without data, which may hide part of it: F and L are lower bounds";
// `holds` brings its own article, as OutletFeature::notPoint does ("a LineString").
inline std::string NotAPoint(const std::string& holds) {
  return "the feature holds " + holds + ", not a point";
}
// Stored in the LayerKind of the outlet points, as SeveralPointLayers is, so the signatures of
// both must keep fitting it.
inline std::string NoPointLayer(const std::vector<std::string>& layers) {
  return "no layer of points (its layers: " + text::Listed(layers) + ")";
}
inline std::string SeveralPointLayers(const std::vector<std::string>& layers) {
  return "several layers of points (" + text::Listed(layers) + "): choose one with --layer";
}
inline std::string BadCrs(const std::string& crs) {
  return "--crs '" + crs + "' names no coordinate system PROJ knows";
}

// The files.
inline std::string OutletFileIsAnInput(const std::string& file, const std::string& input) {
  // `input` is a phrase that completes "the file ... is", telling which input would be
  // overwritten.
  return "the file " + file + " is " + input +
         ", which this run reads: nothing was written for this outlet (--out names another folder)";
}
inline std::string PackageExists(const std::string& file) {
  return "the GeoPackage " + file + " exists already (--overwrite replaces it)";
}
// Unlike PackageExists it does not suggest --overwrite, which would not help with a directory,
// say.
inline std::string PackageNotAFile(const std::string& file) {
  return "the GeoPackage " + file + " cannot be replaced: it is not a regular file";
}
inline std::string PackageWriteFailure(const std::string& file, const std::string& cause) {
  return text::WithCause("the GeoPackage " + file + " cannot be written", cause);
}

}  // namespace quelvar::geo
