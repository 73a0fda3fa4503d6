#pragma once
// The clan buildings that produce on a long timer: the gold miner pays every clan member, the
// diamond miner adds to the clan's diamonds, the ingredient miner drops an ingredient into the clan
// storage, the trophy tower earns a clan trophy every 13 periods, the forge keeps its 12-hour
// cycle, and the main building raises and lowers the village's royalty. The timers run on both
// sides; the production happens on the server only, through the data hub, which stores it.
#include <cstdint>

#include "characters/ports/IMainBuildingSkill.h"
#include "data/model/ModelEnums.h"
#include "mobs/PlayerSkill.h"

namespace ClanProduction {

// The miners' period for a hit speed: 36000 / (hit speed + 1) seconds.
float MinerPeriod(float hitSpeed);
// The trophy tower's period: 72000 / (hit speed + 1) seconds.
float TrophyPeriod(float hitSpeed);
// One frame of a production timer: past the period it restarts at 0 (the crossing frame's time is
// not carried over) and answers true; otherwise it grows by the frame time.
bool Tick(float& time, float period, float deltaTime);
// The rarity of an ingredient for a draw in 0..9999: Common below 2000, Rare below 6000, Epic up to
// 9499, Legendary from 9500.
KDR::DataModels::BaseModels::RareType IngredientRarity(int32_t roll);
// The clan's diamonds after a miner's period: a negative balance is reset before the 20 are added.
int32_t DiamondsAfterPeriod(int32_t diamond);

}  // namespace ClanProduction

// A producer with the timer every miner shares.
class TimedProductionSkill : public PlayerSkill {
 public:
  float timeUpdate = 0;
  float maxTimeUpdate = 7200;
  float timeRate = 1;

  // The period from the owner's hit speed.
  void OnUpdateStats() override;
  // One timer step with the frame time; the action on the server when the period is over.
  void Step(float deltaTime);
  // The server's production of one period.
  virtual void Produce() = 0;

 protected:
  void Update() override;
  // The period for a hit speed.
  virtual float PeriodFor(float hitSpeed) const { return ClanProduction::MinerPeriod(hitSpeed); }
};

class GoldMinerSkill : public TimedProductionSkill {
 public:
  int32_t goldPerMember = 20;
  void Produce() override { AddGoldToClanMembers(); }
  void AddGoldToClanMembers();
};

class DiamondMinerSkill : public TimedProductionSkill {
 public:
  void Produce() override { AddDiamonds(); }
  void AddDiamonds();
};

class IngredientMinerSkill : public TimedProductionSkill {
 public:
  void Produce() override { AddIngredients(); }
  void AddIngredients();
};

class BuffTrophySkill : public TimedProductionSkill {
 public:
  static constexpr int32_t kPeriodsPerTrophy = 13;
  void Produce() override { AddTrophy(); }
  void AddTrophy();

 protected:
  float PeriodFor(float hitSpeed) const override { return ClanProduction::TrophyPeriod(hitSpeed); }
};

// The forge's 12-hour cycle. What it produces is not settled: the hook runs and makes nothing.
class BlackSmithSkill : public PlayerSkill {
 public:
  float timeCraft = 0;
  float maxTimeCraft = 43200;
  void Step(float deltaTime);
  void AddEquipment();
  // Cycles completed on the server (the hook's calls).
  int32_t CompletedCycles() const { return completedCycles_; }

 protected:
  void Update() override;

 private:
  int32_t completedCycles_ = 0;
};

// The village's royalty, kept by the building's synchronised royalty within 0..the hub's maximum.
class MainBuildingSkill : public PlayerSkill, public IMainBuildingSkill {
 public:
  float timeUpdate = 0;
  void Add(int32_t value) override;
  void Sub(int32_t value) override;
  // The royalty now; 0 without a synchronised royalty.
  int32_t Royalty() const;

 private:
  void Change(int64_t delta);
};
