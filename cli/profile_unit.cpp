/*
 * Ties node files to the side files that record their unit. Writing one renames a failure after
 * the side file, and a check beforehand keeps that side file from landing on an input. Reading
 * weighs the recorded unit against the options and yields a unit with an optional notice, or
 * throws when neither can be preferred.
 */
#include "cli/profile_unit.h"

#include <filesystem>

#include "cli/calculator_texts.h"
#include "core/failure.h"
#include "core/file_replacement.h"
#include "core/platform/file_path.h"

namespace quelvar {

namespace texts = calculator_texts;

void WriteOriginBeside(const std::string& nodeFile, const ProfileOrigin& origin) {
  try {
    WriteProfileOrigin(nodeFile, origin);
  } catch (const Failure& failure) {
    throw Failure(texts::SideFileNotWritten(ProfileOriginPath(nodeFile), failure.what(), failure.Reason()));
  }
}

void CheckOriginIsNoInput(const std::string& nodeFile, const std::vector<std::string>& inputs) {
  const std::string side = ProfileOriginPath(nodeFile);
  for (const std::string& input : inputs) {
    std::error_code ignored;  // what cannot be compared is not the same file
    if (std::filesystem::equivalent(PathOf(side), PathOf(input), ignored))
      throw Failure(texts::SideFileIsAnInput(side));
  }
}

FileUnit UnitOf(const std::string& nodeFile, const Options& options, bool oneUnit) {
  const OriginRead read = ReadProfileOrigin(nodeFile);
  const std::string side = ProfileOriginPath(nodeFile);
  if (read.state == OriginState::kMalformed)
    return {options.metres, texts::SideFileNotRead(side, read.problem, options.metres)};
  // Nothing to settle when no unit is recorded or both agree, so even a stale side file passes
  // silently here.
  if (read.state == OriginState::kNone || !read.origin.metres || *read.origin.metres == options.metres)
    return {options.metres, ""};
  const bool sideMetres = *read.origin.metres;
  // Comes before the two refusals below, so an explicit --unit turns either into a notice.
  if (options.unitGiven) return {options.metres, texts::SideUnitOverridden(side, sideMetres)};
  if (read.state == OriginState::kStale) throw Failure(texts::SideFileStale(side, sideMetres));
  if (oneUnit) throw Failure(texts::SideUnitAgainstColumns(side, sideMetres));
  return {sideMetres, ""};
}

bool AllSideFilesSayMetres(const std::vector<std::string>& nodeFiles) {
  for (const std::string& file : nodeFiles) {
    const OriginRead read = ReadProfileOrigin(file);
    // A stale side file does not count, even if it names metres.
    if (read.state != OriginState::kFound || read.origin.metres != std::optional<bool>(true)) return false;
  }
  // Without files the loop proves nothing, so an empty list answers false.
  return !nodeFiles.empty();
}

}  // namespace quelvar
