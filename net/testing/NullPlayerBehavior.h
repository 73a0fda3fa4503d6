/*
 * Stands in for a player without data, session or belongings: notifications are dropped, questions
 * get false, zero or an empty value, and actions that report success report failure. The float
 * rates are the exception and answer 1. Nothing is stored, so no call changes what a later one
 * returns, and related getters have to be overridden together when a test needs them to agree.
 */
#pragma once
// A provider of IPlayerBehavior that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "net/ports/IPlayerBehavior.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPlayerBehavior : public IPlayerBehavior {
 public:
  void CmdRequestWorldConfig() override {}
  void TargetReceiveWorldConfig(std::shared_ptr<const WorldConfig> config) override { (void)config; }
  // The record is not kept, so IsDataInitialized still answers false after a load and the names
  // stay empty.
  void LogicLoadCharacterData(const std::shared_ptr<CharacterData>& record, bool isNew) override {
    (void)record, (void)isNew;
  }
  void OnCurrencyChanged(const CurrencyData& change, int32_t balance) override { (void)change, (void)balance; }
  void OnWalletChanged(const WalletData& wallet) override { (void)wallet; }
  void RpcEndWatchAd(const KDR::DataModels::BaseModels::NotifyData& notice) override { (void)notice; }
  void OnNotifyTransferCompleted() override {}
  std::string GetUserName() const override { return {}; }
  bool IsDataInitialized() const override { return false; }
  void SetAuthenticatedAccount(std::string_view account) override { (void)account; }
  PlayerSessionState playerSessionState() const override { return PlayerSessionState::None; }
  DisconnectReason lastDisconnectReason() const override { return DisconnectReason::Unknown; }
  // The state and the reason are dropped: playerSessionState goes on answering None and
  // lastDisconnectReason Unknown, whatever was set. A fake for a session test has to store both.
  void SetSessionState(PlayerSessionState state, DisconnectReason reason) override { (void)state, (void)reason; }
  // False means that no move took place, and Position does not change; the three other teleports
  // answer the same way.
  bool TeleportInCurrent(platform::Vector2 pos, bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele,
                         bool keepAutoMode) override {
    (void)pos, (void)useWorldCoords, (void)mode, (void)lockTimeAfterTele, (void)keepAutoMode;
    return false;
  }
  bool TeleportToLand(std::string_view landId, std::string_view areaId, platform::Vector2 pos, bool useWorldCoords,
                      TeleportMode mode, float lockTimeAfterTele, bool keepAutoMode) override {
    (void)landId, (void)areaId, (void)pos, (void)useWorldCoords, (void)mode, (void)lockTimeAfterTele,
        (void)keepAutoMode;
    return false;
  }
  bool TeleportToArea(std::string_view areaId, platform::Vector2 pos, bool useWorldCoords, TeleportMode mode,
                      float lockTimeAfterTele, bool keepAutoMode) override {
    (void)areaId, (void)pos, (void)useWorldCoords, (void)mode, (void)lockTimeAfterTele, (void)keepAutoMode;
    return false;
  }
  bool TeleportExitCurrentArea(std::optional<platform::Vector2> pos, bool useWorldCoords, TeleportMode mode,
                               float lockTimeAfterTele, bool keepAutoMode) override {
    (void)pos, (void)useWorldCoords, (void)mode, (void)lockTimeAfterTele, (void)keepAutoMode;
    return false;
  }
  std::string GetCharacterName() const override { return {}; }
  std::string GetClanId() const override { return {}; }
  // A factor of 1 leaves an amount as it is (50 * 1 = 50), where 0 would wipe it out.
  float GoldRate() const override { return 1; }
  float DiamondRate() const override { return 1; }
  float IngredientRate() const override { return 1; }
  // This integer getter is independent of DiamondRate above: it answers 0 while the float one
  // answers 1, and overriding one leaves the other as it is.
  int32_t GetDiamondRate() override { return 0; }
  bool IsNew() const override { return false; }
  float ProtectionTime() const override { return 0; }
  // The counts and slot counts are all 0, so a check such as count < slots fails (0 < 0) and the
  // player seems to have no free slot. Override both sides of a pair to give room.
  int32_t InventoryCount() const override { return 0; }
  int32_t FinalInventorySlotCount() const override { return 0; }
  int32_t IngredientCount() const override { return 0; }
  int32_t FinalIngredientSlotCount() const override { return 0; }
  int32_t EquippedCount() const override { return 0; }
  platform::Vector2 Position() const override { return {}; }
  bool IsAutoFarm() const override { return false; }
  bool IsAnyAutoMode() const override { return false; }
  bool IsWatchingAd() const override { return false; }
  // The player counts as dead by default, so a test of code that acts on living players must
  // override this.
  bool IsAlive() const override { return false; }
  bool RemoveInventoryItem(std::string_view equipmentId) override {
    (void)equipmentId;
    return false;
  }
  void LogicOpenChest(ChestBehavior& chest, KeyBehavior& key) override { (void)chest, (void)key; }
  // False tells the caller that the equipment was not sold and is still to be dealt with.
  bool TryAutoSellIncomingEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override {
    (void)equipment;
    return false;
  }
  void RpcLoot(const std::vector<CurrencyData>& currencyDatas,
               const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments) override {
    (void)currencyDatas, (void)equipments;
  }
};

#pragma GCC diagnostic pop
