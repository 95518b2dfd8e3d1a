// Runs a dialog modally in a test and acts on it from inside its own event loop.
#include "modal.h"

#include <QTimer>

namespace dialogs_test {

int RunModal(QDialog& dialog, const std::function<void()>& inside, bool* watchdog_fired) {
  constexpr int kWatchdogMs = 5000;
  *watchdog_fired = false;
  QTimer act;
  act.setSingleShot(true);
  QObject::connect(&act, &QTimer::timeout, &dialog, [&] { inside(); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, &dialog, [&] {
    *watchdog_fired = true;
    dialog.reject();
  });
  act.start(0);
  watchdog.start(kWatchdogMs);
  return dialog.exec();
}

}  // namespace dialogs_test
