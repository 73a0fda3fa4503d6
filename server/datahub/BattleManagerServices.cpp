// Where the hub meets the ports that the records (data/), the world-event state (net/), the UI
// (ui/), the map view, tile loot and the combat rules (world/, characters/), the login handshake
// (session/) and the backend reach it through: one IDataHub, bound in the
// hub's own engine context for the hub's lifetime, so a server and clients in one process never see
// each other's hub; and the context's audit sink (its log hub).
#include <algorithm>
#include <charconv>
#include <optional>

#include "core/log/HolderLogger.h"
#include "core/time/DataUtilsTime.h"
#include "data/persistence/AdapterStorage.h"
#include "data/ports/IBoxOpening.h"
#include "data/ports/IClanFoundingCost.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IStoredArenas.h"
#include "data/ports/IVikingVillageGate.h"
#include "data/records/ErrorCode.h"
#include "data/records/MarketFilter.h"
#include "data/records/OrderData.h"
#include "data/records/PlayerActionRecords.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ServerConfig.h"
#include "data/records/ServerInfo.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "data/static/DataHolder.h"
#include "market/MarketOrderQuery.h"
#include "market/MarketRefreshState.h"
#include "market/RewardCommands.h"
#include "market/RewardGrantSteps.h"
#include "market/ShopCore.h"
#include "net/GameSynDataBehavior.h"
#include "platform/engine/Service.h"
#include "platform/engine/WorkerPool.h"
#include "platform/records/Json.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/EconomyManager.h"
#include "server/datahub/TransferServerList.h"
#include "server/datahub/VillageBuildingPlacer.h"
#include "social/chat/BadWordFilter.h"
#include "social/chat/ChatService.h"
#include "ui/ports/IBadWordFilter.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

