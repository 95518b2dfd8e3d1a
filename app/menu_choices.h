// The menu's side of the choices: the radio pair under each submenu, by designer name.
#pragma once

#include <array>
#include <cstddef>

#include "app/main_menu.h"
#include "settings/choices.h"

namespace app {

struct MenuItem {
  const char* name;
  const char* caption;  // UTF-8
};

// A submenu holding one radio pair: the "on" item first, then the "off" item; which of them is
// ticked at first, and which mark the settings file stores, the row of settings::kChoices says.
struct MenuChoice {
  QMenu* MainMenu::*submenu;
  MenuItem header;
  QAction* MainMenu::*on;
  MenuItem onItem;
  QAction* MainMenu::*off;
  MenuItem offItem;
};

// Row i is the choice settings::kChoices[i]; the submenus stand in this order after "Новая игра".
inline constexpr auto kMenuChoices = std::to_array<MenuChoice>({
    {&MainMenu::N1, {"N1", "Разрешение"}, &MainMenu::N1x1, {"N1x1", "1x"}, &MainMenu::N15x1, {"N15x1", "1.5x"}},
    {&MainMenu::N3, {"N3", "Музыка"}, &MainMenu::N5, {"N5", "Включена"}, &MainMenu::N4, {"N4", "Выключена"}},
    {&MainMenu::N6, {"N6", "Звук"}, &MainMenu::N7, {"N7", "Включен"}, &MainMenu::N8, {"N8", "Выключен"}},
    {&MainMenu::N9, {"N9", "Подсказка"}, &MainMenu::N10, {"N10", "Включена"}, &MainMenu::N11, {"N11", "Выключена"}},
    {&MainMenu::N16, {"N16", "Следы"}, &MainMenu::N17, {"N17", "Включены"}, &MainMenu::N18, {"N18", "Выключены"}},
    {&MainMenu::N19, {"N19", "Значки"}, &MainMenu::N20, {"N20", "Включены"}, &MainMenu::N21, {"N21", "Выключены"}},
});
static_assert(kMenuChoices.size() == settings::kChoices.size(), "a menu pair for every stored choice");

// The items of a choice in the built menu.
inline QAction* OnItem(const MainMenu& menu, std::size_t choice) { return menu.*kMenuChoices[choice].on; }
inline QAction* OffItem(const MainMenu& menu, std::size_t choice) { return menu.*kMenuChoices[choice].off; }

}  // namespace app
