#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QList>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "ui/profile_view.h"

namespace quelvar::test {

// What the context menu showed: its entries and whether each could be chosen.
struct MenuSeen {
  QStringList entries;
  QList<bool> enabled;
};

// Right-clicks the view and, once its context menu shows, chooses entry (counted from 0, separators
// included) with the keys, or closes the menu for -1. Returns when the menu's handler has finished.
inline MenuSeen UseContextMenu(ProfileView& view, int entry) {
  MenuSeen seen;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    timer.stop();
    for (const QAction* action : menu->actions()) {
      seen.entries << action->text();
      seen.enabled << (action->isEnabled() && !action->isSeparator());
    }
    if (entry < 0 || !menu->actions().value(entry) || !menu->actions().value(entry)->isEnabled()) {
      menu->close();
      return;
    }
    menu->setActiveAction(menu->actions().value(entry));
    QTest::keyClick(menu, Qt::Key_Return);
  });
  timer.start();
  const QPoint at = view.rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
  QCoreApplication::sendEvent(&view, &event);
  return seen;
}

}  // namespace quelvar::test
