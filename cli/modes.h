#pragma once

#include <ostream>
#include <string>

#include "cli/import_targets.h"
#include "cli/options.h"
#include "core/report_document.h"

namespace quelvar {

// A mode that makes one document of all the files (--report): each file gives its part instead of
// output, a failed file leaves its message among them, and after the last file the document is
// written from them all; its failure is reported under the document's name (options.reportFile).
struct DocumentSteps {
  ReportProfile (*part)(const std::string& file, const Options& options);
  ReportProfile (*failedPart)(const std::string& file, const std::string& message,
                              const std::vector<LineProblem>& places);
  void (*write)(const Options& options, const std::vector<ReportProfile>& parts);
  // Whether a file of a folder argument is no part of the document (the document itself, say).
  bool (*leftOut)(const std::string& file, const Options& options);
};

// What a mode writes, step by step; the run calls them in order and handles every failure itself.
struct ModeSteps {
  // Before the first file (the summary's header record); null when nothing.
  void (*begin)(const Options& options, std::ostream& out);
  // One file's output, all of it to `out` and nothing elsewhere; throws the file's failure. Files are
  // independent of each other: each has its own store, rows and output.
  void (*file)(const std::string& file, const Options& options, std::ostream& out);
  // What a failing file leaves in the output beside its message on standard error; null when nothing.
  void (*failure)(const std::string& file, const std::string& message, std::ostream& out);
  // Whether a folder argument stands for the files in it (FolderFiles).
  bool takesFolders;
  // Set for a mode that makes one document instead of writing each file's output (`file` is unused).
  const DocumentSteps* document = nullptr;
  // What a mode that writes files would write over, planned before any file is processed: the run
  // then refuses each under its file's name and processes none. Null when the mode writes no file.
  std::vector<OutputClash> (*clashes)(const Options& options) = nullptr;
};

const ModeSteps& StepsOf(Mode mode);

}  // namespace quelvar
