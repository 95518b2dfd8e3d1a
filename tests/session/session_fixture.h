// A session over the doubles whose player files (settings, records, media) all lie in a scratch
// folder of the test's own, as in an installed game that could not enter its data folder: no test
// writes into the working folder, and each starts without records.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/session_doubles.h"

namespace test_support {

// Music off in the settings: most intro cases need no piece.
inline constexpr const char* kQuietSettings = "[Main]\nMusic=1\n";
// Every choice on, as a first run has them.
inline constexpr const char* kDefaultSettings = "[Main]\n";

class SessionTest : public ::testing::Test {
 protected:
  // A session over the settings text, not started yet.
  SessionRig& Rig(const std::string& settings) {
    std::ofstream(SettingsPath()) << settings;
    session::StartOptions options;
    options.settingsPath = SettingsPath();
    options.seed = 7;
    options.files.mode = files::FileMode::Installed;
    options.files.settingsPath = SettingsPath();
    options.files.dataFolder = dataFolder_.string();
    options.files.sharedMediaFolder = (folder_ / "share").string();
    options.files.homeFolder = folder_.Path().string();
    rig_ = std::make_unique<SessionRig>(options);
    return *rig_;
  }

  // Started as the window starts it: Start when it is made, the intro piece once it is shown.
  SessionRig& Started(const std::string& settings) {
    SessionRig& rig = Rig(settings);
    rig.session.Start();
    rig.session.StartIntroMusic();
    return rig;
  }

  // A mouse release on the centre of a cell, at the normal scale.
  void ClickCell(const Cell& cell) {
    rig_->session.ClickBoard(engine::CellX(cell.column) + engine::kCellWidth / 2,
                             engine::CellY(cell.row) + engine::kCellHeight / 2);
  }

  std::string SettingsPath() const { return (folder_ / "sharoryad.INI").string(); }
  std::string SettingsText() const {
    std::ifstream file(SettingsPath());
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  test_support::ScratchFolder folder_;
  // Where the records and the player's own media are looked for; a test may move it.
  std::filesystem::path dataFolder_ = folder_.Path();
  std::unique_ptr<SessionRig> rig_;
};

}  // namespace test_support
