// A host that draws nothing and waits for nothing, dealing seeded dice: the engine at full speed.
#pragma once

#include <string>

#include "engine/dice.h"
#include "engine/host.h"

namespace enginebench {

class NullHost : public engine::Host {
 public:
  explicit NullHost(std::uint32_t seed) { dice.Seed(seed); }

  void DrawSprite(engine::SpriteSet, int, int, int) override {}
  void RefreshBoard() override {}
  void PauseStep() override {}
  void DrawScore(int) override {}
  void DrawRivalBars() override {}
  void DrawRecordHolder() override {}
  void SetTimer(engine::GameTimer, bool) override {}
  void SetBoardInput(bool) override {}
  bool HintsOn() const override { return true; }
  bool SoundOn() const override { return true; }
  bool StepsOn() const override { return true; }
  void PlayEffect(const std::string&) override {}
  bool PrepareRecords() override { return true; }
  void EnterRecord(int) override { ++records; }
  int RandomBelow(int n) override { return dice.RandomBelow(n); }

  engine::Dice dice;
  int records = 0;
};

}  // namespace enginebench
