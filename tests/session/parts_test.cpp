// The session's parts on their own, over the window and sound doubles: what each tells the window
// and the player, without the session's order of things around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/intro.h"
#include "engine/state.h"
#include "files/file_locations.h"
#include "session/choices.h"
#include "session/intro.h"
#include "session/music_policy.h"
#include "session/records_keeper.h"
#include "session/shown_cursor.h"
#include "settings/choices.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/session_doubles.h"

namespace test_support {
namespace {

using session::Timer;

class PartsTest : public ::testing::Test {
 protected:
  PartsTest() {
    files_.mode = files::FileMode::Installed;
    files_.settingsPath = (folder_.Path() / "config" / "sharoryad.INI").string();
    files_.dataFolder = folder_.Path().string();
    files_.sharedMediaFolder = (folder_.Path() / "share").string();
    files_.homeFolder = folder_.Path().string();
  }

  ScratchFolder folder_;
  files::FileLocations files_;
  Journal journal_;
  RecordingFrontEnd frontEnd_{journal_};
  FakeSound sound_{journal_};
};

// --- the intro ---

TEST_F(PartsTest, TheIntroDrawsItsFramesThenLoopsWithABreathAndEndsOnce) {
  session::Intro intro(frontEnd_);
  intro.Start();
  EXPECT_EQ(journal_.calls, std::vector<std::string>{"timer Timer3 on"});
  journal_.Clear();
  // The breath is the session's to wait; the intro only says how long it is.
  std::vector<int> breaths;
  for (int tick = 0; tick < engine::kIntroFrameCount + 1; ++tick) {
    breaths.push_back(intro.Tick());
    intro.ShowFrame();
  }
  std::vector<std::string> expected;
  for (int frame = 0; frame < engine::kIntroFrameCount; ++frame)
    expected.push_back("intro frame " + std::to_string(frame));
  expected.insert(expected.end(), {"interval Timer3 180", "intro frame 7"});
  EXPECT_EQ(journal_.calls, expected);
  std::vector<int> expectedBreaths(engine::kIntroFrameCount, 0);
  expectedBreaths.push_back(400);
  EXPECT_EQ(breaths, expectedBreaths);
  EXPECT_TRUE(intro.On());
  journal_.Clear();
  intro.End();
  EXPECT_FALSE(intro.On());
  EXPECT_EQ(journal_.calls, (std::vector<std::string>{"hide intro", "timer Timer3 off"}));
}

// --- the music ---

TEST_F(PartsTest, TheQueuedIntroPieceStartsOnceAndItsErrorIsShown) {
  session::MusicPolicy music(files_, frontEnd_, sound_);
  music.StartIntroPiece();
  EXPECT_TRUE(journal_.calls.empty()) << "nothing was queued";
  sound_.openErrors["intro.mp3"] = "Couldn't open 'intro.mp3'";
  music.QueueIntroPiece();
  music.StartIntroPiece();
  music.StartIntroPiece();
  EXPECT_EQ(journal_.calls, (std::vector<std::string>{"open intro.mp3", "error Couldn't open 'intro.mp3'"}));
}

TEST_F(PartsTest, TheOutputOpensInTheBackgroundOnlyWhenSomethingNeedsIt) {
  struct Case {
    bool introPieceQueued;
    std::vector<std::string> atOnce;
    std::vector<std::string> atTheIntrosEnd;
  };
  for (const Case& c : {Case{true, {"open output"}, {}}, Case{false, {}, {"open output"}}}) {
    Journal journal;
    RecordingFrontEnd frontEnd(journal);
    FakeSound sound(journal);
    session::MusicPolicy music(files_, frontEnd, sound);
    if (c.introPieceQueued) music.QueueIntroPiece();
    music.OpenOutputInBackground();
    EXPECT_EQ(journal.calls, c.atOnce) << "intro piece queued: " << c.introPieceQueued;
    journal.Clear();
    music.IntroEnded();
    EXPECT_EQ(journal.calls, c.atTheIntrosEnd) << "intro piece queued: " << c.introPieceQueued;
  }
  // A piece asked for before the intro's end opens the output in the background first.
  {
    Journal journal;
    RecordingFrontEnd frontEnd(journal);
    FakeSound sound(journal);
    session::MusicPolicy music(files_, frontEnd, sound);
    music.OpenOutputInBackground();
    music.Switch(true);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"open output", "open music.mp3", "play music.mp3"}));
  }
  // Without the background opening, whatever needs the output opens it itself.
  session::MusicPolicy music(files_, frontEnd_, sound_);
  music.IntroEnded();
  EXPECT_TRUE(journal_.calls.empty());
}

