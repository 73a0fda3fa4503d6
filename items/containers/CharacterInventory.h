#pragma once
// The bag of a character (an item container, CharacterItems) with its sixteen replicated counters:
// the currencies and allowances. The server owns both and writes each change back to the stored
// record.
//
// On a client every window that shows the bag is refreshed when an item changes (the large refresh
// is owed during the replay and made once after it), a new item plays its arrival, each counter
// change of the local player raises a currency event, and the server's notice of received currency
// is raised as an event. The clan storage building carries an inventory too; its changes refresh
// the storage view of a clan member who has that building's window open.
//
// The wallet PIN is no part of this component: it stays a salted slow hash in the hub's wallet
// record, so no state of the bag can carry it.
#include <cstdint>
#include <optional>
#include <string>

#include "characters/ports/ICharacterInventory.h"
#include "items/containers/CharacterItems.h"
#include "platform/records/Nullable.h"
#include "platform/replication/SyncVar.h"

class CharacterInventory : public CharacterItems, public ICharacterInventory {
 public:
  using Str = platform::Str;
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;
  using CurrencyEventData = CharacterInventoryEvents::CurrencyEventData;
  using OnReceiveCurrencyEvent = CharacterInventoryEvents::OnReceiveCurrencyEvent;

  static constexpr int32_t kSummon4VikingId = 782;
  // The clan revives a player may hold: 5 plus the account's LimitReviveClan bonus.
  static constexpr int32_t kBaseReviveClanLimit = 5;

  // ---- own fields
  bool pendingInitialSyncUiRefresh = false;
  EquipmentPtr pendingInitialSyncEquipment;

  // ---- the counters, in wire order (change bits 0x1 to 0x8000)
  platform::SyncVar<int32_t> gold{this, 0, [this](int32_t o, int32_t n) { HookGold(o, n); }};
  platform::SyncVar<int32_t> diamond{this, 0, [this](int32_t o, int32_t n) { HookDiamond(o, n); }};
  platform::SyncVar<int32_t> shard{this, 0, [this](int32_t o, int32_t n) { HookShard(o, n); }};
  platform::SyncVar<int32_t> arenaCoin{this, 0, [this](int32_t o, int32_t n) { HookArenaCoin(o, n); }};
  platform::SyncVar<int32_t> playerArena{this, 0, [this](int32_t o, int32_t n) { HookPlayerArena(o, n); }};
  platform::SyncVar<int32_t> adSkipNumber{this, 0, [this](int32_t o, int32_t n) { HookSkipAd(o, n); }};
  platform::SyncVar<int32_t> reviveClan{this, 0, [this](int32_t o, int32_t n) { HookReviveClan(o, n); }};
  platform::SyncVar<int32_t> changeNameNumber{this, 0};
  platform::SyncVar<int32_t> announcement{this, 0, [this](int32_t o, int32_t n) { HookAAnnouncement(o, n); }};
  platform::SyncVar<int32_t> clanCoin{this, 0, [this](int32_t o, int32_t n) { HookClanCoin(o, n); }};
  platform::SyncVar<int32_t> automationTile{this, 0, [this](int32_t o, int32_t n) { HookAutomationTile(o, n); }};
  platform::SyncVar<Str> nextTimeUseSkill{this, Str::Null()};
  platform::SyncVar<int32_t> skinExchange{this, 0, [this](int32_t o, int32_t n) { HookSkinExchange(o, n); }};
  platform::SyncVar<int32_t> rexFang{this, 0, [this](int32_t o, int32_t n) { HookRexFang(o, n); }};
  platform::SyncVar<int32_t> bonusV3TransferTicket{this, 0,
                                                   [this](int32_t o, int32_t n) { HookBonusV3TransferTicket(o, n); }};
  platform::SyncVar<int32_t> numberRollSkinCosmeticToday{
      this, 0, [this](int32_t o, int32_t n) { HookNumberRollSKinCosmeticToday(o, n); }};

