// The music player: opening good and bad media, playing, stopping, length, position, rewind.
#include "audio/media_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "foreign_media.h"
#include "recording_output.h"
#include "start_piece.h"
#include "tests/support/audio_fixtures.h"

namespace {

using namespace std::chrono_literals;
using audio::MediaPlayer;
using test_support::ErrorOf;
using test_support::kPieceMs;
using test_support::MediaFolder;
using test_support::WaitUntil;

class MediaPlayerTest : public testing::Test {
 protected:
  MediaFolder folder_;
  MediaPlayer player_;

  void OpenFile(const std::string& name) {
    player_.SetFileName(name);
    player_.Open();
  }
};

TEST_F(MediaPlayerTest, CommandsWithNothingOpenRaiseTheDeviceError) {
  EXPECT_EQ(ErrorOf([&] { player_.Stop(); }), "No MCI device open");
  EXPECT_EQ(ErrorOf([&] { player_.Play(); }), "No MCI device open");
  EXPECT_FALSE(player_.IsOpen());
  EXPECT_EQ(player_.Length(), 0);
  EXPECT_EQ(player_.Position(), 0);
  EXPECT_FALSE(player_.AtEnd());
}

// Every kind of bad media fails the open with the media system's text and leaves nothing open,
// even when a good piece was open and playing before.
TEST_F(MediaPlayerTest, BadMediaFailsWithTheMediaSystemsTextAndLeavesNothingOpen) {
  struct Case {
    const char* fileName;
    const char* expectedText;  // a part of the text; the decoders word their own failures
  };
  const Case cases[] = {
      {"missing.mp3", "Couldn't open 'missing.mp3'"},
      {"empty.mp3", ""},
      {"garbage.mp3", ""},
      {"wave-inside.mp3", ""},
      {"folder.mp3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    test_support::StartPiece(player_, "music.mp3");
    ASSERT_TRUE(player_.IsOpen());
    const std::string error = ErrorOf([&] { test_support::StartPiece(player_, c.fileName); });
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.expectedText), std::string::npos) << error;
    EXPECT_EQ(player_.FileName(), c.fileName);
    EXPECT_FALSE(player_.IsOpen());
    EXPECT_EQ(player_.Length(), 0);
    EXPECT_FALSE(player_.AtEnd());
    EXPECT_EQ(ErrorOf([&] { player_.Stop(); }), "No MCI device open");
  }
}

// A piece that opens but cannot be played gives one text that names the file.
TEST_F(MediaPlayerTest, ADamagedPieceNamesTheFile) {
  for (const char* name : {"empty.mp3", "garbage.mp3", "wave-inside.mp3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([&] { test_support::StartPiece(player_, name); }),
              std::string("Couldn't play '") + name + "': the file is damaged or not a sound the game plays");
  }
}

// Only MP3 reaches the music decoder: a file of another kind under the game piece's name (even one
// that carries MP3 frames inside) gives the very box a damaged piece gives, and plays nothing.
TEST_F(MediaPlayerTest, AFileOfAnotherKindUnderAMusicNameGivesTheDamagedPieceBox) {
  std::ifstream piece("music.mp3", std::ios::binary);
  const std::string mp3((std::istreambuf_iterator<char>(piece)), std::istreambuf_iterator<char>());
  std::ifstream garbage("garbage.mp3", std::ios::binary);
  test_support::WriteBytes("music.mp3",
                           std::string((std::istreambuf_iterator<char>(garbage)), std::istreambuf_iterator<char>()));
  const std::string damaged = ErrorOf([&] { test_support::StartPiece(player_, "music.mp3"); });
  ASSERT_NE(damaged.find("'music.mp3'"), std::string::npos) << damaged;
  for (const test_support::ForeignKind kind : test_support::kForeignKinds) {
    SCOPED_TRACE(test_support::ForeignKindName(kind));
    test_support::StartPiece(player_, "intro.mp3");
    test_support::WriteBytes("music.mp3", test_support::ForeignFile(kind, mp3));
    EXPECT_EQ(ErrorOf([&] { test_support::StartPiece(player_, "music.mp3"); }), damaged);
    EXPECT_FALSE(player_.IsOpen());
    EXPECT_EQ(player_.Length(), 0);
    EXPECT_FALSE(player_.AtEnd());
  }
}

// When no output opens at all, opening a piece fails with the output's own text; a missing piece
// still fails as missing, and nothing is left open.
TEST_F(MediaPlayerTest, WithoutAnyOutputTheOpenFailsWithTheOutputsText) {
  test_support::RecordingOutput none;
  none.FailToOpen("No available audio device");
  MediaPlayer player(none);
  EXPECT_EQ(ErrorOf([&] { test_support::StartPiece(player, "music.mp3"); }), "No available audio device");
  EXPECT_FALSE(player.IsOpen());
  EXPECT_EQ(ErrorOf([&] { test_support::StartPiece(player, "missing.mp3"); }), "Couldn't open 'missing.mp3'");
  EXPECT_EQ(ErrorOf([&] { player.Stop(); }), "No MCI device open");
}

