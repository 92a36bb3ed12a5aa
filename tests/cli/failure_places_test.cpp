// A node file's failure names the line its offending text starts on and that text, as the reader ends
// lines (CR LF, LF or CR); failures of the file as a whole name none. The message keeps its text.
#include <ostream>
#include <string>

#include "tests/cli/calculator_fixture.h"

namespace quelvar {
namespace {

using namespace std::string_literals;  // the UTF-16 texts hold NUL bytes

// Runs the calculator on small broken node files and checks that standard error names the right
// line and text. Each table entry holds a file's content and the message expected for it; the
// parameterised test writes the content as f.txt, runs it and compares the whole of standard
// error, so a second message or a stray byte fails too. A separate test on the same fixture needs
// no table entry: it gives paths that have no lines to name.
struct PlaceCase {
  const char* name;
  // A std::string keeps its length, so content built with the s suffix carries its NUL bytes into
  // the file; a plain literal would end at the first one.
  std::string content;
  std::string err;  // after "f.txt"
};

// GoogleTest finds this by the argument's type and prints the case's name when a test fails, in
// place of the object's raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Places : public test::CalculatorTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Places, NameTheLineAndTheText) {
  const PlaceCase& c = GetParam();
  folder_.Write("f.txt", c.content);
  const test::Outcome run = Calc({"f.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "f.txt" + c.err + "\n");
}

std::string Nodes(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(i) + "  " + std::to_string(100 + i) + "\r\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    NodeFiles, Places,
    ::testing::Values(
        PlaceCase{"decimal_comma_crlf", "0 100\r\n1 101\r\n12,5 102\r\n",
                  ":3: Invalid numeric input: \"12,5\""},
        PlaceCase{"malformed_elevation_lf", "0 100\n1 101x\n", ":2: Invalid numeric input: \"101x\""},
        PlaceCase{"lone_cr_and_blank_lines_count", "0 100\r\r\r1 1.2.3\r",
                  ":4: Invalid numeric input: \"1.2.3\""},
        PlaceCase{"mixed_line_ends", "0 100\r\n1 101\n2 102\r3 abc\r\n",
                  ":4: Invalid numeric input: \"abc\""},
        PlaceCase{"the_first_malformed_of_a_node", "0 100\n1- ,\n", ":2: Invalid numeric input: \"1-\""},
        PlaceCase{"elevation_taken_from_the_next_line", "0 100\r\n1\r\n\r\n1e\r\n",
                  ":4: Invalid numeric input: \"1e\""},
        PlaceCase{"missing_elevation_at_the_end", "0 100\r\n5\r\n", ":2: Invalid numeric input"},
        PlaceCase{"a_run_too_long_for_a_number", "0 100\n1 " + std::string(70, '7') + "\n",
                  ":2: Invalid numeric input: \"" + std::string(64, '7') + "...\""},
        PlaceCase{"number_too_large_to_store", "0 100\n\n1e39 1\n", ":3: Floating point overflow: \"1e39\""},
        PlaceCase{"step_too_large_to_store", "-1.7e38 0\n1.7e38 1\n", ":2: Floating point overflow"},
        PlaceCase{"node_beyond_1001", Nodes(1001) + "\r\n  1001  1101  note \r\n5 5\r\n",
                  ":1003: Too many nodes: a profile holds at most 1001: \"1001  1101  note\""},
        // The file's bytes cannot drive the terminal; GB2312 text shows as the characters it holds.
        PlaceCase{"control_characters_escaped",
                  "0 100\n1 \x7F\xC2\x9B"
                  "1\n",
                  ":2: Invalid numeric input: \"\\x7F\\xC2\\x9B"
                  "1\""},
        PlaceCase{"control_characters_of_a_line_escaped", Nodes(1001) + "1001\t\x1B[31m 5\r\n",
                  ":1002: Too many nodes: a profile holds at most 1001: \"1001\\t\\x1B[31m 5\""},
        PlaceCase{"gb2312_text_in_utf8", "0 100\n\xA3\xB1\xA3\xB2 1\n",
                  ":2: Invalid numeric input: \"\xEF\xBC\x91\xEF\xBC\x92\""},
        PlaceCase{"bytes_of_no_text_escaped", "0 100\n1 \x80\xFF\n",
                  ":2: Invalid numeric input: \"\\x80\\xFF\""},
        PlaceCase{"utf16_counts_its_lines",
                  "\xFF\xFE"
                  "0\0 \0001\0\r\0\n\0x\0 \0002\0"s,
                  ":2: Invalid numeric input: \"x\""},
        // Failures of the file as a whole.
        PlaceCase{"utf16_without_a_mark", "0\0 \0001\0\r\0\n\0"s,
                  ": Not a node file as it stands: UTF-16 text without a byte-order mark (save it as ANSI or "
                  "UTF-8 text)"}),
    test::CaseName());

TEST_F(Places, AreNotNamedForTheFileAsAWhole) {
  EXPECT_EQ(Calc({"missing.txt"}).err, "missing.txt: File not found\n");
  EXPECT_EQ(Calc({"."}).err, ".: Not a node file: a folder\n");
  EXPECT_EQ(Calc({"/dev/null"}).err, "/dev/null: Not a node file: a device\n");
}

}  // namespace
}  // namespace quelvar
