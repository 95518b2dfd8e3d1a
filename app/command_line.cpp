// Reading the command line with QCommandLineParser.
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace app {
namespace {

// The keys, for a player without a mouse; the manual page says the same.
const char* const kKeysHelp =
    "\n"
    "Keys (the mouse works as ever):\n"
    "  arrow keys              show the frame on the board, then move it one cell\n"
    "  Home, End               the first or last cell of the row\n"
    "  Page Up, Page Down      the top or bottom row\n"
    "  Space, Enter            act as a click on the framed cell\n"
    "  Space, Enter, Escape    end the intro\n"
    "  F10, Alt                open the menu\n";

// The keys for a player who listens to the board with a screen reader; the manual page says the same.
const char* const kListeningKeysHelp =
    "\n"
    "Keys for playing by ear (the letters by their place, also on a Russian layout):\n"
    "  R, C                    read the frame's row or column; pressed again, the next one\n"
    "  N, Shift+N              the frame to the next or previous ball, while a ball is\n"
    "                          selected to the next or previous one of its colour\n"
    "  F1                      tell these keys\n"
    "  F2                      tell the score, the panel's names and the next colours\n";

// The symbols on the balls, for a player who tells some colours apart poorly; the manual page
// says the same.
const char* const kSymbolsHelp =
    "\n"
    "Colours that look alike: the menu \"Значки\", \"Включены\" puts a shape on every ball\n"
    "(magenta a cross, blue a square, yellow a star, green a ring, dark red a bar, red a triangle,\n"
    "cyan a diamond), kept as Symbols=1 in the settings file; \"Выключены\" is the default.\n";

// Where the files are in each of the two ways the game can be set up; the manual page says the same.
const char* const kFilesHelp =
    "\n"
    "Files, when installed (the executable's folder has ../share/games/sharoryad/ beside it and no\n"
    "sharoryad.INI lies beside the executable):\n"
    "  $XDG_CONFIG_HOME/sharoryad/sharoryad.INI  the menu choices (default ~/.config/sharoryad/)\n"
    "  $XDG_DATA_HOME/sharoryad/                 the working folder: score.dat, and your own\n"
    "                                            intro.mp3, music.mp3, beep.wav, zap.wav\n"
    "                                            (default ~/.local/share/sharoryad/)\n"
    "  ../share/games/sharoryad/                 the installed music and sounds\n"
    "\n"
    "Files, in a folder of its own (any other place):\n"
    "  <executable>.INI beside the executable    the menu choices\n"
    "  the working folder                        score.dat, intro.mp3, music.mp3, beep.wav, zap.wav\n";

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Шароряд: move balls to build lines of five or more of one colour."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption seed(QStringLiteral("seed"),
                                QStringLiteral("Seed the dice with N (0..4294967295) for a repeatable game."),
                                QStringLiteral("N"));
  parser.addOption(seed);

  CommandLine result;
  if (!parser.parse(arguments)) {
    result.action = CommandLine::Action::Fail;
    result.message = parser.errorText();
    return result;
  }
  if (parser.isSet(help)) {
    result.action = CommandLine::Action::ShowHelp;
    result.message = parser.helpText() + QString::fromUtf8(kKeysHelp) + QString::fromUtf8(kListeningKeysHelp) +
                     QString::fromUtf8(kSymbolsHelp) + QString::fromUtf8(kFilesHelp);
    return result;
  }
  if (parser.isSet(version)) {
    result.action = CommandLine::Action::ShowVersion;
    result.message = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
    return result;
  }
  if (!parser.positionalArguments().isEmpty()) {
    result.action = CommandLine::Action::Fail;
    result.message = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().constFirst());
    return result;
  }
  if (parser.isSet(seed)) {
    bool ok = false;
    const QString text = parser.value(seed);
    const uint value = text.toUInt(&ok, 10);
    if (!ok) {
      result.action = CommandLine::Action::Fail;
      result.message = QStringLiteral("The seed must be a whole number from 0 to 4294967295, not \"%1\".").arg(text);
      return result;
    }
    result.seed = value;
  }
  return result;
}

}  // namespace app
