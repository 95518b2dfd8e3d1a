// The art generator: draws every picture of the game and writes them as PNG files.
//   sharoryad_art --out DIR [--sheet FILE]
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <array>
#include <cstdio>

#include "board_art.h"
#include "contact_sheet.h"
#include "desktop_icons.h"
#include "figures_art.h"
#include "intro_art.h"
#include "view/art_layout.h"

namespace {

// The file name points at a string literal and doubles as the key by which the contact sheet
// recognises strips.
struct Output {
  const char* file;
  QImage image;
};

bool WritePng(const QString& path, const QImage& image) {
  // The format is given outright, so the sheet is written as PNG whatever its file name ends in.
  QImageWriter writer(path, "png");
  if (writer.write(image)) return true;
  std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
  return false;
}

// Splits a strip into its images for the review sheet.
void AddStrip(std::vector<art::SheetEntry>& entries, const QString& name, const QImage& strip, int count) {
  // Integer division: a strip has to be a whole multiple of count wide, or its last columns are
  // dropped. A strip of 1690 pixels with 10 frames gives 169 each.
  const int w = strip.width() / count;
  for (int i = 0; i < count; ++i)
    entries.push_back({QStringLiteral("%1 [%2]").arg(name).arg(i), strip.copy(i * w, 0, w, strip.height())});
}

int Usage() {
  std::fprintf(stderr, "usage: sharoryad_art --out DIR [--sheet FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QString outDir, sheetPath;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    // The bounds check sends an option without its value to the usage message. The value itself is
    // taken as it comes, and a repeated option overrides the earlier one.
    if (args[i] == QLatin1String("--out") && i + 1 < args.size())
      outDir = args[++i];
    else if (args[i] == QLatin1String("--sheet") && i + 1 < args.size())
      sheetPath = args[++i];
    else
      return Usage();
  }
  // Either option alone is enough: with just --sheet, no single pictures are written.
  if (outDir.isEmpty() && sheetPath.isEmpty()) return Usage();

  // Every picture is drawn up front, whichever option was given, and the contact sheet keeps this
  // order. The intro strips and the title go through ToIndexed, which forces full opacity, so a
  // picture with alpha such as the icon must not.
  std::vector<Output> outputs = {
      {"board.png", art::BackgroundPicture()},
      {"imagelist1.png", art::ImageList1Strip()},
      {"imagelist2.png", art::ImageList2Strip()},
      {"imagelist3.png", art::ImageList3Strip()},
      {"imagelist2_symbols.png", art::ImageList2SymbolsStrip()},
      {"imagelist3_symbols.png", art::ImageList3SymbolsStrip()},
      {"imagelist4.png", art::ToIndexed(art::IntroLeftStrip())},
      {"imagelist5.png", art::ToIndexed(art::IntroRightStrip())},
      {"imagelist6.png", art::ImageList6Strip()},
      {"image3.png", art::KingFigure()},
      {"image4.png", art::ContenderFigure()},
      {"image5.png", art::DethronedKingFigure()},
      {"image6.png", art::CrownedContenderFigure()},
      {"intro.png", art::ToIndexed(art::IntroPicture())},
      {"records.png", art::RecordsPicture()},
      {"about_king.png", art::AboutKingPicture()},
      {"about_figure.png", art::AboutFigurePicture()},
      {"icon.png", art::IconPicture()},
  };
  // Installed with the desktop entry, not embedded in the program.
  static const std::array<const char*, art::kDesktopIconSizes.size()> kIconFiles = {
      "desktop_icon_16.png", "desktop_icon_32.png",  "desktop_icon_48.png",
      "desktop_icon_64.png", "desktop_icon_128.png", "desktop_icon_256.png"};
  // Names and sizes are paired by index, so both lists have to stay in the same order and of the
  // same length.
  for (std::size_t i = 0; i < art::kDesktopIconSizes.size(); ++i)
    outputs.push_back({kIconFiles[i], art::DesktopIcon(art::kDesktopIconSizes[i])});

  if (!outDir.isEmpty()) {
    // mkpath also creates missing parents and succeeds when the folder is already there.
    if (!QDir().mkpath(outDir)) {
      std::fprintf(stderr, "cannot create %s\n", qPrintable(outDir));
      return 1;
    }
    // Stops at the first failure; files written before it stay in the folder.
    for (const Output& output : outputs)
      if (!WritePng(QDir(outDir).filePath(QString::fromLatin1(output.file)), output.image)) return 1;
  }

  if (!sheetPath.isEmpty()) {
    using namespace view::art;
    std::vector<art::SheetEntry> entries;
    // Strips are recognised by their file names and cut into frames; a renamed strip would fall
    // through to the last branch and appear as one wide image.
    for (const Output& output : outputs) {
      const QString name = QString::fromLatin1(output.file);
      if (name == QLatin1String("imagelist1.png"))
        AddStrip(entries, QStringLiteral("ImageList1"), output.image, kImageList1Count);
      else if (name == QLatin1String("imagelist2.png"))
        AddStrip(entries, QStringLiteral("ImageList2"), output.image, kImageList2Count);
      else if (name == QLatin1String("imagelist3.png"))
        AddStrip(entries, QStringLiteral("ImageList3"), output.image, kImageList3Count);
      else if (name == QLatin1String("imagelist2_symbols.png"))
        AddStrip(entries, QStringLiteral("ImageList2, symbols"), output.image, kImageList2Count);
      else if (name == QLatin1String("imagelist3_symbols.png"))
        AddStrip(entries, QStringLiteral("ImageList3, symbols"), output.image, kImageList3Count);
      else if (name == QLatin1String("imagelist4.png"))
        AddStrip(entries, QStringLiteral("ImageList4"), output.image, kIntroFrameCount);
      else if (name == QLatin1String("imagelist5.png"))
        AddStrip(entries, QStringLiteral("ImageList5"), output.image, kIntroFrameCount);
      else if (name == QLatin1String("imagelist6.png"))
        AddStrip(entries, QStringLiteral("ImageList6"), output.image, kPillarRowCount);
      else
        entries.push_back({name, output.image});
    }
    if (!WritePng(sheetPath, art::ContactSheet(entries))) return 1;
  }
  return 0;
}
