#pragma once
// One stat row: the stat's icon and its value as text, formatted by the stat's type. A value at or
// above the character's cap shows the cap beside it in red. Also prepares the three texts the
// tooltip shows for the row (current raw value, base cap, bonus cap).
#include <string>

#include "core/utils/StatType.h"
#include "data/model/ModelEnums.h"
#include "data/records/Stat.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/ITooltip.h"

class CharacterBehavior;

class StatUI : public platform::Component, public ITooltip {
 public:
  using StatType = KDR::DataModels::BaseModels::StatType;
  using StatValueType = KDR::DataModels::BaseModels::StatValueType;
  using StatValue = KDR::DataModels::BaseModels::StatValue;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;

  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> value;
  StatType statType = StatType::Health;
  StatValueType statValueType = StatValueType::Add;
  std::string currentStat, maxStatBase, maxStatBonus;
  platform::Vector2 tooltipOffset;
  // Whose caps apply; the local player's when unset.
  platform::Ref<CharacterBehavior> capsOwner;

  void LoadIcon() { LoadIcon(statType); }
  void LoadIcon(StatType type);
  // The value text by the row's stat type.
  std::string GetText(float v) const;
  static std::string GetText(StatType type, float v);
  void SetValue(float v);
  void SetValueText(const std::string& text);
  void SetValuePercent(float v) { SetValueText(GetText(v) + " %"); }
  // An item's stat at the item's level.
  void Load(const StatValue& entry, int level, bool usePercent, EquipmentType equipmentType);
  // An egg's stat as its share of the egg's power.
  void LoadStandardPercent(const StatValue& entry, int level, float total, EquipmentType equipmentType);
  static float CalculateStandardPercent(float stat, float total);
  // The label the information panel gives an item stat of that value.
  static std::string ItemStatLabel(StatType type, float v, bool usePercent);
  void SetGreyMaterial();
  void SetDefaultMaterial();
  void SetMaterialMaxStat();

  // The fixed cap of the type; infinite for a type without one.
  static float GetMaxStatBase(StatType type);
  // The character's own cap above the fixed one; 0 without a character or a character cap.
  static float GetMaxStatBonus(StatType type, const CharacterBehavior* character);
  float GetMaxStatBonus(StatType type) const { return GetMaxStatBonus(type, CapsCharacter()); }
  float GetMaxStat(StatType type) const { return GetMaxStatBase(type) + GetMaxStatBonus(type); }
  static float GetRawStat(StatType type);

  platform::Vector2 GetOffsetPosition() const override { return tooltipOffset; }
  StatUI* GetValueAsComponent() override;
  bool GetTranslatedCondition() const override { return false; }

  void Show(bool on);

 private:
  const CharacterBehavior* CapsCharacter() const;
  void ApplyEntryMaterial(StatValueType type);
};
