// The main window's menu: every item under its designer name, built in one place.
#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace app {

// Pointers into a menu bar that owns the items. Submenu headers have no command of their own.
struct MainMenu {
  QAction* N2;  // "Новая игра"
  QMenu* N1;    // "Разрешение"
  QAction* N1x1;
  QAction* N15x1;
  QMenu* N3;  // "Музыка"
  QAction* N5;
  QAction* N4;
  QMenu* N6;  // "Звук"
  QAction* N7;
  QAction* N8;
  QMenu* N9;  // "Подсказка"
  QAction* N10;
  QAction* N11;
  QMenu* N16;  // "Следы"
  QAction* N17;
  QAction* N18;
  QMenu* N19;  // "Значки", the symbols on the balls: our own addition, after the designed pairs
  QAction* N20;
  QAction* N21;
  QAction* N15;  // "Рекорды"
  QMenu* N12;    // "Помощь"
  QAction* N13;
  QAction* N14;
};

// Fills the bar with the whole menu in its designed order and state: the "on" item of each radio
// pair ticked ("Выключены" under "Значки"), no shortcuts, no separators. Each object's name is its designer name.
MainMenu BuildMainMenu(QMenuBar& bar);

}  // namespace app
