// The packaged game as a player gets it: the package unpacked into a temporary root, its program
// started under a private X server with HOME in a temporary folder, a menu command chosen by a
// real click. The settings and records land in that home folder and nothing inside the root.
// Started without a display, it says so and ends.
//   unpacked_game_test PACKAGE.deb
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <functional>
#include <map>

#include "app/main_menu.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_session.h"

namespace {

using test_support::ClickAt;
using test_support::RunTool;

QString gPackage;
constexpr int kClientHeight = 290;

// Every file and folder below `root` with its size and time of change.
std::map<QString, QString> Snapshot(const QString& root) {
  std::map<QString, QString> entries;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    entries[info.filePath()] = QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
  }
  return entries;
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

::testing::AssertionResult Unpack(const QString& root) {
  QProcess unpack;
  unpack.start(QStringLiteral("dpkg"), {"-x", gPackage, root});
  if (!unpack.waitForFinished(60000) || unpack.exitCode() != 0)
    return ::testing::AssertionFailure() << "dpkg -x: " << unpack.readAllStandardError().toStdString();
  return ::testing::AssertionSuccess();
}

bool Eventually(const std::function<bool()>& done, int timeoutMs = 30000) {
  for (int waited = 0; waited < timeoutMs; waited += 100) {
    if (done()) return true;
    QThread::msleep(100);
  }
  return done();
}

TEST(UnpackedPackage, SettingsAndRecordsGoToTheHomeFolderAndNothingIntoTheRoot) {
  test_support::ScratchFolder scratch;
  const QString root = QString::fromStdString(scratch.Text("root"));
  const QString home = QString::fromStdString(scratch.Text("home"));
  const QString start = QString::fromStdString(scratch.Text("start"));
  ASSERT_TRUE(QDir().mkpath(home));
  ASSERT_TRUE(QDir().mkpath(start));
  ASSERT_TRUE(Unpack(root));
  const QString program = root + QStringLiteral("/usr/games/sharoryad");
  ASSERT_TRUE(QFileInfo(program).isExecutable());
  const auto installed = Snapshot(root);

  QProcess game;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
  environment.remove(QStringLiteral("XDG_DATA_HOME"));
  environment.insert(QStringLiteral("DISPLAY"), test_support::Display());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  game.setProcessEnvironment(environment);
  game.setWorkingDirectory(start);
  game.setProcessChannelMode(QProcess::ForwardedChannels);
  game.start(program, {});
  ASSERT_TRUE(game.waitForStarted());
  struct Killer {
    QProcess& game;
    ~Killer() {
      game.kill();
      game.waitForFinished();
    }
  } killer{game};

  const QString window = test_support::FindVisibleWindow(QStringLiteral("Шароряд"));
  ASSERT_FALSE(window.isEmpty()) << "the window did not appear";
  // X11 desktops find the window's entry, and so its icon, by the window's class.
  const QByteArray entry = ReadBytes(root + QStringLiteral("/usr/share/applications/ru.sharoryad.sharoryad.desktop"));
  QString entryClass;
  for (const QByteArray& line : entry.split('\n'))
    if (line.startsWith("StartupWMClass=")) entryClass = QString::fromUtf8(line.mid(15));
  ASSERT_FALSE(entryClass.isEmpty());
  const QString windowClass = RunTool(QStringLiteral("xprop"), {"-id", window, "WM_CLASS"});
  EXPECT_TRUE(windowClass.endsWith(QStringLiteral(", \"%1\"").arg(entryClass))) << windowClass.toStdString();
  // A task switcher takes the window's icon at the size it shows: every drawn size is offered.
  // xprop reads only the start of a long property unless told how much to read.
  const QString icons = RunTool(QStringLiteral("xprop"), {"-len", "1000000", "-id", window, "_NET_WM_ICON"});
  QStringList iconSizes;
  QRegularExpressionMatchIterator header =
      QRegularExpression(QStringLiteral("Icon \\((\\d+) x (\\d+)\\)")).globalMatch(icons);
  while (header.hasNext()) {
    const QRegularExpressionMatch size = header.next();
    iconSizes.append(size.captured(1) + QLatin1Char('x') + size.captured(2));
  }
  EXPECT_EQ(iconSizes.join(QLatin1Char(' ')).toStdString(), "16x16 32x32 48x48 64x64 128x128 256x256");

  const QRect frame = test_support::WindowGeometry(window);
  ASSERT_EQ(frame.width(), 640);
  const int menuBarHeight = frame.height() - kClientHeight;
  ASSERT_GT(menuBarHeight, 10);
  const QPoint client(frame.x(), frame.y() + menuBarHeight);

  // Once the intro piece plays, the game holds the MP3 decoder and the sound output, and none of
  // the mixer library's decoders and synthesizers: nothing else ever parses a file under a music
  // name. (Debian's SDL2 links PulseAudio, whose own sound-file library brings FLAC, Vorbis and
  // Opus with it; the game hands them nothing.)
  const QString maps = QStringLiteral("/proc/%1/maps").arg(game.processId());
  EXPECT_TRUE(Eventually([&] { return ReadBytes(maps).contains("/libmpg123.so"); }))
      << "the MP3 decoder was never loaded";
  const QByteArray mapped = ReadBytes(maps);
  EXPECT_TRUE(mapped.contains("/libSDL2-2.0.so")) << "the sound output library is not loaded";
  for (const char* decoder : {"libSDL2_mixer", "libmodplug", "libxmp", "libfluidsynth", "libinstpatch", "libjack",
                              "libopusfile", "libvorbisfile", "libwavpack", "libgme", "libtimidity"}) {
    EXPECT_FALSE(mapped.contains(decoder)) << decoder << " is mapped into the game";
  }

  // The intro ends at a click and the first game starts: its records file goes to the data folder.
  QThread::msleep(1000);
  ClickAt(client + QPoint(320, 145));
  const QString records = home + QStringLiteral("/.local/share/sharoryad/score.dat");
  EXPECT_TRUE(Eventually([&] { return QFileInfo(records).size() == 1040; })) << "no score.dat in the data folder";

  // "Выключен" under "Звук", found where the same menu code lays it out.
  QMenuBar bar;
  const app::MainMenu menu = app::BuildMainMenu(bar);
  bar.resize(640, menuBarHeight);
  const QRect title = bar.actionGeometry(menu.N6->menuAction());
  const QRect item = menu.N6->actionGeometry(menu.N8);
  ASSERT_FALSE(title.isEmpty());
  ASSERT_FALSE(item.isEmpty());
  const QPoint itemCentre(frame.x() + title.left() + item.center().x(),
                          frame.y() + title.bottom() + 1 + item.center().y());
  const QString shot = QString::fromStdString(scratch.Text("item.png"));
  const auto itemPixels = [&] {
    RunTool(QStringLiteral("import"),
            {"-window", "root", "-crop", QStringLiteral("40x8+%1+%2").arg(itemCentre.x() - 20).arg(itemCentre.y() - 4),
             "+repage", shot});
    return QImage(shot);
  };
  const QImage underItem = itemPixels();
  ClickAt(QPoint(frame.x() + title.center().x(), frame.y() + title.center().y()));
  ASSERT_TRUE(Eventually([&] { return itemPixels() != underItem; }, 10000)) << "the menu did not open";
  ClickAt(itemCentre);

  const QString settings = home + QStringLiteral("/.config/sharoryad/sharoryad.INI");
  const QByteArray sixLines("[Main]\nRes=0\nMusic=0\nSound=1\nHint=0\nSteps=0\n");
  EXPECT_TRUE(Eventually([&] { return ReadBytes(settings) == sixLines; }))
      << "settings: " << ReadBytes(settings).toStdString();

  EXPECT_EQ(Snapshot(root), installed) << "something was written inside the unpacked root";
  EXPECT_TRUE(Snapshot(start).empty()) << "something was written in the folder the game started in";
  EXPECT_EQ(game.state(), QProcess::Running);
}

// Qt would abort, leaving a core dump, when its platform finds no display: the game tells the
// player in one line instead and ends with status 1. Help and version need no display.
TEST(UnpackedPackage, WithoutADisplayTheGameSaysSoInOneLineAndEnds) {
  test_support::ScratchFolder scratch;
  const QString root = QString::fromStdString(scratch.Text("root"));
  const QString runtime = QString::fromStdString(scratch.Text("runtime"));
  ASSERT_TRUE(QDir().mkpath(runtime));
  ASSERT_TRUE(Unpack(root));
  const QString program = root + QStringLiteral("/usr/games/sharoryad");
  const QString advice =
      QStringLiteral(". Run the game on a desktop, or in a virtual one:  xvfb-run -s '-screen 0 1280x800x24' ") +
      program + QLatin1Char('\n');

  struct Case {
    const char* what;
    std::map<QString, QString> variables;
    QStringList arguments;
    int status;
    QString output;  // all of it, or its start for help and version
  };
  const Case cases[] = {
      {"nothing set", {}, {}, 1, QStringLiteral("No display found (DISPLAY is not set)") + advice},
      {"Wayland unreachable",
       {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", runtime}},
       {},
       1,
       QStringLiteral("No display found (DISPLAY is not set, and no Wayland compositor at WAYLAND_DISPLAY=wayland-7)") +
           advice},
      {"X display gone",
       {{"DISPLAY", ":9997"}},
       {},
       1,
       QStringLiteral("No display found (no X display answers at DISPLAY=:9997)") + advice},
      {"help", {}, {"--help"}, 0, QStringLiteral("Usage: ")},
      {"version", {}, {"--version"}, 0, QStringLiteral("sharoryad ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
      environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(scratch.Text("home")));
    for (const auto& [name, value] : c.variables) environment.insert(name, value);
    QProcess game;
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(program, c.arguments);
    ASSERT_TRUE(game.waitForFinished(30000));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "the game was killed by a signal";
    EXPECT_EQ(game.exitCode(), c.status);
    const QString output = QString::fromLocal8Bit(game.readAll());
    if (c.status == 0) {
      EXPECT_TRUE(output.startsWith(c.output)) << output.toStdString();
    } else {
      EXPECT_EQ(output.toStdString(), c.output.toStdString());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: unpacked_game_test PACKAGE.deb\n");
    return 2;
  }
  gPackage = QString::fromLocal8Bit(argv[1]);
  test_support::PrivateXServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  // Needed to measure the menu the way the game lays it out.
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
