// The game's command line: --help, --version and --seed N.
#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>

namespace app {

struct CommandLine {
  enum class Action { Play, ShowHelp, ShowVersion, Fail };
  Action action = Action::Play;
  std::optional<std::uint32_t> seed;
  // What to print for ShowHelp, ShowVersion and Fail.
  QString message;
};

// Works before any application object exists, so --help needs no display.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace app
