/*
 * Asks for the report's text fields in a modal dialog and keeps them in the user's settings, one
 * string list per folder. Named pairs each label with a pointer into a ReportFields, and the
 * dialog, the loading and the saving all walk that same list. Values are stored by position
 * without their labels, so the list's order is also the storage format.
 */
#include "ui/report_fields_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "report/report_texts.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

constexpr int kFieldWidth = 320;

// Each field with its label in the report, in the report's order.
std::vector<std::pair<const char*, std::string*>> Named(ReportFields& fields) {
  // Moving an entry, or inserting one before the end, would load lists already stored into the
  // wrong fields. The pointers reach into the caller's object, so the pairs must not outlive it.
  return {{report_texts::kProject, &fields.project}, {report_texts::kStage, &fields.stage},
          {report_texts::kNumber, &fields.number},   {report_texts::kRiver, &fields.river},
          {report_texts::kSection, &fields.section}, {report_texts::kDatum, &fields.datum},
          {report_texts::kSource, &fields.source}};
}

QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quelvar"),
                   QStringLiteral("report-fields"));
}

// A folder as a settings key: its slashes would make groups of it.
QString FolderKey(const QString& folder) {
  // cleanPath drops a trailing slash, so both spellings of a folder share one key; the URL form of
  // Base64 writes "_" where the plain one has "/".
  return QString::fromLatin1(QDir::cleanPath(folder).toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

}  // namespace

bool AskReportFields(QWidget* parent, ReportFields& fields) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QString::fromUtf8(texts::kReportFieldsTitle));
  auto* form = new QFormLayout;
  std::vector<std::pair<QLineEdit*, std::string*>> edits;
  for (const auto& [label, field] : Named(fields)) {
    auto* edit = new QLineEdit(QString::fromStdString(*field));
    edit->setMinimumWidth(kFieldWidth);
    form->addRow(QString::fromUtf8(label) + QString::fromUtf8(report_texts::kLabelEnd), edit);
    edits.emplace_back(edit, field);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The form and its edits were made without a parent; joining this layout hands them to the
  // dialog, which frees them on return.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Written back only after OK, so cancelling leaves the caller's fields as they were.
  for (const auto& [edit, field] : edits) *field = edit->text().trimmed().toStdString();
  return true;
}

ReportFields RememberedReportFields(const QString& folder) {
  ReportFields fields;
  const QStringList values = Settings().value(FolderKey(folder)).toStringList();
  int i = 0;
  for (const auto& [label, field] : Named(fields)) {
    // A folder without an entry gives an empty list, and a shorter list leaves the remaining
    // fields empty.
    if (i < values.size()) *field = values[i].toStdString();
    ++i;
  }
  return fields;
}

void RememberReportFields(const QString& folder, const ReportFields& fields) {
  ReportFields copy = fields;
  QStringList values;
  for (const auto& [label, field] : Named(copy)) values << QString::fromStdString(*field);
  Settings().setValue(FolderKey(folder), values);
}

}  // namespace quelvar
