// A sound output that takes as long to open as the test wants: SDL's disk driver writing into a
// FIFO, whose open blocks until someone reads the other end.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace test_support {

class SlowOutput {
 public:
  // Makes the FIFO at `fifo` and points the next opening of the output at it. Should the output
  // still be waiting after `rescueAfter` (something waited for it that must not), the FIFO is read
  // anyway so that the test ends, and Rescued() tells it.
  explicit SlowOutput(std::filesystem::path fifo, std::chrono::seconds rescueAfter = std::chrono::seconds(30));
  // Reads the FIFO if nobody has, closes the output and restores the environment.
  ~SlowOutput();
  SlowOutput(const SlowOutput&) = delete;
  SlowOutput& operator=(const SlowOutput&) = delete;

  // From now on the FIFO is read and thrown away: the output opens and plays.
  void Listen();
  bool Rescued() const { return rescued_; }

 private:
  std::filesystem::path fifo_;
  std::optional<std::string> previousDriver_;
  std::mutex mutex_;
  std::condition_variable listening_;
  bool listen_ = false;
  std::atomic<bool> rescued_{false};
  std::atomic<bool> finished_{false};
  std::thread reader_;
};

}  // namespace test_support
