#include "gb2312.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace quelvar {

QString FromGb2312(const std::string& bytes) {
  QStringDecoder decoder("GB2312");
  return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToGb2312(const QString& text) {
  QStringEncoder encoder("GB2312", QStringConverter::Flag::Default);
  const QByteArray bytes = encoder.encode(text);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace quelvar
