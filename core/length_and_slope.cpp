/*
 * Sums twice the area under a profile segment by segment, takes off twice the rectangle under the
 * first elevation and divides by the squared length to get a mean slope. Both public computations
 * run the same Work, so their texts agree; they differ only in whether the callback keeps the
 * segments.
 */
#include "core/length_and_slope.h"

#include "core/extended_precision.h"
#include "core/failure.h"
#include "core/number_text.h"

namespace quelvar {
namespace {

constexpr std::size_t kResultCut = 20;
constexpr const char* kPerMilleSuffix = "(\xA1\xEB)";  // "(‰)" in GB2312
constexpr const char* kKilometreSuffix = "(km)";

std::string Cut(std::string text) {
  if (text.size() > kResultCut) text.resize(kResultCut);
  return text;
}

// The computation behind ComputeLengthAndSlope and WorkLengthAndSlope: `onSegment` sees each step of
// the running sum; only the working keeps the steps.
template <class OnSegment>
void Work(const ProfileStore& store, bool unitIsMetres, SlopeWorking& w, OnSegment onSegment) {
  w.thousandth = Extended::FromInt(1) / Extended::FromInt(1000);  // nearest to 0.001
  const Extended two = Extended::FromInt(2);
  const int n = store.NodeCount;
  if (n < 2) throw TooFewNodes();
  if (n > kProfileCapacity) throw TooManyNodes();

  Real48 sum;
  Extended sumValue;                         // sum as extended, exact
  Extended previousH = ValueAt(store.H, 0);  // each elevation is converted once, for both its segments
  for (int i = 1; i < n; ++i) {
    SlopeSegment s;
    s.node = i;
    const Extended h = ValueAt(store.H, i);
    s.pairSum = previousH + h;
    previousH = h;
    s.product = s.pairSum * ValueAt(store.DX, i);
    s.term = unitIsMetres ? s.product * w.thousandth : s.product;
    // Each step rounds the sum to Real48 and the next one adds to that rounded value; carrying the
    // unrounded sum instead could change the result's digits.
    sum = s.sum = Store(sumValue + s.term);
    sumValue = sum.ToExtended();
    onSegment(s);
  }

  w.length = ValueAt(store.X, n - 1);
  w.twiceFirstLength = w.length * (ValueAt(store.H, 0) * two);
  w.scaledTwiceFirstLength = unitIsMetres ? w.twiceFirstLength * w.thousandth : w.twiceFirstLength;
  w.difference = sum.ToExtended() - w.scaledTwiceFirstLength;
  // In metres the difference already holds a factor of 0.001, so 1 000 000 leaves the 1000 of per
  // mille: elevations 10 and 20 over 2000 m give (60 - 40) * 1 000 000 / 4 000 000 = 5.
  w.numerator = unitIsMetres ? w.difference * Extended::FromInt(1'000'000) : w.difference;
  w.lengthSquared = w.length * w.length;
  w.slope = Store(w.numerator / w.lengthSquared);

  w.lengthKm = unitIsMetres ? w.length * w.thousandth : w.length;
  // The suffix is added after the cut, so a long number never loses its unit.
  w.texts = {Cut(FormatFixed(w.lengthKm, 6, 3)) + kKilometreSuffix,
             Cut(FormatFixed(w.slope.ToExtended(), 6, 4)) + kPerMilleSuffix};
}

}  // namespace

LengthAndSlope ComputeLengthAndSlope(const ProfileStore& store, bool unitIsMetres) {
  const ExtendedPrecision precision;
  SlopeWorking working;
  Work(store, unitIsMetres, working, [](const SlopeSegment&) {});
  return working.texts;
}

SlopeWorking WorkLengthAndSlope(const ProfileStore& store, bool unitIsMetres) {
  const ExtendedPrecision precision;
  SlopeWorking working;
  Work(store, unitIsMetres, working, [&](const SlopeSegment& s) { working.segments.push_back(s); });
  return working;
}

std::string ResultToUtf8(const std::string& text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // At the last byte compare sees one byte only, so it cannot match and the byte is copied as it
    // is.
    if (text.compare(i, 2, "\xA1\xEB") == 0) {
      utf8 += "\xE2\x80\xB0";
      ++i;
    } else {
      utf8 += text[i];
    }
  }
  return utf8;
}

}  // namespace quelvar
