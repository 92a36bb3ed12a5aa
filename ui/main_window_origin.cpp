// The side file beside a node file (core/profile_origin.h): the unit box follows it at each load, and
// a save from the grid keeps it, as edited.
#include "ui/main_window_origin.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/failure.h"
#include "ui/gb2312.h"
#include "ui/main_window.h"
#include "ui/window_texts.h"

namespace quelvar {

QString OriginWarning(const OriginRead& origin, const QString& nodeFile) {
  const QString side = nodeFile + QStringLiteral(".quelvar");
  if (origin.state == OriginState::kMalformed) return QString::fromUtf8(texts::kOriginMalformed).arg(side);
  if (origin.state == OriginState::kStale && origin.origin.metres)
    return QString::fromUtf8(texts::kOriginStale)
        .arg(side, QString::fromUtf8(*origin.origin.metres ? texts::kUnitMetres : texts::kUnitKilometres));
  return QString();
}

// Only a side file that describes the file as loaded chooses the unit; one in doubt is a warning.
void TForm1::TakeOrigin() {
  origin_ = ReadProfileOrigin(FileName());
  if (origin_.state == OriginState::kFound && origin_.origin.metres)
    ComboBox1->setCurrentIndex(*origin_.origin.metres ? 1 : 0);
}

// The saved file is the same profile, edited: its side file says so and describes the new bytes. Its
// unit stays the one it names (the grid edits numbers, not their unit); one in doubt at the load
// (the file changed since, which the warnings said) becomes the unit box's.
std::optional<Failure> TForm1::KeepOriginAfterSave() {
  if (origin_.state != OriginState::kFound && origin_.state != OriginState::kStale) return std::nullopt;
  ProfileOrigin origin = origin_.origin;
  if (origin_.state == OriginState::kStale && origin.metres) origin.metres = UnitIsMetres();
  origin.edited = OriginTimeNow();
  try {
    WriteProfileOrigin(FileName(), origin);
  } catch (const Failure& failure) {
    const QString side = Edit1->text() + QStringLiteral(".quelvar");
    return Failure(
        ToGb2312(QString::fromUtf8(texts::kOriginNotWritten).arg(side, FromGb2312(failure.what()))));
  }
  return std::nullopt;
}

}  // namespace quelvar
