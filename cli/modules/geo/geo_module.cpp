#include "cli/modules/geo_module.h"

#include <exception>

#include "cli/calculator.h"
#include "cli/calculator_texts.h"
#include "cli/modules/geo/dem_lines.h"
#include "cli/modules/geo/outlets.h"
#include "core/failure.h"
#include "core/table_text.h"
#include "geo/workbook_reader.h"

namespace quelvar {
namespace {

class Geo final : public GeoModule {
 public:
  int RunFromDem(const Options& options, std::ostream& out, std::ostream& err) const override {
    // What the run itself does not report ends here, as any run's failure of its own.
    try {
      if (options.fromDem->outlet) return RunOutlets(options, out, err);
      return RunDemLines(options, out, err);
    } catch (const std::exception& failure) {
      out.flush();
      err << calculator_texts::kProgram << ": " << PrintableText(failure.what()) << '\n';
      return kSomeFailed;
    }
  }

  // Whatever the reader throws reaches the programs as the one message they show.
  std::vector<WorkbookSheet> ReadWorkbook(const std::string& path, const std::string& only) const override {
    try {
      return geo::ReadWorkbook(path, only);
    } catch (const std::exception& error) {
      throw Failure(error.what());
    }
  }
};

}  // namespace
}  // namespace quelvar

extern "C" __attribute__((visibility("default"))) const quelvar::GeoModule* quelvar_geo_module_v3() {
  static const quelvar::Geo module;
  return &module;
}
