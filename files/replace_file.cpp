// The replace-by-rename writer shared by the records file and the settings file.
#include "files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <random>
#include <string>

#include "files/descriptor.h"
#include "files/file_error.h"

namespace files {
namespace {

constexpr int kMaxLinks = 40;  // as many as the system itself follows
constexpr std::size_t kRandomLength = 6;
// The game's own mark: "<name>.tmp" or "<name>.tmp-XXXXXX" may be anybody's (editors and other
// programs make them beside a file the player links to), so no such name is ever made or removed.
constexpr std::string_view kTemporaryMark = ".sharoryad-tmp-";
constexpr std::string_view kRandomAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The temporary's name without its random part: the target's name cut short enough that the
// whole fits into one name of the file system.
std::string TemporaryPrefix(std::string_view fileName) {
  constexpr std::size_t kNameMax = NAME_MAX;
  const std::size_t room = kNameMax - kTemporaryMark.size() - kRandomLength;
  std::string prefix(fileName.substr(0, std::min(fileName.size(), room)));
  prefix += kTemporaryMark;
  return prefix;
}

std::string RandomPart() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kRandomAlphabet.size() - 1);
  std::string part;
  for (std::size_t i = 0; i < kRandomLength; ++i) part += kRandomAlphabet[pick(generator)];
  return part;
}

// O_EXCL makes the create fail on any existing name, a link included, so nothing planted under
// the name is followed or reused; a clash only means another random name.
Descriptor CreateTemporary(int folder, const std::string& prefix, mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + RandomPart();
    Descriptor file(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.get() >= 0 || errno != EEXIST) return file;
  }
  errno = EEXIST;
  return Descriptor();
}

// Leftovers of saves that were killed before their rename. Only our own regular files that
// nobody has touched for a while go; the name itself is removed, never what a link points to.
void RemoveStaleTemporaries(int folder, std::string_view fileName) {
  Descriptor listing(::dup(folder));
  if (listing.get() < 0) return;
  DIR* entries = ::fdopendir(listing.get());
  if (entries == nullptr) return;
  // From here the listing closes its descriptor.
  listing.release();
  const std::time_t now = std::time(nullptr);
  const auto staleAge = std::chrono::duration_cast<std::chrono::seconds>(kStaleTemporaryAge).count();
  while (const dirent* entry = ::readdir(entries)) {
    if (!IsTemporaryNameOf(entry->d_name, fileName)) continue;
    struct stat status {};
    if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) continue;
    if (now - status.st_mtime < staleAge) continue;
    ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(entries);
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Removes the temporary again unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(int folder) : folder_(folder) {}
  ~TemporaryFile() {
    file.Close();
    if (!name.empty() && !renamed) ::unlinkat(folder_, name.c_str(), 0);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  Descriptor file;
  std::string name;
  bool renamed = false;

 private:
  int folder_;
};

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) return current;
    target.resize(static_cast<std::size_t>(length));
    const std::filesystem::path next(target);
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  throw FileError(ELOOP);
}

bool IsTemporaryNameOf(std::string_view candidate, std::string_view fileName) {
  const std::string prefix = TemporaryPrefix(fileName);
  if (candidate.size() != prefix.size() + kRandomLength || !candidate.starts_with(prefix)) return false;
  return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()), candidate.end(),
                     [](char c) { return kRandomAlphabet.find(c) != std::string_view::npos; });
}

void ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path target = FollowLinks(path);
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") throw FileError(EISDIR);
  const std::filesystem::path folderPath = target.has_parent_path() ? target.parent_path() : ".";

  const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) throw FileError(errno);

  // A new file gets the mode an ordinary create would give it (the umask applies); an existing
  // one keeps its own bits, and a read-only one refuses the write as an open for writing would.
  mode_t createMode = 0666;
  bool keepMode = false;
  struct stat existing {};
  if (::fstatat(folder.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(existing.st_mode)) throw FileError(EISDIR);
    if (S_ISLNK(existing.st_mode)) throw FileError(ELOOP);  // became a link after we followed it
    if (!S_ISREG(existing.st_mode)) throw FileError(kNotRegularFile);
    if (::faccessat(folder.get(), name.c_str(), W_OK, AT_EACCESS) != 0) throw FileError(errno);
    createMode = 0600;
    keepMode = true;
  } else if (errno != ENOENT) {
    throw FileError(errno);
  }

  RemoveStaleTemporaries(folder.get(), name);

  TemporaryFile temporary(folder.get());
  temporary.file = CreateTemporary(folder.get(), TemporaryPrefix(name), createMode, temporary.name);
  if (temporary.file.get() < 0) {
    const int error = errno;
    temporary.name.clear();
    throw FileError(error);
  }
  WriteAll(temporary.file.get(), bytes);
  if (keepMode && ::fchmod(temporary.file.get(), existing.st_mode & 0777) != 0) throw FileError(errno);
  if (::fsync(temporary.file.get()) != 0) throw FileError(errno);
  if (temporary.file.Close() != 0) throw FileError(errno);

  if (::renameat(folder.get(), temporary.name.c_str(), folder.get(), name.c_str()) != 0) throw FileError(errno);
  temporary.renamed = true;
  // The rename itself lives in the folder: without this a power loss could bring the old file back.
  // Some file systems cannot flush a folder (EINVAL); the new file is in place there all the same.
  if (::fsync(folder.get()) != 0 && errno != EINVAL) throw FileError(errno);
}

}  // namespace files
