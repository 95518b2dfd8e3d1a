// The menu's choices as the session keeps them: their check marks, the window's marks kept alike,
// and the settings file that carries them between runs.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "files/file_locations.h"
#include "session/front_end.h"
#include "settings/choices.h"
#include "settings/settings_file.h"

namespace session {

class Choices : public settings::SettingsMenu {
 public:
  // What choosing an item does (the menu command, which saves); loading runs it for the keys whose
  // value runs a command.
  using Command = std::function<void(std::size_t choice, bool on)>;

  Choices(std::string settingsPath, const files::FileLocations& files, FrontEnd& frontEnd, Command command);

  // The file's values over the marks, which stand where they stand at first until then (the five
  // choices the menu always had on, the symbols off). A file that cannot be read leaves the marks
  // as they are.
  void Load();
  // Writes the marks; an installed game makes its config folder first. Throws
  // settings::SettingsWriteError when the write is refused, nothing written then.
  void Save() const;

  // settings::SettingsMenu
  bool IsOn(std::size_t choice) const override { return on_[choice]; }
  // Ticks the item in the window's menu too.
  void Tick(std::size_t choice, bool on) override;
  void Choose(std::size_t choice, bool on) override { command_(choice, on); }

 private:
  std::string settingsPath_;
  const files::FileLocations& files_;
  FrontEnd& frontEnd_;
  Command command_;
  std::array<bool, settings::kChoices.size()> on_;
};

}  // namespace session
