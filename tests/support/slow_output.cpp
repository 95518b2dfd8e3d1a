// The disk driver into a FIFO: the output opens when the reader thread opens the FIFO.
#include "tests/support/slow_output.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

#include "audio/audio_device.h"

namespace test_support {

SlowOutput::SlowOutput(std::filesystem::path fifo, std::chrono::seconds rescueAfter) : fifo_(std::move(fifo)) {
  if (mkfifo(fifo_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  if (const char* driver = getenv("SDL_AUDIODRIVER")) previousDriver_ = driver;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", fifo_.c_str(), 1);
  reader_ = std::thread([this, rescueAfter] {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!listening_.wait_for(lock, rescueAfter, [this] { return listen_; })) rescued_ = true;
    }
    // Blocks until the output opens the FIFO for writing; ends when it closes it.
    const int fd = open(fifo_.c_str(), O_RDONLY);
    if (fd < 0) {
      finished_ = true;
      return;
    }
    std::array<char, 65536> buffer{};
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
    finished_ = true;
  });
}

void SlowOutput::Listen() {
  const std::lock_guard<std::mutex> lock(mutex_);
  listen_ = true;
  listening_.notify_all();
}

SlowOutput::~SlowOutput() {
  Listen();
  audio::ShutdownAudioDevice();
  // The output may never have been opened: a writer of our own lets the reader end, once the
  // reader is there to be met.
  while (!finished_) {
    const int fd = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  reader_.join();
  unlink(fifo_.c_str());
  if (previousDriver_) {
    setenv("SDL_AUDIODRIVER", previousDriver_->c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace test_support
