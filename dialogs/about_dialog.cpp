// TForm3, the about box.
#include "dialogs/about_dialog.h"

#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <utility>

#include "dialogs/dialog_geometry.h"
#include "dialogs/dialog_setup.h"
#include "dialogs/see_through.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "view/pixel_art.h"

namespace dialogs {

namespace {

// The address is a fixed part of the program; nothing from outside reaches the link.
constexpr const char* kContactAddress = "sharoryad@example.org";

QLabel* MakeLabel(QDialog& dialog, const char* name, const QString& text, const QPoint& at, bool bold) {
  auto* label = new QLabel(text, &dialog);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(view::DesignFont(kDialogFace, kDialogFontPoints, bold));
  label->move(at);
  label->adjustSize();  // each label is as wide as its text
  return label;
}

QLabel* MakeContactLink(QDialog& dialog) {
  QLabel* link = MakeLabel(dialog, "Label8", ContactAddress(), kAboutContact, true);
  QFont font = link->font();
  font.setUnderline(true);
  link->setFont(font);
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  link->setPalette(palette);
  link->setCursor(Qt::PointingHandCursor);
  link->adjustSize();
  return link;
}

// The crowned king at its own size; the design size holds the place if the picture is missing.
QLabel* MakeKingPicture(QDialog& dialog) {
  auto* picture = new QLabel(&dialog);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setAccessibleName(QStringLiteral("Король"));
  const QPixmap king(QString::fromLatin1(view::kAboutKingPicturePath));
  picture->setPixmap(king);
  QRect place = kAboutKingPicture;
  if (!king.isNull()) place.setSize(king.size());
  picture->setGeometry(place);
  return picture;
}

// The winged figure sits unstretched at the top-left of its frame, its background keyed out.
QLabel* MakeFigurePicture(QDialog& dialog) {
  auto* picture = new QLabel(&dialog);
  picture->setObjectName(QStringLiteral("Image2"));
  picture->setAccessibleName(QStringLiteral("Рисунок"));
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture->setScaledContents(false);
  const QImage figure(QString::fromLatin1(view::kAboutFigurePicturePath));
  picture->setPixmap(QPixmap::fromImage(ClearBottomLeftColour(figure)));
  picture->setGeometry(kAboutFigureFrame);
  return picture;
}

// The picture prepared for a screen of the given pixel ratio, so the label shows it pixel for
// pixel there instead of letting it be stretched and blurred.
QPixmap PixelArtPixmap(const QImage& picture, qreal ratio) {
  if (picture.isNull()) return {};
  QImage scaled = view::ScalePixelArt(picture, (QSizeF(picture.size()) * ratio).toSize());
  scaled.setDevicePixelRatio(ratio);
  return QPixmap::fromImage(scaled);
}

}  // namespace

QString ContactAddress() { return QString::fromLatin1(kContactAddress); }

QUrl ContactMailUrl() {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(ContactAddress());
  return url;
}

}  // namespace dialogs

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Image1(dialogs::MakeKingPicture(*this)),
      Image2(dialogs::MakeFigurePicture(*this)),
      Label4(dialogs::MakeLabel(*this, "Label4", QStringLiteral("Шароряд"), dialogs::kAboutTitle, true)),
      Label1(dialogs::MakeLabel(*this, "Label1", QStringLiteral("Логическая игра с цветными шарами"),
                                dialogs::kAboutSubtitle, false)),
      Label2(dialogs::MakeLabel(*this, "Label2", QStringLiteral("Идея, дизайн и программа: команда Шароряда"),
                                dialogs::kAboutAuthors, false)),
      Label3(dialogs::MakeLabel(*this, "Label3", QStringLiteral("Графика: команда Шароряда"), dialogs::kAboutGraphics,
                                false)),
      Label5(dialogs::MakeLabel(*this, "Label5", QStringLiteral("© Команда Шароряда"), dialogs::kAboutStudio, true)),
      Label6(dialogs::MakeLabel(*this, "Label6", QStringLiteral("2009 год."), dialogs::kAboutYear, true)),
      Label8(dialogs::MakeContactLink(*this)),
      Label7(dialogs::MakeLabel(*this, "Label7", QStringLiteral("Версия 1.2"), dialogs::kAboutVersion, true)),
      BitBtn1(dialogs::MakeCloseButton(*this, dialogs::kAboutCloseButton)),
      mail_opener_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("О программе"));
  setFont(view::DesignFont(dialogs::kDialogFace, dialogs::kDialogFontPoints));
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  setFixedSize(dialogs::kAboutClientSize);
  Label8->installEventFilter(this);
  dialogs::CentreOnDesktop(*this);
  kingPicture_ = Image1->pixmap().toImage();
  figurePicture_ = Image2->pixmap().toImage();
  ShowPicturesFor(devicePixelRatioF());
}

void TForm3::showEvent(QShowEvent* event) {
  // The screen it opens on may differ from the one it was made for.
  ShowPicturesFor(devicePixelRatioF());
  QDialog::showEvent(event);
}

void TForm3::ShowPicturesFor(qreal ratio) {
  if (ratio == shownRatio_) return;
  shownRatio_ = ratio;
  Image1->setPixmap(dialogs::PixelArtPixmap(kingPicture_, ratio));
  Image2->setPixmap(dialogs::PixelArtPixmap(figurePicture_, ratio));
}

void TForm3::SetMailOpener(MailOpener opener) { mail_opener_ = std::move(opener); }

void TForm3::Label8Click() {
  if (mail_opener_) {
    mail_opener_(dialogs::ContactMailUrl());
  }
}

// A click is a left-button release over the link, as a push on a link behaves everywhere.
bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label8 && event->type() == QEvent::MouseButtonRelease) {
    const auto* release = static_cast<QMouseEvent*>(event);
    if (release->button() == Qt::LeftButton && Label8->rect().contains(release->position().toPoint())) {
      Label8Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
