// The core's results on a thread whose x87 unit rounds every result to a double's 53 bits, as Windows
// starts every thread but the first: the same bits as at 64, and the thread's own precision kept.
#include "core/extended_precision.h"

#include <gtest/gtest.h>

#include <string>

#include "core/full_precision_text.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/number_text.h"
#include "core/profile_slopes.h"
#include "core/row_table.h"
#include "tests/core/x87_precision.h"

namespace quelvar {
namespace {

using test::kDoublePrecision;
using test::kExtendedPrecision;
using test::OnThreadAt;

// Every value the core forms from the examples and from a few long numbers, in all its digits.
std::string CoreResults() {
  std::string all;
  for (const auto& [file, metres] : {std::pair{"gauge-reach-km.txt", false},
                                     {"lowland-river-km.txt", false},
                                     {"mountain-stream-m.txt", true}}) {
    ProfileStore store;
    RowTable rows;
    LoadNodeFile(std::string(QUELVAR_EXAMPLES) + "/" + file, store, rows);
    const SlopeWorking working = WorkLengthAndSlope(store, metres);
    all += working.texts.length + working.texts.slope + "\n";
    for (const SlopeSegment& segment : working.segments)
      all += FullPrecisionText(segment.product) + " " + FullPrecisionText(segment.term) + "\n";
    for (const Extended value : {working.difference, working.numerator, working.lengthSquared,
                                 working.slope.ToExtended(), EndToEndSlope(store, metres)})
      all += FullPrecisionText(value) + "\n";
  }
  for (const char* text : {"0.1", "1.0000000000000000001", "3.14159265358979323846264", "652.1875e-7"}) {
    const Extended value = TextToReal(text).value;
    all += FullPrecisionText(value) + " " + FormatFixed(ScalePow10(value, 5), 0, 12) + "\n";
  }
  return all;
}

// A third in the unit itself, outside the core: what a 53-bit thread does to every extended result.
std::string Third() {
  volatile int one = 1, three = 3;  // computed at run time, on this thread's unit
  return FullPrecisionText(Extended::FromInt(one) / Extended::FromInt(three));
}

TEST(ExtendedPrecision, CoreResultsOnAThreadAt53BitsAreThoseAt64) {
  if (!test::kX87Arithmetic) GTEST_SKIP() << "MPFR rounds to 64 bits itself";
  // The fault this guards against is real here: the unit at 53 bits rounds a third to a double's.
  ASSERT_EQ(OnThreadAt(kExtendedPrecision, Third), "0.333333333333333333342");
  ASSERT_EQ(OnThreadAt(kDoublePrecision, Third), "0.33333333333333331483");
  const std::string exact = OnThreadAt(kExtendedPrecision, CoreResults);
  unsigned short after = 0;
  EXPECT_EQ(OnThreadAt(kDoublePrecision, CoreResults, &after), exact);
  EXPECT_EQ(after, kDoublePrecision) << "the thread's own precision is given back";
  EXPECT_NE(exact.find(" 3.200(km)"), std::string::npos);
}

}  // namespace
}  // namespace quelvar
