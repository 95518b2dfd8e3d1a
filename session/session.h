// The game as the player lives it: the order of start-up, the intro, the menu's commands, the turns
// and their words, over the session's parts (intro, music, choices, records, the cursor shown) and
// the game itself, whose host it is. The window only shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/dice.h"
#include "engine/game.h"
#include "engine/host.h"
#include "files/file_locations.h"
#include "session/board_cursor.h"
#include "session/choices.h"
#include "session/front_end.h"
#include "session/intro.h"
#include "session/music_and_effects.h"
#include "session/music_policy.h"
#include "session/panel_description.h"
#include "session/records_keeper.h"
#include "session/shown_cursor.h"
#include "session/timeline.h"
#include "settings/choices.h"

namespace session {

// What the command line and the executable's place decide before the window is made.
struct StartOptions {
  std::string settingsPath;
  // A fixed seed for a repeatable game; the clock seeds the dice otherwise.
  std::optional<std::uint32_t> seed;
  // Where the media are looked up and which folder the settings need; a game folder by default.
  files::FileLocations files{};
};

class Session : private engine::Host {
 public:
  // Touches neither the window nor the sound: Start() does.
  Session(StartOptions options, FrontEnd& frontEnd, MusicAndEffects& sound);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The window has been made: the normal scale, the intro's and the music check's timers on, the
  // settings read, the dice seeded and the board cleared. Errors are shown and start-up goes on.
  void Start();
  // The window is on the screen: the intro piece starts if music was on at Start(); an error
  // opening it is shown. Nothing once the piece was started.
  void StartIntroMusic();
  // The sound output opens on a worker from now on: at once when the intro piece is to play,
  // otherwise when the intro ends, before the first effect. Without this call whatever needs the
  // output opens it on the calling thread.
  void OpenSoundOutputInBackground();
  // The sound output watch's tick: once the output is open, the piece that waited for it plays
  // (its file was checked when it was asked for); an output that opened on no driver at all gives
  // one error box.
  void FinishOpeningMusic();
  // The window closes, at once even while a turn plays; nothing is saved or asked, the settings
  // were written at every choice.
  void Close();

  // What the engine drew plays on the window's clock (FrontEnd::Wait): the wait asked for is over.
  void ClockTick();
  // The player's commands and the timers' ticks below (and a menu command of the window's own, a
  // dialog, given here) run at once, or, while a turn's frames play, once they have played out, in
  // the order they came; a timer that fell due more than once meanwhile ticks once.
  void MenuCommand(std::function<void()> command);

  // "Новая игра".
  void NewGame();
  // A choice's radio item ("on" is the first: "Включена", for the scale "1x"): ticks it, does
  // what the choice does at once, and saves the settings. An error in the doing (music that
  // cannot be opened) ends the command before the save.
  void Choose(std::size_t choice, bool on);

  // A mouse release on the board, in the board control's pixels. The keyboard's cursor steps aside.
  // Dropped while the board takes no input (a turn plays).
  void ClickBoard(int x, int y);
  // A key on the main window. The intro ends by Space, Enter or Escape as by a click on it; in a
  // game the cursor keys move the cursor, and Space/Enter release the mouse at its cell; R and C
  // tell the cursor's row and column (pressed again, the next one), N and Shift+N find balls. F1
  // tells these keys, also during the intro. While the board takes no input (a turn plays) every
  // board key is dropped, never saved for later.
  void PressKey(BoardKey key);
  void BounceTick();   // Timer1
  void RemovalTick();  // Timer2
  // Timer3: the next trumpeter frame and, with music on, the end of the intro with its piece.
  void IntroTick();
  // A click on the intro, or the intro piece's end: the picture leaves the board, Timer3 stops,
  // a new game and its music start.
  void EndIntro();
  // Timer4: the game piece that has played to its end starts again while music is on.
  void MusicCheckTick();

  // For assistive technology: the words of any cell (see DescribeCell; while a ball is selected an
  // empty cell says whether it can go there), and the hint row's colours while the hint row shows
  // (empty otherwise, and during the intro); while a turn plays, of the game as the picture shows
  // it, never of what is still to come.
  std::string CellWords(int column, int row) const;
  std::string NextBallWords() const;

 private:
  bool MusicOn() const { return choices_.IsOn(settings::kMusic); }
  // The commands as they run once nothing is left to play before them.
  void StartNewGame();
  void ChooseNow(std::size_t choice, bool on);
  void Key(BoardKey key);
  void NextIntroFrame();
  void EndIntroNow();
  void RemoveLines();
  void ApplyScale(bool normal);
  // The game's mouse-release handler, and what the turn did told to the player once its frames
  // have played.
  void ClickAndTell(int x, int y, std::optional<Cell> clicked);
  // What the turn being played did, up to the game `after`, with `ending` after it, told once.
  void TellTurn(const engine::GameState& after, const std::string& ending);
  // R and C: the cursor's row or column told, or the next one when the same key came last.
  void ReadLine(BoardKey key);
  // The cell a release at (x, y) hits, as the game's hit test finds it.
  std::optional<Cell> CellAt(int x, int y) const;
  // The game as the board picture shows it: the engine's own once the timeline has played out.
  const engine::GameState& ShownState() const;
  void ShowCursorChanges();

  // engine::Host
  void DrawSprite(engine::SpriteSet set, int index, int x, int y) override;
  void RefreshBoard() override;
  void PauseStep() override;
  void DrawScore(int value) override;
  void DrawRivalBars() override;
  void DrawRecordHolder() override;
  void SetTimer(engine::GameTimer timer, bool on) override;
  void SetBoardInput(bool on) override;
  bool HintsOn() const override;
  bool SoundOn() const override;
  bool StepsOn() const override;
  void PlayEffect(const std::string& fileName) override;
  bool PrepareRecords() override;
  void EnterRecord(int score) override;
  int RandomBelow(int n) override;

  StartOptions options_;
  FrontEnd& frontEnd_;
  MusicAndEffects& sound_;
  Choices choices_;
  Intro intro_;
  MusicPolicy music_;
  RecordsKeeper records_;
  engine::Dice dice_;
  // Every engine::Host call that shows, sounds or switches something goes onto the timeline, in
  // order; the engine's questions are answered at once.
  Timeline timeline_;
  engine::Game game_;
  // Off as soon as the engine turns it off, on again when the timeline reaches that step: board
  // keys and releases meanwhile are dropped.
  bool boardInput_ = true;
  BoardCursor cursor_;
  ShownCursor shownCursor_;
  ShownPanel shownPanel_;
  // The turn being played, until it is told: the board before it and the cell a key clicked.
  struct TurnToTell {
    engine::GameState before;
    std::optional<Cell> clicked;
  };
  std::optional<TurnToTell> turn_;
  // The line R or C told last, while no other key has come since.
  struct LineRead {
    BoardKey key;
    int line;
  };
  std::optional<LineRead> lineRead_;
};

}  // namespace session
