/*
 * Stands in for a player who is absent in nearly every respect: flags are false, numbers zero,
 * texts and lists empty, pointers null. The command half of the port comes from
 * NullPlayerCommandsOf, which is placed between ILocalPlayer and this class, so one object serves
 * both commands and queries. No state is kept, so neither a setter nor a command alters a later
 * query, and related queries agree only as far as their fixed answers do.
 */
#pragma once
// A provider of ILocalPlayer that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/records/CharacterKinds.h"
#include "events/ports/ILocalPlayer.h"
#include "events/testing/NullPlayerCommands.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullLocalPlayer : public NullPlayerCommandsOf<ILocalPlayer> {
 public:
  // A test that needs a speaker object can return a NullChatSpeaker from its fake.
  IChatSpeaker* chatSpeaker() override { return nullptr; }
  int32_t GetApiToken() const override { return 0; }
  // Absent for each container, in line with the HasCharacter... queries below, which are false. A
  // fake that gives the player items has to change these answers together.
  ContainerSync GetContainerSync(PlayerContainer container) const override {
    (void)container;
    return ContainerSync::Absent;
  }
  bool IsWalletSynced() const override { return false; }
  void UpdateLandData(bool forceUpdate) override { (void)forceUpdate; }
  std::string userName() const override { return {}; }
  std::string characterName() const override { return {}; }
  std::string clanId() const override { return {}; }
  bool IsInJail() const override { return false; }
  // With this, isDataInitialized and isActive all false, code that waits for a ready player does
  // not proceed until the fake overrides the flags it checks.
  bool isInitialized() const override { return false; }
  bool isDataInitialized() const override { return false; }
  bool isActive() const override { return false; }
  // Not tied to isDead, which is false: code that tests health <= 0 and code that asks isDead
  // reach opposite results on this object.
  float health() const override { return 0; }
  platform::Vector2 position() const override { return {}; }
  // Named outright, so the answer does not depend on which enumerator has the value zero.
  KDR::DataModels::BaseModels::CharacterType characterType() const override {
    return KDR::DataModels::BaseModels::CharacterType::Player;
  }
  std::shared_ptr<const KDR::DataModels::BaseModels::CharacterData> characterData() const override { return nullptr; }
  platform::Vector3 bodyPosition() const override { return {}; }
  // No centre at all, which differs from a centre at (0, 0): the caller has to test the optional
  // before reading it.
  std::optional<platform::Vector2Int> landCenter() const override { return std::nullopt; }
  LandKind land() const override { return LandKind::Other; }
  bool IsInBeginnerLand() const override { return false; }
  bool IsInUndeadLand() const override { return false; }
  bool IsInVillageZone() const override { return false; }
  bool IsStandingOnFreeForAll() const override { return false; }
  bool IsPositionInsideVillage(const KDR::DataModels::BaseModels::VillageData& village,
                               platform::Vector2 position) const override {
    (void)village, (void)position;
    return false;
  }
  std::string GetTeamId() const override { return {}; }
  double playTime() const override { return 0; }
  int64_t walletToken() const override { return 0; }
  std::string GetSummonViking() const override { return {}; }
  void SetCraftNumber(int32_t value) override { (void)value; }
  bool IsStandingOn(KDR::DataModels::BaseModels::RuntimeAreaType areaType) const override {
    (void)areaType;
    return false;
  }
  float protectionTime() const override { return 0; }
  bool isQuiting() const override { return false; }
  float timeQuit() const override { return 0; }
  std::string nextTimeUseSkill() const override { return {}; }
  bool CanAttackPlayer() const override { return false; }
  bool IsStandingOnPVP() const override { return false; }
  bool isDead() const override { return false; }
  // The value is dropped: after SetIsDead(true), isDead still answers false. A fake for a death
  // test needs a field behind both.
  void SetIsDead(bool dead) override { (void)dead; }
  // The one number here that is not zero: a test that compares with arena 0 gets no match by
  // default.
  int32_t arenaId() const override { return -1; }
  int32_t characterState() const override { return 0; }
  int32_t reviveClan() const override { return 0; }
  bool CanWatchRealAd() const override { return false; }
  bool IsInAdRestrictedZone() const override { return false; }
  bool IsInWatchAdHitCooldown() const override { return false; }
  bool IsAutoMode() const override { return false; }
  bool IsInShipLand() const override { return false; }
  std::optional<KDR::DataModels::BaseModels::RuntimeZoneType> zoneType() const override { return std::nullopt; }
  bool HasCharacterInventory() const override { return false; }
  bool HasCharacterEquipment() const override { return false; }
  bool HasCharacterIngredient() const override { return false; }
  bool HasCharacterMap() const override { return false; }
  bool HasBody() const override { return false; }
  // Zero slots with zero items reads as full to code that tests count < slots, since 0 < 0 is
  // false. A fake for adding items should raise this.
  int32_t GetFinalInventorySlot() const override { return 0; }
  void RequestInventorySlotReload(bool force) override { (void)force; }
  int32_t GetFinalIngredientSlot() const override { return 0; }
  int32_t GetCraftLevel(bool slotTradeable) const override {
    (void)slotTradeable;
    return 0;
  }
  std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetWornEquipment(
      KDR::DataModels::BaseModels::EquipmentType equipmentType) const override {
    (void)equipmentType;
    return nullptr;
  }
  std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetEquipment(const std::string& id) const override {
    (void)id;
    return nullptr;
  }
  // Returned by value, so the caller owns the empty vector and may change it without touching the
  // fake.
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> GetContainerItems(
      ItemContainer container) const override {
    (void)container;
    return {};
  }
  int32_t GetCurrency(KDR::DataModels::BaseModels::CurrencyID currencyId) const override {
    (void)currencyId;
    return 0;
  }
  // Tells "no value known" apart from the 0 that GetCurrency gives; a fake that states a balance
  // may need to override both.
  std::optional<int32_t> GetClientCurrencyValue(KDR::DataModels::BaseModels::CurrencyID currencyId) const override {
    (void)currencyId;
    return std::nullopt;
  }
  // Nothing is added up: after OnReciveCurrency(50, 10, 1) GetCurrency still gives 0.
  void OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId) override {
    (void)current, (void)increase, (void)currencyId;
  }
  // Empty for this and the three counters below. Calling value() on one throws
  // std::bad_optional_access, while value_or(0) gives 0.
  std::optional<int32_t> clanPurchasePet() const override { return std::nullopt; }
  std::optional<int32_t> todayHitMapNumber() const override { return std::nullopt; }
  std::optional<int32_t> mirraPurchaseNumber() const override { return std::nullopt; }
  std::optional<int32_t> mergeNumber() const override { return std::nullopt; }
  void RecomputeStats() override {}
  // A null list, not an empty one, so a test of the filled or empty case has to build its own.
  platform::List<platform::Str> ClaimedSocialRewards() const override { return platform::List<platform::Str>::Null(); }
  int32_t ClientGetMaxReviveClan() const override { return 0; }
  float GetTotalAutomationTileValue() const override { return 0; }
  float GetTotalVipStatValue(KDR::DataModels::BaseModels::VipBonusType bonusType) const override {
    (void)bonusType;
    return 0;
  }
  // The handler is dropped and never called, and each subscriber gets the same id, 0. A fake that
  // delivers lists must hand out distinct ids and override the unsubscribe call with this one.
  int SubscribeTransferServerList(TransferServerListHandler handler) override {
    (void)handler;
    return 0;
  }
  void UnsubscribeTransferServerList(int id) override { (void)id; }
  // An empty cost list adds up to nothing, so a total taken over it is 0 with or without a ticket.
  std::vector<KDR::DataModels::BaseModels::CurrencyData> GetCostTransferServer(
      const KDR::DataModels::BaseModels::ServerInfo& server, bool useTicket) const override {
    (void)server, (void)useTicket;
    return {};
  }
};

#pragma GCC diagnostic pop
