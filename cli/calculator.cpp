#include "cli/calculator.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

#include "cli/attempt.h"
#include "cli/calculator_texts.h"
#include "cli/descriptor_buffer.h"
#include "cli/folder_files.h"
#include "cli/from_dem.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "cli/ordered_work.h"
#include "cli/profile_unit.h"
#include "core/extended.h"
#include "core/extended_precision.h"
#include "core/platform/file_path.h"
#include "core/table_text.h"
#include "core/workbook_sheets.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// The files an argument stands for: itself, or the files in a folder for a mode that takes folders.
std::vector<std::string> FilesOf(const std::string& argument, const ModeSteps& mode, const Options& options) {
  std::error_code ignored;  // what cannot be examined is taken as a file, and fails as one
  if (!mode.takesFolders || !std::filesystem::is_directory(PathOf(argument), ignored)) return {argument};
  if (!mode.document) return FolderFiles(argument);
  return FolderFiles(argument,
                     [&](const std::string& file) { return mode.document->leftOut(file, options); });
}

// What the arguments stand for, in order: the files to process, each an argument or a file in a folder
// argument, and the failures to list a folder, in the folder's place. Names are not copied: many
// thousands of arguments are common.
class Items {
 public:
  Items(const Options& options, const ModeSteps& mode) {
    items_.reserve(options.files.size());
    for (const std::string& argument : options.files) {
      if (!mode.takesFolders) {
        items_.push_back({&argument, nullptr});
        continue;
      }
      std::vector<std::string> files;
      Outcome listed = Attempt([&](std::ostream&) { files = FilesOf(argument, mode, options); });
      if (listed.failure) {
        items_.push_back({&argument, std::make_unique<Outcome>(std::move(listed))});
      } else if (files.size() == 1 && files.front() == argument) {
        items_.push_back({&argument, nullptr});
      } else {
        for (std::string& file : files)
          items_.push_back({&folderFiles_.emplace_back(std::move(file)), nullptr});
      }
    }
  }
  std::size_t size() const { return items_.size(); }
  const std::string& Name(std::size_t i) const { return *items_[i].name; }
  const Outcome* ListingFailure(std::size_t i) const { return items_[i].listingFailure.get(); }

 private:
  struct Item {
    const std::string* name;
    std::unique_ptr<Outcome> listingFailure;
  };
  std::vector<Item> items_;
  std::deque<std::string> folderFiles_;  // the files of folder arguments; a deque keeps them in place
};

// The unit each file is computed in: --unit, or the one its side file names (profile_unit.h). A
// summary's columns have one unit: metres where every file's side file says so, else --unit's.
class FileUnits {
 public:
  FileUnits(const Options& given, const Items& items) : run_(given), notices_(items.size()) {
    const Mode mode = given.mode;
    byFile_ =
        mode == Mode::kResults || mode == Mode::kSheet || mode == Mode::kSummary || mode == Mode::kReport;
    oneUnit_ = mode == Mode::kSummary;
    if (oneUnit_ && !given.unitGiven) {
      std::vector<std::string> files;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items.ListingFailure(i)) files.push_back(items.Name(i));
      }
      run_.metres = AllSideFilesSayMetres(files);
    }
    if (byFile_ && !oneUnit_) {
      other_ = run_;
      other_.metres = !run_.metres;
    }
    items_ = &items;
  }
  const Options& Run() const { return run_; }
  // The options of file i; its notice is kept for Notice. Throws where its unit is in doubt.
  const Options& Of(std::size_t i) const {
    if (!byFile_) return run_;
    const FileUnit unit = UnitOf(items_->Name(i), run_, oneUnit_);
    notices_[i] = unit.notice;
    return unit.metres == run_.metres ? run_ : other_;
  }
  // Says file i's notice, in its place before the file's output.
  void Notice(std::size_t i, std::ostream& out, std::ostream& err) const {
    if (notices_[i].empty()) return;
    out.flush();
    err << items_->Name(i) << texts::kNotice << notices_[i] << '\n';
  }

 private:
  Options run_, other_;
  const Items* items_ = nullptr;
  bool byFile_ = false, oneUnit_ = false;
  mutable std::vector<std::string> notices_;  // each file's, set by the job that processes it
};

