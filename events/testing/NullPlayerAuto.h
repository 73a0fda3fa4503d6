/*
 * Presents automation as switched off: the state queries answer false or empty, and the calls that
 * would start, stop or configure it do nothing. Since nothing is stored, a start call is not
 * followed by a changed query.
 */
#pragma once
// A provider of IPlayerAuto that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "events/ports/IPlayerAuto.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPlayerAuto : public IPlayerAuto {
 public:
  // For a bool, an empty brace return is false.
  bool IsAutoShieldActived() const override { return {}; }
  // Separate from NullLocalPlayer's query of the same name; a test that turns auto mode on may
  // need to override both.
  bool IsAutoMode() const override { return {}; }
  bool IsAutoMove() const override { return false; }
  bool IsAutoFarm() const override { return false; }
  bool HasActiveAutoFarmTarget() const override { return false; }
  bool IsBusyFarming() const override { return false; }
  // Empty, matching HasActiveAutoFarmTarget; override the two together.
  std::optional<platform::Vector2> AutoTargetPosition() const override { return std::nullopt; }
  void CheckCanAutoMergeIngredient() override {}
  void BeginTeleportGrace(float lockTimeAfterTele, platform::Vector2 anchor) override {
    (void)lockTimeAfterTele, (void)anchor;
  }
  void OnShieldCooldownSynced(int32_t seconds) override { (void)seconds; }
  void DisableAutoMode(const std::string& clientToken) override { (void)clientToken; }
  // False for each item, null included, as the pointer is not read.
  bool TryAutoSellIncomingEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)equipment;
    return false;
  }
  void RequestSetAutomationSetting(int32_t apiToken, KDR::DataModels::BaseModels::AutoType autoType, float value,
                                   int32_t itemId, KDR::DataModels::BaseModels::RareType rareType) override {
    (void)apiToken, (void)autoType, (void)value, (void)itemId, (void)rareType;
  }
  // IsAutoMove stays false after this call.
  void StartAutoMove(float x, float y, const std::string& clientToken) override { (void)x, (void)y, (void)clientToken; }
};

#pragma GCC diagnostic pop
