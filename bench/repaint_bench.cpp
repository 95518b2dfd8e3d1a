// The cost of one repaint of the board control after a sprite-sized change, at each display scale:
// scaling only the changed part again against scaling the whole picture, side by side.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <array>
#include <string>
#include <tuple>

#include "view/pictures.h"
#include "view/pixel_art.h"
#include "view/sprite_sets.h"

namespace {

struct Screen {
  const char* name;
  QSize area;   // the control, in logical pixels
  qreal ratio;  // device pixels to a logical one
};

constexpr std::array kScreens{
    Screen{"1x", {640, 290}, 1.0},
    Screen{"1.5x", {960, 435}, 1.0},
    Screen{"2x (1x on a screen of device ratio 2)", {640, 290}, 2.0},
    Screen{"1.5x on a screen of device ratio 2", {960, 435}, 2.0},
};

// A walk step: the ball leaves one cell and stands on the next, each a 35 x 25 sprite, and the
// control is repainted into a 32-bit screen buffer. Told of the changed parts, the board control
// repaints only the pixels that show them and scales only those parts again; the baseline is the
// whole control with the whole picture scaled, as every repaint did before.
void Repaint(benchmark::State& bench, const Screen& screen, bool tellChangedPart) {
  QImage picture = view::BoardPicture();
  const view::SpriteSets& sprites = view::SpriteSets::Instance();
  QImage device((QSizeF(screen.area) * screen.ratio).toSize(), QImage::Format_RGB32);
  device.setDevicePixelRatio(screen.ratio);
  view::PixelArtPainter pixelArt;
  const QRect area(QPoint(0, 0), screen.area);
  {
    QPainter painter(&device);
    pixelArt.Draw(painter, area, picture);
  }
  int step = 0;
  for (auto _ : bench) {
    const int x = 168 + 35 * (step % 8);
    QRegion repainted;
    for (const auto& [set, index, left] : {std::tuple{engine::SpriteSet::ImageList1, 0, x},
                                           std::tuple{engine::SpriteSet::ImageList2, step % 7, x + 35}}) {
      const qint64 before = picture.cacheKey();
      const QRect changed = sprites.DrawSprite(picture, set, index, left, 149);
      if (!tellChangedPart) continue;
      pixelArt.Changed(picture, before, changed);
      repainted += view::ControlAreaShowing(changed, picture.size(), screen.area);
    }
    QPainter painter(&device);
    if (tellChangedPart) painter.setClipRegion(repainted);
    pixelArt.Draw(painter, area, picture);
    painter.end();
    benchmark::DoNotOptimize(device.constBits());
    step = (step + 1) % 8;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Off-screen: only the drawing is measured, no window system.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  view::RegisterPictureResources();
  for (const Screen& screen : kScreens) {
    const std::string name = std::string("repaint ") + screen.name;
    benchmark::RegisterBenchmark((name + ": the changed part scaled").c_str(), [screen](benchmark::State& bench) {
      Repaint(bench, screen, true);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + ": the whole picture scaled (baseline)").c_str(),
                                 [screen](benchmark::State& bench) { Repaint(bench, screen, false); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
