// The choices' marks and their settings file.
#include "session/choices.h"

#include <utility>

namespace session {

Choices::Choices(std::string settingsPath, const files::FileLocations& files, FrontEnd& frontEnd, Command command)
    : settingsPath_(std::move(settingsPath)), files_(files), frontEnd_(frontEnd), command_(std::move(command)) {
  for (std::size_t i = 0; i < on_.size(); ++i) on_[i] = settings::kChoices[i].onAtFirst;
}

void Choices::Load() { settings::LoadSettings(settingsPath_, *this); }

void Choices::Save() const {
  // An installed game keeps its settings in the player's config folder, made at the first write;
  // a folder that cannot be made is a refused write like any other.
  const std::string folder = files::SettingsFolder(files_);
  if (!folder.empty() && files::MakeFolder(folder, files_.homeFolder))
    throw settings::SettingsWriteError(settingsPath_);
  settings::SaveSettings(settingsPath_, *this);
}

void Choices::Tick(std::size_t choice, bool on) {
  on_[choice] = on;
  frontEnd_.ShowChoice(choice, on);
}

}  // namespace session
