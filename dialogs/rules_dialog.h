// TForm2, the rules dialog: the rules text in an editable memo and a close button.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  // The dialog is created once and only hidden when closed, so the memo keeps the
  // player's edits and scroll position for the rest of the run.
  QPlainTextEdit* const Memo1;
  QPushButton* const BitBtn1;
};
