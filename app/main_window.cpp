// TForm1: start-up, the menu commands, the handlers and the drawing the game asks for.
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLayout>
#include <QMenuBar>
#include <QShowEvent>
#include <QThread>
#include <array>
#include <exception>
#include <utility>

#include "app/application.h"
#include "app/menu_choices.h"
#include "audio/audio_device.h"
#include "audio/music.h"
#include "dialogs/dialog_record_ui.h"
#include "records/record_entry.h"
#include "view/board_image.h"
#include "view/intro_frames.h"
#include "view/intro_image.h"
#include "view/name_codec.h"
#include "view/pictures.h"
#include "view/sprite_sets.h"
#include "view/stretched_picture.h"
#include "view/window_icon.h"

namespace {

constexpr int kBounceIntervalMs = engine::kBounceIntervalMs;    // Timer1
constexpr int kRemovalIntervalMs = engine::kRemovalIntervalMs;  // Timer2
constexpr int kIntroIntervalMs = view::kIntroFirstIntervalMs;    // Timer3
constexpr int kMusicCheckIntervalMs = 500;                      // Timer4
// How often a piece waiting for the sound output asks whether it has opened.
constexpr int kSoundOutputWatchMs = 5;

const QString kCaption = QStringLiteral("Шароряд (1992-2010)");

void SetUpTimer(QTimer& timer, const char* name, int intervalMs) {
  timer.setObjectName(QString::fromLatin1(name));
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(intervalMs);
}

// The commands of each choice's "on" and "off" items, row by row as app::kMenuChoices.
struct ChoiceCommands {
  void (TForm1::*on)();
  void (TForm1::*off)();
};
constexpr auto kChoiceCommands = std::to_array<ChoiceCommands>({
    {&TForm1::N1x1Click, &TForm1::N15x1Click},
    {&TForm1::N5Click, &TForm1::N4Click},
    {&TForm1::N7Click, &TForm1::N8Click},
    {&TForm1::N10Click, &TForm1::N11Click},
    {&TForm1::N17Click, &TForm1::N18Click},
});
static_assert(kChoiceCommands.size() == app::kMenuChoices.size(), "commands for every pair of the menu");

view::StretchedPicture* HiddenPicture(QWidget* parent, const char* name) {
  auto* picture = new view::StretchedPicture(parent);
  picture->setObjectName(QString::fromLatin1(name));
  picture->hide();
  return picture;
}

}  // namespace

