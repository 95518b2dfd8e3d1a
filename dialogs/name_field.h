// The name dialog's text field, with an accessible text that a screen reader reads whole.
#pragma once

#include <QLineEdit>

namespace dialogs {

// A QLineEdit in every way the player sees and types. Assistive technology gets its own interface
// (installed by the constructor), because Qt's gives each character a text attribute run of
// length zero, and Orca, joining the runs into the line it speaks, leaves the last character out:
// "Имя" was read as "Им". This one tells the whole text as one run; the rest is the field's own.
class NameField : public QLineEdit {
  Q_OBJECT

 public:
  NameField(const QString& text, QWidget* parent);
};

}  // namespace dialogs
