// Runs a dialog modally in a test and acts on it from inside its own event loop.
#pragma once

#include <QDialog>
#include <functional>

namespace dialogs_test {

// Shows the dialog with exec(); `inside` runs once the modal loop is up and should close
// the dialog. A watchdog rejects the dialog after a few seconds so a failing test cannot
// hang; `watchdog_fired` then reports it. Returns exec()'s result.
int RunModal(QDialog& dialog, const std::function<void()>& inside, bool* watchdog_fired);

}  // namespace dialogs_test
