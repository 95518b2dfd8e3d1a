// Helpers shared by the tests of the real main window: small file helpers and the window opened
// the way main() opens it.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "engine/geometry.h"
#include "view/intro_image.h"

namespace test_support {

// Counts the events of one type that reach a widget while it lives.
class EventCounter : public QObject {
 public:
  EventCounter(QWidget& widget, QEvent::Type type, int& count) : type_(type), count_(count) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) ++count_;
    return false;
  }

 private:
  QEvent::Type type_;
  int& count_;
};

inline QPoint CellCentre(int column, int row) {
  return {engine::CellX(column) + engine::kCellWidth / 2, engine::CellY(row) + engine::kCellHeight / 2};
}

inline QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
  return QString::fromUtf8(file.readAll());
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// Music off in the file: most tests need no intro music, whose file the working folder lacks.
inline constexpr const char* kQuietSettings = "[Main]\nMusic=1\n";

// The window as main() makes it: FormCreate, the dialogs, shown with the intro over the board.
inline std::unique_ptr<TForm1> OpenAtIntro(const QString& iniPath, const char* settings, std::uint32_t seed = 7) {
  if (settings != nullptr) WriteText(iniPath, settings);
  auto form = std::make_unique<TForm1>(StartOptions{iniPath.toStdString(), seed});
  form->show();
  QCoreApplication::processEvents();
  return form;
}

// The window with the intro shown and its timer stopped before any tick, for tests that drive
// the ticks themselves.
inline std::unique_ptr<TForm1> OpenWithIntroHeld(const QString& iniPath, const char* settings,
                                                 std::uint32_t seed = 7) {
  if (settings != nullptr) WriteText(iniPath, settings);
  auto form = std::make_unique<TForm1>(StartOptions{iniPath.toStdString(), seed});
  form->Timer3.stop();
  form->show();
  QCoreApplication::processEvents();
  return form;
}

// The same, with the intro clicked away: the first game is on the board.
inline std::unique_ptr<TForm1> OpenPlaying(const QString& iniPath, const char* settings, std::uint32_t seed = 7) {
  auto form = OpenAtIntro(iniPath, settings, seed);
  QTest::mouseClick(form->Image2, Qt::LeftButton, {}, QPoint(320, 145));
  return form;
}

// Places balls (column, row, colour) as the game would show them, on an otherwise empty board.
inline void PlaceBalls(TForm1& form, const std::vector<std::tuple<int, int, int>>& balls) {
  form.Game().ClearBoard();
  for (const auto& [column, row, colour] : balls) {
    form.Game().State().board[column][row] = colour;
    form.DrawSprite(engine::SpriteSet::ImageList2, colour, engine::CellX(column), engine::CellY(row));
  }
  form.RefreshBoard();
}

inline int BallsOnBoard(const TForm1& form) {
  int balls = 0;
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) balls += form.Game().State().board[column][row] >= 0 ? 1 : 0;
  return balls;
}

}  // namespace test_support
