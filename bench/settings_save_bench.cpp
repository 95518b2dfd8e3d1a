// One menu command's save of the settings file at 1 KB, at the size limit, 1 MB and 50 MB: the earlier save, which
// wrote the five keys one by one (each reading, editing and replacing the whole file), side by
// side with the save of one reading and one replace.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "files/regular_file.h"
#include "files/replace_file.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"

namespace {

namespace fs = std::filesystem;

// Every choice switched off but the scale: the file keeps its size from one save to the next.
class OffMenu : public settings::SettingsMenu {
 public:
  bool IsOn(std::size_t choice) const override { return choice == settings::kScale; }
  void Tick(std::size_t, bool) override {}
  void Choose(std::size_t, bool) override {}
};

// The five keys a save writes, in its order, as OffMenu has them.
constexpr std::array<std::pair<const char*, const char*>, 5> kSavedKeys{{
    {"Res", "0"},
    {"Music", "1"},
    {"Sound", "1"},
    {"Hint", "1"},
    {"Steps", "1"},
}};

// The earlier save, step by step: each key read the file, edited it and replaced it whole.
void SaveKeyByKey(const std::string& path) {
  for (const auto& [key, value] : kSavedKeys) {
    const files::ReadResult current = files::ReadRegularFile(path);
    if (current.status == files::ReadStatus::kUnreadable) throw settings::SettingsWriteError(path);
    const std::optional<std::string> edited = settings::WithProfileValue(current.bytes, "Main", key, value);
    if (!edited) throw settings::SettingsWriteError(path);
    files::ReplaceFileContents(path, *edited);
  }
}

// A hand-kept file of the given size: the game's keys, then another section of entries and
// comments, the lines a parser works hardest on.
std::string SettingsOfSize(std::size_t size) {
  std::string text = "; kept by hand\n[Main]\nRes=0\nMusic=1\nSound=1\nHint=1\nSteps=1\n[Notes]\n";
  for (std::size_t line = 0; text.size() < size; ++line) {
    text += line % 4 == 3 ? "; a note about the lines above\n" : "note" + std::to_string(line) + "=some text\n";
  }
  text.resize(size);
  return text;
}

class SettingsFolder {
 public:
  explicit SettingsFolder(std::size_t size)
      : folder_(fs::temp_directory_path() / ("settings_save_bench_" + std::to_string(size))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(Path(), std::ios::binary) << SettingsOfSize(size);
  }
  ~SettingsFolder() { fs::remove_all(folder_); }
  SettingsFolder(const SettingsFolder&) = delete;
  SettingsFolder& operator=(const SettingsFolder&) = delete;
  std::string Path() const { return (folder_ / "sharoryad.INI").string(); }

 private:
  fs::path folder_;
};

void BM_SaveKeyByKey(benchmark::State& state) {
  const SettingsFolder folder(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) SaveKeyByKey(folder.Path());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The save of the game. A file over the size limit is refused as soon as it is seen: that refusal
// is what the player waits for at 50 MB.
void BM_SaveInOnePass(benchmark::State& state) {
  const SettingsFolder folder(static_cast<std::size_t>(state.range(0)));
  const OffMenu menu;
  bool refused = false;
  for (auto _ : state) {
    try {
      settings::SaveSettings(folder.Path(), menu);
    } catch (const settings::SettingsWriteError&) {
      refused = true;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  state.SetLabel(refused ? "refused: over the size limit" : "saved");
}

constexpr std::int64_t kKilobyte = 1000;
constexpr std::int64_t kMegabyte = 1000 * kKilobyte;
// The largest file the game still reads and writes.
constexpr auto kLimit = static_cast<std::int64_t>(settings::kMaxSettingsFileBytes);

BENCHMARK(BM_SaveKeyByKey)->Arg(kKilobyte)->Arg(kLimit)->Arg(kMegabyte)->Unit(benchmark::kMillisecond);
// Minutes a save at 50 MB: one is enough to show it.
BENCHMARK(BM_SaveKeyByKey)->Arg(50 * kMegabyte)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInOnePass)
    ->Arg(kKilobyte)
    ->Arg(kLimit)
    ->Arg(kMegabyte)
    ->Arg(50 * kMegabyte)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
