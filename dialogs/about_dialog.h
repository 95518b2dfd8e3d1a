// TForm3, the about box: two pictures, the credits, a contact link and a close button.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;
class QShowEvent;

namespace dialogs {

// The contact address shown in the about box and the fixed mailto: link built from it.
QString ContactAddress();
QUrl ContactMailUrl();

}  // namespace dialogs

class TForm3 : public QDialog {
  Q_OBJECT

 public:
  // Hands a URL to the desktop; its result is not looked at.
  using MailOpener = std::function<void(const QUrl&)>;

  explicit TForm3(QWidget* parent = nullptr);

  // Replaces the desktop opener, so tests can see the link without starting a mail program.
  void SetMailOpener(MailOpener opener);

  // A click on the contact address: a new mail message to the contact; the box stays open.
  void Label8Click();

  QLabel* const Image1;
  QLabel* const Image2;
  QLabel* const Label4;
  QLabel* const Label1;
  QLabel* const Label2;
  QLabel* const Label3;
  QLabel* const Label5;
  QLabel* const Label6;
  QLabel* const Label8;
  QLabel* const Label7;
  QPushButton* const BitBtn1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The two pictures at the screen's pixel ratio: whole pixels, never blurred.
  void ShowPicturesFor(qreal ratio);

  MailOpener mail_opener_;
  QImage kingPicture_;
  QImage figurePicture_;
  qreal shownRatio_ = 1.0;
};
