// TForm1, the main window: board and intro pictures, menu, timers, and the game's host.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/dialog_on_first_use.h"
#include "app/main_menu.h"
#include "audio/media_player.h"
#include "audio/music.h"
#include "audio/sound_effects.h"
#include "dialogs/about_dialog.h"
#include "dialogs/name_dialog.h"
#include "dialogs/records_view.h"
#include "dialogs/rules_dialog.h"
#include "engine/dice.h"
#include "engine/game.h"
#include "engine/host.h"
#include "files/file_locations.h"
#include "records/records_table.h"
#include "settings/settings_file.h"
#include "view/display_scale.h"
#include "view/score_panel.h"

class QCloseEvent;
class QDialog;
class QShowEvent;

namespace view {
class BoardImage;
class IntroImage;
class StretchedPicture;
}  // namespace view

// What the command line and the executable's place decide before the window is made.
struct StartOptions {
  std::string settingsPath;
  // A fixed seed for a repeatable game; the clock seeds the dice otherwise.
  std::optional<std::uint32_t> seed;
  // Where the media are looked up and which folder the settings need; a game folder by default.
  files::FileLocations files{};
};

class TForm1 : public QMainWindow, public engine::Host, public settings::SettingsMenu {
  Q_OBJECT

 public:
  // Builds the window and runs FormCreate. An error inside FormCreate is shown at once and
  // start-up goes on. Form2 ... Form5 are built when first asked for (an error while building one
  // ends the handler that asked), and the intro music starts once the window is on the screen.
  explicit TForm1(StartOptions options, QWidget* parent = nullptr);
  ~TForm1() override;

  // Opens the sound output on a worker thread: at once when the intro piece is to play (it then
  // starts once the output is open, while the window goes on painting), otherwise when the intro
  // ends, before the first effect. Without this call everything opens the output when it needs
  // it, on the calling thread.
  void OpenSoundOutputInBackground();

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
  void N15Click();
  void N13Click();
  void N14Click();

  // Handlers of the pictures and timers.
  void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Timer1Timer();
  void Timer2Timer();
  // The intro tick: the next trumpeter frame and, with music on, the check for the piece's end.
  void Timer3Timer();
  // Ends the intro: the picture leaves the board, Timer3 stops, a new game and its music start.
  void Image2Click();
  void Timer4Timer();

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

  // settings::SettingsMenu
  bool IsOff(std::size_t choice) const override;
  void TickOff(std::size_t choice) override;
  void ChooseOff(std::size_t choice) override;

  // The parts a test or another window needs to reach.
  engine::Game& Game() { return game_; }
  const engine::Game& Game() const { return game_; }
  const app::MainMenu& Menu() const { return menu_; }
  const std::string& SettingsPath() const { return options_.settingsPath; }
  const audio::MediaPlayer& Player() const { return play; }
  const audio::SoundEffects& Effects() const { return effects_; }
  int KingScore() const { return kingScore_; }
  // The intro frame drawn last; -1 until the first tick, and it keeps its value after the intro.
  int IntroFrame() const { return introFrame_; }
  const records::TRecordsTable& RecordsTable() const { return table_; }

  view::BoardImage* const Image1;
  view::IntroImage* const Image2;
  view::StretchedPicture* const Image3;
  view::StretchedPicture* const Image4;
  view::StretchedPicture* const Image5;
  view::StretchedPicture* const Image6;
  QTimer Timer1;
  QTimer Timer2;
  // The intro's timer: on from the start until the intro ends.
  QTimer Timer3;
  QTimer Timer4;
  // Watches the sound output while a piece waits for it; the window itself never waits.
  QTimer soundOutputWatch_;

  app::DialogOnFirstUse<TForm2> Form2{this};
  app::DialogOnFirstUse<TForm3> Form3{this};
  app::DialogOnFirstUse<TForm4> Form4{this};
  app::DialogOnFirstUse<TForm5> Form5{
      this, [this](QWidget* owner) { return new TForm5(owner, RecordsFile()); }};

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void FormClose();
  // "Включена" under "Музыка" carries the check mark; read like the engine's HintsOn/SoundOn/StepsOn.
  bool MusicOn() const;
  // The last step of FormCreate, run once the window has been shown, or earlier by the first music
  // command: the intro piece starts if music was on at FormCreate; an error opening it is shown
  // over the window. Nothing once the piece was started.
  void StartIntroMusic();
  // The pieces opened while the sound output was opening are decoded and played once it is open.
  void FinishOpeningMusic();
  void ConnectHandlers();
  void LoadSettings();
  void SaveSettings();
  void SetScale(const view::DisplayScale& scale);
  // Every option command ticks its own item, does what the choice does at once, and saves.
  void Choose(QAction& item, const std::function<void()>& effect = nullptr);
  // The menu's dialogs, shown modally one at a time: nothing opens while a modal window is open.
  void ShowDialog(QDialog& dialog);
  // Opens a piece by its name, from the working folder or the installed media.
  void StartMusic(const char* fileName);
  // "score.dat" in the working folder, or in the data folder of an installed game that could not
  // enter it: never in the folder the game was started from.
  std::filesystem::path RecordsFile() const;
  // The score panel's figures (also the pictures of Image3 ... Image6), loaded at the first use.
  const view::RivalPictures& RivalPictures();

  StartOptions options_;
  engine::Dice dice_;
  engine::Game game_;
  app::MainMenu menu_;
  audio::MediaPlayer play;
  audio::SoundEffects effects_;
  records::TRecordsTable table_{};
  std::optional<view::RivalPictures> rivalPictures_;
  int kingScore_ = 0;
  int introFrame_;
  // The path "music.mp3" was last opened from: the loop check restarts only that piece.
  std::string gameMusicPath_ = audio::kGameMusicFile;
  bool introMusicQueued_ = false;
  bool soundOutputInBackground_ = false;
  // Music was on at FormCreate, and the intro piece has not been started yet.
  bool introMusicPending_ = false;
};
