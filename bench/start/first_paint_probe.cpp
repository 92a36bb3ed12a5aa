// Preloaded into a Qt program (LD_PRELOAD) by bench/ratios.sh: when the program's first top-level
// window has been painted, it prints the peak resident memory so far, and how much of the resident
// memory is font files mapped by the font engine, and ends the process at once, so that the process's
// run time is its start up to the mapped and painted window. It changes nothing else in the program,
// and the anchor and Quelvar are measured through the same probe.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cctype>
#include <cstdio>
#include <cstring>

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
  // The resident KiB of mappings of files under a fonts folder: how much a font file costs depends on
  // how the system's page cache holds it (a CJK font's one glyph can bring in megabytes).
  static long FontFileKib() {
    FILE* maps = std::fopen("/proc/self/smaps", "r");
    if (!maps) return 0;
    char line[1024];
    bool font = false;
    long kib = 0;
    while (std::fgets(line, sizeof line, maps)) {
      long rss = 0;
      if (std::isxdigit(static_cast<unsigned char>(line[0])) &&
          !std::isupper(static_cast<unsigned char>(line[0]))) {
        font = std::strstr(line, "/fonts/") != nullptr;  // a mapping's first line: its range and file
      } else if (std::sscanf(line, "Rss: %ld kB", &rss) == 1 && font) {
        kib += rss;
      }
    }
    std::fclose(maps);
    return kib;
  }

  void Report() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "first-paint-probe maxrss_kib=%ld fontfiles_kib=%ld\n", usage.ru_maxrss,
                 FontFileKib());
    std::fflush(stderr);
    _exit(0);
  }
  bool seen_ = false;
};

void InstallProbe() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
