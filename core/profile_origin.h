#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelvar {

// Where a node file's profile came from, kept beside it in a side file, as a raster keeps its
// .aux.xml: the node file's own format stays as it is. The side file of "reach/creek.txt" is
// "reach/creek.txt.quelvar", UTF-8 text of "key=value" lines (LF), the first line naming the format:
//
//   quelvar-origin 1
//   unit=m                      m or km: the unit of the node file's distances (absent: not known)
//   source=dem                  dem, outlet or table: what made the profile
//   dem=terrain/dem.tif         the DEM it was sampled from
//   crs=EPSG:32633              the DEM's coordinate system
//   line=rivers.gpkg rivers 3   the line it was sampled along: data set, layer, feature id
//   outlet=500290,4000230       the outlet it was traced from, in the DEM's coordinate system
//   area_km2=0.4100             the catchment area F above that outlet, as the calculator prints it
//   table=survey.csv            the table it was imported from
//   created=2026-12-21T13:57:11Z
//   edited=2026-12-22T08:02:40Z saved from the window since: the nodes may differ from the source's
//   nodes=fnv1a64:9c3e5a0d24b1f7e2   the digest of the node file's bytes the side file describes
//
// Keys may come in any order; a key this version does not know is kept out of the way (ignored),
// so a later version may add some. Values are the rest of the line after "=", as written.
struct ProfileOrigin {
  std::optional<bool> metres;  // unit=m (true) or unit=km (false)
  std::string source, dem, crs, line, outlet, areaKm2, table, created, edited;
};

// "creek.txt" -> "creek.txt.quelvar".
std::string ProfileOriginPath(const std::string& nodeFile);

// The side file's text for a node file of these bytes.
std::string ProfileOriginText(const ProfileOrigin& origin, std::string_view nodeFileBytes);

// Writes the side file of the node file as it now is on disk, through ReplaceFileContent; `created`
// is set to now when empty. Throws the node file's or the side file's failure.
void WriteProfileOrigin(const std::string& nodeFile, ProfileOrigin origin);

// The side file beside a node file, as read.
enum class OriginState {
  kNone,       // there is none: the node file is read as without one
  kFound,      // read, and it describes the node file as it is
  kStale,      // read, but the node file has changed since (its digest differs): `origin` holds it
  kMalformed,  // not a side file this version reads: `problem` says why, naming the line
};
struct OriginRead {
  OriginState state = OriginState::kNone;
  ProfileOrigin origin;
  std::string
      problem;  // kMalformed: "line 2: unit 'metre' is neither m nor km" (a line where one is at fault)
};
OriginRead ReadProfileOrigin(const std::string& nodeFile);

// The same reading of a side file's text against the node file's bytes.
OriginRead ParseProfileOrigin(std::string_view text, std::string_view nodeFileBytes);

// Now in UTC, as the side file writes dates: "2026-12-21T13:57:11Z".
std::string OriginTimeNow();

}  // namespace quelvar
