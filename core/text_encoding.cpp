#include "core/text_encoding.h"

#include "core/failure.h"

namespace quelvar {
namespace {

constexpr std::size_t kShortestLine = 4;  // two characters: less proves nothing

// Every other byte of the first line NUL, starting at `firstNul`, and no other byte NUL.
bool NulInEveryOtherPlace(std::string_view line, std::size_t firstNul) {
  if (line.size() < kShortestLine) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if ((line[i] == '\0') != (i % 2 == firstNul)) return false;
  }
  return true;
}

}  // namespace

DetectedEncoding DetectEncoding(std::string_view head) {
  head = head.substr(0, kEncodingHead);
  if (head.substr(0, 3) == "\xEF\xBB\xBF") return {TextEncoding::kBytes, 3};
  if (head.substr(0, 2) == "\xFF\xFE") return {TextEncoding::kUtf16LittleEndian, 2};
  if (head.substr(0, 2) == "\xFE\xFF") return {TextEncoding::kUtf16BigEndian, 2};
  const std::string_view line = head.substr(0, head.find_first_of("\r\n"));
  // Little-endian: the line ends before a CR's own byte, after the NUL of the last character.
  if ((line.size() % 2 == 0 && NulInEveryOtherPlace(line, 1)) || NulInEveryOtherPlace(line, 0)) {
    throw Failure(FailureKind::kUtf16WithoutMark, kUtf16WithoutMark);
  }
  return {TextEncoding::kBytes, 0};
}

}  // namespace quelvar
