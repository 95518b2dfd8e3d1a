// The music policy: which piece plays when, the loop check, the music commands, and the effects
// the game asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/session/session_fixture.h"
#include "tests/support/case_name.h"

namespace test_support {
namespace {

using MusicTest = SessionTest;

TEST_F(MusicTest, TheMusicCommandsStartAfreshAndStopWhereThePieceIs) {
  SessionRig& rig = Started(kQuietSettings);
  rig.session.EndIntro();
  EXPECT_FALSE(rig.sound.MusicOpen());
  EXPECT_TRUE(rig.journal.StartingWith("open ").empty());

  // On: the game piece is opened and played, and the choice is saved.
  rig.journal.Clear();
  rig.session.Choose(settings::kMusic, true);
  EXPECT_EQ(rig.journal.calls, (std::vector<std::string>{"tick Music on", "open music.mp3", "play music.mp3"}));
  EXPECT_TRUE(rig.sound.MusicPlaying());
  EXPECT_NE(SettingsText().find("Music=0"), std::string::npos) << SettingsText();

  // Off: paused where it is; the piece stays open and the choice is saved.
  rig.journal.Clear();
  rig.session.Choose(settings::kMusic, false);
  EXPECT_EQ(rig.journal.calls, (std::vector<std::string>{"tick Music off", "stop music.mp3"}));
  EXPECT_TRUE(rig.sound.MusicOpen());
  EXPECT_FALSE(rig.sound.MusicPlaying());
  EXPECT_NE(SettingsText().find("Music=1"), std::string::npos) << SettingsText();

  // On again: not resumed but opened anew, so it starts from its beginning.
  rig.journal.Clear();
  rig.session.Choose(settings::kMusic, true);
  EXPECT_EQ(rig.journal.calls, (std::vector<std::string>{"tick Music on", "open music.mp3", "play music.mp3"}));
  EXPECT_TRUE(rig.frontEnd.errors.empty());
}

struct LoopCase {
  const char* name;
  bool introOver;  // the game piece plays; otherwise the intro piece
  bool switchOff;  // music switched off once the piece has ended
  bool restarted;
};

class LoopCheckTest : public SessionTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopCheckTest, OnlyTheGamePieceRepeatsAndOnlyWhileMusicIsOn) {
  const LoopCase& c = GetParam();
  SessionRig& rig = Started(kDefaultSettings);
  ASSERT_EQ(FileNameOf(rig.sound.MusicPath()), "intro.mp3");
  if (c.introOver) {
    rig.session.EndIntro();
    ASSERT_EQ(FileNameOf(rig.sound.MusicPath()), "music.mp3");
  }
  const std::string piece = FileNameOf(rig.sound.MusicPath());
  rig.sound.atEnd = true;
  if (c.switchOff) rig.session.Choose(settings::kMusic, false);

  rig.journal.Clear();
  rig.session.MusicCheckTick();
  EXPECT_EQ(FileNameOf(rig.sound.MusicPath()), piece);
  EXPECT_EQ(rig.sound.MusicAtEnd(), !c.restarted);
  if (c.restarted) {
    EXPECT_EQ(rig.journal.calls, std::vector<std::string>{"play music.mp3"});
    // And again at its next end.
    rig.sound.atEnd = true;
    rig.session.MusicCheckTick();
    EXPECT_FALSE(rig.sound.MusicAtEnd());
    EXPECT_EQ(rig.journal.Count("play music.mp3"), 2);
  } else {
    EXPECT_TRUE(rig.journal.calls.empty());
  }
  EXPECT_TRUE(rig.frontEnd.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Music, LoopCheckTest,
                         ::testing::Values(LoopCase{"GamePieceMusicOn", true, false, true},
                                           LoopCase{"GamePieceMusicOff", true, true, false},
                                           LoopCase{"IntroPieceMusicOn", false, false, false}),
                         test_support::CaseName());

TEST_F(MusicTest, TheLoopCheckKnowsTheGamePieceByThePathItWasFoundAt) {
  // No piece of the player's own: the installed sample plays, under its longer path.
  std::filesystem::create_directory(folder_ / "share");
  std::ofstream(folder_ / "share" / "music.mp3") << "sample";
  SessionRig& rig = Started(kQuietSettings);
  rig.session.EndIntro();
  rig.session.Choose(settings::kMusic, true);
  ASSERT_EQ(rig.sound.MusicPath(), (folder_ / "share" / "music.mp3").string());
  rig.sound.atEnd = true;
  rig.journal.Clear();
  rig.session.MusicCheckTick();
  EXPECT_EQ(rig.journal.calls, std::vector<std::string>{"play music.mp3"});
  EXPECT_FALSE(rig.sound.MusicAtEnd());
}

struct EffectCase {
  const char* name;
  const char* settings;
  std::vector<std::string> effects;
};

class EffectsTest : public SessionTest, public ::testing::WithParamInterface<EffectCase> {};

// A ball walked one cell: one beep for its step with sound on, silence with sound off.
TEST_P(EffectsTest, AStepAsksForItsBeepOnlyWithSoundOn) {
  const EffectCase& c = GetParam();
  SessionRig& rig = Started(c.settings);
  rig.session.EndIntro();
  const Cell ball = BallsShown(rig.frontEnd).front();
  const Cell target{ball.column, ball.row == 0 ? 1 : ball.row - 1};
  rig.journal.Clear();
  ClickCell(ball);
  ClickCell(target);
  ASSERT_EQ(BallsShown(rig.frontEnd).size(), 6u);
  EXPECT_EQ(rig.journal.StartingWith("effect "), c.effects);
}

INSTANTIATE_TEST_SUITE_P(Sound, EffectsTest,
                         ::testing::Values(EffectCase{"SoundOn", "[Main]\nMusic=1\n", {"effect beep.wav"}},
                                           EffectCase{"SoundOff", "[Main]\nMusic=1\nSound=1\n", {}},
                                           // Without footprints the ball jumps: no step, no beep.
                                           EffectCase{"StepsOff", "[Main]\nMusic=1\nSteps=1\n", {}}),
                         test_support::CaseName());

// The first new game cannot write "score.dat": one error box, the game plays on the default
// table, and the game piece still starts once the intro is clicked away.
TEST_F(MusicTest, TheIntroClickFinishesWhenTheRecordsFileCannotBeWritten) {
  dataFolder_ = folder_ / "blocked";
  std::ofstream(dataFolder_) << "a file where the data folder should be";
  SessionRig& rig = Started(kDefaultSettings);
  ASSERT_EQ(FileNameOf(rig.sound.MusicPath()), "intro.mp3");
  rig.session.EndIntro();
  ASSERT_EQ(rig.frontEnd.errors.size(), 1u);
  EXPECT_NE(rig.frontEnd.errors[0].find("score.dat"), std::string::npos) << rig.frontEnd.errors[0];
  EXPECT_LT(rig.journal.IndexOf("error " + rig.frontEnd.errors[0]), rig.journal.IndexOf("open music.mp3"));
  EXPECT_EQ(FileNameOf(rig.sound.MusicPath()), "music.mp3");
  EXPECT_TRUE(rig.sound.MusicPlaying());
  // The pillars measure the game against the default table's king.
  EXPECT_TRUE(rig.journal.Has("bars 100 0"));
  EXPECT_EQ(BallsShown(rig.frontEnd).size(), 3u);
  EXPECT_TRUE(std::filesystem::is_regular_file(dataFolder_));
}

}  // namespace
}  // namespace test_support
