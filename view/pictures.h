// The whole pictures of the game, loaded from the program's resources.
#pragma once

#include <QImage>

namespace view {

// Resource paths of every picture.
inline constexpr const char* kBoardPicturePath = ":/board.png";
inline constexpr const char* kIntroPicturePath = ":/intro.png";
inline constexpr const char* kKingPicturePath = ":/image3.png";
inline constexpr const char* kContenderPicturePath = ":/image4.png";
inline constexpr const char* kDethronedKingPicturePath = ":/image5.png";
inline constexpr const char* kCrownedContenderPicturePath = ":/image6.png";
inline constexpr const char* kRecordsPicturePath = ":/records.png";
inline constexpr const char* kAboutKingPicturePath = ":/about_king.png";
inline constexpr const char* kAboutFigurePicturePath = ":/about_figure.png";
inline constexpr const char* kIconPicturePath = ":/icon.png";

// Loads a picture from the resources in the given format (by default opaque 32-bit), ready to be
// drawn on; a missing resource gives a null image.
QImage LoadPicture(const char* resourcePath, QImage::Format format = QImage::Format_RGB32);

// Loads a picture from the resources exactly as it is stored (its own format, a colour table
// kept); a missing resource gives a null image.
QImage StoredPicture(const char* resourcePath);

// The title picture as the intro holds it: stored with a colour table of opaque colours, it keeps
// the table (a byte a pixel instead of four); otherwise Format_RGB32. QPainter cannot draw on
// it: the trumpeter frames go in through DrawIntroFrames.
QImage IntroPictureWithColourTable();

// The named pictures, each a fresh copy (Format_RGB32 unless said otherwise).
QImage BoardPicture();             // background of Image1, 640 x 290
QImage KingPicture();              // Image3, 70 x 68
QImage ContenderPicture();         // Image4, 68 x 57
QImage DethronedKingPicture();     // Image5, 60 x 52
QImage CrownedContenderPicture();  // Image6, 66 x 61

// Makes sure the pictures are registered with Qt's resource system (safe to call many times).
void RegisterPictureResources();

}  // namespace view
