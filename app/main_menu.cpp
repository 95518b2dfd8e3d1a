// Building the main menu with its captions, order and radio pairs.
#include "app/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <cstddef>

#include "app/menu_choices.h"
#include "settings/choices.h"

namespace app {
namespace {

// The bar owns the action it creates, so the returned pointer is good only while the bar lives.
QAction* Command(QMenuBar& bar, const char* name, const QString& caption) {
  QAction* action = bar.addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QAction* Command(QMenu& menu, const char* name, const QString& caption) {
  QAction* action = menu.addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QMenu* Submenu(QMenuBar& bar, const char* name, const QString& caption) {
  QMenu* menu = bar.addMenu(caption);
  menu->setObjectName(QString::fromLatin1(name));
  // The header shown in the bar is an action separate from the menu object, so the name is set on
  // both.
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

// A submenu with a radio pair; the group clears one item when the other is ticked, and choosing
// the ticked item leaves it ticked.
void ChoiceSubmenu(QMenuBar& bar, MainMenu& m, const MenuChoice& choice, bool onAtFirst) {
  QMenu* menu = Submenu(bar, choice.header.name, QString::fromUtf8(choice.header.caption));
  // The row's pointers to members pick which fields of m are filled, so one function serves every
  // pair.
  m.*choice.submenu = menu;
  auto* group = new QActionGroup(menu);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  QAction* on = Command(*menu, choice.onItem.name, QString::fromUtf8(choice.onItem.caption));
  QAction* off = Command(*menu, choice.offItem.name, QString::fromUtf8(choice.offItem.caption));
  // Both items join the group before the first tick, so exclusivity already holds then. setChecked
  // does not emit triggered, the signal the window's commands listen to.
  for (QAction* item : {on, off}) {
    item->setCheckable(true);
    group->addAction(item);
  }
  (onAtFirst ? on : off)->setChecked(true);
  m.*choice.on = on;
  m.*choice.off = off;
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar& bar) {
  MainMenu m{};
  m.N2 = Command(bar, "N2", QStringLiteral("Новая игра"));

  // One index reads both tables: row i of kMenuChoices takes its first tick from row i of
  // kChoices, so their orders must match.
  for (std::size_t i = 0; i < kMenuChoices.size(); ++i)
    ChoiceSubmenu(bar, m, kMenuChoices[i], settings::kChoices[i].onAtFirst);

  m.N15 = Command(bar, "N15", QStringLiteral("Рекорды"));

  // Created before its two items, which are added through m.N12.
  m.N12 = Submenu(bar, "N12", QStringLiteral("Помощь"));
  m.N13 = Command(*m.N12, "N13", QStringLiteral("О программе"));
  m.N14 = Command(*m.N12, "N14", QStringLiteral("Правила игры"));
  return m;
}

}  // namespace app