namespace {

// The whole text must be a number that fits 32 bits. "12" gives 12, while "12a", "s1", an empty
// text and an overflowing number all give 0, as does a missing config. Callers cannot tell these
// from a real index of 0.
int32_t ParseServerIndex(const BM::ServerConfig* config) {
  if (!config) return 0;
  const std::string text = config->serverIndex.str();
  int32_t value = 0;
  // from_chars neither throws nor skips leading blanks, and it stops at the first character that
  // does not fit. Success alone is therefore not enough: for "12a" it reports no error with end at
  // the "a", which the comparison with the text's end rejects.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The gate list of the viking camps and the ledger's summon counters. The list lives with the hub
// for the run and is not saved: the camps' own scene records bring their sites back on load.
struct VikingVillageGate final : IVikingVillageGate {
  // Holds each id at most once as long as additions go through AddVillageVikingId, in the order
  // they were added.
  std::vector<std::string> villageVikingBehavior;

  std::vector<std::string> VillageVikingIds() const override { return villageVikingBehavior; }
  // Adding an id that is already there changes nothing, so a camp may announce itself again
  // without being counted twice.
  void AddVillageVikingId(std::string_view villageId) override {
    if (std::find(villageVikingBehavior.begin(), villageVikingBehavior.end(), villageId) == villageVikingBehavior.end())
      villageVikingBehavior.emplace_back(villageId);
  }
  // An id that is not in the list is ignored, so removal may be repeated.
  void RemoveVillageVikingId(std::string_view villageId) override { std::erase(villageVikingBehavior, villageId); }
  // The counters belong to EconomyManager and are independent of the id list: recording an attempt
  // or a result neither adds nor removes a camp.
  void RecordVikingAttempt() override { EconomyManager::RecordVikingAttempt(); }
  void RecordVikingResult(bool success) override { EconomyManager::RecordVikingResult(success); }
};

// The founding price of a clan, read from the hub's tuning at each use.
struct ClanFoundingCost final : IClanFoundingCost {
  // Keeps a reference, not a copy, so a changed price applies to the next question. The hub must
  // outlive this object, which holds because the hub owns the bindings it lives in.
  explicit ClanFoundingCost(const BattleManager& owner) : hub(owner) {}
  const BattleManager& hub;
  int32_t CreateClanCost() const override { return hub.creatClanCost; }
};

// The arenas' state from the hub's store, read at each use (the arenas ask once, at start).
struct HubStoredArenas final : IStoredArenas {
  explicit HubStoredArenas(const BattleManager& owner) : hub(owner) {}
  const BattleManager& hub;
  // A client's hub never asks the store and always answers null. On a server the active arenas are
  // searched in order and the first with this id is returned. Null also stands for an empty id and
  // for an arena the store does not list, so the caller needs its own starting state for that
  // case.
  std::shared_ptr<BM::ArenaData> GetStoredArena(std::string_view id) const override {
    if (hub.isClient || id.empty()) return nullptr;
    for (const auto& arena : KDR::Persistence::AdapterStorage::singleton().GetActiveArena())
      if (arena && arena->id == id) return arena;
    return nullptr;
  }
};

// The hub's box opening with what it gave, for the player object's reward steps.
class HubBoxOpening final : public BM::IBoxOpening {
 public:
  explicit HubBoxOpening(BattleManager& owner) : hub(owner) {}
  // No value means that GiveBox refused the box: no character, a source not allowed for QMCoin, a
  // box that contains itself, or one that gave nothing. Those cases are told apart only in the
  // log, and not all of them are logged. A box that gave only VIP stats succeeds with both lists
  // empty, so empty lists do not mean refusal.
  std::optional<Given> OpenBox(std::string_view userName, const BM::Box& box, BM::BoxSourceType boxSourceType,
                               bool allStat) override {
    BattleManager::GivenBox given;
    if (!hub.GiveBox(userName, box, boxSourceType, allStat, given)) return std::nullopt;
    // The local result is not used again, so both lists are moved out instead of copied.
    return Given{std::move(given.equipments), std::move(given.currencies)};
  }

 private:
  BattleManager& hub;
};

}  // namespace

// Implements the hub's main port by forwarding and owns the smaller ports with their bindings.
// Member order matters: members are built from top to bottom and destroyed in reverse. The hub
// reference comes first because later initialisers read it, and each provider stands before its
// binding, so it exists when it is bound and outlives the binding on the way down. Keep that
// pairing when adding a port.
struct BattleManager::ServiceBindings final : BM::IDataHub {
  explicit ServiceBindings(BattleManager& owner) : hub(owner) {}
  BattleManager& hub;
  // Declared ahead of the other bindings, so it is made first and released last: the smaller ports
  // are withdrawn while the main one is still bound.
  platform::ServiceBinding<BM::IDataHub> binding_{this};
  // Optional because a hub may have no log container; BindServices fills it after construction
  // when there is one.
  std::optional<platform::ServiceBinding<KDR::Log::ILogger>> audit_;
  // The pointer is read once, when the bindings are built. The filter must be in place before
  // BindServices, and replacing it afterwards does not change what is bound here. The shop binding
  // below follows the same rule.
  platform::ServiceBinding<IBadWordFilter> badWordFilter_{hub.badWordFilter.get()};
  // The market's page query, which the hub's filtered pages run.
  MarketOrderQueryProvider marketOrderQuery_;
  platform::ServiceBinding<IMarketOrderQuery> marketOrderQueryBinding_{&marketOrderQuery_};
  platform::ServiceBinding<KDR::Shop::Core::ShopCore> shopCore_{hub.ShopData.get()};
  // New clan buildings, placed by the village placement rules over this hub's objects.
  VillageBuildingPlacer buildingPlacer_{hub};
  platform::ServiceBinding<IClanBuildingPlacement> buildingPlacerBinding_{&buildingPlacer_};
  VikingVillageGate vikingGate_;
  platform::ServiceBinding<IVikingVillageGate> vikingGateBinding_{&vikingGate_};
  ClanFoundingCost foundingCost_{hub};
  platform::ServiceBinding<IClanFoundingCost> foundingCostBinding_{&foundingCost_};
  HubStoredArenas storedArenas_{hub};
  platform::ServiceBinding<IStoredArenas> storedArenasBinding_{&storedArenas_};
  // The market's steps of a character's load (daily rewards, the beginner offer).
  RewardCommands::RewardLoadSteps loadSteps_;
  platform::ServiceBinding<IPlayerLoadSteps> loadStepsBinding_{&loadSteps_};
  // Gives the port that returns what a box held, while GiveBox further down answers only yes or
  // no. Both run the same GiveBox of the hub, so their checks cannot drift apart.
  HubBoxOpening boxOpening_{hub};
  platform::ServiceBinding<BM::IBoxOpening> boxOpeningBinding_{&boxOpening_};
  RewardCommands::ChestOpening chestOpening_;
  platform::ServiceBinding<IChestOpening> chestOpeningBinding_{&chestOpening_};

  // ---- the season and the server's kind
  std::optional<int32_t> GetServerSeason() const override { return hub.GetServerSeason(); }
  // Parsed from the config's text at each call, so a newly set config counts at once. Without a
  // config there is no date.
  std::optional<platform::DateTime> GetSeasonStartDate() const override {
    if (!hub.serverConfig) return std::nullopt;
    return DataUtils::StringToTime(hub.serverConfig->startSeasonDate);
  }
  int32_t GetSeasonDays() const override { return hub.GetSeasonDays(); }
  int32_t ClanTrophyReset() const override { return hub.clanTrophyReset; }
  bool IsFinalWar() const override { return BattleManager::IsFinalWar(); }
  bool IsTournament() const override { return BattleManager::IsTournament(); }

