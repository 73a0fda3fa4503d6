#pragma once
// The client's copy of one character's automation settings, as the server last sent them: replaced
// whole by a snapshot, patched one element at a time by the server's replies, never edited by the
// client itself. Every look-up answers from the first element of a key; an index by key beside the
// list gives the same answer without a walk, and auto-farm and auto-move, asked many times a frame,
// come from two cached flags.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/records/AutomationSetting.h"
#include "platform/engine/Vector.h"

class ClientAutomationElement {
 public:
  using AutoType = KDR::DataModels::BaseModels::AutoType;
  using RareType = KDR::DataModels::BaseModels::RareType;
  using AutoSettingElement = KDR::DataModels::BaseModels::AutoSettingElement;
  using AutoSettingKey = KDR::DataModels::BaseModels::AutoSettingKey;

  AutoType autoType = AutoType::AutoFarm;
  int32_t itemId = -1;
  float value = 0;
  RareType rareType = RareType::Common;

  ClientAutomationElement() = default;
  ClientAutomationElement(AutoType kind, float settingValue, int32_t item, RareType rarity)
      : autoType(kind), itemId(item), value(settingValue), rareType(rarity) {}

  void UpdateFromServer(const AutoSettingElement& element);
  bool IsEnabled() const;
  float GetValue() const { return value; }
  int32_t GetItemId() const { return itemId; }
  AutoType GetAutoType() const { return autoType; }
  RareType GetRareType() const { return rareType; }
  AutoSettingKey GetKey() const { return {autoType, itemId, rareType}; }
  bool Matches(AutoType kind) const { return autoType == kind; }
  bool Matches(AutoType kind, RareType rarity) const { return autoType == kind && rareType == rarity; }
  bool Matches(AutoType kind, int32_t item, RareType rarity) const {
    return autoType == kind && itemId == item && rareType == rarity;
  }
  bool Matches(const AutoSettingElement& element) const {
    return Matches(element.autoType, element.itemId, element.rareType);
  }
};

class ClientAutomationData {
 public:
  using AutoType = ClientAutomationElement::AutoType;
  using RareType = ClientAutomationElement::RareType;
  using AutoSettingElement = KDR::DataModels::BaseModels::AutoSettingElement;
  using AutomationSetting = KDR::DataModels::BaseModels::AutomationSetting;

  // The settings in the order they arrived (a snapshot's duplicates kept as sent).
  const std::vector<ClientAutomationElement>& elements() const { return elements_; }

  // The list becomes the snapshot's, with its version and time; null elements are skipped.
  void UpdateFromSnapshot(const AutomationSetting& setting);
  // The first element of the record's key takes its value (or a new one is appended), under the
  // server's new version.
  void UpdateElement(const AutoSettingElement& element, int32_t newVersion);
  // The value of the first element of the key; 0 without one.
  float GetValue(AutoType kind, int32_t itemId = -1, RareType rareType = RareType::Common) const;
  // The same answer by walking the list.
  float GetValueDirect(AutoType kind, int32_t itemId = -1, RareType rareType = RareType::Common) const;
  // Auto-farm and auto-move of no item and Common answer from the cached flags.
  bool IsEnabled(AutoType kind, int32_t itemId = -1, RareType rareType = RareType::Common) const;
  int32_t GetVersion() const { return versionShadow_; }
  void SetVersion(int32_t version) { versionShadow_ = version; }
  const std::string& GetUpdateTime() const { return updateTime_; }
  void Clear();

  platform::Vector2 GetTargetFarm() const;
  platform::Vector2 GetTargetMove() const;
  // A move target element exists and the target is not (0, 0).
  bool HasTargetMove() const;
  // The target ingredient's card id, rounded half to even.
  int32_t GetTargetIngredient() const;
  std::vector<ClientAutomationElement> GetByType(AutoType kind) const;
  std::vector<ClientAutomationElement> GetByTypeAndRarity(AutoType kind, RareType rareType) const;

 private:
  struct KeyHash {
    std::size_t operator()(const KDR::DataModels::BaseModels::AutoSettingKey& key) const;
  };
  void RefreshCachedFlags();

  std::vector<ClientAutomationElement> elements_;
  // The index of the first element of each key.
  std::unordered_map<KDR::DataModels::BaseModels::AutoSettingKey, std::size_t, KeyHash> firstByKey_;
  int32_t versionShadow_ = 0;
  std::string updateTime_;
  bool cachedIsAutoFarmEnabled_ = false;
  bool cachedIsAutoMoveEnabled_ = false;
};
