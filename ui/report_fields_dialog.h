#pragma once

#include <QString>
#include <functional>

#include "core/report_document.h"

class QWidget;

namespace quelvar {

// The design report's fields (工程名称 … 基本资料) asked before a calculation report is made, and
// remembered for the profile's folder, where a project's profiles usually lie together.

// The dialog: the fields as given, edited; false when cancelled (nothing is made then).
using ReportFieldsDialog = std::function<bool(QWidget* parent, ReportFields& fields)>;
bool AskReportFields(QWidget* parent, ReportFields& fields);

// The fields last given for reports of profiles in `folder` (the user's settings, QSettings in INI
// form, "Quelvar"/"report-fields"); empty ones where none were.
ReportFields RememberedReportFields(const QString& folder);
void RememberReportFields(const QString& folder, const ReportFields& fields);

}  // namespace quelvar