  // ---- the server's clock
  platform::DateTime CurrentTime() const override { return BattleManager::Now(); }
  platform::DateTime ServerNow() const override { return BattleManager::ServerNow(); }
  GameSynDataBehavior* GetGameSynDataBehavior() const override { return hub.gameSynDataBehavior.get(); }
  // No value as long as the hub has no game logic object, so callers must be ready for a missing
  // clock and not only for a stopped one.
  std::optional<FinalWarClock> GetFinalWarClock() const override {
    const IGameLogicBehavior* logic = hub.gameLogicBehavior();
    if (!logic) return std::nullopt;
    return logic->GetFinalWarClock();
  }
  int32_t serverOffsetTime() const override { return hub.serverOffsetTime; }
  // Parsed again at each call, with 0 for a missing or non-numeric index. The transfer list below
  // uses the same field as text, since there it serves as an id.
  int32_t serverIndex() const override { return ParseServerIndex(hub.serverConfig.get()); }
  std::vector<int32_t> IngredientCenter() const override { return hub.ingredientCenter; }
  void CalculateOffsetTime(std::string_view serverTime) override { hub.CalculateOffsetTime(serverTime); }
  // Sets the hours only. The synced flag is separate, so a caller that wants the offset to count
  // as synced must set that too.
  void SetServerOffsetTime(int32_t hours) override { hub.serverOffsetTime = hours; }
  bool IsServerOffsetTimeSynced() const override { return hub.isServerOffsetTimeSynced; }
  void SetServerOffsetTimeSynced(bool synced) override { hub.isServerOffsetTimeSynced = synced; }
  int32_t buildId() const override { return hub.buildId; }

