#include "length_and_slope.h"

#include "failure.h"
#include "number_text.h"

namespace quelvar {
namespace {

constexpr std::size_t kResultCut = 20;
constexpr const char* kPerMilleSuffix = "(\xA1\xEB)";  // "(‰)" in GB2312
constexpr const char* kKilometreSuffix = "(km)";

std::string Cut(std::string text) {
  if (text.size() > kResultCut) text.resize(kResultCut);
  return text;
}

}  // namespace

LengthAndSlope ComputeLengthAndSlope(const ProfileStore& store, bool unitIsMetres) {
  const Extended thousandth = Extended::FromInt(1) / Extended::FromInt(1000);  // nearest to 0.001
  const Extended two = Extended::FromInt(2);
  const int n = store.NodeCount;
  if (n < 2) throw Failure(kTooFewNodes);
  if (n > kProfileCapacity) throw Failure(kTooManyNodes);

  Real48 sum;
  for (int i = 0; i + 1 < n; ++i) {
    const auto at = [&](const auto& array, int index) { return array[static_cast<std::size_t>(index)].ToExtended(); };
    Extended term = (at(store.H, i) + at(store.H, i + 1)) * at(store.DX, i + 1);
    if (unitIsMetres) term = term * thousandth;
    sum = Store(sum.ToExtended() + term);
  }

  const Extended length = store.X[static_cast<std::size_t>(n - 1)].ToExtended();
  const Extended firstTwice = store.H[0].ToExtended() * two;
  const Extended numerator = unitIsMetres
                                 ? (sum.ToExtended() - length * firstTwice * thousandth) * Extended::FromInt(1'000'000)
                                 : sum.ToExtended() - length * firstTwice;
  const Real48 slope = Store(numerator / (length * length));

  const Extended lengthKm = unitIsMetres ? length * thousandth : length;
  return {Cut(FormatFixed(lengthKm, 6, 3)) + kKilometreSuffix, Cut(FormatFixed(slope.ToExtended(), 6, 4)) + kPerMilleSuffix};
}

}  // namespace quelvar
