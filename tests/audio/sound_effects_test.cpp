// Effects: only with sound on, each new one cuts the one sounding, bad files are silent. The
// output behind them is the real one, watched through a recording double.
#include "audio/sound_effects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "audio/media_player.h"
#include "recording_output.h"
#include "start_piece.h"
#include "tests/support/audio_fixtures.h"

namespace {

using namespace std::chrono_literals;
using audio::SoundEffects;
using test_support::MediaFolder;
using test_support::RecordingOutput;
using test_support::WaitUntil;

class SoundEffectsTest : public testing::Test {
 protected:
  MediaFolder folder_;
  RecordingOutput output_{&audio::SystemOutput()};
  SoundEffects effects_{output_};

  std::size_t Started() const { return output_.Started().size(); }
  double LastStartedMs() const { return RecordingOutput::Milliseconds(*output_.Started().back()); }
  bool Sounding() const { return output_.EffectSounding(); }
};

TEST_F(SoundEffectsTest, SoundOffDoesNothingAtAll) {
  effects_.PlayEffect("long.wav", true);
  ASSERT_TRUE(Sounding());
  for (const char* name : {"beep.wav", "zap.wav", "missing.wav"}) effects_.PlayEffect(name, false);
  EXPECT_EQ(Started(), 1u);
  // The effect already sounding is not cut by a request made with sound off.
  EXPECT_EQ(output_.Cuts(), 0);
  EXPECT_TRUE(Sounding());
  EXPECT_NEAR(LastStartedMs(), test_support::kLongEffectMs, 5.0);
}

// The whole effect, converted to the output's rate, is handed over at once and sounds out by itself.
TEST_F(SoundEffectsTest, AnEffectPlaysAsynchronouslyAndEnds) {
  const auto before = std::chrono::steady_clock::now();
  effects_.PlayEffect("zap.wav", true);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
  ASSERT_EQ(Started(), 1u);
  EXPECT_NEAR(LastStartedMs(), test_support::kZapMs, 1.0);
  EXPECT_TRUE(Sounding());
  EXPECT_TRUE(WaitUntil([&] { return !Sounding(); }, 2s));
}

TEST_F(SoundEffectsTest, ANewEffectCutsTheOneSoundingAndTheOldOneNeverResumes) {
  effects_.PlayEffect("long.wav", true);
  test_support::Sleep(100ms);
  effects_.PlayEffect("beep.wav", true);
  EXPECT_EQ(output_.Cuts(), 1);
  ASSERT_EQ(Started(), 2u);
  EXPECT_NEAR(LastStartedMs(), test_support::kBeepMs, 1.0);
  ASSERT_TRUE(WaitUntil([&] { return !Sounding(); }, 1s));
  test_support::Sleep(100ms);
  EXPECT_FALSE(Sounding());
}

// A removal of five balls asks for five zaps in a row; each cuts the one before, the last sounds.
TEST_F(SoundEffectsTest, ZapsInARowEachStartAndOnlyTheLastSounds) {
  for (int ball = 0; ball < 5; ++ball) effects_.PlayEffect("zap.wav", true);
  EXPECT_EQ(Started(), 5u);
  EXPECT_EQ(output_.Cuts(), 4);
  EXPECT_TRUE(Sounding());
  EXPECT_TRUE(WaitUntil([&] { return !Sounding(); }, 2s));
}

TEST_F(SoundEffectsTest, BadEffectFilesAreSilentNeverAnErrorAndStillCutTheOneSounding) {
  for (const char* name : {"missing.wav", "empty.mp3", "garbage.mp3", "truncated.wav", "folder.mp3", "music.mp3", ""}) {
    SCOPED_TRACE(name);
    effects_.PlayEffect("long.wav", true);
    ASSERT_TRUE(Sounding());
    const std::size_t started = Started();
    const int cuts = output_.Cuts();
    EXPECT_NO_THROW(effects_.PlayEffect(name, true));
    EXPECT_EQ(Started(), started);
    EXPECT_EQ(output_.Cuts(), cuts + 1);
    EXPECT_FALSE(Sounding());
  }
}

// With no sound output at all, an effect is silent and never an error.
TEST_F(SoundEffectsTest, WithoutAnyOutputEffectsAreSilentAndNeverAnError) {
  RecordingOutput none;
  none.FailToOpen("No available audio device");
  SoundEffects effects(none);
  EXPECT_NO_THROW(effects.PlayEffect("beep.wav", true));
  EXPECT_NO_THROW(effects.PlayEffect("zap.wav", true));
  EXPECT_TRUE(none.Started().empty());
}

// A pipe or a device under an effect's name is silent at once, like a missing file.
TEST_F(SoundEffectsTest, APipeOrADeviceUnderAnEffectsNameIsSilentAtOnce) {
  using test_support::SpecialFile;
  for (const SpecialFile kind : {SpecialFile::Fifo, SpecialFile::LinkToZero, SpecialFile::LinkToRandom}) {
    SCOPED_TRACE(test_support::SpecialFileName(kind));
    test_support::MakeSpecialFile(folder_.Path() / "beep.wav", kind);
    effects_.PlayEffect("long.wav", true);
    const std::size_t started = Started();
    ASSERT_TRUE(test_support::FinishesWithin(1s, [this] { effects_.PlayEffect("beep.wav", true); }));
    EXPECT_EQ(Started(), started);
    EXPECT_FALSE(Sounding());
  }
}

// What no player would mean as a short effect is refused, from its size or its header, before
// anything is decoded: it stays silent, returns at once every time, and a good effect still plays.
TEST_F(SoundEffectsTest, ImplausibleEffectFilesAreSilentAndNeverHoldUpTheCaller) {
  const std::string silence(2000, '\0');
  struct Case {
    const char* what;
    std::string bytes;              // written to "beep.wav"
    std::uintmax_t sparseSize = 0;  // when set, the file is then stretched (sparse) to this size
  };
  const Case cases[] = {
      {"a 1 Hz rate", test_support::WavHeader(1, 1, 16, 2000) + silence},
      {"a 3 Hz rate, stereo", test_support::WavHeader(3, 2, 16, 2000) + silence},
      {"a rate of 10 MHz", test_support::WavHeader(10'000'000, 1, 16, 2000) + silence},
      {"40 s of sound at 8 kHz", test_support::WavHeader(8000, 1, 8, 320'000) + std::string(320'000, '\x80')},
      {"200 MB", test_support::WavHeader(44100, 2, 16, 200'000'000), 200'000'000},
      {"no sound header at all", std::string(4096, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::WriteBytes(folder_.Path() / "beep.wav", c.bytes);
    if (c.sparseSize != 0) std::filesystem::resize_file(folder_.Path() / "beep.wav", c.sparseSize);
    const std::size_t started = Started();
    for (int step = 0; step < 3; ++step) {
      const auto before = std::chrono::steady_clock::now();
      effects_.PlayEffect("beep.wav", true);
      EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms) << "step " << step;
    }
    EXPECT_EQ(Started(), started);
    EXPECT_FALSE(Sounding());
    effects_.PlayEffect("zap.wav", true);
    EXPECT_EQ(Started(), started + 1);
    EXPECT_TRUE(Sounding());
  }
}

// A walk asks for the same beep at every step: the file is read and converted once (the output is
// handed the very same samples each time), and again only when it is replaced, rewritten or touched.
TEST_F(SoundEffectsTest, AnEffectIsReadOnceAndAgainOnlyWhenItsFileChanges) {
  const std::filesystem::path beep = folder_.Path() / "beep.wav";
  for (int step = 0; step < 5; ++step) effects_.PlayEffect("beep.wav", true);
  ASSERT_EQ(Started(), 5u);
  const audio::Sound* firstRead = output_.Started().front().get();
  for (const auto& sound : output_.Started()) EXPECT_EQ(sound.get(), firstRead);

  // Spoiled in place with its size and time kept: the samples read before still play.
  const auto modified = std::filesystem::last_write_time(beep);
  const auto size = std::filesystem::file_size(beep);
  test_support::WriteBytes(beep, std::string(size, 'x'));
  std::filesystem::last_write_time(beep, modified);
  effects_.PlayEffect("beep.wav", true);
  ASSERT_EQ(Started(), 6u);
  EXPECT_EQ(output_.Started().back().get(), firstRead);

  // Touched: read again, and now it is no sound.
  std::filesystem::last_write_time(beep, modified + 1s);
  effects_.PlayEffect("beep.wav", true);
  EXPECT_EQ(Started(), 6u);

  // Replaced by the long sound: read again and heard for its whole length.
  std::filesystem::remove(beep);
  std::filesystem::copy_file(folder_.Path() / "long.wav", beep);
  effects_.PlayEffect("beep.wav", true);
  ASSERT_EQ(Started(), 7u);
  EXPECT_NEAR(LastStartedMs(), test_support::kLongEffectMs, 5.0);
  test_support::Sleep(300ms);
  EXPECT_TRUE(Sounding());

  // Gone: silent; back again: read afresh.
  std::filesystem::remove(beep);
  effects_.PlayEffect("beep.wav", true);
  EXPECT_EQ(Started(), 7u);
  std::filesystem::copy_file(folder_.Path() / "zap.wav", beep);
  effects_.PlayEffect("beep.wav", true);
  ASSERT_EQ(Started(), 8u);
  EXPECT_NEAR(LastStartedMs(), test_support::kZapMs, 1.0);
}

TEST_F(SoundEffectsTest, EffectsNeitherStopNorPauseTheMusic) {
  audio::MediaPlayer player;
  test_support::StartPiece(player, "music.mp3");
  for (int step = 0; step < 4; ++step) {
    effects_.PlayEffect("beep.wav", true);
    test_support::Sleep(60ms);
  }
  EXPECT_GT(player.Position(), 150);
  EXPECT_TRUE(WaitUntil([&] { return player.AtEnd(); }, 3s));
}

}  // namespace