  // ---- the game tuning values and the game events
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return hub.gameDataConfig(); }
  bool HasGameDataConfig() const override { return hub.HaveGameDataConfig(); }
  std::string GetCurrentTitle(int32_t titleId) const override { return BattleManager::GetCurrentTitle(titleId); }
  // Returns a copy, so the caller may shuffle or trim it without touching the hub's pools. A skin
  // type without a pool gives an empty list, which must be tested before a random pick. The lookup
  // uses find because operator[] would add an entry and cannot be used on a const map.
  std::vector<int32_t> GetCosmeticSkinPool(BM::EquipmentType skinType) const override {
    const auto& pools = hub.cosmeticSkinPool.Skin;
    const auto it = pools.find(skinType);
    return it == pools.end() ? std::vector<int32_t>{} : it->second;
  }
  std::optional<int32_t> GetListingPrice(int32_t price, const BM::Equipment* equipment) const override {
    return hub.GetListingPrice(price, equipment);
  }
  std::optional<int32_t> GetListingPrice(int32_t price, BM::EquipmentType equipmentType,
                                         BM::RareType rareType) const override {
    return hub.GetListingPrice(price, equipmentType, rareType);
  }
  // Clears through the ordinary setter with null, so whatever the setter does besides storing also
  // happens here.
  void ClearGameDataConfig() override { hub.SetGameDataConfig(nullptr); }
  int32_t DeadProtectionTime() const override { return hub.deadProtectionTime; }
  void SetGameDataConfig(std::shared_ptr<BM::GameDataConfig> config) override {
    hub.SetGameDataConfig(std::move(config));
  }
  bool GetEventRunning(BM::GameEventId gameEventId) const override { return hub.GetEventRunning(gameEventId); }
  void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) override { hub.gameSynDataBehavior = behaviour; }

  // ---- the records it holds
  bool IsCharacterLoaded() const override { return hub.isCharacterLoaded; }
  void SetCharacterLoaded(bool loaded) override { hub.isCharacterLoaded = loaded; }
  std::shared_ptr<BM::WalletData> GetWalletData(std::string_view userName) override {
    return hub.GetWalletData(userName);
  }
  std::shared_ptr<BM::ClanData> GetClanData(std::string_view clanName) override { return hub.GetClanData(clanName); }
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view userName) override {
    return hub.GetCharacterData(userName);
  }
  std::shared_ptr<BM::CharacterData> LoadOrCreateCharacterData(std::string_view userName, bool& isNew) override {
    return hub.LoadOrCreateCharacterData(userName, isNew);
  }
  std::shared_ptr<BM::CharacterData> FindOrLoadCharacterData(std::string_view userName) override {
    return hub.FindOrLoadCharacterData(userName);
  }
  void LoadOrCreateCharacterDataLater(std::string_view userName,
                                      std::function<void(std::shared_ptr<BM::CharacterData>, bool)> done) override {
    hub.LoadOrCreateCharacterDataLater(userName, std::move(done));
  }
  void AddCurrencyData(std::string_view userName, const BM::CurrencyData& currencyData, bool allowNegativeResult,
                       bool updateLeaderboard) override {
    hub.AddCurrencyData(userName, currencyData, allowNegativeResult, updateLeaderboard);
  }
  // The hub's version takes a pointer; the port takes a reference, so callers on this side cannot
  // pass a missing currency.
  bool HaveEnoughCurrencyData(std::string_view userName, const BM::CurrencyData& currencyData,
                              bool allowNegativeResult) const override {
    return hub.HaveEnoughCurrencyData(userName, &currencyData, allowNegativeResult);
  }
  void AddTransaction(std::string_view userName, int32_t itemId, int32_t diamond,
                      std::string_view description) override {
    hub.AddTransaction(userName, itemId, diamond, description);
  }
  void WhenStored(std::function<void(bool stored)> reply) override { hub.WhenStored(std::move(reply)); }
  void SaveCharacterData(BM::CharacterData& characterData) override { hub.SaveCharacterData(characterData); }
  void SaveClanData(BM::ClanData& clanData) override { hub.SaveClanData(clanData); }
  void SaveArena(const std::shared_ptr<BM::ArenaData>& arenaData) override { hub.SaveArena(arenaData); }
  bool CreateClan(std::string_view clanName, const BM::ClanRecruitment* recruitment,
                  std::string_view playerName) override {
    return hub.CreateClan(clanName, recruitment, playerName);
  }
  bool RemoveClanBuilding(BM::ClanData& clanData, std::string_view buildingId) override {
    return hub.RemoveClanBuilding(clanData, buildingId);
  }
  int32_t GetMaxRoyalty() const override { return hub.GetMaxRoyalty(); }
  // Uses the overload that drops the contents. Callers that must show or process what was given
  // use the IBoxOpening port instead.
  bool GiveBox(std::string_view userName, const BM::Box& box, BM::BoxSourceType boxSourceType, bool allStat) override {
    return hub.GiveBox(userName, box, boxSourceType, allStat);
  }
  std::optional<GiftCodeReward> FindGiftCode(std::string_view code) const override { return hub.FindGiftCode(code); }
  void SaveWalletData(BM::WalletData& walletData) override { hub.SaveWalletData(walletData); }
  void ProcessPlayerVipStat(BM::CharacterData& characterData, const BM::PlayerVipStat& playerVipStat) override {
    hub.ProcessPlayerVipStat(characterData, playerVipStat);
  }

  // ---- boxes and mail
  platform::List<std::shared_ptr<BM::ItemPack>> GetItemPacksFromBox(const BM::Box& box) override {
    return hub.GetItemPacksFromBox(box);
  }
  platform::List<std::shared_ptr<BM::Equipment>> GetEquipmentsFromItemPacks(
      const platform::List<std::shared_ptr<BM::ItemPack>>& itemPacks, bool allStat) override {
    return hub.GetEquipmentsFromItemPacks(itemPacks, allStat);
  }
  // Draws from a bare list of packs with no box around it, so it goes straight to a resolver.
  // CreateRewardResolver still supplies the hub's generator and the current season, which keeps
  // these draws in line with those of real boxes.
  platform::List<std::shared_ptr<BM::ItemPack>> GetItemPackFromRandomPacks(
      const platform::List<std::shared_ptr<BM::RandomPack>>& randomPacks) override {
    return hub.CreateRewardResolver().GetItemPackFromRandomPacks(randomPacks);
  }
  platform::List<std::shared_ptr<BM::RandomPack>> GetAllPossibleRandomPacks(const BM::Box& box) override {
    return hub.GetAllPossibleRandomPacks(box);
  }
  bool IsTier4Ingredient(int32_t itemId) const override {
    return std::find(BattleManager::tier4Ingredients.begin(), BattleManager::tier4Ingredients.end(), itemId) !=
           BattleManager::tier4Ingredients.end();
  }
  void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                  std::string_view title, std::string_view description) override {
    hub.CreateMail(receivers, rewards, sender, title, description);
  }
  // Hands out a plain pointer without ownership: use it at once and do not keep it across calls
  // that may change the player's mail.
  const platform::List<std::shared_ptr<BM::MailData>>* GetPlayerMails(std::string_view userName) const override {
    return hub.GetPlayerMails(userName);
  }
  bool IsCharacterNameTaken(std::string_view characterName) override { return hub.IsCharacterNameTaken(characterName); }
  void IsCharacterNameTakenLater(std::string_view characterName, std::function<void(bool, bool)> done) override {
    hub.IsCharacterNameTakenLater(characterName, std::move(done));
  }
  void FindOrLoadCharacterDataLater(std::string_view userName,
                                    std::function<void(std::shared_ptr<BM::CharacterData>, bool)> done) override {
    hub.FindOrLoadCharacterDataLater(userName, std::move(done));
  }
  RenameResult RenameCharacter(std::string_view userName, std::string_view newName, int32_t price) override {
    return hub.RenameCharacter(userName, newName, price);
  }

  // ---- the map view, tile loot and the combat rules
  bool HasGameLogic() const override { return hub.HasGameLogic(); }
  void ApplyFinalWarPhase() override { hub.ApplyFinalWarPhase(); }
  int32_t GetIngredientId(float x, float y, const RuntimeLandData& land) const override {
    return hub.GetIngredientId(x, y, land);
  }
  std::string GetBuildingId(const BM::VillageBuilding& building) const override { return hub.GetBuildingId(building); }
  std::string GetMainBuildingId(const BM::VillageBuilding& building) const override {
    return hub.GetMainBuildingId(building);
  }
  // The conversion selects the hub's string_view form; the view is valid for this call because the
  // caller's string outlives it.
  std::shared_ptr<const BM::VillageData> GetVillageData(const std::string& id) const override {
    return hub.GetVillageData(std::string_view(id));
  }
  int32_t GetRandomDrop(BM::DropType dropType) override { return hub.GetRandomDrop(dropType); }
  int32_t GetEventItemId(float x, float y, const RuntimeLandData& land) const override {
    return hub.GetEventItemId(x, y, land);
  }
  platform::Vector2 ClampPosition(const IPlayerBehavior& player, platform::Vector2 position) const override {
    return hub.ClampPosition(player, position);
  }
  void SendServerNotificationToAll(std::string_view text, float seconds) override {
    hub.SendServerNotificationToAll(std::string(text), seconds);
  }
  void SendServerNotificationToAll(std::string_view firstText, int32_t dialogId, std::string_view lastText) override {
    hub.SendServerNotificationToAll(std::string(firstText), dialogId, std::string(lastText));
  }
  void SendServerNotificationToTarget(platform::RemoteClient* target, int32_t dialogId, BM::NotifyType notifyType,
                                      std::string_view lastText) override {
    hub.SendServerNotificationToTarget(target, dialogId, notifyType, std::string(lastText));
  }
  void SendReceiveCurrencyToTarget(platform::RemoteClient* target, int32_t current,
                                   const BM::CurrencyData& currencyData) override {
    hub.SendReceiveCurrencyToTarget(target, current, currencyData);
  }
  std::shared_ptr<const BM::QuestLevelData> GetQuestLevel(const BM::QuestData& quest) const override {
    return hub.GetQuestLevel(quest);
  }
  void InitClanChatData(std::string_view clanName) override { hub.InitClanChatData(clanName); }
  void SetGlobalChatData(std::shared_ptr<BM::ChatData> entry) override { hub.SetGlobalChatData(std::move(entry)); }
  // Takes the clan names from the hub's table but the lines through GetClanChatData, and leaves
  // out clans for which it returns nothing. With three clans of which one has no lines, two pairs
  // come back. The lines are copied, so later chat does not change a history already handed out.
  std::vector<std::pair<std::string, ChatLines>> GetClanChatHistories() const override {
    std::vector<std::pair<std::string, ChatLines>> histories;
    for (const auto& [clanName, stored] : hub.clanChats) {
      (void)stored;
      // Runs inside a walk over clanChats, so this call must not add or remove clans there: that
      // could invalidate the iterator of the loop.
      if (auto lines = hub.GetClanChatData(clanName)) histories.emplace_back(clanName, *lines);
    }
    return histories;
  }
  ChatLines GetGlobalChatHistory() const override { return hub.globalChat; }
  // The counterpart of GetClanChatHistories for one clan. The lines are taken by value and moved
  // into a new shared object, so the caller keeps no hold on the hub's history.
  void RestoreClanChatHistory(std::string_view clanName, ChatLines lines) override {
    hub.AddClanChatData(clanName, std::make_shared<ChatLines>(std::move(lines)));
  }
  void RestoreGlobalChatHistory(ChatLines lines) override { hub.AddGlobalChatData(std::move(lines)); }
  // Without a game logic object the announcement is dropped; it is not queued, and the caller is
  // not told.
  void SendAnnouncementToAll(std::shared_ptr<BM::ChatData> chatData, uint8_t count) override {
    if (IGameLogicBehavior* logic = hub.gameLogicBehavior()) logic->ServerSendAnnouncement(chatData, count);
  }
  // Searches the online players only. An empty answer says nothing about whether the character
  // exists; GetCharacterData or FindOrLoadCharacterData answer that.
  IPlayerBehavior* FindPlayerBehavior(std::string_view userName) const override {
    return hub.GetOnlinePlayer(userName);
  }

  // ---- the market
  std::shared_ptr<BM::MarketOrderPage> GetFilteredOrderPage(
      int32_t page, bool isItem, std::string_view seller, const BM::MarketItemFilter* itemFilter,
      const BM::MarketIngredientFilter* ingredientFilter) const override {
    // The page is moved into a shared object, so the result is never null; a search without hits
    // has to be recognised from the page itself.
    return std::make_shared<BM::MarketOrderPage>(
        hub.GetFilteredOrderPage(page, isItem, seller, itemFilter, ingredientFilter));
  }
  std::string IssueAdRewardView(std::string_view userName, std::string& error) override {
    return hub.IssueAdRewardView(userName, error);
  }
  // Never null, since the hub answers with a reference. It points at the hub's own state, so
  // changes made through it take effect without a save call here.
  MarketRefreshState* GetMarketRefreshState(std::string_view userName) override {
    return &hub.GetMarketRefreshState(userName);
  }
  std::shared_ptr<BM::WalletData> GetOrCreateWalletData(std::string_view userName) override {
    return hub.GetOrCreateWalletData(userName);
  }
  void GetOrCreateWalletDataLater(std::string_view userName,
                                  std::function<void(std::shared_ptr<BM::WalletData>)> done) override {
    hub.GetOrCreateWalletDataLater(userName, std::move(done));
  }
  bool AddWalletItem(BM::WalletData& walletData, const std::shared_ptr<BM::Equipment>& equipment,
                     std::string_view sender, std::string_view orderId) override {
    return hub.AddWalletItem(walletData, equipment, sender, orderId);
  }
  bool RemoveWalletItem(BM::WalletData& walletData, const std::shared_ptr<BM::Equipment>& equipment,
                        std::string_view receiver, std::string_view orderId) override {
    return hub.RemoveWalletItem(walletData, equipment, receiver, orderId);
  }
  bool AddToken(BM::WalletData& walletData, int32_t amount, std::string_view sender,
                std::string_view orderId) override {
    return hub.AddToken(walletData, amount, sender, orderId);
  }
  int32_t MaxMarketPrice() const override { return hub.maxMarketPrice; }
  int32_t GetSellerPayout(int32_t price) const override { return hub.GetSellerPayout(price); }
  float MarketCut() const override { return hub.marketCut; }
  BM::ErrorCode CreateOrder(std::string_view seller, std::string_view equipmentId, int32_t price,
                            std::shared_ptr<BM::OrderData>* created) override {
    return hub.CreateOrder(seller, equipmentId, price, created);
  }
  BM::ErrorCode BuyOrder(std::string_view buyer, std::string_view orderId) override {
    return hub.BuyOrder(buyer, orderId);
  }
  BM::ErrorCode CancelOrder(std::string_view seller, std::string_view orderId) override {
    return hub.CancelOrder(seller, orderId);
  }
  BM::ErrorCode RepriceOrder(std::string_view seller, std::string_view orderId, int32_t price, int32_t* fee) override {
    return hub.RepriceOrder(seller, orderId, price, fee);
  }
  std::shared_ptr<BM::OrderData> GetOrderData(std::string_view orderId) const override {
    return hub.GetOrderData(orderId);
  }
  std::vector<std::shared_ptr<BM::OrderData>> GetOrderDatas(int32_t page, bool isItem,
                                                            std::string_view seller) const override {
    return hub.GetOrderDatas(page, isItem, seller);
  }
  int32_t GetNumberPageActive(std::string_view seller, bool isItem) const override {
    return hub.GetNumberPageActive(seller, isItem);
  }
  BM::ErrorCode CreateAuction(std::string_view seller, std::string_view equipmentId, int32_t startPrice,
                              std::shared_ptr<BM::AuctionData>* created) override {
    return hub.CreateAuction(seller, equipmentId, startPrice, created);
  }
  BM::ErrorCode CancelAuction(std::string_view seller, std::string_view auctionId) override {
    return hub.CancelAuction(seller, auctionId);
  }
  std::shared_ptr<BM::AuctionData> GetAuctionData(std::string_view auctionId) const override {
    return hub.GetAuctionData(auctionId);
  }
  std::vector<std::shared_ptr<BM::AuctionData>> GetAuctionDatas() const override { return hub.GetAuctionDatas(); }
  bool IsMaintenance() const override { return hub.GetIsMaintenance(); }
  ClanVillageState GetClanVillageState(std::string_view clanId) const override {
    return hub.GetClanVillageState(clanId);
  }

  // ---- the server's identity
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return hub.GetServerConfig(); }
  void SetServerConfig(std::shared_ptr<BM::ServerConfig> config) override { hub.SetServerConfig(std::move(config)); }
  platform::DateTime LocalNow() const override { return hub.LocalNow(); }

  // ---- accounts and logins
  BM::LoginValidationResult CheckLoginAllowed(const BM::Login1Msg& msg, std::string_view remoteAddress) override {
    return hub.CheckLoginAllowed(msg, remoteAddress);
  }
  void ValidateLoginOrRegister(const BM::Login1Msg& msg, std::string_view remoteAddress,
                               std::function<void(const BM::LoginValidationResult&)> done) override {
    hub.ValidateLoginOrRegister(msg, remoteAddress, std::move(done));
  }
  void OnLoginAccepted(const BM::Login1Msg& msg, BM::AccountInfo& account, std::string_view remoteAddress) override {
    hub.OnLoginAccepted(msg, account, remoteAddress);
  }
  std::shared_ptr<BM::AccountInfo> GetAccountInfo(std::string_view userName) override {
    return hub.GetAccountInfo(userName);
  }
  void GetAccountInfoLater(std::string_view userName,
                           std::function<void(std::shared_ptr<BM::AccountInfo>, bool)> done) override {
    hub.GetAccountInfoLater(userName, std::move(done));
  }
  void SaveAccount(const std::shared_ptr<BM::AccountInfo>& account) override { hub.SaveAccount(account); }
  std::shared_ptr<BM::AccountInfo> TryCreatePhoneAccount(const BM::Login1Msg& msg, std::string_view storedPassword,
                                                         std::string_view remoteAddress) override {
    return hub.TryCreatePhoneAccount(msg, storedPassword, remoteAddress);
  }
  bool IsReservedAccountName(std::string_view accountName) const override {
    return hub.IsReservedAccountName(accountName);
  }
  bool RenameAccount(std::string_view userName, std::string_view newUserName) override {
    return hub.RenameAccount(userName, newUserName);
  }
  // Returns the result directly, so the caller waits for it. On a login path the Later form is the
  // one that leaves the hashing to the worker threads.
  std::string ProtectSecret(std::string_view secret) const override { return hub.ProtectSecret(secret); }
  // The port has no cost parameter, so the hub's default applies. The answer says whether the work
  // was queued. If hashing then fails, done still runs but gets an empty string, so test for that
  // before storing the result: an empty stored secret is treated as no secret at all.
  bool ProtectSecretLater(std::string secret, std::function<void(std::string)> done) override {
    return hub.ProtectSecretLater(std::move(secret), std::move(done));
  }
  // An empty stored value is not refused at once: the hub checks the candidate against a hash that
  // nothing matches, so the full check is still run. done gets false both for a mismatch and for a
  // check that failed with an error. A false return from this call itself means no check was
  // started, and the caller must answer its client on its own.
  bool VerifySecretLater(std::string stored, std::string candidate, std::function<void(bool)> done) override {
    return hub.VerifySecretLater(std::move(stored), std::move(candidate), std::move(done));
  }
  BM::PhoneOtpRateLimitResult GetPhoneOtpZnsRateLimit(std::string_view ipAddress,
                                                      std::string_view phoneNumber) override {
    return hub.GetPhoneOtpZnsRateLimit(ipAddress, phoneNumber);
  }
  void RecordPhoneOtpZnsSent(std::string_view ipAddress, std::string_view phoneNumber) override {
    hub.RecordPhoneOtpZnsSent(ipAddress, phoneNumber);
  }

  // ---- the wallet PIN
  std::string GenWalletPassCode(std::string_view passCode) override { return hub.GenWalletPassCode(passCode); }
  void CheckWalletPassCodeLater(std::string userName, std::string digest,
                                std::function<void(SecretOutcome)> done) override {
    hub.CheckWalletPassCodeLater(std::move(userName), std::move(digest), std::move(done));
  }
  void SetWalletPassCodeLater(std::string userName, std::string digest,
                              std::function<void(SecretOutcome)> done) override {
    hub.SetWalletPassCodeLater(std::move(userName), std::move(digest), std::move(done));
  }
  // The lockout is asked with UTC time. Whatever records failed attempts must use the same clock,
  // or a lock would end early or late by the zone's offset.
  bool IsWalletPassCodeLocked(std::string_view userName) const override {
    return hub.walletPinLockout.IsLocked(userName, hub.LocalNow().ToUniversalTime());
  }

  // ---- server transfer
  std::shared_ptr<BM::TransferServerListSnapshot> BuildTransferServerList(std::string_view characterCurrentServer,
                                                                          std::string_view lastServer) override {
    // Null when the server table is not loaded, and below when no list can be built. Callers get
    // one answer for both.
    auto table = BM::DataHolder::Instance().GetDatas<BM::ServerInfo>();
    if (!table) return nullptr;
    const TransferServerList::Servers servers(table->begin(), table->end());
    // The index stays text here because it is matched as a server id; turning it into a number
    // would lose ids that are not numeric.
    const std::string process = hub.serverConfig ? hub.serverConfig->serverIndex.str() : std::string();
    // The source is worked out from this process's own id and the server noted on the character,
    // not taken from the caller alone.
    const std::string source = TransferServerList::ResolveSourceServerId(&servers, process, characterCurrentServer);
    std::optional<BM::TransferServerListSnapshot> snapshot;
    // Both the result and the optional are tested because the lines below dereference it. The
    // fixed false keeps development servers out of this list; BuildLocalTransferServerList lets
    // its caller choose.
    if (!TransferServerList::TryBuild(&servers, source, lastServer, false, snapshot) || !snapshot) return nullptr;
    return std::make_shared<BM::TransferServerListSnapshot>(std::move(*snapshot));
  }

  bool CanTransferTo(std::string_view targetServer) override { return hub.CanTransferTo(targetServer); }
  void CanTransferToLater(std::string_view targetServer, std::function<void(bool, bool)> done) override {
    hub.CanTransferToLater(targetServer, std::move(done));
  }
  bool IsTransferring(std::string_view userName) const override { return hub.IsTransferring(userName); }
  void TransferCharacter(std::string userName, std::string targetServer, const std::vector<BM::CurrencyData>& price,
                         std::function<void(std::optional<std::string> failure)> done) override {
    hub.TransferCharacter(std::move(userName), std::move(targetServer), price, std::move(done));
  }

  // Differs from BuildTransferServerList in where its input comes from: the current server is used
  // exactly as passed, nothing is resolved from the hub's config, and the caller decides about
  // development servers. No hub state is read, only the static server table.
  std::shared_ptr<BM::TransferServerListSnapshot> BuildLocalTransferServerList(
      std::string_view currentServerId, std::string_view lastServerId, bool displayDevelopmentServers) override {
    auto table = BM::DataHolder::Instance().GetDatas<BM::ServerInfo>();
    if (!table) return nullptr;
    const TransferServerList::Servers servers(table->begin(), table->end());
    std::optional<BM::TransferServerListSnapshot> snapshot;
    if (!TransferServerList::TryBuild(&servers, currentServerId, lastServerId, displayDevelopmentServers, snapshot) ||
        !snapshot)
      return nullptr;
    return std::make_shared<BM::TransferServerListSnapshot>(std::move(*snapshot));
  }
  bool IsValidTransferServerList(const BM::TransferServerListSnapshot* snapshot,
                                 std::string_view currentServerId) const override {
    return TransferServerList::IsValid(snapshot, currentServerId);
  }

  // ---- the game-event scheduler's records and rewards
  std::vector<std::shared_ptr<GameEventData>> GetStoredGameEvents() override {
    std::vector<std::shared_ptr<GameEventData>> out;
    for (const std::string& text : KDR::Persistence::AdapterStorage::singleton().GetAllGameEvents())
      if (auto record = platform::FromJsonText<GameEventData>(text)) out.push_back(std::move(record));
    return out;
  }
  void SaveGameEventData(const std::shared_ptr<GameEventData>& gameEventData) override {
    hub.SaveGameEventData(gameEventData);
  }
  // Copies the pointers, not the clans, so the vector stays valid when the hub's table changes,
  // while a change to a clan in it is a change to the shared record. Empty slots are skipped.
  std::vector<std::shared_ptr<BM::ClanData>> GetAllClanData() override {
    std::vector<std::shared_ptr<BM::ClanData>> out;
    for (const auto& [name, clan] : hub.GetAllClansReadonly())
      if (clan) out.push_back(clan);
    return out;
  }
  void InitClanVillage() override { hub.InitClanVillage(); }
  // The reward code is plugged in through LeaderboardRewards. With none installed the answer is 0,
  // the same number a run that rewarded nobody could give. A missing config passes an empty server
  // index on to the distributor.
  int32_t DistributeLeaderboardRewards(int32_t gameEventConfigId, int32_t seasonId) override {
    // Bound by reference to avoid copying the function object; the test before the call matters
    // because calling an empty std::function throws.
    const LeaderboardRewardDistributor& distribute = BattleManager::LeaderboardRewards();
    const std::string index = hub.serverConfig ? hub.serverConfig->serverIndex.str() : std::string();
    return distribute ? distribute(gameEventConfigId, seasonId, index) : 0;
  }
  // A copy in the container's own order; nothing here sorts by score, so a caller that needs ranks
  // must sort. An event without scores gives an empty list.
  std::vector<std::pair<std::string, int32_t>> GetLeaderboardScores(int32_t gameEventConfigId) const override {
    const auto it = hub.leaderboardScores.find(gameEventConfigId);
    if (it == hub.leaderboardScores.end()) return {};
    return {it->second.begin(), it->second.end()};
  }
  void AddFirstArena0LeaderboardScore(std::string_view userName) override {
    hub.AddFirstArena0LeaderboardScore(userName);
  }

  // ---- the players of the connections
  void AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player) override {
    hub.AddPlayerForConnection(connection, player);
  }
  void OnDisconnected(platform::RemoteClient* connection) override { hub.OnDisconnected(connection); }
};

