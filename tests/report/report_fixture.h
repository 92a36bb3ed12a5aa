#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "core/report_document.h"
#include "report/report_pdf.h"
#include "tests/core/case_name.h"
#include "tests/core/temp_folder.h"
#include "tests/report/pdf_tools.h"

namespace quelvar::test {

// A 300-node profile as a survey writes it, distances in km with two decimals and elevations with
// three, so the grid shows every number exactly and the profile has no warning.
inline std::string LongProfile(int nodes = 300) {
  std::string text;
  for (int i = 0; i < nodes; ++i) {
    const int x = i * 25 + (i * 7) % 10;            // hundredths of a kilometre
    const int h = 100000 + i * 137 + (i % 5) * 11;  // thousandths of a metre
    text += std::to_string(x / 100) + "." + std::to_string(100 + x % 100).substr(1) + " " +
            std::to_string(h / 1000) + "." + std::to_string(1000 + h % 1000).substr(1) + "\r\n";
  }
  return text;
}

inline constexpr const char* kGaugeReach = "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n";
inline constexpr const char* kGaugeReachM = "0 100\r\n1500 101.75\r\n3200 103.875\r\n";

// A report's PDF built in a fresh folder.
class ReportTest : public ::testing::Test {
 protected:
  // The document of the profiles, each written to a file of its name first.
  ReportDocument Document(const std::vector<std::pair<std::string, std::string>>& files,
                          bool metres = false) const {
    ReportDocument document;
    document.created = 1700000000;  // 2023-11-14
    for (const auto& [name, bytes] : files)
      document.profiles.push_back(LoadReportProfile(folder_.Write(name, bytes), metres));
    return document;
  }
  // Writes the document's PDF and returns its path.
  std::string Pdf(const ReportDocument& document, const std::string& name = "report.pdf") const {
    const std::string path = folder_.Path(name);
    EXPECT_NO_THROW(WriteReportPdf(document, QString::fromStdString(path)));
    return path;
  }

  TempFolder folder_;
};

}  // namespace quelvar::test
