// TForm4, the name dialog shown when a game has set a new record.
#pragma once

#include <QDialog>
#include <QString>

class QKeyEvent;
class QShowEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);

  // The name confirmed last in this run; empty until one is confirmed.
  const QString& PlayerName() const { return playerName_; }

  QLabel* const Label1;
  QLineEdit* const Edit1;
  QPushButton* const Button1;

 protected:
  void showEvent(QShowEvent* event) override;
  // The dialog has no cancel button: Escape does not close it, only the close box does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Button1Click();

  QString playerName_;
};
