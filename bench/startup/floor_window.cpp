// The floor the game's start-up is measured against: an empty main window with the game's menu and client area.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include "app/main_menu.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  app::BuildMainMenu(*window.menuBar());
  auto* client = new QWidget;
  client->setFixedSize(640, 290);
  window.setCentralWidget(client);
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.show();
  return QApplication::exec();
}