  // ---- counter operations. The setters and adders change the replicated counter on the server
  // (written back to the record); on a client reviveClan, announcement, clanCoin and automationTile
  // change the local copy only, the others nothing. A sum never wraps: it is held to 0..2147483647.
  void SetGold(int32_t value);
  void AddGold(int32_t value);
  int32_t GetReviveClan() const { return reviveClan; }
  void SetReviveClan(int32_t value);
  void AddReviveClan(int32_t value);
  // Server: the clan revives held to 0..the player's limit.
  void ClamReviveClan();
  int32_t GetAnnouncement() const { return announcement; }
  void SetAnnouncement(int32_t value);
  void AddAnnouncement(int32_t value);
  int32_t GetClanCoin() const { return clanCoin; }
  void SetClanCoin(int32_t value);
  void AddClanCoin(int32_t value);
  int32_t GetAutomationTile() const { return automationTile; }
  void SetAutomationTile(int32_t value);
  void AddAutomationTile(int32_t value);
  int32_t GetSkinExchange() const { return skinExchange; }
  void SetSkinExchange(int32_t value);
  void AddSkinExchange(int32_t value);
  int32_t GetRexFang() const { return rexFang; }
  void SetRexFang(int32_t value);
  void AddRexFang(int32_t value);
  int32_t GetBonusV3TransferTicket() const { return bonusV3TransferTicket; }
  void SetBonusV3TransferTicket(int32_t value);
  void AddBonusV3TransferTicket(int32_t value);
  int32_t GetNumberRollSKinCosmeticToday() const { return numberRollSkinCosmeticToday; }
  void SetNumberRollSKinCosmeticToday(int32_t value);
  void AddNumberRollSKinCosmeticToday(int32_t value);
  int32_t GetPlayerArena() const { return playerArena; }
  void SetPlayerArena(int32_t value);
  void AddPlayerArena(int32_t value);
  // Server: the time text of the next use of the artifact skill.
  void SetNextTimeUseSkill(const Str& value);
  void SetNextTimeUseSkill(std::string_view value) override { SetNextTimeUseSkill(Str(std::string(value))); }
  // balance + delta in 64 bits, held to 0..2147483647 (the automation tiles' rule, and every sum's).
  static int32_t ClampedSum(int32_t balance, int32_t delta);

  // ---- the change hooks (client, on a replicated change): the local player's raise
  // CurrencyEventData with the new value
  void HookGold(int32_t oldValue, int32_t newValue);
  void HookDiamond(int32_t oldValue, int32_t newValue);
  void HookShard(int32_t oldValue, int32_t newValue);
  void HookArenaCoin(int32_t oldValue, int32_t newValue);
  void HookPlayerArena(int32_t oldValue, int32_t newValue);
  void HookSkipAd(int32_t oldValue, int32_t newValue);
  void HookReviveClan(int32_t oldValue, int32_t newValue);
  void HookAAnnouncement(int32_t oldValue, int32_t newValue);
  void HookClanCoin(int32_t oldValue, int32_t newValue);
  // A negative count from the peer is held to 0 before anything reads it.
  void HookAutomationTile(int32_t oldValue, int32_t newValue);
  void HookSkinExchange(int32_t oldValue, int32_t newValue);
  void HookRexFang(int32_t oldValue, int32_t newValue);
  void HookBonusV3TransferTicket(int32_t oldValue, int32_t newValue);
  void HookNumberRollSKinCosmeticToday(int32_t oldValue, int32_t newValue);

  // ---- other operations
  // Client: raises OnReceiveCurrencyEvent for the local player's inventory.
  void OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId) override;
  std::string GetSummonViking() const override;
  bool TryAutoSellBeforeAdd(const EquipmentPtr&) const { return false; }

  // ---- the item handlers and their window reactions (client)
  void OnInitialSyncCompleted() override;
  void OnAddItemList(const EquipmentPtr& equipment) override;
  void OnRemoveItemList(const EquipmentPtr& equipment) override;
  void OnSetItemList(const EquipmentPtr& equipment) override;
  void OnClearItemList(const EquipmentPtr& equipment) override;
  void ReloadUI(const EquipmentPtr& equipment);
  void ReloadInventorySlotUI();
  void OnAddItem(const EquipmentPtr& equipment);
  void OnRemoveItem(const EquipmentPtr& equipment);
  void OnLocalSetItemList(const EquipmentPtr& equipment);
  void OnLocalStorageBuildingSetItemList(const EquipmentPtr& equipment);

  // ---- server: the items as CharacterItems keeps them, and the counters from the record
  void LoadCharacterData(const std::shared_ptr<CharacterData>& record) override;

  // ---- ICharacterInventory (the items' part is CharacterItems')
  bool HasKey() const override;
  std::optional<int32_t> GetCurrencyBalance(CurrencyID currencyId) const override;
  void AddCurrency(CurrencyID currencyId, int32_t value) override;
  void SetCurrency(CurrencyID currencyId, int32_t value) override;
  int32_t GetChangeNameNumber() const override { return changeNameNumber; }
  std::string GetNextTimeUseSkill() const override { return nextTimeUseSkill.Value().str(); }
  using CharacterItems::GetEquipment;
  EquipmentPtr GetEquipment(EquipmentType type) const override { return CharacterItems::GetEquipment(type); }
  using CharacterItems::AddEquipment;
  using CharacterItems::ResetEquipment;

 private:
  struct Counter;
  const Counter* FindCounter(CurrencyID currencyId) const;
  void StoreCounter(const Counter& counter, int32_t value);
  void HookCounter(CurrencyID currencyId, int32_t newValue);
};
