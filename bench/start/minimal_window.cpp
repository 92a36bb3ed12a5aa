// The start-up anchor for the Quelvar window: a minimal Qt Widgets program of the same size with what
// the window has most of, a table of 1001 rows and three columns, a few text boxes, labels and buttons,
// and nothing of its own. bench/ratios.sh measures both from start to the painted window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Anchor"));
  window.resize(524, 140);
  auto* table = new QTableWidget(1001, 3, &window);
  table->setGeometry(12, 24, 159, 99);
  new QLabel(QStringLiteral("File"), &window);
  auto* file = new QLineEdit(&window);
  file->setGeometry(182, 40, 265, 20);
  auto* length = new QLineEdit(&window);
  length->setGeometry(216, 88, 99, 20);
  auto* slope = new QLineEdit(&window);
  slope->setGeometry(352, 88, 87, 20);
  auto* button = new QPushButton(QStringLiteral("Compute"), &window);
  button->setGeometry(454, 72, 57, 19);
  window.show();
  return QApplication::exec();
}
