// The entry point: the command line, the application object, the game put together and the event loop.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/program.h"
#include "audio/audio_device.h"
#include "files/file_locations.h"
#include "view/fonts.h"
#include "view/pictures.h"
#include "view/window_icon.h"

namespace {

void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fputs(bytes.constData(), stream);
  if (!text.endsWith(QLatin1Char('\n'))) std::fputc('\n', stream);
}

int Run(int argc, char** argv, const app::CommandLine& commandLine) {
  // Before anything reads a file: an installed game works in the player's data folder. The paths
  // stay the bytes the system gave; a folder name that is not UTF-8 must not lose a file.
  files::FileLocations files = files::ChooseFileLocations(files::ExecutablePath(argv[0]), files::ReadFileEnvironment());
  const std::optional<std::string> folderError = files::EnterDataFolder(files);
  app::Application application(argc, argv);
  // The window belongs to the desktop entry of this name, whose icon the task bar shows.
  QGuiApplication::setDesktopFileName(QStringLiteral("ru.sharoryad.sharoryad"));
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  QGuiApplication::setWindowIcon(view::WindowIcon());
  // The game still starts; its records and settings then fail as any unwritable file does.
  if (folderError) app::ShowError(std::make_exception_ptr(std::runtime_error(*folderError)));
  try {
    session::StartOptions options;
    options.settingsPath = files.settingsPath;
    options.files = files;
    options.seed = commandLine.seed;
    app::Program program(options);
    TForm1& form1 = program.Window();
    // Centred on the desktop at first.
    form1.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      form1.move(screen->availableGeometry().center() - form1.rect().center());
    }
    // The intro picture covers the board from the first paint; Timer3 is already running.
    form1.show();
    // Not earlier: loading the audio library beside the window's own start slows it down.
    program.Session().OpenSoundOutputInBackground();
    const int result = QCoreApplication::exec();
    return result;
  } catch (...) {
    // An error that escapes start-up or the event loop is shown, and the program ends.
    app::ShowError(std::current_exception());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("sharoryad"));
  QCoreApplication::setApplicationVersion(QStringLiteral(SHARORYAD_VERSION));

  app::CommandLine commandLine;
  {
    // A plain core application reads the command line, so --help and --version need no display.
    QCoreApplication reader(argc, argv);
    commandLine = app::ParseCommandLine(QCoreApplication::arguments());
  }
  switch (commandLine.action) {
    case app::CommandLine::Action::ShowHelp:
    case app::CommandLine::Action::ShowVersion:
      Print(stdout, commandLine.message);
      return 0;
    case app::CommandLine::Action::Fail:
      Print(stderr, commandLine.message);
      return 2;
    case app::CommandLine::Action::Play:
      break;
  }
  if (const std::optional<std::string> missing = app::MissingDisplay(argv[0])) {
    // The bytes as they are: the command may name a path that is not text.
    std::fputs(missing->c_str(), stderr);
    std::fputc('\n', stderr);
    return 1;
  }
  const int result = Run(argc, argv, commandLine);
  if (audio::AudioDeviceOpening()) {
    // The sound system never finished opening (a server that hangs, a device that blocks): the
    // game ends without waiting for it. Its worker is still inside the library, so nothing that
    // could touch the library or the worker's state runs after this, not even the destructors of
    // statics; everything the player keeps was written when it changed.
    std::fflush(nullptr);
    std::_Exit(result);
  }
  // The window and its player are gone; the sound output can close now.
  audio::ShutdownAudioDevice();
  return result;
}
