// Where the game keeps its files: beside the executable in a game folder, in the player's home
// folders when installed. Paths are the bytes the system gave, never text decoded and re-encoded.
#pragma once

#include <optional>
#include <string>

namespace files {

enum class FileMode {
  // The executable's folder belongs to the player: the INI beside the executable, records and
  // media in the working folder.
  GameFolder,
  // Installed under a prefix (PREFIX/games/sharoryad beside PREFIX/share/games/sharoryad): the
  // player's files live in their own config and data folders, the sample media in the share folder.
  Installed,
};

// The variables the choice depends on, as the process found them.
struct FileEnvironment {
  std::string home;
  std::optional<std::string> xdgConfigHome;
  std::optional<std::string> xdgDataHome;
};

struct FileLocations {
  FileMode mode = FileMode::GameFolder;
  std::string settingsPath;
  // The folder made and entered at start-up, where "score.dat" and the player's own media live;
  // empty in a game folder, which keeps the working folder it was started in.
  std::string dataFolder;
  // The installed sample media; empty in a game folder.
  std::string sharedMediaFolder;
  // The home folder the player's folders lie under; never created by the game.
  std::string homeFolder;
  // Installed: set once the data folder has been made and entered. Until then, and for good when
  // that failed, the player's files are named by their full path in the data folder, never by a
  // bare name, which would reach into whatever folder the game was started from.
  bool inDataFolder = false;
};

// The executable's full path as bytes: the link /proc/self/exe, else argv[0] resolved against the
// working folder, else argv[0] as given.
std::string ExecutablePath(const char* argv0);

// The executable's path with the extension of its file name (from the last dot on) replaced
// by ".INI"; a file name without a dot gets ".INI" appended.
std::string SettingsPathFor(const std::string& executablePath);

// HOME (absolute) or the password database's home folder, and the XDG variables; a home folder that
// cannot be found at all is "/nonexistent", the system's own name for "no home", so that nothing is
// ever written relative to the working folder.
FileEnvironment ReadFileEnvironment();

// Installed when the executable's folder has ../share/games/sharoryad/ beside it and no INI lies
// beside the executable (an INI there always means a game folder). Looks at the file system only
// for those two things.
FileLocations ChooseFileLocations(const std::string& executablePath, const FileEnvironment& environment);

// Creates `folder` and its missing parents (mode 0700, as the XDG rules ask). Refuses to create the
// home folder itself: a folder below a missing home gives an error naming the home folder. Returns
// the reason it failed, or nothing when the folder is there.
std::optional<std::string> MakeFolder(const std::string& folder, const std::string& homeFolder);

// The start-up step of an installed game: makes the data folder and enters it (inDataFolder).
// Returns the error text for the one box to show (the game then starts with what it has, and its
// records fail as an unwritable file does); nothing in a game folder.
std::optional<std::string> EnterDataFolder(FileLocations& locations);

// The path of one of the player's own files (the records, a media file of theirs): the bare name in
// the working folder, or its full path in a data folder that could not be entered.
std::string PlayerFilePath(const FileLocations& locations, const std::string& name);

// The media file to open for `name`: the player's own regular file when there is one (a pipe,
// device or folder of that name counts as none), else the installed sample, else the player's
// file (so the usual "cannot open" error names it as always).
std::string MediaPath(const FileLocations& locations, const std::string& name);

// The folder that must exist before the settings can be written; empty in a game folder, where
// it is the executable's own.
std::string SettingsFolder(const FileLocations& locations);

}  // namespace files
