// A host that draws nothing, waits for nothing and deals seeded dice: the game at full speed,
// for measurements and for replaying what a seeded window must show.
#pragma once

#include <cstdint>
#include <string>

#include "engine/dice.h"
#include "engine/host.h"

namespace engine {

class NullHost : public Host {
 public:
  explicit NullHost(std::uint32_t seed) { dice.Seed(seed); }

  void DrawSprite(SpriteSet, int, int, int) override {}
  void RefreshBoard() override {}
  void PauseStep() override {}
  void DrawScore(int) override {}
  void DrawRivalBars() override {}
  void DrawRecordHolder() override {}
  void SetTimer(GameTimer, bool) override {}
  void SetBoardInput(bool) override {}
  bool HintsOn() const override { return true; }
  bool SoundOn() const override { return true; }
  bool StepsOn() const override { return true; }
  void PlayEffect(const std::string&) override {}
  bool PrepareRecords() override { return false; }
  void EnterRecord(int) override { ++recordEntries; }
  int RandomBelow(int n) override { return dice.RandomBelow(n); }

  Dice dice;
  int recordEntries = 0;  // games that reached a full board
};

}  // namespace engine
