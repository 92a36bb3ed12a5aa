#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/report_document.h"

class QPrinter;
class QWidget;

namespace quelvar {

class ProfileView;

// The calculation report of the view's calculation: a PDF file, or a print-out.

// The report's save-file dialog, titled as given, offering `suggested`: the chosen PDF's or OpenDocument
// text's (.odt) full name, or an empty text when cancelled.
using SaveReportDialog =
    std::function<QString(QWidget* parent, const QString& title, const QString& suggested)>;
QString ChooseReportFile(QWidget* parent, const QString& title, const QString& suggested);

// The system's print dialog on `printer`: whether the user chose to print, the printer then set up as
// chosen.
using PrintReportDialog = std::function<bool(QWidget* parent, QPrinter& printer)>;
bool ChooseReportPrinter(QWidget* parent, QPrinter& printer);

// The report of the profile file the view's result was computed from, read again from the file, with
// the design report's fields. Throws its load's failures, and a Failure when the file no longer gives
// the nodes and results the view shows (changed since the calculation).
ReportDocument ViewReport(const ProfileView& view, const ReportFields& fields = {});

// The folder of the profile the view's result was computed from: where its report's fields are kept.
QString ReportFolder(const ProfileView& view);

// Asks for the report's fields through the view's ReportFieldsDialog1, offering those remembered for
// the profile's folder, and remembers what is given; nothing when cancelled.
std::optional<ReportFields> AskViewReportFields(ProfileView& view);

// Where the dialog first offers to save the report: beside the profile, named after it.
QString SuggestedReportFile(const ProfileView& view);

// Writes the report as a PDF, or an OpenDocument text when the name ends in .odt, rendered in memory and
// then put on disk by the one writer; throws Failure "计算书文件 <path> 无法写入：<why>" when the file
// cannot be written (an old file then stays as it was).
void SaveProfileReport(const ProfileView& view, const QString& path, const ReportFields& fields = {});

// Asks for a printer through the view's PrintDialog1 and prints the report on it, A4 unless chosen
// otherwise; throws Failure "计算书无法打印" when the printer refuses it. Printed to a file, the PDF is
// made in memory and written as SaveProfileReport writes it, with its failures.
void PrintProfileReport(ProfileView& view, const ReportFields& fields = {});

}  // namespace quelvar