TEST_F(PartsTest, APieceOpenedWhileTheOutputOpensWaitsForTheWatch) {
  session::MusicPolicy music(files_, frontEnd_, sound_);
  sound_.outputOpening = true;
  music.StartGamePiece();
  EXPECT_TRUE(frontEnd_.TimerOn(Timer::SoundOutputWatch));
  music.FinishOpening();
  EXPECT_TRUE(frontEnd_.TimerOn(Timer::SoundOutputWatch)) << "the output is still opening";
  sound_.outputOpening = false;
  music.FinishOpening();
  EXPECT_FALSE(frontEnd_.TimerOn(Timer::SoundOutputWatch));
  EXPECT_TRUE(journal_.Has("ready music.mp3"));
  EXPECT_TRUE(frontEnd_.errors.empty());
}

TEST_F(PartsTest, TheLoopCheckRestartsOnlyTheGamePieceThatEnded) {
  session::MusicPolicy music(files_, frontEnd_, sound_);
  music.QueueIntroPiece();
  music.StartIntroPiece();
  sound_.atEnd = true;
  journal_.Clear();
  music.LoopCheck();
  EXPECT_TRUE(journal_.calls.empty()) << "the intro piece never repeats";
  music.Switch(true);
  music.LoopCheck();
  EXPECT_EQ(journal_.calls, (std::vector<std::string>{"open music.mp3", "play music.mp3"})) << "not at its end yet";
  sound_.atEnd = true;
  music.LoopCheck();
  EXPECT_EQ(journal_.Count("play music.mp3"), 2);
  music.Switch(false);
  EXPECT_EQ(journal_.calls.back(), "stop music.mp3");
}

// --- the choices ---

TEST_F(PartsTest, ChoicesTickTheWindowLoadRunTheCommandAndSaveIntoANewConfigFolder) {
  std::vector<std::pair<std::size_t, bool>> commands;
  session::Choices choices(files_.settingsPath, files_, frontEnd_,
                           [&commands](std::size_t choice, bool on) { commands.emplace_back(choice, on); });
  // The designed five start on, the symbols off.
  for (std::size_t choice = 0; choice < settings::kChoices.size(); ++choice)
    EXPECT_EQ(choices.IsOn(choice), choice != settings::kSymbols) << settings::kChoices[choice].key;
  choices.Tick(settings::kHint, false);
  EXPECT_FALSE(choices.IsOn(settings::kHint));
  EXPECT_FALSE(frontEnd_.ChoiceOn(settings::kHint));
  choices.Save();
  std::ifstream saved(files_.settingsPath);
  const std::string text{std::istreambuf_iterator<char>(saved), {}};
  EXPECT_EQ(text, "[Main]\nRes=0\nMusic=0\nSound=0\nHint=1\nSteps=0\n");

  // The file's "1.5x" runs the scale's command; the other values only tick.
  std::ofstream(files_.settingsPath, std::ios::trunc) << "[Main]\nRes=1\nSound=1\n";
  choices.Load();
  EXPECT_EQ(commands, (std::vector<std::pair<std::size_t, bool>>{{settings::kScale, false}}));
  EXPECT_FALSE(choices.IsOn(settings::kSound));
  EXPECT_FALSE(frontEnd_.ChoiceOn(settings::kSound));
}

// --- the records ---

TEST_F(PartsTest, RecordsErrorsAreShownOnceAndTheGameGoesOn) {
  // A data folder that is gone: the records file can be read as missing, but never written.
  files_.dataFolder = (folder_.Path() / "gone").string();
  session::RecordsKeeper records(files_, frontEnd_);
  // The new game's error is left to the session, which shows it where the new game's frames are.
  std::exception_ptr error;
  EXPECT_FALSE(records.Prepare(error));
  EXPECT_NE(error, nullptr);
  EXPECT_TRUE(frontEnd_.errors.empty());
  EXPECT_EQ(records.King().score, 100) << "the default table";
  // Whether the name was asked tells the player's turn report whether the score took a place.
  EXPECT_TRUE(records.Enter(500));
  EXPECT_EQ(frontEnd_.errors.size(), 1u);
  EXPECT_FALSE(records.Enter(0));
}

// --- the cursor shown ---

TEST_F(PartsTest, TheCursorIsToldToTheWindowOnlyWhenItsCellOrItsWordsChange) {
  session::ShownCursor shown(frontEnd_);
  shown.Update(session::Cell{0, 0}, "пусто, ряд 1, столбец 1");
  EXPECT_EQ(journal_.calls, (std::vector<std::string>{"cursor (0, 0)", "describe пусто, ряд 1, столбец 1"}));
  journal_.Clear();
  shown.Update(session::Cell{0, 0}, "пусто, ряд 1, столбец 1");
  EXPECT_TRUE(journal_.calls.empty()) << "a key at the edge moves nothing";
  shown.Update(session::Cell{0, 0}, "жёлтый шар, ряд 1, столбец 1");
  EXPECT_EQ(journal_.calls, std::vector<std::string>{"describe жёлтый шар, ряд 1, столбец 1"}) << "a ball came";
  journal_.Clear();
  shown.Update(std::nullopt, "");
  EXPECT_EQ(journal_.calls, (std::vector<std::string>{"cursor hidden", "describe "}));
}

}  // namespace
}  // namespace test_support
