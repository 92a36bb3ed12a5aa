/*
 * Checks the conversion between QString and GB2312 bytes both ways: ASCII keeps its bytes, while ‰
 * becomes two.
 */
#include <QTest>

#include "tests/ui/ui_test_registry.h"
#include "ui/gb2312.h"

namespace quelvar {

class Gb2312Test : public QObject {
  Q_OBJECT
 private slots:
  void convertsTheProgramsOwnTextsBothWays_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QString("   12.50") << QByteArray("   12.50");
    QTest::newRow("per mille") << QString::fromUtf8("1.1902(‰)") << QByteArray("1.1902(\xA1\xEB)");
    QTest::newRow("caption") << QString::fromUtf8("注意") << QByteArray("\xD7\xA2\xD2\xE2");
  }
  void convertsTheProgramsOwnTextsBothWays() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Both directions are compared with the table, not with each other, so matching errors in the
    // two functions cannot cancel out.
    QCOMPARE(QByteArray::fromStdString(ToGb2312(text)), bytes);
    QCOMPARE(FromGb2312(bytes.toStdString()), text);
  }
};

QUELVAR_UI_TEST(Gb2312Test)

}  // namespace quelvar

#include "gb2312_test.moc"
