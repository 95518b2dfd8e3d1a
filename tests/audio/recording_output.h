// A sound output for tests: records what the effects and the player ask of it. With a real output
// behind it, it passes everything on, so a test both hears the sound and sees what was asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/output.h"

namespace test_support {

class RecordingOutput final : public audio::Output {
 public:
  // Without `real`, the output opens at once (or never, see FailToOpen) and is silent: an effect
  // sounds until it is cut, music until it is removed.
  explicit RecordingOutput(audio::Output* real = nullptr) : real_(real) {}

  // Every later Open() throws `error`, as an output that no driver opens.
  void FailToOpen(const std::string& error) { openError_ = error; }

  // The effects started, in order, and the cuts of the effect channel.
  const std::vector<std::shared_ptr<const audio::Sound>>& Started() const { return started_; }
  int Cuts() const { return cuts_; }
  // The piece last put on the music stream and not removed since; null when none.
  audio::MusicSource* Music() const { return music_; }
  // Length of a sound in milliseconds at the output's rate.
  static double Milliseconds(const audio::Sound& sound) {
    // Whole frames: the samples of every channel of a frame count once.
    const std::size_t frames = sound.size() / audio::kOutputChannels;
    return 1000.0 * static_cast<double>(frames) / audio::kOutputRate;
  }

  bool Opening() const override { return real_ != nullptr && real_->Opening(); }
  void Open() override {
    if (!openError_.empty()) throw std::runtime_error(openError_);
    if (real_ != nullptr) real_->Open();
  }
  void StartEffect(std::shared_ptr<const audio::Sound> sound) override {
    started_.push_back(sound);
    effectSounding_ = true;
    if (real_ != nullptr) real_->StartEffect(std::move(sound));
  }
  void CutEffect() override {
    ++cuts_;
    effectSounding_ = false;
    if (real_ != nullptr) real_->CutEffect();
  }
  bool EffectSounding() const override { return real_ != nullptr ? real_->EffectSounding() : effectSounding_; }
  void PlayMusic(std::shared_ptr<audio::MusicSource> piece, bool fromStart) override {
    music_ = piece.get();
    if (real_ != nullptr) real_->PlayMusic(std::move(piece), fromStart);
  }
  void PauseMusic() override {
    if (real_ != nullptr) real_->PauseMusic();
  }
  void RemoveMusic(const audio::MusicSource* piece) override {
    if (music_ == piece) music_ = nullptr;
    if (real_ != nullptr) real_->RemoveMusic(piece);
  }
  bool MusicSounding() const override { return real_ != nullptr ? real_->MusicSounding() : music_ != nullptr; }
  std::int64_t MusicFrames() const override { return real_ != nullptr ? real_->MusicFrames() : 0; }

 private:
  audio::Output* real_;
  std::string openError_;
  std::vector<std::shared_ptr<const audio::Sound>> started_;
  int cuts_ = 0;
  bool effectSounding_ = false;
  audio::MusicSource* music_ = nullptr;
};

}  // namespace test_support
