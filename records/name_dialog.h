// The name dialog shown when a game has set a new record.
#pragma once

#include <QDialog>
#include <QString>

class QKeyEvent;
class QShowEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace records {

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);

  // The name confirmed last in this run; empty until one is confirmed.
  const QString& PlayerName() const { return playerName_; }

  QLineEdit* Edit1() const { return edit1_; }
  QPushButton* Button1() const { return button1_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // The dialog has no cancel button: Escape does not close it, only the close box does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Button1Click();

  QLabel* label1_;
  QLineEdit* edit1_;
  QPushButton* button1_;
  QString playerName_;
};

}  // namespace records
