#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "ui/node_grid_look.h"
#include "ui/string_grid_widget.h"

namespace quelvar::test {

// A shown and active window holding a node-sized grid (focused) and two sibling controls.
struct GridTestWindow {
  explicit GridTestWindow(int rowCount = 11) {
    window->setGeometry(100, 100, 532, 167);
    grid = new StringGridWidget(3, rowCount, window.get());
    ApplyNodeGridLook(*grid);
    grid->setGeometry(12, 24, 159, 99);
    sibling = new QLineEdit(window.get());
    sibling->setGeometry(182, 40, 265, 20);
    button = new QPushButton("OK", window.get());
    button->setGeometry(454, 72, 57, 19);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    grid->setFocus(Qt::OtherFocusReason);
  }

  QLineEdit* Editor() const { return grid->Editor(); }

  // Makes (col, row) current holding text, with the editor's selection as given.
  void Enter(int col, int row, const std::string& text, int selStart, int selLength) const {
    grid->SetCol(col);
    grid->SetRow(row);
    grid->SetCell(col, row, text);
    Editor()->setSelection(selStart, selLength);
  }

  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  StringGridWidget* grid = nullptr;
  QLineEdit* sibling = nullptr;
  QPushButton* button = nullptr;
};

}  // namespace quelvar::test
