// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace test_support {

class ScratchFolder {
 public:
  enum class Access {
    kOwner,     // as mkdtemp makes it
    kEveryone,  // so a test may act as an ordinary player inside it
  };

  // Open to everyone, as most tests of the player's files want it.
  ScratchFolder() : ScratchFolder("sharoryad-test", Access::kEveryone) {}
  // `prefix` names the folder after the tests that use it.
  explicit ScratchFolder(const std::string& prefix, Access access = Access::kOwner) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
    if (access == Access::kEveryone) std::filesystem::permissions(path_, std::filesystem::perms::all);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The folder, or a name in it, as text (for toolkits that take paths as strings).
  std::string Text() const { return path_.string(); }
  std::string Text(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The names in a folder, to see what a step left there.
inline std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace test_support
