#include "cli/modules/geo_module.h"

#include <exception>
#include <ostream>
#include <streambuf>

#include "cli/calculator.h"
#include "cli/calculator_texts.h"
#include "cli/modules/geo/dem_lines.h"
#include "cli/modules/geo/outlets.h"
#include "core/table_text.h"

namespace quelvar {
namespace {

// A stream onto a sink. It keeps nothing back: the calculator's own stream behind the sink buffers,
// and a flush here flushes it. A sink that takes no more makes the stream go bad.
class SinkBuffer : public std::streambuf {
 public:
  explicit SinkBuffer(const ModuleSink& sink) : sink_(sink) {}

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    return sink_.write(sink_.context, data, static_cast<std::size_t>(size)) ? size : 0;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char one = traits_type::to_char_type(c);
    return sink_.write(sink_.context, &one, 1) ? c : traits_type::eof();
  }
  int sync() override { return sink_.flush(sink_.context) ? 0 : -1; }

 private:
  const ModuleSink& sink_;
};

}  // namespace
}  // namespace quelvar

extern "C" __attribute__((visibility("default"))) int quelvar_geo_from_dem_v2(
    const quelvar::Options* options, const quelvar::ModuleSink* out, const quelvar::ModuleSink* err) {
  using namespace quelvar;
  SinkBuffer outBuffer(*out), errBuffer(*err);
  std::ostream outStream(&outBuffer), errStream(&errBuffer);
  // Nothing may unwind through the C entry point: what the run itself does not report ends here.
  try {
    if (options->fromDem->outlet) return RunOutlets(*options, outStream, errStream);
    return RunDemLines(*options, outStream, errStream);
  } catch (const std::exception& failure) {
    outStream.flush();
    errStream << calculator_texts::kProgram << ": " << PrintableText(failure.what()) << '\n';
    return kSomeFailed;
  }
}