TForm1::TForm1(StartOptions options, QWidget* parent)
    : QMainWindow(parent),
      Image1(new view::BoardImage),
      Image2(new view::IntroImage),
      Image3(HiddenPicture(this, "Image3")),
      Image4(HiddenPicture(this, "Image4")),
      Image5(HiddenPicture(this, "Image5")),
      Image6(HiddenPicture(this, "Image6")),
      options_(std::move(options)),
      game_(*this),
      introFrame_(view::kIntroNoFrame) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kCaption);
  setWindowIcon(view::WindowIcon());
  // A fixed single border: system menu, minimise and close, never maximise.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  // The client area: Image2 lies above Image1 and both fill it, stretching their pictures.
  auto* client = new QWidget;
  client->setObjectName(QStringLiteral("ClientArea"));
  auto* layers = new QGridLayout(client);
  layers->setContentsMargins(0, 0, 0, 0);
  layers->setSpacing(0);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image2->setObjectName(QStringLiteral("Image2"));
  layers->addWidget(Image1, 0, 0);
  layers->addWidget(Image2, 0, 0);
  Image2->raise();
  setCentralWidget(client);
  // The window's size always follows the client area and the menu bar; the player cannot change it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  Image1->SetPicture(view::BoardPicture());
  // The title picture covers the empty board until the intro ends.
  Image2->SetPicture(view::IntroPictureWithColourTable());

  SetUpTimer(Timer1, "Timer1", kBounceIntervalMs);
  SetUpTimer(Timer2, "Timer2", kRemovalIntervalMs);
  SetUpTimer(Timer3, "Timer3", kIntroIntervalMs);
  SetUpTimer(Timer4, "Timer4", kMusicCheckIntervalMs);
  SetUpTimer(soundOutputWatch_, "SoundOutputWatch", kSoundOutputWatchMs);

  menu_ = app::BuildMainMenu(*menuBar());
  menuBar()->setObjectName(QStringLiteral("MainMenu1"));
  SetScale(view::kScale1x);
  ConnectHandlers();
  Timer3.start();
  Timer4.start();

  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
  connect(menu_.N2, &QAction::triggered, this, &TForm1::N2Click);
  for (std::size_t i = 0; i < kChoiceCommands.size(); ++i) {
    connect(app::OnItem(menu_, i), &QAction::triggered, this, kChoiceCommands[i].on);
    connect(app::OffItem(menu_, i), &QAction::triggered, this, kChoiceCommands[i].off);
  }
  connect(menu_.N15, &QAction::triggered, this, &TForm1::N15Click);
  connect(menu_.N13, &QAction::triggered, this, &TForm1::N13Click);
  connect(menu_.N14, &QAction::triggered, this, &TForm1::N14Click);
  connect(Image1, &view::BoardImage::MouseUp, this, &TForm1::Image1MouseUp);
  connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(&Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
  connect(Image2, &view::IntroImage::Click, this, &TForm1::Image2Click);
  connect(&Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
  connect(&Timer4, &QTimer::timeout, this, &TForm1::Timer4Timer);
  connect(&soundOutputWatch_, &QTimer::timeout, this, &TForm1::FinishOpeningMusic);
}

void TForm1::FormCreate() {
  // Start-up runs outside the event dispatch, so its errors are shown here. Every game needs
  // the seeded dice and the cleared board, so a failed load must not skip the steps after it.
  try {
    LoadSettings();
  } catch (...) {
    app::ShowError(std::current_exception());
  }
  try {
    if (options_.seed) {
      dice_.Seed(*options_.seed);
    } else {
      dice_.SeedRandom();
    }
    game_.PickNextBalls();
    // Qt paints every widget through its own back buffer: the window is double-buffered already.
    game_.ClearBoard();
    // The route lists are part of the game's state and exist with it.
    game_.State().RouteX.clear();
    game_.State().RouteY.clear();
    // With music on, the intro piece starts once the window is shown (StartIntroMusic).
    introMusicPending_ = MusicOn();
  } catch (...) {
    app::ShowError(std::current_exception());
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Queued, so the window reaches the screen first: opening the piece reads its file.
  if (introMusicQueued_) return;
  introMusicQueued_ = true;
  QMetaObject::invokeMethod(this, &TForm1::StartIntroMusic, Qt::QueuedConnection);
}

void TForm1::OpenSoundOutputInBackground() {
  soundOutputInBackground_ = true;
  // With music off nothing needs the output before the first game (see Image2Click).
  if (introMusicPending_) audio::OpenAudioDeviceInBackground();
}

void TForm1::StartIntroMusic() {
  if (!introMusicPending_) return;
  introMusicPending_ = false;
  try {
    StartMusic(audio::kIntroMusicFile);
  } catch (...) {
    app::ShowError(std::current_exception());
  }
}

void TForm1::FinishOpeningMusic() {
  if (audio::AudioDeviceOpening()) return;
  soundOutputWatch_.stop();
  // One error box after the other, in the order the pieces were asked for.
  while (play.WaitingForOutput()) {
    try {
      play.FinishOpening();
    } catch (...) {
      app::ShowError(std::current_exception());
    }
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::FormClose() {
  // Nothing is saved or asked: the settings were written at every option command.
  game_.State().RouteX.clear();
  game_.State().RouteY.clear();
}

// --- menu commands ---

void TForm1::N2Click() { game_.NewGame(); }

void TForm1::N1x1Click() { Choose(*menu_.N1x1, [this] { SetScale(view::kScale1x); }); }

void TForm1::N15x1Click() { Choose(*menu_.N15x1, [this] { SetScale(view::kScale15x); }); }

void TForm1::N5Click() { Choose(*menu_.N5, [this] { StartMusic(audio::kGameMusicFile); }); }

void TForm1::N4Click() {
  // The intro piece is on its way: it starts first, so that "Выключена" stops it as it would
  // have stopped it at start-up, and leaves it open where it stopped.
  StartIntroMusic();
  Choose(*menu_.N4, [this] { audio::StopMusic(play); });
}

void TForm1::N7Click() { Choose(*menu_.N7); }

void TForm1::N8Click() { Choose(*menu_.N8); }

void TForm1::N10Click() { Choose(*menu_.N10); }

void TForm1::N11Click() { Choose(*menu_.N11); }

void TForm1::N17Click() { Choose(*menu_.N17); }

void TForm1::N18Click() { Choose(*menu_.N18); }

void TForm1::Choose(QAction& item, const std::function<void()>& effect) {
  item.setChecked(true);
  // An error in the effect (music that cannot be opened) ends the command before the save.
  if (effect) effect();
  SaveSettings();
}

void TForm1::N15Click() { ShowDialog(*Form5); }

void TForm1::N13Click() { ShowDialog(*Form3); }

void TForm1::N14Click() { ShowDialog(*Form2); }

void TForm1::ShowDialog(QDialog& dialog) {
  // A command that was already queued when another modal window took over the input (clicks in
  // quick succession) arrives inside that window's event loop: it is dropped, as the click would
  // have been had it come a moment later.
  if (QApplication::activeModalWidget() != nullptr) return;
  dialog.exec();
}

void TForm1::SetScale(const view::DisplayScale& scale) {
  // Nothing is redrawn: the pictures keep their content and stretch to the new client area.
  centralWidget()->setFixedSize(scale.clientWidth, scale.clientHeight);
  game_.SetHitGeometry(scale.hit.originX, scale.hit.originY, scale.hit.cellWidth, scale.hit.cellHeight);
}

// --- handlers of the pictures and timers ---

void TForm1::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { game_.Image1MouseUp(x, y); }

void TForm1::Timer1Timer() { game_.Timer1Timer(); }

void TForm1::Timer2Timer() { game_.Timer2Timer(); }

void TForm1::Timer3Timer() {
  ++introFrame_;
  if (introFrame_ == view::kIntroFrameCount) {
    Timer3.setInterval(view::kIntroLoopIntervalMs);
    introFrame_ = view::kIntroLoopFirstFrame;
    // The trumpeters draw breath: nothing is handled or painted meanwhile.
    QThread::msleep(view::kIntroLoopPauseMs);
  }
  view::DrawIntroFrames(Image2->Picture(), introFrame_);
  Image2->repaint();
  // The tick that finds the piece ended has drawn its frames first.
  if (MusicOn() && audio::MusicAtEnd(play)) Image2Click();
}

void TForm1::Image2Click() {
  // With music off nothing has opened the sound output yet; the game's first beep finds it ready.
  if (soundOutputInBackground_) audio::OpenAudioDeviceInBackground();
  // Out of sight and out of the way of the mouse: the board picture shows and takes the clicks.
  Image2->hide();
  Timer3.stop();
  N2Click();
  if (MusicOn()) StartMusic(audio::kGameMusicFile);
}

void TForm1::Timer4Timer() {
  // The game piece may have been found in the installed media folder under a longer path than
  // its bare name; the loop check knows it by the path it was opened from.
  audio::MusicLoopCheck(play, MusicOn(), gameMusicPath_);
}

// --- media ---

void TForm1::StartMusic(const char* fileName) {
  // The intro piece comes first, as at start-up, even when a command overtakes its queued start:
  // its error box must not be lost, nor come after the next piece's.
  StartIntroMusic();
  // A piece opened while the output is opening waits for it; someone has to tell it when.
  if (audio::AudioDeviceOpening()) soundOutputWatch_.start();
  const std::string path = files::MediaPath(options_.files, fileName);
  if (std::string(fileName) == audio::kGameMusicFile) gameMusicPath_ = path;
  audio::StartMusic(play, path);
}

// --- settings ---

void TForm1::LoadSettings() { settings::LoadSettings(options_.settingsPath, *this); }

void TForm1::SaveSettings() {
  // An installed game keeps its settings in the player's config folder, made at the first write;
  // a folder that cannot be made is a refused write like any other.
  const std::string folder = files::SettingsFolder(options_.files);
  if (!folder.empty() && files::MakeFolder(folder, options_.files.homeFolder))
    throw settings::SettingsWriteError(options_.settingsPath);
  settings::SaveSettings(options_.settingsPath, *this);
}

bool TForm1::IsOff(std::size_t choice) const { return app::OffItem(menu_, choice)->isChecked(); }

void TForm1::TickOff(std::size_t choice) { app::OffItem(menu_, choice)->setChecked(true); }

void TForm1::ChooseOff(std::size_t choice) { (this->*kChoiceCommands[choice].off)(); }

// --- engine::Host ---

// Every drawing on the board picture also asks for a repaint once the handler is over, so what
// is drawn without a refresh of its own (the score panel after a new game or a removal) still
// reaches the screen; RefreshBoard shows the picture at once where an animation needs it.
void TForm1::DrawSprite(engine::SpriteSet set, int index, int x, int y) {
  Image1->DrawWithin(
      [&](QImage& picture) { return view::SpriteSets::Instance().DrawSprite(picture, set, index, x, y); });
}

void TForm1::RefreshBoard() { Image1->RepaintChanged(); }

void TForm1::PauseStep() { QThread::msleep(static_cast<unsigned long>(game_.State().StepDelay)); }

void TForm1::DrawScore(int value) {
  view::DrawScore(Image1->Picture(), value);
  Image1->update();
}

void TForm1::DrawRivalBars() {
  // Measured against record 0 of the table as it is now, not KingScore, which the top-left box
  // keeps until the next new game that reads a records file.
  view::DrawRivalBars(Image1->Picture(), table_[0].score, game_.State().Score, RivalPictures());
  Image1->update();
}

const view::RivalPictures& TForm1::RivalPictures() {
  // The figures stand on the board only from the first game on, so they are loaded then.
  if (!rivalPictures_) {
    rivalPictures_ = view::LoadRivalPictures();
    Image3->SetPicture(rivalPictures_->king);
    Image4->SetPicture(rivalPictures_->contender);
    Image5->SetPicture(rivalPictures_->dethronedKing);
    Image6->SetPicture(rivalPictures_->crownedContender);
  }
  return *rivalPictures_;
}

void TForm1::DrawRecordHolder() {
  kingScore_ = view::DrawRecordHolder(Image1->Picture(), table_[0].score,
                                      view::DecodeName(records::NameBytes(table_[0])));
  Image1->update();
}

void TForm1::SetTimer(engine::GameTimer timer, bool on) {
  QTimer& t = timer == engine::GameTimer::Timer1 ? Timer1 : Timer2;
  if (!on) {
    t.stop();
  } else if (!t.isActive()) {
    t.start();
  }
}

void TForm1::SetBoardInput(bool on) { Image1->SetInputEnabled(on); }

bool TForm1::HintsOn() const { return app::OnItem(menu_, settings::kHint)->isChecked(); }

bool TForm1::SoundOn() const { return app::OnItem(menu_, settings::kSound)->isChecked(); }

bool TForm1::StepsOn() const { return app::OnItem(menu_, settings::kSteps)->isChecked(); }

bool TForm1::MusicOn() const { return app::OnItem(menu_, settings::kMusic)->isChecked(); }

void TForm1::PlayEffect(const std::string& fileName) {
  effects_.PlayEffect(files::MediaPath(options_.files, fileName), SoundOn());
}

std::filesystem::path TForm1::RecordsFile() const {
  return files::PlayerFilePath(options_.files, records::kRecordsFileName);
}

bool TForm1::PrepareRecords() {
  // A records file that cannot be written must not stop the new game halfway: the player is told
  // once, the game plays on the default table, and the bars and the music still follow.
  try {
    return records::PrepareRecords(table_, RecordsFile());
  } catch (const std::exception&) {
    app::ShowError(std::current_exception());
    return false;
  }
}

void TForm1::EnterRecord(int score) {
  // This runs deep inside a move turn: a save that fails, or a dialog that cannot be built, must
  // not cut the turn short, or the board would stay without input. The player is told once and
  // the turn completes.
  try {
    dialogs::DialogRecordUi ui(*Form4, *Form5);
    records::EnterRecord(table_, score, ui, RecordsFile());
  } catch (const std::exception&) {
    app::ShowError(std::current_exception());
  }
}

int TForm1::RandomBelow(int n) { return dice_.RandomBelow(n); }
