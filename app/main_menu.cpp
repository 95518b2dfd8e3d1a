// Building the main menu with its captions, order and radio pairs.
#include "app/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace app {
namespace {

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
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

// Two radio items; the group clears one when the other is ticked, and choosing the ticked item
// leaves it ticked.
void RadioPair(QMenu& menu, QAction*& on, const char* onName, const QString& onCaption, QAction*& off,
               const char* offName, const QString& offCaption) {
  auto* group = new QActionGroup(&menu);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  on = Command(menu, onName, onCaption);
  off = Command(menu, offName, offCaption);
  for (QAction* item : {on, off}) {
    item->setCheckable(true);
    group->addAction(item);
  }
  on->setChecked(true);
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar& bar) {
  MainMenu m{};
  m.N2 = Command(bar, "N2", QStringLiteral("Новая игра"));

  m.N1 = Submenu(bar, "N1", QStringLiteral("Разрешение"));
  RadioPair(*m.N1, m.N1x1, "N1x1", QStringLiteral("1x"), m.N15x1, "N15x1", QStringLiteral("1.5x"));

  m.N3 = Submenu(bar, "N3", QStringLiteral("Музыка"));
  RadioPair(*m.N3, m.N5, "N5", QStringLiteral("Включена"), m.N4, "N4", QStringLiteral("Выключена"));

  m.N6 = Submenu(bar, "N6", QStringLiteral("Звук"));
  RadioPair(*m.N6, m.N7, "N7", QStringLiteral("Включен"), m.N8, "N8", QStringLiteral("Выключен"));

  m.N9 = Submenu(bar, "N9", QStringLiteral("Подсказка"));
  RadioPair(*m.N9, m.N10, "N10", QStringLiteral("Включена"), m.N11, "N11", QStringLiteral("Выключена"));

  m.N16 = Submenu(bar, "N16", QStringLiteral("Следы"));
  RadioPair(*m.N16, m.N17, "N17", QStringLiteral("Включены"), m.N18, "N18", QStringLiteral("Выключены"));

  m.N15 = Command(bar, "N15", QStringLiteral("Рекорды"));

  m.N12 = Submenu(bar, "N12", QStringLiteral("Помощь"));
  m.N13 = Command(*m.N12, "N13", QStringLiteral("О программе"));
  m.N14 = Command(*m.N12, "N14", QStringLiteral("Правила игры"));
  return m;
}

}  // namespace app
