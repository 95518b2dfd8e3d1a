// The audio output: the silent real-time fallback, and a beep that really reaches the output.
#include "audio/audio_device.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/media_player.h"
#include "audio/sound_effects.h"
#include "recording_output.h"
#include "start_piece.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/slow_output.h"

namespace {

using namespace std::chrono_literals;
using test_support::ErrorOf;
using test_support::kBeepMs;
using test_support::kPieceMs;
using test_support::MediaFolder;
using test_support::WaitUntil;

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;

// Each case picks its driver through the environment, as a user would, and closes the output after.
class AudioDeviceTest : public testing::Test {
 protected:
  void TearDown() override {
    audio::ShutdownAudioDevice();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  MediaFolder folder_;
};

TEST_F(AudioDeviceTest, AnOutputThatWillNotOpenFallsBackToTheSilentDriverWhichKeepsRealTime) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ASSERT_NO_THROW(audio::EnsureAudioDevice());
  EXPECT_EQ(audio::AudioDriverName(), "dummy");

  audio::MediaPlayer player;
  const auto started = std::chrono::steady_clock::now();
  test_support::StartPiece(player, "music.mp3");
  test_support::Sleep(200ms);
  EXPECT_FALSE(player.AtEnd());
  ASSERT_TRUE(WaitUntil([&] { return player.AtEnd(); }, 5s));
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(kPieceMs - 100));
}

// Opened on the worker, the output is the one a direct open would give: the driver asked for, or
// the silent fallback; the first use waits for the worker and finds it open.
TEST_F(AudioDeviceTest, ABackgroundOpenEndsAsADirectOneWould) {
  struct Case {
    const char* driver;
    const char* opened;
  };
  for (const Case& c : {Case{"disk", "disk"}, Case{"no-such-driver", "dummy"}}) {
    SCOPED_TRACE(c.driver);
    const std::string output = (folder_.Path() / "output.raw").string();
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    audio::OpenAudioDeviceInBackground();
    ASSERT_NO_THROW(audio::EnsureAudioDevice());
    EXPECT_FALSE(audio::AudioDeviceOpening());
    EXPECT_EQ(audio::AudioDriverName(), c.opened);
    audio::MediaPlayer player;
    EXPECT_NO_THROW(test_support::StartPiece(player, "music.mp3"));
    player.Close();
    audio::ShutdownAudioDevice();
    unsetenv("SDL_AUDIODRIVER");
  }
}

// While the output is still opening, nothing waits for it: a missing or damaged piece fails at
// once, other pieces and effects return at once. Once it is open, the last piece plays.
TEST_F(AudioDeviceTest, PiecesAndEffectsNeverWaitForAnOutputThatIsStillOpening) {
  test_support::SlowOutput output(folder_.Path() / "output.fifo");
  audio::OpenAudioDeviceInBackground();
  audio::MediaPlayer player;
  test_support::RecordingOutput watched(&audio::SystemOutput());
  audio::SoundEffects effects(watched);
  std::string missingError;
  std::string garbageError;
  // A call that waited for the output would hang here until the output is rescued.
  ASSERT_TRUE(test_support::FinishesWithin(20s, [&] {
    missingError = ErrorOf([&] { test_support::StartPiece(player, "missing.mp3"); });
    garbageError = ErrorOf([&] { test_support::StartPiece(player, "garbage.mp3"); });
    test_support::StartPiece(player, "music.mp3");
    effects.PlayEffect("beep.wav", true);
  }));
  EXPECT_FALSE(output.Rescued());
  EXPECT_NE(missingError.find("Couldn't open 'missing.mp3'"), std::string::npos) << missingError;
  EXPECT_NE(garbageError.find("Couldn't play 'garbage.mp3'"), std::string::npos) << garbageError;
  EXPECT_TRUE(audio::AudioDeviceOpening());
  EXPECT_TRUE(player.IsOpen());
  EXPECT_TRUE(player.WaitingForOutput());
  EXPECT_FALSE(player.AtEnd());
  EXPECT_TRUE(watched.Started().empty());

  output.Listen();
  ASSERT_TRUE(WaitUntil([] { return !audio::AudioDeviceOpening(); }, 10s));
  EXPECT_EQ(ErrorOf([&] { player.FinishOpening(); }), "");
  EXPECT_FALSE(player.WaitingForOutput());
  EXPECT_EQ(player.FileName(), "music.mp3");
  EXPECT_TRUE(WaitUntil([&] { return player.Position() > 0; }, 5s));
  effects.PlayEffect("beep.wav", true);
  EXPECT_EQ(watched.Started().size(), 1u);
}

// Opening the sound output must leave the game endable by Ctrl+C and by SIGTERM.
TEST_F(AudioDeviceTest, OpeningTheOutputLeavesTheStopSignalsAlone) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio::EnsureAudioDevice();
  audio::MediaPlayer player;
  test_support::StartPiece(player, "music.mp3");
  for (int signalNumber : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    struct sigaction current {};
    ASSERT_EQ(sigaction(signalNumber, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
  }
}

// The disk driver writes what would be heard: nothing while sound is off, then one beep of the
// beep's length and pitch.
TEST_F(AudioDeviceTest, ABeepReachesTheOutputAndSoundOffStaysSilent) {
  const std::string output = (folder_.Path() / "output.raw").string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  {
    test_support::RecordingOutput watched(&audio::SystemOutput());
    audio::SoundEffects effects(watched);
    audio::EnsureAudioDevice();
    ASSERT_EQ(audio::AudioDriverName(), "disk");
    effects.PlayEffect("beep.wav", false);
    test_support::Sleep(300ms);
    effects.PlayEffect("beep.wav", true);
    test_support::Sleep(400ms);
    ASSERT_FALSE(watched.EffectSounding());
  }
  audio::ShutdownAudioDevice();

  std::ifstream file(output, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2 * kOutputChannels) {
    left.push_back(
        static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8));
  }
  std::size_t first = left.size();
  std::size_t last = 0;
  int peak = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (std::abs(left[i]) > 1000) {
      first = std::min(first, i);
      last = i;
    }
    peak = std::max(peak, std::abs(static_cast<int>(left[i])));
  }
  ASSERT_LT(first, left.size()) << "no sound in " << left.size() << " frames";
  EXPECT_GT(peak, 15000);
  const double firstMs = 1000.0 * static_cast<double>(first) / kOutputRate;
  const double beepMs = 1000.0 * static_cast<double>(last - first) / kOutputRate;
  EXPECT_GT(firstMs, 200.0);  // the request with sound off left the output silent
  EXPECT_NEAR(beepMs, kBeepMs, 15.0);
  int crossings = 0;
  for (std::size_t i = first + 1; i <= last; ++i) crossings += (left[i - 1] < 0) != (left[i] < 0);
  const double pitch = crossings / 2.0 / (beepMs / 1000.0);
  EXPECT_NEAR(pitch, 1318.5, 1318.5 * 0.1);
}

}  // namespace
