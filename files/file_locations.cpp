// Choosing between the game folder and the installed layout, and making the player's folders.
#include "files/file_locations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace files {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameName = "sharoryad";
constexpr const char* kNoHome = "/nonexistent";

bool IsFolder(const fs::path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

// Links followed. A pipe, device or folder is never played, so it hides nothing behind it.
bool IsRegularFile(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

// Anything of that name counts, a broken link or a folder included: the player put it there.
bool SomethingAt(const fs::path& path) {
  std::error_code ignored;
  return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

bool IsAbsolute(const std::optional<std::string>& path) { return path && !path->empty() && path->front() == '/'; }

// An XDG variable counts only when it holds an absolute path; otherwise the default applies.
std::string BaseFolder(const std::optional<std::string>& variable, const std::string& fallback) {
  return IsAbsolute(variable) ? *variable : fallback;
}

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool IsBelow(const fs::path& folder, const fs::path& home) {
  auto f = folder.begin();
  for (auto h = home.begin(); h != home.end(); ++h, ++f) {
    if (h->empty()) continue;  // the trailing "" of a path that ends in a slash
    if (f == folder.end() || *f != *h) return false;
  }
  return true;
}

}  // namespace

std::string ExecutablePath(const char* argv0) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) break;
    if (static_cast<std::size_t>(length) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
  if (argv0 == nullptr) return {};
  if (char* resolved = ::realpath(argv0, nullptr)) {
    std::string path(resolved);
    std::free(resolved);
    return path;
  }
  return argv0;
}

std::string SettingsPathFor(const std::string& executablePath) {
  const std::size_t nameStart = executablePath.find_last_of('/');
  const std::size_t dot = executablePath.find_last_of('.');
  const bool dotInName = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
  return (dotInName ? executablePath.substr(0, dot) : executablePath) + ".INI";
}

FileEnvironment ReadFileEnvironment() {
  FileEnvironment environment;
  const std::optional<std::string> home = Variable("HOME");
  if (IsAbsolute(home)) {
    environment.home = *home;
  } else if (const passwd* entry = ::getpwuid(::getuid());
             entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
    environment.home = entry->pw_dir;
  } else {
    environment.home = kNoHome;
  }
  environment.xdgConfigHome = Variable("XDG_CONFIG_HOME");
  environment.xdgDataHome = Variable("XDG_DATA_HOME");
  return environment;
}

FileLocations ChooseFileLocations(const std::string& executablePath, const FileEnvironment& environment) {
  FileLocations locations;
  locations.settingsPath = SettingsPathFor(executablePath);
  const fs::path shared =
      (fs::path(executablePath).parent_path() / ".." / "share" / "games" / kGameName).lexically_normal();
  if (!IsFolder(shared) || SomethingAt(locations.settingsPath)) return locations;

  locations.mode = FileMode::Installed;
  locations.homeFolder = environment.home;
  const std::string config = BaseFolder(environment.xdgConfigHome, environment.home + "/.config");
  const std::string data = BaseFolder(environment.xdgDataHome, environment.home + "/.local/share");
  locations.settingsPath = (fs::path(config) / kGameName / kGameName).string() + ".INI";
  locations.dataFolder = (fs::path(data) / kGameName).string();
  locations.sharedMediaFolder = shared.string();
  return locations;
}

std::optional<std::string> MakeFolder(const std::string& folder, const std::string& homeFolder) {
  const fs::path target(folder);
  if (IsFolder(target)) return std::nullopt;
  // A session without its home folder is broken; making one here would hide that and leave a
  // folder that belongs to nobody's account.
  if (!homeFolder.empty() && IsBelow(target, homeFolder) && !IsFolder(homeFolder))
    return "the home folder " + homeFolder + " does not exist";
  fs::path made;
  for (const fs::path& part : target) {
    made /= part;
    if (part.empty() || IsFolder(made)) continue;
    if (::mkdir(made.c_str(), 0700) != 0 && !(errno == EEXIST && IsFolder(made))) return std::strerror(errno);
  }
  return std::nullopt;
}

std::optional<std::string> EnterDataFolder(FileLocations& locations) {
  if (locations.mode != FileMode::Installed) return std::nullopt;
  const std::string& folder = locations.dataFolder;
  if (const auto reason = MakeFolder(folder, locations.homeFolder))
    return "Unable to create " + folder + ": " + *reason;
  if (::chdir(folder.c_str()) != 0) return "Unable to enter " + folder + ": " + std::strerror(errno);
  // The working folder is the data folder now, even when it refuses writes as the next step finds.
  locations.inDataFolder = true;
  if (::access(".", W_OK) != 0) return "Unable to write to " + folder + ": " + std::strerror(errno);
  return std::nullopt;
}

std::string PlayerFilePath(const FileLocations& locations, const std::string& name) {
  if (locations.mode != FileMode::Installed || locations.inDataFolder) return name;
  return (fs::path(locations.dataFolder) / name).string();
}

std::string MediaPath(const FileLocations& locations, const std::string& name) {
  const std::string own = PlayerFilePath(locations, name);
  if (locations.mode != FileMode::Installed || IsRegularFile(own)) return own;
  const fs::path shared = fs::path(locations.sharedMediaFolder) / name;
  if (IsRegularFile(shared)) return shared.string();
  return own;
}

std::string SettingsFolder(const FileLocations& locations) {
  if (locations.mode != FileMode::Installed) return {};
  return fs::path(locations.settingsPath).parent_path().string();
}

}  // namespace files
