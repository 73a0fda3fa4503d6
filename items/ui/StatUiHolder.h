#pragma once
// A block of stat rows: the local character's stats in the head-up display and the character
// window, or the summed stats of a set of items. A row is rewritten only when its value changed by
// more than 0.0001 since it was last written; the first display after a reset writes every row.
#include <memory>
#include <string>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "data/records/Stat.h"
#include "items/ui/StatUI.h"
#include "platform/engine/Component.h"
#include "ui/ports/IStatBlock.h"

class CharacterBehavior;

class StatUiHolder : public platform::Component, public IStatBlock {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;

  platform::Ref<StatUI> hitSpeed;
  // Row 0 is the health row.
  std::vector<platform::Ref<StatUI>> statUIs;
  bool displayStatHealth = false;
  float lastHitSpeedValue;
  std::vector<float> lastStatValues;
  std::string lastHealthText;
  // Whether the cache exists at all (it is made on first use).
  bool hasDisplayCache = false;

  StatUiHolder();
  void Init() override;
  void ResetDisplayCache();
  void EnsureDisplayCache();
  void Display(const CharacterBehavior& player);
  // The same from the character's parts: its stat sheet (final totals), current health and attack
  // speed.
  void Display(const KDR::DataModels::BaseModels::StatData* stats, float health, float playerHitSpeed) override;
  void DisplayHealthStat(const KDR::DataModels::BaseModels::StatData* stats, float health);
  void DisplayStat(const KDR::DataModels::BaseModels::StatData* stats, float playerHitSpeed);
  void DisplayStat(const std::vector<EquipmentPtr>& items);
  static bool IsValueChanged(float oldValue, float newValue);

 private:
  void WriteRow(size_t index, float v);
  void HideRow(size_t index);
  // The attack-speed row shows v (written on change) or hides.
  void ShowHitSpeed(float v, bool shown);
  void HideHitSpeed();
};
