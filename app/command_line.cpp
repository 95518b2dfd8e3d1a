// Reading the command line with QCommandLineParser.
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace app {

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
    result.message = parser.helpText();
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
