// TForm1, the main window: the board and intro pictures, the menu and the timers. It shows what
// the session draws and hands every command, click and tick to it.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/dialog_on_first_use.h"
#include "app/main_menu.h"
#include "dialogs/about_dialog.h"
#include "dialogs/dialog_record_ui.h"
#include "dialogs/name_dialog.h"
#include "dialogs/records_view.h"
#include "dialogs/rules_dialog.h"
#include "session/front_end.h"
#include "session/session.h"
#include "view/board_accessible.h"
#include "view/score_panel.h"

class QCloseEvent;
class QDialog;
class QKeyEvent;
class QShowEvent;
class QTimer;

namespace app {
class MenuKeyboard;
}  // namespace app

namespace view {
class BoardImage;
class IntroImage;
class StretchedPicture;
}  // namespace view

// The session's front end: it draws, ticks and asks what the session tells it to, and hands every
// command, click, key and tick to the session.
class TForm1 : public QMainWindow, public session::FrontEnd {
  Q_OBJECT

 public:
  // Builds the window's parts and its menu; nothing runs until Play. Form5, the records view,
  // reads the records file.
  explicit TForm1(std::filesystem::path recordsFile, QWidget* parent = nullptr);
  ~TForm1() override;

  // The window shows this session, which draws through it, from now on: the handlers are
  // connected and FormCreate runs. An error inside FormCreate is shown at once and start-up goes
  // on. Form2 ... Form5 are built when first asked for (an error while building one ends the
  // handler that asked), and the intro music starts once the window is on the screen.
  void Play(session::Session& session);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The board's keys go to the session, F10 to the menu bar and F2 to the panel's reading; every
  // other key goes on to the menu bar and the toolkit (a lone Alt is the toolkit's).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  void ConnectHandlers();

  // Menu commands, bound to the items of the same names.
  void N2Click();
  void N1x1Click();
  void N15x1Click();
  void N5Click();
  void N4Click();
  void N7Click();
  void N8Click();
  void N10Click();
  void N11Click();
  void N17Click();
  void N18Click();
  void N20Click();
  void N21Click();
  void N15Click();
  void N13Click();
  void N14Click();
  // The menu's dialogs, shown modally one at a time: nothing opens while a modal window is open.
  // Like every menu command, one chosen while a turn plays opens once the turn has been seen.
  void ShowDialog(QDialog& dialog);
  // Runs a dialog of the window until its exec() returns. A menu dialog asked for meanwhile, after
  // the dialog has closed, is shown once the current event has been handled.
  void InDialogLoop(const std::function<void()>& exec);

  // Handlers of the pictures and timers.
  void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Image2Click();
  void Timer4Timer();

  // session::FrontEnd, in window_front_end.cpp.
  void DrawSprite(engine::SpriteSet set, int index, int x, int y) override;
  void RefreshBoard() override;
  void Wait(int milliseconds) override;
  void DrawScore(int value) override;
  void DrawRivalBars(int kingScore, int score) override;
  void DrawRecordHolder(int kingScore, const std::string& kingNameBytes) override;
  void DrawIntroFrame(int frame) override;
  void HideIntro() override;
  void SetTimer(session::Timer timer, bool on) override;
  void SetTimerInterval(session::Timer timer, int milliseconds) override;
  void SetBoardInput(bool on) override;
  void ShowChoice(std::size_t choice, bool on) override;
  void ShowScale(session::Scale scale) override;
  void ShowSymbols(bool on) override;
  void ShowError(const std::exception_ptr& error) override;
  std::string AskName() override;
  void ShowRecordsView(std::optional<int> newRecordRow) override;
  void ShowCursor(std::optional<session::Cell> cell) override;
  void DescribeCursor(const std::string& utf8) override;
  void DescribePanel(const std::string& utf8) override;
  void Announce(const std::string& utf8) override;

  // After a menu command or a dialog: the keys, and the screen reader, go back to the board and
  // its cursor's cell.
  void BackToBoard();
  // The panel's texts and the hint row, told on the player's request (F2).
  void TellPanel();

  dialogs::DialogRecordUi RecordDialogs();
  QTimer& TimerOf(session::Timer timer);
  // The score panel's figures (also the pictures of Image3 ... Image6), loaded at the first use.
  const view::RivalPictures& RivalPictures();
  // Draws into the board picture and the one in the other style, and asks for a repaint.
  void DrawPanel(const std::function<void(QImage&)>& draw);

  view::BoardImage* const Image1;
  view::IntroImage* const Image2;
  view::StretchedPicture* const Image3;
  view::StretchedPicture* const Image4;
  view::StretchedPicture* const Image5;
  view::StretchedPicture* const Image6;
  QTimer* const Timer1;
  QTimer* const Timer2;
  QTimer* const Timer3;
  QTimer* const Timer4;
  // Watches the sound output while a piece waits for it; the window itself never waits.
  QTimer* const soundOutputWatch_;
  // The session's clock: one shot at a time, for the wait after a frame of a turn or the intro.
  QTimer* const sessionClock_;
  app::MainMenu menu_;
  app::MenuKeyboard* menuKeyboard_ = nullptr;
  std::optional<view::RivalPictures> rivalPictures_;
  // The board picture in the style Image1 does not show: with the balls' symbols while Image1
  // shows the design's balls, without them while it shows the symbols. Drawn alike all along.
  QImage otherBoard_;
  bool symbolsShown_ = false;

  // Given by Play; until then no handler is connected.
  session::Session* session_ = nullptr;
  bool introMusicQueued_ = false;
  int dialogLoops_ = 0;
  QPointer<QDialog> dialogAfterLoop_;

  std::filesystem::path recordsFile_;
  app::DialogOnFirstUse<TForm2> Form2{this};
  app::DialogOnFirstUse<TForm3> Form3{this};
  app::DialogOnFirstUse<TForm4> Form4{this};
  app::DialogOnFirstUse<TForm5> Form5{this, [this](QWidget* owner) { return new TForm5(owner, recordsFile_); }};
};
