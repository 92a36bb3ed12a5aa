// Preloaded into a Qt program (LD_PRELOAD) by bench/ratios.sh: when the program's first top-level
// window has been painted, it prints the peak resident memory so far and ends the process at once, so
// that the process's run time is its start up to the mapped and painted window. It changes nothing
// else in the program, and the anchor and Quelvar are measured through the same probe.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>

namespace {

class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      seen_ = true;
      // Queued: runs once the whole window has been painted and flushed to the display.
      QMetaObject::invokeMethod(this, &FirstPaint::Report, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Report() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "first-paint-probe maxrss_kib=%ld\n", usage.ru_maxrss);
    std::fflush(stderr);
    _exit(0);
  }
  bool seen_ = false;
};

void InstallProbe() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