// Only a regular file is read: a pipe or a device under a piece's name fails at once, in the words
// the media system uses for a missing file, instead of waiting forever for data or for its end.
TEST_F(MediaPlayerTest, APipeOrADeviceUnderAPiecesNameFailsAsAMissingFileAtOnce) {
  using test_support::SpecialFile;
  for (const SpecialFile kind : {SpecialFile::Fifo, SpecialFile::LinkToZero, SpecialFile::LinkToRandom}) {
    for (const char* name : {"intro.mp3", "music.mp3"}) {
      SCOPED_TRACE(std::string(name) + " as " + test_support::SpecialFileName(kind));
      test_support::MakeSpecialFile(folder_.Path() / name, kind);
      auto error = std::make_shared<std::string>();
      auto player = std::make_shared<MediaPlayer>();
      ASSERT_TRUE(test_support::FinishesWithin(
          1s, [=] { *error = ErrorOf([&] { test_support::StartPiece(*player, name); }); }));
      EXPECT_EQ(*error, std::string("Couldn't open '") + name + "'");
      EXPECT_FALSE(player->IsOpen());
      EXPECT_FALSE(player->AtEnd());
    }
  }
}

TEST_F(MediaPlayerTest, OpenGivesTheLengthAndStartsAtTheBeginningWithoutPlaying) {
  OpenFile("music.mp3");
  EXPECT_TRUE(player_.IsOpen());
  EXPECT_NEAR(player_.Length(), kPieceMs, 30);
  test_support::Sleep(150ms);
  EXPECT_EQ(player_.Position(), 0);
  EXPECT_FALSE(player_.AtEnd());
}

TEST_F(MediaPlayerTest, PlayReturnsAtOnceAndThePositionAdvancesInRealTime) {
  OpenFile("music.mp3");
  const auto before = std::chrono::steady_clock::now();
  player_.Play();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
  test_support::Sleep(250ms);
  const int position = player_.Position();
  // The decoder runs up to a buffer ahead; it must neither stand still nor race to the end.
  EXPECT_GT(position, 80);
  EXPECT_LT(position, kPieceMs);
  EXPECT_FALSE(player_.AtEnd());
}

// Its header promises more than the file holds: the piece must still come to its end, or the
// intro would never end by itself and the game music never loop.
TEST_F(MediaPlayerTest, ATruncatedPieceStillReachesItsEnd) {
  OpenFile("truncated.mp3");
  player_.Play();
  ASSERT_TRUE(WaitUntil([&] { return player_.AtEnd(); }, 3s));
  EXPECT_EQ(player_.Position(), player_.Length());
  EXPECT_GT(player_.Length(), 0);
}

TEST_F(MediaPlayerTest, StopKeepsTheFileAndThePositionAndPlayResumesFromThere) {
  OpenFile("music.mp3");
  player_.Play();
  test_support::Sleep(200ms);
  player_.Stop();
  const int stoppedAt = player_.Position();
  EXPECT_GT(stoppedAt, 0);
  test_support::Sleep(300ms);
  EXPECT_TRUE(player_.IsOpen());
  EXPECT_EQ(player_.Position(), stoppedAt);
  EXPECT_FALSE(player_.AtEnd());
  player_.Stop();  // stopping a stopped piece changes nothing
  EXPECT_EQ(player_.Position(), stoppedAt);

  // Resumed, not started over: just after Play the position is still past the stop.
  player_.Play();
  test_support::Sleep(50ms);
  EXPECT_GE(player_.Position(), stoppedAt);
  EXPECT_TRUE(WaitUntil([&] { return player_.AtEnd(); }, 3s));
}

TEST_F(MediaPlayerTest, AtTheEndThePositionEqualsTheLengthAndStaysUntilPlayRewinds) {
  OpenFile("music.mp3");
  player_.Play();
  ASSERT_TRUE(WaitUntil([&] { return player_.AtEnd(); }, 3s));
  EXPECT_EQ(player_.Position(), player_.Length());
  test_support::Sleep(200ms);
  EXPECT_TRUE(player_.AtEnd());
  player_.Stop();  // stopping at the end keeps the end
  EXPECT_TRUE(player_.AtEnd());

  player_.Play();
  EXPECT_FALSE(player_.AtEnd());
  test_support::Sleep(150ms);
  EXPECT_LT(player_.Position(), kPieceMs / 2);
  EXPECT_TRUE(WaitUntil([&] { return player_.AtEnd(); }, 3s));
}

TEST_F(MediaPlayerTest, ClosingStopsTheMusicAndForgetsThePiece) {
  OpenFile("music.mp3");
  player_.Play();
  player_.Close();
  EXPECT_FALSE(player_.IsOpen());
  EXPECT_EQ(player_.FileName(), "music.mp3");
  EXPECT_EQ(ErrorOf([&] { player_.Stop(); }), "No MCI device open");
}

}  // namespace
