// Times the game's start against an empty window's, interleaved under a private Xvfb, and prints medians and ratios.
//   startup_bench --game BUILD/sharoryad --floor BUILD/bench/startup/startup_floor --media media [--runs 9] [--music
//   on|off]
//                 [--before OLD/sharoryad]   (an earlier build of the game, timed in the same run)
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "startup_run.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  fs::path game;
  fs::path floor;
  fs::path media;
  fs::path before;
  int runs = 9;
  bool musicOn = true;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--game") {
      options.game = fs::absolute(value);
    } else if (name == "--floor") {
      options.floor = fs::absolute(value);
    } else if (name == "--media") {
      options.media = fs::absolute(value);
    } else if (name == "--before") {
      options.before = fs::absolute(value);
    } else if (name == "--runs") {
      options.runs = std::max(1, std::stoi(value));
    } else if (name == "--music") {
      options.musicOn = value != "off";
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  if (options.game.empty() || options.floor.empty() || options.media.empty()) {
    throw std::runtime_error("usage: startup_bench --game PATH --floor PATH --media DIR [--runs N] [--music on|off]");
  }
  return options;
}

// A copy of a game in the play folder, with its settings file beside it.
void PlaceGame(const Options& options, const fs::path& from, const fs::path& folder, const std::string& name) {
  fs::copy_file(from, folder / name);
  // The boolean keys store the tick of the "off" item: Music=1 is music off.
  std::ofstream(folder / (name + ".INI"))
      << "[Main]\nRes=0\nMusic=" << (options.musicOn ? 0 : 1) << "\nSound=0\nHint=0\nSteps=0\n";
}

// The player's folder: the game with its settings file beside it and the four media files.
fs::path MakePlayFolder(const Options& options) {
  std::string pattern = (fs::temp_directory_path() / "sharoryad-startup-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  const fs::path folder = pattern;
  PlaceGame(options, options.game, folder, "sharoryad");
  if (!options.before.empty()) PlaceGame(options, options.before, folder, "sharoryad-before");
  for (const fs::directory_entry& entry : fs::directory_iterator(options.media)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
  }
  return folder;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

struct Series {
  std::vector<double> ms;
  std::vector<double> mb;
};

void Record(Series& series, const startup::Measurement& m) {
  series.ms.push_back(m.startupMs);
  series.mb.push_back(static_cast<double>(m.peakRssKb) / 1024.0);
}

void PrintRow(const char* name, const Series& series) {
  std::printf("  %-6s %8.1f ms %8.1f MB   runs:", name, Median(series.ms), Median(series.mb));
  for (std::size_t i = 0; i < series.ms.size(); ++i) std::printf(" %.0f/%.1f", series.ms[i], series.mb[i]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = ParseOptions(argc, argv);
    const fs::path folder = MakePlayFolder(options);
    startup::PrivateXServer server;
    struct Program {
      const char* name;
      std::vector<std::string> argv;
      Series series;
    };
    std::vector<Program> programs{{"game", {(folder / "sharoryad").string()}, {}},
                                  {"floor", {options.floor.string()}, {}}};
    if (!options.before.empty()) programs.push_back({"before", {(folder / "sharoryad-before").string()}, {}});

    std::printf("start-up: %d runs each, interleaved, music %s, sample media present; load average %s\n", options.runs,
                options.musicOn ? "on" : "off", LoadAverage().c_str());
    for (const Program& program : programs) {
      std::printf("  %-6s: cd %s && DISPLAY=%s %s\n", program.name, folder.c_str(), server.Name().c_str(),
                  program.argv[0].c_str());
    }
    // One start of each first, untimed, so all find their files in the page cache.
    for (const Program& program : programs) startup::MeasureOnce(server, program.argv, folder.string());

    for (int run = 0; run < options.runs; ++run) {
      // Each run starts with a different program, so none always follows the same other one.
      for (std::size_t i = 0; i < programs.size(); ++i) {
        Program& program = programs[(static_cast<std::size_t>(run) + i) % programs.size()];
        Record(program.series, startup::MeasureOnce(server, program.argv, folder.string()));
      }
    }
    std::printf("         median start-up, median peak RSS (each run: ms/MB)\n");
    for (const Program& program : programs) PrintRow(program.name, program.series);
    const Series& floorSeries = programs[1].series;
    for (const Program& program : programs) {
      if (&program.series == &floorSeries) continue;
      std::printf("  %-6s / floor %8.2fx    %8.2fx     (goal: at most 1.50x and 1.30x)\n", program.name,
                  Median(program.series.ms) / Median(floorSeries.ms),
                  Median(program.series.mb) / Median(floorSeries.mb));
    }
    std::printf("  load average after: %s\n", LoadAverage().c_str());
    fs::remove_all(folder);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
}
