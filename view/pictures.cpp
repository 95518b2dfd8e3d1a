// Loading the whole pictures from the program's resources.
#include "view/pictures.h"

#include <QFile>

// Q_INIT_RESOURCE must be used outside any namespace. Calling it also keeps the linker from
// dropping the embedded pictures when they come out of a static library.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace view {

void RegisterPictureResources() {
  static const bool registered = [] {
    InitPictureResources();
    return true;
  }();
  (void)registered;
}

QImage StoredPicture(const char* resourcePath) {
  RegisterPictureResources();
  return QImage(QString::fromUtf8(resourcePath));
}

QImage LoadPicture(const char* resourcePath, QImage::Format format) {
  const QImage image = StoredPicture(resourcePath);
  if (image.isNull()) return image;
  return image.convertToFormat(format);
}

QImage IntroPictureWithColourTable() {
  QImage image = StoredPicture(kIntroPicturePath);
  if (image.isNull() || (image.format() == QImage::Format_Indexed8 && !image.hasAlphaChannel())) return image;
  return image.convertToFormat(QImage::Format_RGB32);
}

QImage BoardPicture() { return LoadPicture(kBoardPicturePath); }
QImage KingPicture() { return LoadPicture(kKingPicturePath); }
QImage ContenderPicture() { return LoadPicture(kContenderPicturePath); }
QImage DethronedKingPicture() { return LoadPicture(kDethronedKingPicturePath); }
QImage CrownedContenderPicture() { return LoadPicture(kCrownedContenderPicturePath); }

}  // namespace view
