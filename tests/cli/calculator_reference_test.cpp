// Every mode of the calculator over a fixed-seed corpus of node files gives the bytes recorded in
// reference/ (scripts/record-calculator-reference). The corpus holds what profiles hold (numbers of
// 1 to 3 decimals) and what they seldom do (20 digits and more, exponents, signs, stray characters,
// odd line ends, too many nodes), so a faster reader, conversion or computation that parts from the
// old one by one bit in one digit shows here, as a diff. The recorded runs, with the places of
// failures and the unit warning taken out, give the digests recorded before from the straightforward
// code these replaced; the places are checked against those the corpus knows it put its faults at.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/calculator_fixture.h"
#include "tests/core/shell_run.h"

namespace quelvar {
namespace {

using test::Outcome;

// FNV-1a: a stable digest of the corpus, the same on every platform.
std::uint64_t Digest(const Outcome& run) {
  std::uint64_t hash = 14695981039346656037ULL;
  const auto add = [&](const std::string& bytes) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    hash = (hash ^ 0xFF) * 1099511628211ULL;
  };
  add(run.out);
  add(run.err);
  add(std::to_string(run.status));
  return hash;
}

// The "FILE:LINE: MESSAGE: "TEXT"" lines of a run's errors.
std::vector<std::string> PlacedLines(const std::string& err) {
  static const std::regex placed("^[^:\n]+:[0-9]+: [^\n]*$", std::regex::multiline);
  std::vector<std::string> lines;
  for (auto it = std::sregex_iterator(err.begin(), err.end(), placed); it != std::sregex_iterator(); ++it)
    lines.push_back(it->str());
  return lines;
}

class Corpus {
 public:
  explicit Corpus(std::uint64_t seed) : random_(seed) {}

  // A file's text; `place` gets where its load fails, "LINE: MESSAGE: "TEXT"", or "" when it loads.
  std::string File(std::string& place) {
    place.clear();
    int line = 1;
    const std::size_t kind = Below(40);
    const std::size_t nodes = kind == 0 ? 1001 + Below(3) : kind < 3 ? 900 + Below(102) : Below(40);
    const char* lineEnd = Below(10) < 7 ? "\r\n" : Below(2) == 0 ? "\n" : "\r";
    const std::size_t malformed = Below(8) == 0 ? Below(nodes + 1) : nodes;  // a comma for a point there
    std::string text;
    long long x = static_cast<long long>(Below(3)) * 100;
    long long h = 10'000 + static_cast<long long>(Below(500'000));
    for (std::size_t i = 0; i < nodes; ++i) {
      x += static_cast<long long>(Below(400));
      h += static_cast<long long>(Below(3000)) - 1000;
      if (Below(30) == 0) text += Below(2) == 0 ? " " : "\t";
      std::string node = Number(x, 2) + Separator() + (i == malformed ? "1,5" : Number(h, 3));
      if (Below(25) == 0) node += "  a remark";
      text += node;
      const bool twice = Below(60) == 0;
      text += twice ? std::string(lineEnd) + lineEnd : lineEnd;
      if (place.empty() && i == 1001) {
        place = std::to_string(line) + ": Too many nodes: a profile holds at most 1001: \"" + node + "\"";
      } else if (place.empty() && i == malformed) {
        place = std::to_string(line) + ": Invalid numeric input: \"1,5\"";
      }
      line += twice ? 2 : 1;
    }
    if (Below(20) == 0) text += "\x1A trailing";
    return text;
  }

 private:
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }

  std::string Separator() { return Below(5) == 0 ? "\t" : std::string(1 + Below(3), ' '); }

  std::string Digits(std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + Below(10));
    return digits;
  }

  // A value in units of 10^-decimals, as a surveyor's file writes it, or, now and then, in a form the
  // reader must still get exactly: long digit strings, exponents, signs.
  std::string Number(long long units, int decimals) {
    std::string text = std::to_string(units < 0 ? -units : units);
    const auto point = static_cast<std::ptrdiff_t>(text.size()) - decimals;
    if (point <= 0) text.insert(0, static_cast<std::size_t>(1 - point), '0');
    text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
    if (units < 0) text.insert(0, "-");
    switch (Below(60)) {
      case 0:
        return text + Digits(1 + Below(25));  // up to 28 decimals
      case 1:
        return Digits(1 + Below(3)) + Digits(18 + Below(4)) + "." + Digits(Below(6));
      case 2:
        return text + "e" + std::to_string(static_cast<int>(Below(9)) - 4);
      case 3:
        return "+" + text;
      case 4:
        return "-" + text;
      case 5:
        return "." + Digits(1 + Below(22));
      case 6:
        return text + "0000";
      case 7:
        return text.substr(0, text.find('.'));
      default:
        return text;
    }
  }

  std::mt19937_64 random_;
};

