// The application object: every exception that leaves an event handler becomes an error box.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

namespace app {

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  // Delivers the event; an exception from its handler is shown and the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;
};

// The box's text: the error's own text with a full stop appended unless it ends in one; an
// error that is no std::exception has an empty text.
QString ErrorText(const std::exception_ptr& error);

// The title the platform derives from the executable's file name (its name without extension).
QString ApplicationTitle();

// The error box: the text, an error icon, an OK button and the application title; returns when
// the player closes it. Timers keep ticking meanwhile.
void ShowErrorBox(const QString& text);

// For code that runs outside event dispatch (start-up): shows the error as the dispatch would.
void ShowError(const std::exception_ptr& error);

}  // namespace app
