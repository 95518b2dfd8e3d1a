// The window icon from the embedded pictures of each size.
#include "window_icon.h"

#include <QString>

#include "pictures.h"

namespace view {

QIcon WindowIcon() {
  RegisterPictureResources();
  QIcon icon;
  // The 32-pixel picture is the game's own icon; the others are the desktop entry's.
  for (const int size : kWindowIconSizes) {
    const QString path = size == 32 ? QString::fromUtf8(kIconPicturePath) : QStringLiteral(":/desktop_icon_%1.png").arg(size);
    icon.addFile(path, QSize(size, size));
  }
  return icon;
}

}  // namespace view