class CalculatorReference : public test::CalculatorTest {
 protected:
  CalculatorReference() {
    Corpus corpus(19);
    // With QUELVAR_REFERENCE_CORPUS set to a folder, the corpus is written there too, for runs of
    // another build's program over it (tests/cli/windows_reference.sh).
    const char* copy = std::getenv("QUELVAR_REFERENCE_CORPUS");
    for (int i = 0; i < 240; ++i) {
      const std::string name = "p" + std::to_string(1000 + i) + ".txt";
      std::string place;
      const std::string text = corpus.File(place);
      folder_.Write(name, text);
      if (copy) std::ofstream(std::string(copy) + "/" + name, std::ios::binary) << text;
      files_.push_back(name);
      if (!place.empty()) places_.push_back(name + ":" + place);
    }
  }

  Outcome Run(std::vector<std::string> options) const {
    options.insert(options.end(), files_.begin(), files_.end());
    return Calc(options);
  }

  // The sheets of every file, one run each.
  Outcome Sheets(const std::string& unit) const {
    Outcome all{0, "", ""};
    for (const std::string& file : files_) {
      const Outcome run = Calc({"--unit", unit, "--sheet", file});
      all.out += run.out;
      all.err += run.err;
      // Every status in one number, modulo 2^32 (the count of runs makes it wrap).
      all.status =
          static_cast<int>(static_cast<unsigned>(all.status) * 3u + static_cast<unsigned>(run.status));
    }
    return all;
  }

  std::vector<std::string> files_;
  std::vector<std::string> places_;  // "FILE:LINE: MESSAGE: "TEXT"" of each file that fails to load
};

// The expected runs, checked in beside this file (reference/NAME.out, .err, .status); with
// QUELVAR_RECORD_REFERENCE set to that folder (scripts/record-calculator-reference) the runs are written
// there instead. A difference is shown as diff shows it.
void ExpectRecorded(const std::string& name, const Outcome& run, const test::TempFolder& scratch) {
  const std::string status = std::to_string(run.status) + "\n";
  if (const char* record = std::getenv("QUELVAR_RECORD_REFERENCE")) {
    const std::string base = std::string(record) + "/" + name;
    std::ofstream(base + ".out", std::ios::binary) << run.out;
    std::ofstream(base + ".err", std::ios::binary) << run.err;
    std::ofstream(base + ".status", std::ios::binary) << status;
    return;
  }
  const std::string base = std::string(QUELVAR_CALCULATOR_REFERENCE) + "/" + name;
  for (const auto& [ending, bytes] : {std::pair{".out", run.out}, {".err", run.err}, {".status", status}}) {
    const std::string expected = base + ending;
    if (test::ReadBytes(expected) == bytes) continue;
    const std::string actual = scratch.Write(name + ending + ".now", bytes);
    ADD_FAILURE() << name << ending << " differs from " << expected
                  << " (scripts/record-calculator-reference "
                  << "records it anew):\n"
                  << test::CommandOutput("diff -u --text " + test::ShellQuoted(expected) + " " +
                                         test::ShellQuoted(actual) + " | head -60");
  }
}

TEST_F(CalculatorReference, GivesTheRecordedBytesInEveryMode) {
  std::string corpus;
  for (const std::string& file : files_) corpus += test::ReadBytes(file);
  ASSERT_EQ(Digest({0, corpus, ""}), 5938310306834873832ULL) << "the corpus itself";
  const test::TempFolder scratch;
  const Outcome results = Run({});
  ExpectRecorded("results-km", results, scratch);
  ExpectRecorded("results-m", Run({"--unit", "m"}), scratch);
  ExpectRecorded("nodes", Run({"--nodes"}), scratch);
  ExpectRecorded("summary-km", Run({"--summary"}), scratch);
  ExpectRecorded("summary-m", Run({"--summary", "--unit", "m"}), scratch);
  ExpectRecorded("sheets-km", Sheets("km"), scratch);
  ExpectRecorded("sheets-m", Sheets("m"), scratch);
  // Every failure of a load names the line its fault is on, whatever the files' line ends.
  ASSERT_GT(places_.size(), 10U) << "the corpus holds files that fail";
  EXPECT_EQ(PlacedLines(results.err), places_);
}

// The examples as shipped, in every mode: the bytes every build gives.
TEST_F(CalculatorReference, GivesTheRecordedBytesOverTheExamples) {
  const std::vector<std::string> examples = {"gauge-reach-km.txt", "lowland-river-km.txt",
                                             "mountain-stream-m.txt"};
  for (const std::string& name : examples) folder_.Write(name, test::ReadBytes(QUELVAR_EXAMPLES "/" + name));
  const auto run = [&](std::vector<std::string> options) {
    options.insert(options.end(), examples.begin(), examples.end());
    return Calc(options);
  };
  const test::TempFolder scratch;
  ExpectRecorded("examples-results", run({}), scratch);
  ExpectRecorded("examples-results-m", run({"--unit", "m"}), scratch);
  ExpectRecorded("examples-nodes", run({"--nodes"}), scratch);
  ExpectRecorded("examples-summary", run({"--summary"}), scratch);
  Outcome sheets{0, "", ""};
  for (const std::string& name : examples) {
    const Outcome sheet = Calc({"--sheet", name});
    sheets.out += sheet.out;
    sheets.err += sheet.err;
    sheets.status = sheets.status * 3 + sheet.status;
  }
  ExpectRecorded("examples-sheets", sheets, scratch);
}

}  // namespace
}  // namespace quelvar
