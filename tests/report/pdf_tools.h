#pragma once

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/core/shell_run.h"

namespace quelvar::test {

// What poppler-utils read from a PDF: its text (pdftotext, in layout or raw order, one page or all),
// its facts (pdfinfo) and its fonts (pdffonts).
inline std::string PdfText(const std::string& pdf, const std::string& mode = "-layout", int page = 0) {
  const std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  return CommandOutput("pdftotext -enc UTF-8 " + mode + pages + " " + ShellQuoted(pdf) + " - 2>&1");
}
inline std::string PdfInfo(const std::string& pdf) {
  return CommandOutput("pdfinfo " + ShellQuoted(pdf) + " 2>&1");
}
inline std::string PdfFonts(const std::string& pdf) {
  return CommandOutput("pdffonts " + ShellQuoted(pdf) + " 2>&1");
}

inline int PdfPages(const std::string& pdf) {
  std::smatch match;
  const std::string info = PdfInfo(pdf);
  return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : 0;
}

// An OpenDocument text's content.xml (Debian's unzip), and its text: each paragraph and table cell
// on a line of its own, tags left out, the XML's entities read.
inline std::string OdtContent(const std::string& odt) {
  return CommandOutput("unzip -p " + ShellQuoted(odt) + " content.xml 2>&1");
}
inline std::string OdtText(const std::string& odt) {
  const std::string xml = OdtContent(odt);
  const std::pair<std::string, std::string> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}};
  std::string text;
  for (std::size_t i = 0; i < xml.size();) {
    if (xml[i] == '<') {
      const std::size_t end = xml.find('>', i);
      const std::string tag = xml.substr(i, end - i);
      if (tag.starts_with("</text:p") || tag.starts_with("</text:h")) text += '\n';
      if (tag == "<text:s/" || tag.starts_with("<text:s ") || tag.starts_with("<text:tab")) text += ' ';
      i = end == std::string::npos ? xml.size() : end + 1;
      continue;
    }
    const std::size_t next = std::min(xml.find('<', i), xml.size());
    std::string run = xml.substr(i, next - i);
    i = next;
    if (run.find_first_not_of(" \r\n\t") == std::string::npos) continue;  // the XML's indentation
    for (const auto& [entity, character] : entities) {
      for (std::size_t at; (at = run.find(entity)) != std::string::npos;)
        run.replace(at, entity.size(), character);
    }
    text += run;
  }
  return text;
}

// The lines of a text.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The text without blanks and line ends: what is written, whatever way a reader spaces it.
inline std::string Unspaced(const std::string& text) {
  std::string unspaced;
  for (const char c : text) {
    if (c != ' ' && c != '\n' && c != '\t' && c != '\f') unspaced += c;
  }
  return unspaced;
}

}  // namespace quelvar::test
