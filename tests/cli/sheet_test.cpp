// quelvar-calc --sheet: the computation laid out for checking by hand.
#include <string>

#include "tests/cli/calculator_fixture.h"

namespace quelvar {
namespace {

using test::Outcome;

// Tail of the sheet's first line, shared by both units, so it opens with the comma that follows
// "km" or "m". The %.21Lg is literal text in the expected output, not a format the test applies.
const std::string kValuesLine =
    ", elevations in m. X, H, DX as loaded and S, J as stored (6-byte reals), the rest extended; each value "
    "in 21 "
    "significant digits of its binary value, rounded to nearest, trailing zeros dropped (%.21Lg)\n";

class Sheet : public test::CalculatorTest {
 protected:
  // flat.txt makes S and 2*H0*L cancel. zero-length.txt is well formed but ends at distance 0, so
  // L*L is 0 and the division fails. bad.txt has a decimal comma on its third line, after two good
  // nodes.
  Sheet() {
    WriteExampleProfiles();
    folder_.Write("flat.txt", "0 100\n1.5 100\n3.2 100\n");
    folder_.Write("zero-length.txt", "0 100\n1 110\n0 120\n");
    folder_.Write("bad.txt", "0 100\n1.5 101.75\n3,2 103.875\n");
  }
};

// The values were checked against exact rational arithmetic rounded as the two formats round.
TEST_F(Sheet, LaysOutEverySegmentAndTheQuotientInKilometres) {
  const Outcome run = Calc({"--sheet", "km.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // S is where the rounding shows: 302.625 + 349.562500000149611878 is kept as 652.1875, because
  // 6-byte reals near 652 are about 9.3e-10 apart. 2*H0*L stays extended and keeps its excess, so
  // the numerator falls just under 12.1875.
  EXPECT_EQ(
      run.out,
      "# quelvar-calc sheet of km.txt: distances in km" + kValuesLine +
          "i\tX[i]\tH[i]\tl[i]=DX[i]\tH[i-1]+H[i]\t(H[i-1]+H[i])*l[i]\tS\n"
          "0\t0\t100\t\t\t\t0\n"
          "1\t1.5\t101.75\t1.5\t201.75\t302.625\t302.625\n"
          "2\t3.20000000000072759576\t103.875\t1.70000000000072759576\t205.625\t349.562500000149611878\t"
          "652.1875\n"
          "L=X[n-1]\t3.20000000000072759576\n"
          "2*H0*L\t640.000000000145519152\n"
          "numerator=S-2*H0*L\t12.1874999998544808477\n"
          "L*L\t10.2400000000046566126\n"
          "J=numerator/(L*L)\t1.19018554686044808477\n"  // 3.2 is not exact: J is not 1.190185546875
          "length\t 3.200(km)\n"
          "slope\t1.1902(\xE2\x80\xB0)\n");
}

TEST_F(Sheet, AppliesTheFactorOfAThousandthAsTheComputationDoesInMetres) {
  const Outcome run = Calc({"--unit", "m", "--sheet", "m.txt"});
  EXPECT_EQ(run.status, 0);
  // 1500 and 3200 are exact in binary, so J is exactly 1.190185546875 here, unlike in km. The
  // thousandth is applied to each segment before it is added to S, and to 2*H0*L; the factor
  // 1000000 then makes up for L*L being in square metres: 12187500 / 10240000.
  EXPECT_EQ(run.out,
            "# quelvar-calc sheet of m.txt: distances in m" + kValuesLine +
                "i\tX[i]\tH[i]\tl[i]=DX[i]\tH[i-1]+H[i]\t(H[i-1]+H[i])*l[i]\t(H[i-1]+H[i])*l[i]*0.001\tS\n"
                "0\t0\t100\t\t\t\t\t0\n"
                "1\t1500\t101.75\t1500\t201.75\t302625\t302.625\t302.625\n"
                "2\t3200\t103.875\t1700\t205.625\t349562.5\t349.562499999999999972\t652.1875\n"
                "L=X[n-1]\t3200\n"
                "2*H0*L\t640000\n"
                "0.001\t0.000999999999999999999958\n"
                "2*H0*L*0.001\t640\n"
                "S-2*H0*L*0.001\t12.1875\n"
                "numerator=(S-2*H0*L*0.001)*1000000\t12187500\n"
                "L*L\t10240000\n"
                "J=numerator/(L*L)\t1.190185546875\n"
                "L*0.001\t3.19999999999999999983\n"
                "length\t 3.200(km)\n"
                "slope\t1.1902(\xE2\x80\xB0)\n");
}

TEST_F(Sheet, ShowsTheResidueBehindANegativeZeroSlope) {
  const std::string out = Calc({"--sheet", "flat.txt"}).out;
  EXPECT_NE(
      out.find(
          "\n2\t3.20000000000072759576\t100\t1.70000000000072759576\t200\t340.000000000145519152\t640\n"),
      std::string::npos);
  // 640 - 640.000000000145519152 leaves this residue. Divided by L*L, about 10.24, it gives J,
  // whose minus sign survives the rounding to four decimals.
  EXPECT_NE(out.find("\nnumerator=S-2*H0*L\t-1.45519152283668518066e-10\n"), std::string::npos);
  EXPECT_NE(out.find("\nJ=numerator/(L*L)\t-1.42108547152020037174e-11\n"), std::string::npos);
  EXPECT_NE(out.find("\nslope\t-0.0000(\xE2\x80\xB0)\n"), std::string::npos);
}

TEST_F(Sheet, WritesNothingForAFileThatFails) {
  for (const auto& [file, err] :
       {std::pair{"zero-length.txt", "zero-length.txt: Floating point division by zero\n"},
        std::pair{"bad.txt", "bad.txt:3: Invalid numeric input: \"3,2\"\n"},  // nodes 0 and 1 loaded
        std::pair{"missing.txt", "missing.txt: File not found\n"}}) {
    const Outcome run = Calc({"--sheet", file});
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_EQ(run.out, "") << file;
    EXPECT_EQ(run.err, err);
  }
}

}  // namespace
}  // namespace quelvar