// One static slot whose content is separate for each engine context, so a server and clients in
// one process do not share a distributor. It returns a modifiable reference: assigning to it
// installs the distributor for the current context, and assigning an empty function removes it.
// Being static, it needs no hub, so it can be set before one exists.
BattleManager::LeaderboardRewardDistributor& BattleManager::LeaderboardRewards() {
  static const platform::ContextLocal<LeaderboardRewardDistributor> distributor;
  return distributor.Get();
}

// Constructor and destructor are defined here because ServiceBindings is complete only in this
// file. Defaulted in the header, they would make the unique_ptr member delete an incomplete type,
// which does not compile.
BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

// Call it once the hub's filter, shop data and log container are set, since their pointers are
// read here and not followed later. Everything is bound by the constructor of ServiceBindings
// except the audit sink. On a second call the new set is built before the old one is destroyed, so
// unbind first when binding again.
void BattleManager::BindServices() {
  services_ = std::make_unique<ServiceBindings>(*this);
  // Without a log container the hub binds no audit sink and the other services work as usual. The
  // binding holds a plain pointer, so the container must stay alive until UnbindServices.
  if (logContainer) services_->audit_.emplace(logContainer.get());
}

// Destroying the object withdraws all its bindings, in reverse order of their declaration. Calling
// it with nothing bound does nothing. Pointers to these ports obtained earlier are dead afterwards
// and must not be used.
void BattleManager::UnbindServices() { services_.reset(); }
