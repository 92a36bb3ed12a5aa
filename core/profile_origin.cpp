/*
 * Writes and reads the side file that records where a node file's profile came from. Writing takes
 * the node file's bytes from disk and stores their digest with the known fields. Reading checks
 * the side file's type and size, parses its lines and compares the stored digest with one of the
 * node file's present bytes. Problems with reading come back as a state and a text, whereas
 * writing throws.
 */
#include "core/profile_origin.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

#include "core/failure.h"
#include "core/file_replacement.h"
#include "core/input_file.h"
#include "core/platform/file_status.h"
#include "core/platform/system.h"

namespace quelvar {
namespace {

constexpr std::string_view kFormatLine = "quelvar-origin 1";
constexpr std::string_view kDigestPrefix = "fnv1a64:";
// A side file is a few lines; anything this large is not one.
constexpr std::size_t kLargestSideFile = 64 * 1024;
// One below the maximum, because a read may take `limit` + 1 bytes and that sum must not wrap to
// 0.
constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max() - 1;

// The 64-bit FNV-1a hash: each byte is mixed in by XOR before the multiplication, which wraps
// modulo 2^64. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into
// the upper bits. Changing any of this would make existing side files read as stale.
std::string Digest(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  // 16 hex digits, padded with zeros, and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(kDigestPrefix) + text;
}

// The file's bytes, or nothing when it cannot be read (at most `limit` + 1 of them).
std::optional<std::string> Bytes(const std::string& path, std::size_t limit) {
  try {
    return ReadFileBytes(path, limit);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// An empty value gets no line, and the parser leaves a field without a line empty, so it reads
// back the same.
void Field(std::string& text, const char* key, const std::string& value) {
  if (!value.empty()) text += std::string(key) + "=" + value + "\n";
}

OriginRead Malformed(int line, const std::string& why) {
  OriginRead read;
  read.state = OriginState::kMalformed;
  read.problem = line == 0 ? why : "line " + std::to_string(line) + ": " + why;
  return read;
}

}  // namespace

std::string ProfileOriginPath(const std::string& nodeFile) { return nodeFile + ".quelvar"; }

std::string ProfileOriginText(const ProfileOrigin& origin, std::string_view nodeFileBytes) {
  std::string text = std::string(kFormatLine) + "\n";
  if (origin.metres) text += *origin.metres ? "unit=m\n" : "unit=km\n";
  Field(text, "source", origin.source);
  Field(text, "dem", origin.dem);
  Field(text, "crs", origin.crs);
  Field(text, "line", origin.line);
  Field(text, "outlet", origin.outlet);
  Field(text, "area_km2", origin.areaKm2);
  Field(text, "table", origin.table);
  Field(text, "created", origin.created);
  Field(text, "edited", origin.edited);
  return text + "nodes=" + Digest(nodeFileBytes) + "\n";
}

// The digest is of the file on disk, so the node file has to be saved before this is called.
// `origin` is a copy, and filling in `created` does not reach the caller's.
void WriteProfileOrigin(const std::string& nodeFile, ProfileOrigin origin) {
  const std::string bytes = ReadFileBytes(nodeFile, kWholeFile);  // its failures name the node file
  if (origin.created.empty()) origin.created = OriginTimeNow();
  ReplaceFileContent(ProfileOriginPath(nodeFile), ProfileOriginText(origin, bytes));
}

OriginRead ParseProfileOrigin(std::string_view text, std::string_view nodeFileBytes) {
  OriginRead read;
  ProfileOrigin& origin = read.origin;
  std::string digest;
  int number = 0;
  bool unitSeen = false;
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a last LF, find gives npos and min turns it into the end of the text, so the last
    // line still counts. `at` then lies one past the size, which ends the loop.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    // Takes the CR of a CR LF ending off, so a side file saved by a Windows editor still matches.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number == 1) {
      if (line != kFormatLine) return Malformed(1, "not \"" + std::string(kFormatLine) + "\"");
      continue;
    }
    if (line.empty()) continue;
    // Splits at the first "=", so a value may hold more of them: "table=a=b.csv" gives "a=b.csv".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Malformed(number, "no key=value");
    const std::string_view key = line.substr(0, equals);
    const std::string value(line.substr(equals + 1));
    if (key == "unit") {
      // Only the unit is refused when repeated; for the other keys the last line wins.
      if (unitSeen) return Malformed(number, "a second unit");
      if (value != "m" && value != "km") return Malformed(number, "unit '" + value + "' is neither m nor km");
      unitSeen = true;
      origin.metres = value == "m";
    } else if (key == "nodes") {
      digest = value;
    } else {
      // A key that matches no name here leaves every field as it was, which is how unknown keys
      // are ignored.
      for (auto [name, field] : {std::pair{"source", &origin.source},
                                 {"dem", &origin.dem},
                                 {"crs", &origin.crs},
                                 {"line", &origin.line},
                                 {"outlet", &origin.outlet},
                                 {"area_km2", &origin.areaKm2},
                                 {"table", &origin.table},
                                 {"created", &origin.created},
                                 {"edited", &origin.edited}}) {
        if (key == name) *field = value;
      }
    }
  }
  if (number == 0) return Malformed(1, "the file is empty");
  if (digest.empty()) return Malformed(0, "no nodes= line (the digest of the node file it describes)");
  // The digests are compared as text, prefix included, so one with another prefix reads as stale.
  read.state = digest == Digest(nodeFileBytes) ? OriginState::kFound : OriginState::kStale;
  return read;
}

OriginRead ReadProfileOrigin(const std::string& nodeFile) {
  const std::string path = ProfileOriginPath(nodeFile);
  const FileStatus side = StatusOf(path);
  if (side.type == FileType::kNone) return {};  // none (or none to be seen): as without one
  if (!side.Regular()) return Malformed(1, "not a regular file");
  // Up to one byte over the limit is read, which is how the size test below notices a larger file:
  // 65,536 bytes pass and 65,537 do not.
  const std::optional<std::string> text = Bytes(path, kLargestSideFile);
  if (!text) return Malformed(1, "it cannot be read");
  if (text->size() > kLargestSideFile) return Malformed(1, "too large");
  const std::optional<std::string> bytes = Bytes(nodeFile, kWholeFile);
  if (!bytes) return Malformed(1, "its node file cannot be read");
  return ParseProfileOrigin(*text, *bytes);
}

std::string OriginTimeNow() {
  const std::tm utc = UtcTime(std::time(nullptr));
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace quelvar