// Each file is processed on its own, into its own buffer, on one of the jobs' threads; the buffers are
// emitted in the order of the arguments, so the output is the same bytes for any number of jobs. A
// document mode keeps each file's part, or its failure, for the document written after the last file.
int RunFiles(const Options& given, std::ostream& out, std::ostream& err) {
  const ModeSteps& mode = StepsOf(given.mode);
  const Items items(given, mode);
  const FileUnits units(given, items);
  const Options& options = units.Run();
  if (mode.begin) mode.begin(options, out);
  if (mode.clashes) {
    const std::vector<OutputClash> clashes = mode.clashes(options);
    for (const OutputClash& clash : clashes) Emit(clash.file, Outcome{"", clash.message}, mode, out, err);
    if (!clashes.empty()) return kSomeFailed;
  }
  // A document, and the node files --import writes, are made one file after the other.
  const bool oneByOne = !ExtendedThreadSafe() || mode.document || options.mode == Mode::kImport;
  const unsigned jobs = oneByOne ? 1 : options.jobs > 0 ? options.jobs : AvailableCores();
  bool allSucceeded = true;
  std::vector<ReportProfile> parts;
  // Once standard output takes no more, the run ends: the files left would be processed for nothing.
  std::atomic<bool> outputFailed = false;
  RunInOrder(
      items.size(), jobs,
      [&](std::size_t i) {
        if (outputFailed) return Outcome{};
        if (const Outcome* failure = items.ListingFailure(i)) return *failure;
        return Attempt([&](std::ostream& output) {
          const Options& fileOptions = units.Of(i);
          if (mode.document) {
            parts.push_back(mode.document->part(items.Name(i), fileOptions));
          } else {
            mode.file(items.Name(i), fileOptions, output);
          }
        });
      },
      [&](std::size_t i, Outcome& outcome) {
        if (outputFailed) return;
        units.Notice(i, out, err);
        const bool succeeded = Emit(items.Name(i), outcome, mode, out, err);
        if (!out) outputFailed = true;
        if (succeeded) return;
        allSucceeded = false;
        if (mode.document && !items.ListingFailure(i))
          parts.push_back(mode.document->failedPart(items.Name(i), FailureRecord(outcome), outcome.places));
      });
  if (mode.document && !outputFailed) {
    const Outcome written = Attempt([&](std::ostream&) { mode.document->write(options, parts); });
    if (!Emit(options.reportFile, written, mode, out, err)) allSucceeded = false;
  }
  return allSucceeded ? kAllSucceeded : kSomeFailed;
}

// The command of `options` that needs a module the build has none of, and what the build is
// without: the report's without the window's Qt (QUELVAR_BUILD_UI off, as on Windows), the geo
// module's without GDAL and PROJ (QUELVAR_BUILD_GEO off). Null when every module it needs is built.
struct NotBuilt {
  const char* command = nullptr;
  const char* without = nullptr;
};
NotBuilt CommandNotBuilt([[maybe_unused]] const Options& options) {
#ifdef QUELVAR_WITHOUT_REPORT
  if (options.mode == Mode::kReport) return {"--report", "Qt"};
#endif
#ifdef QUELVAR_WITHOUT_GEO
  constexpr const char* kGeo = "GDAL and PROJ";
  if (options.fromDem) return {options.fromDem->outlet ? "--from-outlet" : "--from-dem", kGeo};
  if (options.mode == Mode::kImport &&
      std::any_of(options.files.begin(), options.files.end(), IsWorkbookFile))
    return {"--import of a workbook or GIS table", kGeo};
#endif
  return {};
}

int RunArguments(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  const Outcome parsed = Attempt([&](std::ostream&) { options = ParseOptions(args); });
  if (parsed.failure) {
    err << texts::kProgram << ": " << PrintableText(*parsed.failure) << "\n\n" << texts::kUsage;
    return kBadArguments;
  }
  if (options.help) {
    out << texts::kUsage;
    return kAllSucceeded;
  }
  if (const NotBuilt missing = CommandNotBuilt(options); missing.command) {
    err << texts::kProgram << ": " << texts::NotInThisBuild(missing.command, missing.without) << '\n';
    return kBadArguments;
  }
  if (options.fromDem) return RunFromDem(options, out, err);
  return RunFiles(options, out, err);
}

}  // namespace

// What reached neither output is a failure too: a run whose results were lost must not exit 0. A
// failed standard error can say nothing, but its status says it.
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ExtendedPrecision precision;  // the modes compute between the core's calls too
  int status = RunArguments(args, out, err);
  out.flush();
  if (!out) {
    err << texts::kProgram << ": " << texts::CannotWriteOutput(WriteFailureReason(out)) << '\n';
    if (status == kAllSucceeded) status = kSomeFailed;
  }
  err.flush();
  if (!err && status == kAllSucceeded) status = kSomeFailed;
  return status;
}

}  // namespace quelvar
