// The error display behind every event handler.
#include "app/application.h"

#include <QFileInfo>
#include <QMessageBox>

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

// Qt does not support an exception passing through its event loop, so the catch has to sit around
// each delivery.
bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // The rest of the handler is skipped; what it did before stays done.
    ShowError(std::current_exception());
    return false;
  }
}

QString ErrorText(const std::exception_ptr& error) {
  // Rethrowing a null pointer is undefined, so it gives an empty text before the try.
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& known) {
    QString text = QString::fromUtf8(known.what());
    // "Disk full" becomes "Disk full.", while an empty text stays empty.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return text;
  } catch (...) {
    return {};
  }
}

QString ApplicationTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
  box.setObjectName(QStringLiteral("ErrorBox"));
  // exec() runs a nested event loop, so handlers still run through notify() and can raise another
  // box.
  box.exec();
}

void ShowError(const std::exception_ptr& error) { ShowErrorBox(ErrorText(error)); }

}  // namespace app
