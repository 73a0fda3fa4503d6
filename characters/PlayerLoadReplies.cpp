// The player object from its spawn to a loaded and configured character: the character-data
// command and reply, the world layout, the game tuning values, the server's clock and time-zone
// offset, and the map counters the server sets while it loads a character. Also the local player
// as the session sees it (ILocalPlayer).
#include <algorithm>
#include <cmath>
#include <optional>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/BuildingBaseCells.h"
#include "characters/CharacterPorts.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/PlayerCaptcha.h"
#include "characters/PlayerJail.h"
#include "characters/PlayerLiveState.h"
#include "characters/PlayerMap.h"
#include "characters/ports/ICharacterBody.h"
#include "characters/ports/ICharacterBuffs.h"
#include "characters/ports/ICharacterEffects.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/ICharacterItems.h"
#include "characters/ports/ICharacterWallet.h"
#include "characters/ports/IPlayerLoadSteps.h"
#include "core/log/BattleManagerLog.h"
#include "core/ports/ISoundManager.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IClientQuestManager.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IMmoApiManager.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "net/NetworkTransformStripped.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldConfigCommands.h"
#include "world/manager/WorldManager.h"
#include "world/view/MapManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;
using platform::Str;

namespace {

// These texts are the identity of the remote calls. A send passes the text together with its
// Fnv1a32 hash, and RegisterLoadCalls ties the same constant to a handler, so one constant has to
// serve both ends. Changing a single character, even in a parameter type, changes the hash, and a
// client and a server with different texts no longer mean the same call.
constexpr std::string_view kCmdLoadCharacterData =
    "System.Void PlayerBehavior::CmdLoadCharacterData(System.String,System.String,System.String,System.String,"
    "System.String,System.String,System.Int32)";
constexpr std::string_view kCmdGetGameDataConfig = "System.Void PlayerBehavior::CmdGetGameDataConfig(System.Int32)";
constexpr std::string_view kCmdGetServerTime = "System.Void PlayerBehavior::CmdGetServerTime()";
constexpr std::string_view kCmdGetServerOffsetTime = "System.Void PlayerBehavior::CmdGetServerOffsetTime()";
// The last part of the text lists the parameter types in the order in which RequestGetQuest passes
// them: token, category list, isInit flag. The list is written as an array type here, although the
// C++ argument is a platform::List.
constexpr std::string_view kCmdGetQuest =
    "System.Void PlayerBehavior::CmdGetQuest(System.Int32,KDR.DataModels.BaseModels.QuestCategory[],System.Boolean)";
constexpr std::string_view kCmdGetGameEventDatas = "System.Void PlayerBehavior::CmdGetGameEventDatas()";
constexpr std::string_view kCmdGetMyPlayerInfoInit =
    "System.Void PlayerBehavior::CmdGetMyPlayerInfoInit(System.String,System.Int32)";
constexpr std::string_view kCmdGetAccountInfo = "System.Void PlayerBehavior::CmdGetAccountInfo(System.Int32)";
constexpr std::string_view kCmdGetEquipmentSets = "System.Void PlayerBehavior::CmdGetEquipmentSets(System.Int32)";
constexpr std::string_view kCmdInitGetMailDatas =
    "System.Void PlayerBehavior::CmdInitGetMailDatas(System.String,System.Int32)";

// The reply to CmdLoadCharacterData. The leading RemoteClient is the connection it is sent to and
// the client's handler ignores it. After it come the creation date, the land type, the start
// position and the claimed social rewards, in the order that FinishLoadCharacterData sends and
// UserCode_RpcLoadCharacterData reads.
constexpr std::string_view kRpcLoadCharacterData =
    "System.Void PlayerBehavior::RpcLoadCharacterData(RemoteClient,System.String,KDR.DataModels.BaseModels.LandType,"
    "Vector2,System.String[])";
constexpr std::string_view kRpcGetGameDataConfig =
    "System.Void PlayerBehavior::RpcGetGameDataConfig(RemoteClient,System.String)";
constexpr std::string_view kRpcGetServerTimeCallback =
    "System.Void PlayerBehavior::RpcGetServerTimeCallback(RemoteClient,System.String)";
constexpr std::string_view kRpcGetServerOffsetTime =
    "System.Void PlayerBehavior::RpcGetServerOffsetTime(RemoteClient,System.Int32)";

// Every call of the player object travels on the reliable channel.
constexpr int kChannel = 0;

// Looked up again at each use instead of being kept, and it can be null, so callers test it. Code
// that goes on in a later callback has to ask again rather than carry the pointer across.
BM::IDataHub* Hub() { return platform::Service<BM::IDataHub>::Get(); }
ISession* Session() { return platform::Service<ISession>::Get(); }

// The request wrapper's own signature, as its warning names it.
std::string RequestSignature(std::string_view method, std::string_view params) {
  // The parameter text is put between the brackets as it stands, so an empty one gives a call
  // without parameters: "RequestGetServerTime" and "" become "System.Void
  // PlayerBehavior::RequestGetServerTime()".
  return "System.Void PlayerBehavior::" + std::string(method) + "(" + std::string(params) + ")";
}

// The tuning values as every client gets them: the same text for all, so it is made once for each
// configuration and card table, not once per request. The configuration and the cards are held, so
// a new one is never taken for the one the text was made from.
struct GameDataConfigClientText {
  // A null configuration is a valid key, since the built-in values are then used. Without this
  // flag the first request with a null configuration could match the empty slot and get an empty
  // text.
  bool made = false;
  std::shared_ptr<const BM::GameDataConfig> config;
  // Compared element by element as pointers, so a different count, order or card object makes a
  // new text. A card whose fields are changed in place still compares equal and leaves the text as
  // it was; a changed card has to be a new object to show up here.
  std::vector<std::shared_ptr<BM::Card>> cards;
  int checkedFrame = -1;  // the frame in which the cards were last compared
  std::string json;
};

// Returns the cached text and rebuilds it when the configuration or the card table has changed.
// Say the text is made in frame 100: a second request in frame 100 returns at the first test
// without fetching the cards, and the first request in frame 101 fetches them, finds them equal
// and returns the old text. The reference points into the slot and its content changes with the
// next rebuild, so a caller copies it before it lets go.
const std::string& GameDataConfigClientJson(const std::shared_ptr<const BM::GameDataConfig>& config) {
  static const platform::ContextLocal<GameDataConfigClientText> slot;
  GameDataConfigClientText& text = slot.Get();
  const int frame = platform::Time::frameCount();
  // A configuration is replaced whole when it changes; the card table is looked at once a frame.
  if (text.made && text.config == config && text.checkedFrame == frame) return text.json;
  std::vector<std::shared_ptr<BM::Card>> cards = BM::GetAllCards();
  // Noted before the comparison below, so that an unchanged table also counts as looked at and the
  // other requests of this frame leave at the first test.
  text.checkedFrame = frame;
  if (text.made && text.config == config && text.cards == cards) return text.json;
  // A server without its own tuning values plays with the built-in ones.
  text.json = config ? config->ToClientJson(cards) : BM::GameDataConfig{}.ToClientJson(cards);
  text.config = config;
  // Moved only now, because the text above was made from this vector. The slot then holds exactly
  // the cards the text describes, which is what the next comparison needs.
  text.cards = std::move(cards);
  text.made = true;
  return text.json;
}

}  // namespace

// ---- the local player as the session and the windows see it

struct PlayerBehavior::LocalPlayerPort final : ILocalPlayer, IChatSpeaker {
  // The port keeps a plain reference to its player and does not check that the player still
  // exists. LocalPlayer() makes it and the player holds it, so whoever was handed the interface
  // must drop it when the player goes. Its methods forward to the player, read one of its
  // components with a fallback for a missing one, or send a server command directly.
  explicit LocalPlayerPort(PlayerBehavior& owner) : self(owner) {}
  PlayerBehavior& self;

  // ---- as a chat speaker
  IChatSpeaker* chatSpeaker() override { return this; }
  bool HasBody() const override { return self.HasBody(); }
  platform::Vector3 worldPosition() const override { return self.transform().position(); }
  // Without a body the offset is zero, so the anchor falls on the object's own position.
  platform::Vector3 chatAnchorOffset() const override {
    const ICharacterBody* body = self.Body();
    return body ? body->ChatAnchorOffset() : platform::Vector3{};
  }
  // No value means that there is no body to sort against, which a caller can tell apart from a
  // real order of 0.
  std::optional<int32_t> SortingOrder() const override {
    const ICharacterBody* body = self.Body();
    return body ? std::optional<int32_t>(body->SortingOrder()) : std::nullopt;
  }

  std::string userName() const override { return self.userName.Value().str(); }
  std::string characterName() const override { return self.characterName.Value().str(); }
  std::string clanId() const override { return self.clanId.Value().str(); }
  // Just -1 stands for "not in jail"; an id of 0 counts as being in jail.
  bool IsInJail() const override { return self.jailId.Value() != -1; }
  // Either flag is enough. The load reply sets setUpForSession_ right after Initialize() and
  // before it hands the character to the session, so the session already sees an initialized
  // player during that call, whatever isInitialized holds at that moment.
  bool isInitialized() const override { return self.isInitialized || self.setUpForSession_; }
  bool isDataInitialized() const override { return self.isDataInitialized; }
  bool isActive() const override { return self.gameObject().activeInHierarchy(); }
  float health() const override { return self.GetHealth(); }
  platform::Vector2 position() const override {
    const platform::Vector3 p = self.transform().position();
    return {p.x, p.y};
  }
  BM::CharacterType characterType() const override { return self.characterType; }
  // The snapshot of the live object, with what else this client knows of its own character: the
  // beginner quest as the quest manager holds it and the inventory's transfer tickets.
  std::shared_ptr<const BM::CharacterData> characterData() const override {
    // Callers have to expect null until the character is loaded. The flag is set by
    // UserCode_RpcLoadCharacterData on the client and by FinishLoadCharacterData on the server.
    if (!self.isDataInitialized) return nullptr;
    std::shared_ptr<BM::CharacterData> record = PlayerLiveState::Snapshot(self);
    if (const IClientQuestManager* quests = platform::Service<IClientQuestManager>::Get())
      record->beginnerQuestData = quests->beginnerQuestData();
    // Goes through the port's own GetCurrency, so a payment balance comes before the inventory's
    // counter, the value is limited to 32 bits, and a missing one becomes 0.
    record->bonusV3TransferTicket = GetCurrency(BM::CurrencyID::BonusV3TransferTicket);
    return record;
  }
  // The body and the object can be in different places for the owner: the network transform is not
  // applied to it, while movement prediction moves the body. The object's position is just the
  // fallback for a player without a body.
  platform::Vector3 bodyPosition() const override {
    const ICharacterBody* body = self.Body();
    return body ? body->Position() : self.transform().position();
  }
  std::optional<platform::Vector2Int> landCenter() const override {
    // No value when the land is unknown, so a caller does not take a centre of 0, 0 for a real
    // place.
    const RuntimeLandData* land = self.GetRuntimeLandData();
    if (!land) return std::nullopt;
    return land->LandCenter();
  }
  // The village placement rule belongs to the clans; without a clan manager nothing is inside.
  bool IsPositionInsideVillage(const KDR::DataModels::BaseModels::VillageData& village,
                               platform::Vector2 at) const override {
    const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
    return clans && clans->IsPositionInsideVillage(village, at);
  }
  // The land a teleport placed the character in holds; before any, the land it was loaded in.
  bool IsInBeginnerLand() const override {
    if (!self.landId.empty()) return std::string_view(self.landId) == WorldManager::BEGINNER_LAND_NAME;
    // This is the land type that the load reply brought. The server also answers BeginnerLand when
    // it has no world or a world without lands, so this can be true although no land of that name
    // exists there.
    return self.loadedLandType_ == LandType::BeginnerLand;
  }
  platform::List<platform::Str> ClaimedSocialRewards() const override { return self.claimedSocialRewards; }
  // The land, zone and area the character stands in: the character's own cache, refreshed when it
  // is unknown.
  LandKind land() const override {
    // The land is recognised by its name alone. One that matches none of the five names gives
    // Other, and so does an unknown land, so Other does not prove that the character stands in a
    // land at all.
    const RuntimeLandData* land = self.GetRuntimeLandData();
    if (!land) return LandKind::Other;
    const std::string_view name = land->LandName();
    if (name == WorldManager::CENTER_LAND_NAME) return LandKind::Center;
    if (name == WorldManager::UNDEAD_LAND_NAME) return LandKind::Undead;
    if (name == WorldManager::WAR_LAND_NAME) return LandKind::War;
    if (name == WorldManager::SURVIVAL_LAND_NAME) return LandKind::Survival;
    if (name == WorldManager::SHIP_LAND_NAME) return LandKind::Ship;
    return LandKind::Other;
  }
  std::optional<BM::RuntimeZoneType> zoneType() const override {
    // The land is asked for first because that call refreshes the cached place. Without a land
    // there is no zone to report, and the empty result keeps a leftover zone type from being taken
    // for the current one.
    if (!self.GetRuntimeLandData()) return std::nullopt;
    return self.GetRuntimeZoneType();
  }
  bool IsInUndeadLand() const override { return self.Ports().IsInUndeadLand(); }
  bool IsInShipLand() const override { return self.IsInLand(WorldManager::SHIP_LAND_NAME); }
  bool IsInVillageZone() const override { return self.IsStandingOn(BM::RuntimeZoneType::Village); }
  bool IsStandingOnFreeForAll() const override { return self.Ports().IsStandingOnFreeForAll(); }
  bool IsStandingOn(BM::RuntimeAreaType areaType) const override { return self.IsStandingOn(areaType); }
  bool IsStandingOnPVP() const override { return self.IsStandingOnPVP(); }
  bool CanAttackPlayer() const override { return self.CanAttackPlayer(); }
  std::string GetTeamId() const override { return self.GetTeamId().str(); }

  // ---- the player's own state
  int32_t arenaId() const override { return self.GetArenaId(); }
  int32_t characterState() const override { return static_cast<int32_t>(self.GetCharacterState()); }
  bool isDead() const override { return self.isDead; }
  void SetIsDead(bool dead) override { self.isDead = dead; }
  float protectionTime() const override { return self.protectionTime.Value(); }
  bool isQuiting() const override { return self.isQuiting; }
  float timeQuit() const override { return self.timeQuit; }
  double playTime() const override { return self.timePlay; }
  bool IsAutoMode() const override { return self.IsAutoMode(); }
  void RecomputeStats() override { self.OnUpdateStats(); }
  int32_t ClientGetMaxReviveClan() const override { return self.ClientGetMaxReviveClan(); }
  // The session keeps the account's VIP bonuses; none without a session.
  float GetTotalAutomationTileValue() const override {
    const ClientManager* session = ClientManager::Instance();
    return session ? session->GetTotalAutomationTileValue() : 0.0f;
  }
  std::string GetSummonViking() const override {
    const ICharacterInventory* inventory = self.GetComponent<ICharacterInventory>();
    return inventory ? inventory->GetSummonViking() : std::string();
  }
  // The map counters; none while the map component is missing.
  void SetCraftNumber(int32_t value) override { self.SetCraftNumber(value); }
  // An empty result means that the map component is missing, while 0 is a real count. The two
  // counters below keep to the same rule.
  std::optional<int32_t> clanPurchasePet() const override {
    if (const PlayerMap* map = self.GetPlayerMap()) return map->syncClanPurchasePet.Value();
    return std::nullopt;
  }
  std::optional<int32_t> todayHitMapNumber() const override {
    if (const PlayerMap* map = self.GetPlayerMap()) return map->syncTodayHitMapNumber.Value();
    return std::nullopt;
  }
  std::optional<int32_t> mergeNumber() const override {
    if (const PlayerMap* map = self.GetPlayerMap()) return map->syncMergeNumber.Value();
    return std::nullopt;
  }
  bool CanWatchRealAd() const override {
    // The player's check also explains a refusal in this text. The interface has room for yes or
    // no only, so the explanation is dropped here.
    std::string reason;
    return self.CanWatchRealAd(reason);
  }
  bool IsInAdRestrictedZone() const override { return self.IsInAdRestrictedZone(); }
  bool IsInWatchAdHitCooldown() const override { return self.IsInWatchAdHitCooldown(); }
  void RequestStartWatchAd(int32_t apiToken) override { self.RequestStartWatchAd(apiToken); }
  // True for a CharacterMap of whatever type, while the counters above and the map currencies
  // below need it to be a PlayerMap. A true result therefore does not promise that a counter has a
  // value.
  bool HasCharacterMap() const override { return self.characterMap != nullptr; }
  int32_t GetCraftLevel(bool slotTradeable) const override { return self.GetCraftLevel(slotTradeable); }

  // ---- the bag and its items
  bool HasCharacterInventory() const override { return self.GetItemContainer(ItemContainerKind::Inventory) != nullptr; }
  bool HasCharacterEquipment() const override { return self.GetItemContainer(ItemContainerKind::Equipment) != nullptr; }
  bool HasCharacterIngredient() const override {
    return self.GetItemContainer(ItemContainerKind::Ingredient) != nullptr;
  }
  int32_t GetFinalInventorySlot() const override { return self.GetFinalInventorySlot(); }
  void RequestInventorySlotReload(bool force) override { self.RequestInventorySlotReload(force); }
  int32_t GetFinalIngredientSlot() const override { return self.GetFinalIngredientSlot(); }
  std::shared_ptr<BM::Equipment> GetWornEquipment(BM::EquipmentType equipmentType) const override {
    const ICharacterEquipments* worn = self.GetComponent<ICharacterEquipments>();
    return worn ? worn->GetEquipped(equipmentType) : nullptr;
  }
  std::shared_ptr<BM::Equipment> GetEquipment(const std::string& id) const override { return self.GetEquipment(id); }
  std::vector<std::shared_ptr<BM::Equipment>> GetContainerItems(ItemContainer container) const override {
    // Translates the interface's container names into the player's own kinds. A new container
    // needs a case here; until it has one, the default returns an empty list, just as a container
    // without a component does.
    ItemContainerKind kind = ItemContainerKind::Inventory;
    switch (container) {
      case ItemContainer::Equipped: kind = ItemContainerKind::Equipment; break;
      case ItemContainer::Inventory: kind = ItemContainerKind::Inventory; break;
      case ItemContainer::Collection: kind = ItemContainerKind::Collection; break;
      case ItemContainer::Ingredient: kind = ItemContainerKind::Ingredient; break;
      case ItemContainer::Title: kind = ItemContainerKind::Title; break;
      default: return {};
    }
    const ICharacterItems* items = self.GetItemContainer(kind);
    return items ? items->GetEquipments() : std::vector<std::shared_ptr<BM::Equipment>>{};
  }
  std::vector<BM::CurrencyData> GetCostTransferServer(const BM::ServerInfo& server, bool useTicket) const override {
    return self.GetCostTransferServer(server, useTicket);
  }
  // The balance a payment in that currency is checked against, else the inventory's own counter of
  // it; 0 where there is none.
  int32_t GetCurrency(BM::CurrencyID currencyId) const override {
    // Two sources are tried in order, the payment balance and then the inventory's counter. An
    // empty optional sends the search on, but a balance of 0 is an answer and ends it, so an empty
    // purse is not replaced by the counter.
    std::optional<int64_t> balance = self.GetPaymentBalance(currencyId);
    if (!balance)
      if (const ICharacterInventory* inventory = self.GetComponent<ICharacterInventory>())
        if (const std::optional<int32_t> counter = inventory->GetCurrencyBalance(currencyId)) balance = *counter;
    // The balance has 64 bits and the interface 32, so it is limited instead of cut: 3,000,000,000
    // is reported as 2,147,483,647, where a bare cast would typically give a negative number.
    return static_cast<int32_t>(std::clamp<int64_t>(balance.value_or(0), INT32_MIN, INT32_MAX));
  }
  // Differs from GetCurrency in what a missing value means. A currency that the switch lists but
  // whose inventory or map is missing gives 0; one that it does not list gives an empty result, so
  // a caller can tell "none left" from "not kept here".
  std::optional<int32_t> GetClientCurrencyValue(BM::CurrencyID currencyId) const override {
    using C = BM::CurrencyID;
    // The cast gives null both for a missing map and for a map that is not a PlayerMap. The cases
    // below that read the map then answer 0.
    const PlayerMap* map = dynamic_cast<const PlayerMap*>(self.characterMap);
    switch (currencyId) {
      // These currencies share one source, the inventory's counter. The cases after them each have
      // a source of their own, on the player or on its map.
      case C::Gold:
      case C::Diamond:
      case C::Shard:
      case C::ArenaCoin:
      case C::SkipAd:
      case C::ReviveClan:
      case C::Announcement:
      case C::ClanCoin:
      case C::AutomationTile:
      case C::RexFang:
      case C::SkinExchange:
      case C::BonusV3TransferTicket:
      case C::PlayerArena: {
        const ICharacterInventory* inventory = self.GetComponent<ICharacterInventory>();
        return inventory ? inventory->GetCurrencyBalance(currencyId).value_or(0) : 0;
      }
      case C::PlayerTrophy: return self.trophy.Value();
      case C::FreeEventRoll: return self.numberRollSeasonEventFree;
      case C::PlayerClanScore: return map ? map->clanScore.Value() : 0;
      case C::CraftScore: return map ? map->craftNumber.Value() : 0;
      // Not to be mixed up with TeamBattleScore below. This is the arena count,
      // syncTeamBattleArenaCount, read through a getter that gives 0 without a map; the other is
      // syncTeamBattleArenaScore.
      case C::TeamBattlePoint: return self.GetTeamBattleArenaCount();
      case C::Progress: return map ? map->progress.Value() : 0;
      case C::MobFirecraftPoint: return map ? map->killMobFireCraftNumber.Value() : 0;
      case C::CenterLandChestNumber: return map ? map->centerChestNumber.Value() : 0;
      case C::UndeadLandChestNumber: return map ? map->undeadChestNumber.Value() : 0;
      case C::TeamBattleScore: return map ? map->syncTeamBattleArenaScore.Value() : 0;
      default: return std::nullopt;
    }
  }
  void OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId) override {
    // Without an inventory the change is dropped; nothing keeps it for later.
    if (ICharacterInventory* inventory = self.GetComponent<ICharacterInventory>())
      inventory->OnReciveCurrency(current, increase, currencyId);
  }
  int32_t reviveClan() const override { return GetCurrency(BM::CurrencyID::ReviveClan); }
  std::string nextTimeUseSkill() const override {
    const ICharacterInventory* inventory = self.GetComponent<ICharacterInventory>();
    return inventory ? inventory->GetNextTimeUseSkill() : std::string();
  }

  int32_t GetApiToken() const override { return self.GetApiToken(); }
  // Each container's own replay of its first state.
  ContainerSync GetContainerSync(PlayerContainer container) const override {
    // The outcome has three states. Absent means that there is no such container, or that the
    // switch does not know it; Pending means that it exists but has not taken in its first state;
    // Completed means that its content can be read. Waiting makes sense for Pending alone.
    ItemContainerKind kind = ItemContainerKind::Inventory;
    switch (container) {
      case PlayerContainer::Equipment: kind = ItemContainerKind::Equipment; break;
      case PlayerContainer::Inventory: kind = ItemContainerKind::Inventory; break;
      case PlayerContainer::Ingredient: kind = ItemContainerKind::Ingredient; break;
      case PlayerContainer::Collection: kind = ItemContainerKind::Collection; break;
      case PlayerContainer::TitleEquipment: kind = ItemContainerKind::Title; break;
      default: return ContainerSync::Absent;
    }
    const ICharacterItems* items = self.GetItemContainer(kind);
    if (!items) return ContainerSync::Absent;
    return items->IsInitialSyncCompleted() ? ContainerSync::Completed : ContainerSync::Pending;
  }
  void UpdateLandData(bool forceUpdate) override {
    // The refresh is skipped while no world exists, even when it is forced.
    if (WorldManager::Existing()) self.UpdateLandData(forceUpdate);
  }

  void RequestWorldConfig() override { self.RequestWorldConfig(); }
  void RequestGetGameDataConfig(int32_t apiToken) override { self.RequestGetGameDataConfig(apiToken); }
  void RequestGetServerTime() override { self.RequestGetServerTime(); }
  void RequestGetServerOffsetTime() override { self.RequestGetServerOffsetTime(); }
  void RequestGetQuest(int32_t apiToken, const std::vector<QuestCategory>& categories, bool isInit) override {
    self.RequestGetQuest(apiToken, categories, isInit);
  }
  void RequestGetGameEventDatas() override { self.RequestGetGameEventDatas(); }
  void RequestRegisterNewArena(int32_t apiToken, int32_t arenaId, int32_t costIndex,
                               int32_t requeueCostIndex) override {
    // The pattern of the direct requests in this port. The first text names this wrapper for a
    // warning and is kept in step with its parameters by hand. The second is the full signature of
    // the command, looked up by its short name. The values after them go out in the order given,
    // so they must follow the command's parameter order.
    self.SendRequest(RequestSignature("RequestRegisterNewArena", "System.Int32,System.Int32,System.Int32,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdRegisterNewArena"), apiToken, arenaId, costIndex,
                     requeueCostIndex);
  }
  void RequestUnregisterNewArena(int32_t apiToken, int32_t arenaId) override {
    self.SendRequest(RequestSignature("RequestUnregisterNewArena", "System.Int32,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdUnregisterNewArena"), apiToken, arenaId);
  }
  void RequestGetOrAddQuestCyclic(int32_t apiToken, bool isInit) override {
    self.RequestGetOrAddQuestCyclic(apiToken, isInit);
  }
  void RequestRefreshCyclicQuestPoint(int32_t apiToken) override { self.RequestRefreshCyclicQuestPoint(apiToken); }
  void RequestBeginnerQuestData(int32_t apiToken) override { self.RequestGetBeginnerQuest(apiToken); }
  void RequestGetMyPlayerInfoInit(const std::string& user) override { self.RequestGetMyPlayerInfoInit(user); }
  void RequestGetAccountInfo(int32_t apiToken) override { self.RequestGetAccountInfo(apiToken); }
  void RequestGetEquipmentSets(int32_t apiToken) override { self.RequestGetEquipmentSets(apiToken); }
  void RequestInitGetMailDatas(const std::string& user, int32_t apiToken) override {
    self.RequestInitGetMailDatas(user, apiToken);
  }
  void RequestSendIpAddress(const std::string& ip) override { self.RequestSendIpAddress(ip); }
  // Friends and leaderboard claims: the commands are served by the social folder.
  void RequestAddFriend(const std::string& target, int32_t apiToken) override {
    SendUserRequest("RequestAddFriend", "CmdAddFriend", target, apiToken);
  }
  void RequestRemoveFriend(const std::string& target, int32_t apiToken) override {
    SendUserRequest("RequestRemoveFriend", "CmdRemoveFriend", target, apiToken);
  }
  void RequestAcceptFriend(const std::string& target, int32_t apiToken) override {
    SendUserRequest("RequestAcceptFriend", "CmdAcceptFriend", target, apiToken);
  }
  void RequestRejectFriend(const std::string& target, int32_t apiToken) override {
    SendUserRequest("RequestRejectFriend", "CmdRejectFriend", target, apiToken);
  }
  void RequestGetFriendList(int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestGetFriendList", "System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdGetFriendList"), apiToken);
  }
  void RequestLeaderboard(int32_t gameEventConfigId) override {
    // The command has another name than the wrapper and takes the event configuration's id, not a
    // request token, so the single integer here must not be mistaken for one.
    self.SendRequest(RequestSignature("RequestLeaderboard", "System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdGetLeaderboard"), gameEventConfigId);
  }
  void RequestClaimLeaderboardReward(int32_t apiToken, const std::string& entryId) override {
    self.SendRequest(RequestSignature("RequestClaimLeaderboardReward", "System.Int32,System.String"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdClaimLeaderboardReward"), apiToken, Str(entryId));
  }
  void RequestUnlockVip(int32_t apiToken, const std::string& walletPassCode) override {
    self.SendRequest(RequestSignature("RequestUnlockVip", "System.Int32,System.String"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdUnlockVip"), apiToken, Str(walletPassCode));
  }
  void RequestAddNumberLogin(int32_t apiToken, QuestCategory questCategory,
                             const std::string& walletPassCode) override {
    self.SendRequest(
        RequestSignature("RequestAddNumberLogin", "System.Int32,KDR.DataModels.BaseModels.QuestCategory,System.String"),
        PlayerCallRegistry::RequirePlayerSignature("CmdAddNumberLogin"), apiToken, questCategory, Str(walletPassCode));
  }
  // One daily reward by its item id, or every claimable one with -1; the server decides each.
  void RequestClaimDailyReward(int32_t apiToken, int32_t itemId) override {
    // The command behind this wrapper is CmdClaimRequest, so a search for a command named after
    // the daily reward finds nothing.
    self.SendRequest(RequestSignature("RequestClaimDailyReward", "System.Int32,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdClaimRequest"), apiToken, itemId);
  }
  void RequestInputCode(const std::string& code, int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestInputCode", "System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdInputCode"), Str(code), apiToken);
  }
  // Shared by the four friend requests, which differ only in their names. It suits a command that
  // takes the user first and the token second; one with the reverse order cannot go through here.
  void SendUserRequest(std::string_view wrapper, std::string_view command, const std::string& user, int32_t apiToken) {
    self.SendRequest(RequestSignature(wrapper, "System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature(command), Str(user), apiToken);
  }
  void RequestChangeName(const std::string& newName, const std::string& regionId, int32_t apiToken) override {
    self.RequestChangeName(newName, regionId, apiToken);
  }
  void RequestGetGlobalChatCharacterBrief(int32_t apiToken, int32_t startIndex, int32_t count) override {
    self.RequestGetGlobalChatCharacterBrief(apiToken, startIndex, count);
  }
  void RequestSendAnnouncement(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chatData,
                               int32_t apiToken) override {
    self.RequestSendAnnouncement(std::move(chatData), apiToken);
  }
  // The replicated vault has taken in its first state and the record the server loaded into it;
  // an object without a vault has none to wait for once its character data arrived.
  bool IsWalletSynced() const override {
    // An existing vault that has not synced yet answers false even when the character data is
    // there. The two arrive separately, and a balance read before the first sync would not be the
    // stored one.
    const ICharacterWallet* vault = self.GetComponent<ICharacterWallet>();
    return vault ? vault->IsWalletInitialSyncCompleted() : self.isDataInitialized;
  }
  void RequestGetShopData(int32_t apiToken, BM::ShopId shopId) override { self.RequestGetShopData(apiToken, shopId); }
  void RequestBuyBox(BM::ShopId shopId, int32_t itemId, int32_t apiToken, const std::string& passcode) override {
    self.RequestBuyBox(shopId, itemId, apiToken, passcode);
  }
  // The local player's VIP bonuses are the session's, which the VIP replies keep.
  float GetTotalVipStatValue(BM::VipBonusType bonusType) const override {
    const ISession* session = platform::Service<ISession>::Get();
    return session ? session->GetVipStatValue(bonusType) : 0.0f;
  }
  std::optional<int32_t> mirraPurchaseNumber() const override {
    if (const auto* map = dynamic_cast<const PlayerMap*>(self.characterMap)) return map->syncMirraPurchase.Value();
    return std::nullopt;
  }
  int64_t walletToken() const override {
    const ICharacterWallet* vault = self.GetComponent<ICharacterWallet>();
    // 0 stands both for a missing vault and for an empty one; IsWalletSynced tells whether the
    // number can be relied on yet.
    return vault ? vault->WalletToken() : 0;
  }
  void RequestVerifyAddEmail(const std::string& email, const std::string& otp) override {
    self.RequestVerifyAddEmail(email, otp);
  }
  void RequestVerifyRemoveEmail(const std::string& otp) override { self.RequestVerifyRemoveEmail(otp); }
  void RequestVerifyAddPhone(const std::string& otp) override { self.RequestVerifyAddPhone(otp); }
  void RequestVerifyRemovePhone(const std::string& otp) override { self.RequestVerifyRemovePhone(otp); }
  void RequestAddPhone(int32_t apiToken, const std::string& phoneNumber) override {
    self.RequestAddPhone(apiToken, phoneNumber);
  }
  void RequestRemovePhone(int32_t apiToken) override { self.RequestRemovePhone(apiToken); }
  void RequestAddEmail(int32_t apiToken, const std::string& email) override { self.RequestAddEmail(apiToken, email); }
  void RequestRemoveEmail() override { self.RequestRemoveEmail(); }
  void RequestIdentity(int32_t apiToken, const BM::IdentityInfo& identityInfo) override {
    self.RequestIdentity(apiToken, identityInfo);
  }
  void RequestStartQuit(int32_t apiToken) override { self.RequestStartQuit(apiToken); }

  void RequestTeleportToCenterLand(int32_t apiToken) override { self.RequestTeleportToCenterLand(apiToken); }
  void RequestTeleportToUndeadLand(int32_t apiToken, int32_t posIndex) override {
    self.RequestTeleportToUndeadLand(apiToken, posIndex);
  }
  void RequestTeleportToWarLand(int32_t apiToken, int32_t posIndex) override {
    self.RequestTeleportToWarLand(apiToken, posIndex);
  }
  void RequestTeleportToSurvivalLand(int32_t apiToken, int32_t posIndex) override {
    self.RequestTeleportToSurvivalLand(apiToken, posIndex);
  }
  void RequestBackToCenterLand(int32_t apiToken) override { self.RequestBackToCenterLand(apiToken); }
  void RequestWarLandToCenterLand(int32_t apiToken) override { self.RequestWarLandToCenterLand(apiToken); }
  void RequestSurvivalLandToCenterLand(int32_t apiToken) override { self.RequestSurvivalLandToCenterLand(apiToken); }
  void RequestTeleportShipLand(int32_t apiToken, int32_t posIndex) override {
    self.RequestTeleportShipLand(apiToken, posIndex);
  }
  void RequestShipLandToCenterLand(int32_t apiToken) override { self.RequestShipLandToCenterLand(apiToken); }
  void RequestMoveServer(const std::string& targetServer, bool useTicket) override {
    self.RequestMoveServer(targetServer, useTicket);
  }
  bool RequestTransferServerList(int32_t requestId) override { return self.RequestTransferServerList(requestId); }
  void RequestGetAreaClashMapData(const std::string& eventKey) override { self.RequestGetAreaClashMapData(eventKey); }
  // The id returned here is what UnsubscribeTransferServerList needs. A window that subscribes has
  // to keep it and give it back before it goes away, since the handler stays registered until
  // then.
  int SubscribeTransferServerList(TransferServerListHandler handler) override {
    return self.TransferServerListReceived.Subscribe(std::move(handler));
  }
  void UnsubscribeTransferServerList(int id) override { self.TransferServerListReceived.Unsubscribe(id); }
  void RequestUnLockJail(int32_t apiToken, const std::string& passcode, int32_t hours, int32_t expectedCost) override {
    self.RequestUnLockJail(apiToken, passcode, hours, expectedCost);
  }
  void RequestGetPlayerInfo(const std::string& user, int32_t apiToken) override {
    self.RequestGetPlayerInfo(user, apiToken);
  }
  void RequestDeletePlayerData(int32_t apiToken) override { self.RequestDeletePlayerData(apiToken); }
  void RequestJoinClan(const std::string& clan, const std::string& sender, int32_t apiToken) override {
    self.RequestJoinClan(clan, sender, apiToken);
  }
  void RequestLeaveClan(int32_t apiToken) override { self.RequestLeaveClan(apiToken); }
  void RequestDeletePlayerData(int32_t apiToken, const std::string& passCode) override {
    self.RequestDeletePlayerData(apiToken, passCode);
  }
  void RequestUpdateCountry(int32_t apiToken, const std::string& countryName, const std::string& countryCode) override {
    self.RequestUpdateCountry(apiToken, countryName, countryCode);
  }
  // Clan buildings: the server decides each (clans/BuildingCommands).
  void RequestGetClanBuildingEquipment(const std::string& buildingId, int32_t apiToken) override {
    // The two orders differ on purpose of the call: the wrapper's signature lists the building id
    // first, while the command is sent the token first and the id second. Most of the neighbouring
    // building requests send the id first, so the argument order cannot be copied from them.
    self.SendRequest(RequestSignature("RequestGetClanBuildingEquipment", "System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdGetClanBuildingEquipment"), apiToken,
                     Str(buildingId));
  }
  void RequestGetClanBuildingEquipments(int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestGetClanBuildingEquipments", "System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdGetClanBuildingEquipments"), apiToken);
  }
  void RequestGetClanData(const std::string& clanId, int32_t apiToken) override {
    platform::Debug::Log("[Client] Request get clan data");
    self.SendRequest(RequestSignature("RequestGetClanData", "System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdGetClanData"), Str(clanId), apiToken);
  }
  void RequestReceiveBlessingBuff(const std::string& buildingId, int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestReceiveBlessingBuff", "System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdReceiveBlessingBuff"), Str(buildingId), apiToken);
  }
  void RequestUpgradeBuildingEquipment(const std::string& buildingId, const std::string& partId,
                                       int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestUpgradeBuildingEquipment", "System.String,System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdUpgradeBuildingEquipment"), Str(buildingId),
                     Str(partId), apiToken);
  }
  void RequestDestroyBuilding(const std::string& buildingId, int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestDestroyBuilding", "System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdDestroyBuilding"), Str(buildingId), apiToken);
  }
  void RequestRepairBuilding(const std::string& buildingId, int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestRepairBuilding", "System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdRepairBuilding"), Str(buildingId), apiToken);
  }
  void RequestProtectClan(int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestProtectClan", "System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdProtectClan"), apiToken);
  }
  void RequestEndProtectClan(int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestEndProtectClan", "System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdEndProtectClan"), apiToken);
  }
  // The repair of an own trap: the server decides (mobs/TrapRepair).
  void RequestRepairTrap(const std::string& trapId, int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestRepairTrap", "System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdRepairTrap"), Str(trapId), apiToken);
  }

  // The HUD's and the windows' requests around items, skills, death and the camera.
  void RequestUseItem(const std::string& equipmentId, int32_t apiToken, const std::string& param) override {
    self.RequestUseItem(equipmentId, apiToken, param);
  }
  void RequestUseSkill(int32_t apiToken) override { self.RequestUseSkill(apiToken); }
  void RequestEndProtection(int32_t apiToken) override { self.RequestEndProtection(apiToken); }
  void RequestSwitchEquipmentSet(const std::string& setId, int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestSwitchEquipmentSet", "System.String,System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdSwitchEquipmentSet"), Str(setId), apiToken);
  }
  void RequestRevive(bool far, int32_t apiToken) override { self.RequestRevive(far, apiToken); }
  void RequestReviveFarWithQM(int32_t apiToken, const std::string& passcode) override {
    self.RequestReviveFarWithQM(apiToken, Str(passcode));
  }
  void RequestAddLimitReviveClan(int32_t apiToken, const std::string& passcode) override {
    self.RequestAddLimitReviveClan(apiToken, Str(passcode));
  }
  void RequestGetTimeReviveClan(int32_t apiToken) override { self.RequestGetTimeReviveClan(apiToken); }
  void RequestUseExpandCamera(int32_t apiToken) override {
    self.SendRequest(RequestSignature("RequestUseExpandCamera", "System.Int32"),
                     PlayerCallRegistry::RequirePlayerSignature("CmdUseExpandCamera"), apiToken);
  }
};

// The port is made at the first call and the same one is returned afterwards, so the address given
// to the session in LoadMyCharacterDataCoroutine and again in the load reply stays the same for as
// long as the player holds it.
ILocalPlayer& PlayerBehavior::LocalPlayer() {
  if (!localPlayerPort_) localPlayerPort_ = std::make_shared<LocalPlayerPort>(*this);
  return *localPlayerPort_;
}

// ---- the object and its account

platform::SpawnTemplate PlayerBehavior::Template() {
  // The asset id is derived from the name "Player", so the name is part of what both ends must
  // agree on. The function after it builds a bare object from components alone; account, position
  // and items are filled in later by the login and the character load.
  return {"Player", platform::NetworkManager::AssetIdFromName("Player"), [] {
            // Walking from the start (units per second): the stat refresh replaces it.
            constexpr float kStartingSpeed = 3;
            platform::GameObject* go = platform::GameObject::Create("Player");
            go->AddComponent<platform::NetworkIdentity>();
            go->AddComponent<PlayerBehavior>()->speed = kStartingSpeed;
            // Holds the replicated counters that the load fills in. Where no PlayerMap is found,
            // the counter setters at the end of the file do nothing and the getters return 0.
            go->AddComponent<PlayerMap>();
            go->AddComponent<AuthorativePlayerMovement>();
            // The object's own position reaches every observer through the network layer; the
            // owner's body is moved by its movement prediction.
            go->AddComponent<NetworkTransformStripped>()->applyToOwner = false;
            // The body's contact circle: what mobs, traps and areas sense the player by.
            go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
            return go;
          }};
}

// Keeps the account twice for two purposes. authenticatedAccount_ is what the server compares a
// load command with and loads by; userName is what the client's load routine reads back to know
// whom to ask for. It has to run before the load command arrives, because an empty account is
// refused.
void PlayerBehavior::SetAuthenticatedAccount(std::string_view account) {
  authenticatedAccount_ = std::string(account);
  userName = Str(account);
}

// ---- client: the load routine

platform::Routine PlayerBehavior::LoadMyCharacterDataCoroutine() {
  // Runs for other players' objects as well, since it comes before the test for the local player.
  // The session thereby learns of each player object that runs this routine, not just of its own.
  if (ISession* started = Session()) started->AddLocalPlayerBehavior(*this, LocalPlayer());
  SetDirection();
  if (!isLocalPlayer()) {
    // An object that belongs to another player or to a building ends here and requests nothing. A
    // building also hides the base cells under its position first.
    if (characterType == CharacterType::Building) BuildingBaseCells::HideUnder(transform().position());
    co_return;
  }
  // The routine gives up control once before it asks for data. The session is looked up again
  // afterwards, because the pointer from before the pause may have been null or may no longer be
  // current.
  co_yield nullptr;
  ISession* session = Session();
  if (!session) {
    platform::Debug::LogWarning("[LoadMyCharacterData] No session: the character data is not requested");
    co_return;
  }
  // The spawned object carries the account the server logged this connection in to; a quick
  // login's differs from the guest name the login sent, and the server loads only that one.
  std::string user = userName.Value().str();
  // Without an account on the object, the name is put together from the session: the user "guest1"
  // on the server "s2" gives "guest1_s2". With one, the session takes over the object's account,
  // so that both use the same key from here on.
  if (user.empty())
    user = session->userName() + "_" + session->originalServer();
  else
    session->AdoptAccountKey(user);
  BattleManagerLog::Log(GameLogType::GameInit, "[LoadMyCharacterData] Requesting character data. User=" + user +
                                                   ", Region=" + session->activeRegionId());
  BM::IDataHub* hub = Hub();
  // The arguments follow the parameter order of kCmdLoadCharacterData: account, password, version,
  // system, address, device, build. Six of them are texts, so two swapped ones would still
  // compile. Without a data hub the build id goes out as 0.
  RequestLoadCharacterData(user, session->GetPassword(), platform::Application::version(),
                           KDR::Scene::SceneUtils::GetDeviceOS(), session->myIp(),
                           KDR::Scene::SceneUtils::GetDeviceID(), hub ? hub->buildId() : 0);
}

// ---- client: request wrappers

void PlayerBehavior::RequestLoadCharacterData(const std::string& user, const std::string& passwordHash,
                                              const std::string& versionText, const std::string& platformName,
                                              const std::string& ip, const std::string& deviceId, int32_t buildID) {
  SendRequest(RequestSignature("RequestLoadCharacterData",
                               "System.String,System.String,System.String,System.String,System.String,System.String,"
                               "System.Int32"),
              kCmdLoadCharacterData, Str(user), Str(passwordHash), Str(versionText), Str(platformName), Str(ip),
              Str(deviceId), buildID);
}

void PlayerBehavior::RequestGetGameDataConfig(int32_t apiToken) {
  // Outside a client nothing is sent, and the guard is given the wrapper's signature to name in
  // its warning. The token is checked on the server, which gives no reply to one that it does not
  // accept.
  if (!platform::GuardClient(RequestSignature("RequestGetGameDataConfig", "System.Int32"))) return;
  SendCommand(kCmdGetGameDataConfig, platform::Fnv1a32(kCmdGetGameDataConfig), kChannel, true, apiToken);
}

// The rules for the world configuration are in WorldConfigCommands. The player object lends it the
// transport: CmdRequestWorldConfig and TargetReceiveWorldConfig send, and the two UserCode_
// methods with the matching names receive and pass the call on.
void PlayerBehavior::RequestWorldConfig() { WorldConfigCommands::RequestWorldConfig(*this); }

void PlayerBehavior::CmdRequestWorldConfig() {
  SendCommand(WorldConfigCommands::kCmdRequestWorldConfig,
              platform::Fnv1a32(WorldConfigCommands::kCmdRequestWorldConfig), kChannel, true);
}

void PlayerBehavior::TargetReceiveWorldConfig(std::shared_ptr<const WorldConfig> config) {
  // The wire writes the record itself; a null one goes as "absent".
  std::shared_ptr<WorldConfig> copy = config ? std::make_shared<WorldConfig>(*config) : nullptr;
  // What goes out is a copy, because the source is shared as read-only while the receiving handler
  // takes a record that may be changed. A null configuration is still sent, so the client gets an
  // answer in that case too.
  SendTargetRpc(nullptr, WorldConfigCommands::kTargetReceiveWorldConfig,
                platform::Fnv1a32(WorldConfigCommands::kTargetReceiveWorldConfig), kChannel, copy);
}

void PlayerBehavior::RequestGetServerTime() {
  SendRequest(RequestSignature("RequestGetServerTime", ""), kCmdGetServerTime);
}

void PlayerBehavior::RequestGetServerOffsetTime() {
  if (!platform::GuardClient(RequestSignature("RequestGetServerOffsetTime", ""))) return;
  // Tested before the flag below is cleared. Without a connection no reply would come to set it
  // again, and an offset that was already known would be marked as missing from then on.
  if (!platform::NetworkClient::isConnected()) return;
  // Opens the waiting period that UserCode_RpcGetServerOffsetTime ends. It is cleared before the
  // command is sent, so a reply cannot be overtaken by its own request and have its mark wiped
  // out.
  if (BM::IDataHub* hub = Hub()) hub->SetServerOffsetTimeSynced(false);
  SendCommand(kCmdGetServerOffsetTime, platform::Fnv1a32(kCmdGetServerOffsetTime), kChannel, true);
}

void PlayerBehavior::RequestGetQuest(int32_t apiToken, const std::vector<QuestCategory>& categories, bool isInit) {
  // Copied into the list type that the command is sent with. An empty selection travels as an
  // empty list, not as a null one.
  platform::List<QuestCategory> list{};
  for (QuestCategory c : categories) list.push_back(c);
  SendRequest(
      RequestSignature("RequestGetQuest", "System.Int32,KDR.DataModels.BaseModels.QuestCategory[],System.Boolean"),
      kCmdGetQuest, apiToken, list, isInit);
}

void PlayerBehavior::RequestGetGameEventDatas() {
  SendRequest(RequestSignature("RequestGetGameEventDatas", ""), kCmdGetGameEventDatas);
}

void PlayerBehavior::RequestGetMyPlayerInfoInit(const std::string& user) {
  // The command needs a token although the caller passes none, so the player's current one is
  // added here. That is why the wrapper's signature has one parameter and the command's has two.
  SendRequest(RequestSignature("RequestGetMyPlayerInfoInit", "System.String"), kCmdGetMyPlayerInfoInit, Str(user),
              GetApiToken());
}

void PlayerBehavior::RequestGetAccountInfo(int32_t apiToken) {
  SendRequest(RequestSignature("RequestGetAccountInfo", "System.Int32"), kCmdGetAccountInfo, apiToken);
}

void PlayerBehavior::RequestGetEquipmentSets(int32_t apiToken) {
  SendRequest(RequestSignature("RequestGetEquipmentSets", "System.Int32"), kCmdGetEquipmentSets, apiToken);
}

void PlayerBehavior::RequestInitGetMailDatas(const std::string& user, int32_t apiToken) {
  SendRequest(RequestSignature("RequestInitGetMailDatas", "System.String,System.Int32"), kCmdInitGetMailDatas,
              Str(user), apiToken);
}

// ---- server: the character load

void PlayerBehavior::UserCode_CmdLoadCharacterData(Str requestedName, Str /*passwordHash*/, Str versionText,
                                                   Str platformName, Str /*ip*/, Str /*deviceId*/,
                                                   int32_t /*buildID*/) {
  // The login already checked the credential; the character is the connection's account's, never
  // the one a command names.
  if (authenticatedAccount_.empty() || requestedName.str() != authenticatedAccount_) {
    // An empty account is refused before the names are compared, otherwise an empty name would
    // match a connection that has not logged in. The refusal is only logged: the client gets no
    // load reply and the connection stays open, unlike after a load that fails.
    BattleManagerLog::Log(GameLogType::Warning,
                          "[PlayerBehavior] CmdLoadCharacterData refused: the connection logged in as '" +
                              authenticatedAccount_ + "', not as the account the command names");
    return;
  }
  BM::IDataHub* hub = Hub();
  // Takes the same road as a failed read: without a record the finish step logs the error and
  // closes the connection.
  if (!hub) return FinishLoadCharacterData(nullptr, false, nullptr, versionText, platformName);
  // A repeated command during a load is dropped, since the running one will answer. Two loads side
  // by side could both find no character and both set about creating one. The flag is cleared on
  // each path on which the store's answer finds the player still there.
  if (characterLoadUnderWay_) return;
  characterLoadUnderWay_ = true;
  // The store may answer in a later frame (the player may be gone by then). The vault first: it is
  // made with nothing else, while a character made before a failed read of its vault would begin
  // its next session away from the beginner land.
  platform::Ref<PlayerBehavior> self(this);
  // Two reads run one after the other: the vault first, then the character from inside the first
  // callback, which hands the vault on by capturing it. Both callbacks hold the player through a
  // Ref and ask it again, because either may run after the player has left; then there is nobody
  // to answer and nothing to reset.
  hub->GetOrCreateWalletDataLater(
      authenticatedAccount_, [self, versionText, platformName](std::shared_ptr<BM::WalletData> wallet) {
        PlayerBehavior* player = self.get();
        if (!player) return;
        // Asked for anew, since the hub from the time of the command may be gone when the store
        // answers.
        BM::IDataHub* hub = Hub();
        if (!wallet || !hub) {
          player->characterLoadUnderWay_ = false;
          return player->FinishLoadCharacterData(nullptr, false, nullptr, versionText, platformName);
        }
        hub->LoadOrCreateCharacterDataLater(
            player->authenticatedAccount_,
            [self, wallet, versionText, platformName](std::shared_ptr<BM::CharacterData> record, bool isNew) {
              PlayerBehavior* player = self.get();
              if (!player) return;
              // Cleared before the finish step, so the flag covers just the time spent waiting for
              // the store and cannot stay set when the finish step returns early.
              player->characterLoadUnderWay_ = false;
              player->FinishLoadCharacterData(record, isNew, wallet, versionText, platformName);
            });
      });
}

// Turns the loaded records into a playing character. The order matters: the start position and the
// counters are set first, then the items, buffs and effects with the stats they give, then health,
// which needs those stats, and then the vault. Only after that is the load reply sent, followed by
// the token, the jail and the remaining load steps. A missing record or vault ends it before
// anything on the player has changed.
void PlayerBehavior::FinishLoadCharacterData(const std::shared_ptr<BM::CharacterData>& record, bool isNew,
                                             const std::shared_ptr<BM::WalletData>& wallet, Str versionText,
                                             Str platformName) {
  if (!record || !wallet) {
    BattleManagerLog::Log(GameLogType::Error, "[PlayerBehavior] No character could be loaded for " +
                                                  authenticatedAccount_ + "; the connection is closed");
    // No load reply follows, so the closed connection is what tells the client that it will not
    // get a character. The pointer can be null when the player has already lost its connection.
    if (platform::RemoteClient* connection = connectionToClient()) connection->Disconnect();
    return;
  }
  // A new character begins in the beginner land's main village, beside the governor who gives its
  // first quest, where the world has one.
  if (isNew)
    if (const WorldManager* beginnerWorld = WorldManager::Existing())
      if (const RuntimeLandData* beginner = beginnerWorld->GetLandData(WorldManager::BEGINNER_LAND_NAME)) {
        // Written into the record because the position is read from there a few lines below. This
        // replaces whatever start position the new record came with.
        record->posX = static_cast<float>(beginner->LandCenter().x);
        record->posY = static_cast<float>(beginner->LandCenter().y);
      }
  version = versionText;
  platform = platformName;
  // The connection's address, not the text the client sent.
  if (const platform::RemoteClient* connection = connectionToClient()) ipAddress = Str(connection->address());
  characterName = record->characterName;
  clanId = record->clanId;
  createdDate = record->createdDate;
  // A null list in the record becomes an empty one, so later readers and the reply below do not
  // have to deal with null.
  claimedSocialRewards = record->claimedSocialRewards.IsNull() ? platform::List<Str>{} : record->claimedSocialRewards;
  // If either coordinate is not a finite number, both are dropped and the character starts at 0,
  // 0. The client ignores a load reply with such a position and would be left without a character,
  // and the cell further down could not be worked out by rounding either.
  const platform::Vector2 at = std::isfinite(record->posX) && std::isfinite(record->posY)
                                   ? platform::Vector2{record->posX, record->posY}
                                   : platform::Vector2{0, 0};
  const platform::Vector3 old = transform().position();
  // Only x and y come from the record; the object keeps the depth it was spawned with.
  transform().SetPosition({at.x, at.y, old.z});
  // The counters are set before LogicLoadCharacterData, which ends by working out the stats. Set
  // afterwards, they would be missing from that calculation until something else caused a new one.
  SetTodayHitMapNumber(*record, true);
  SetMergeNumber(*record);
  SetMirraPurchase(*record);
  // The season counters are kept in the record; without them a relog read 0 crafts, so the craft
  // level, the craft slots and the power score fell until the next craft.
  SetCraftNumber(record->craftNumber);
  SetChestNumber(record->chestNumber);
  SetKillMobNumber(record->killMobNumber);
  SetKillPlayerNumber(record->killPlayerNumber);
  // A character made by this load plays its first session as new (its first tiles give gear).
  CharacterBehavior::isNew = isNew;
  // The free clan revives due while the player was away, before the bag takes the record.
  CheckReviveClan(true);
  LogicLoadCharacterData(record, isNew);
  // Health is not kept between sessions: a character begins each one at the full health its worn
  // items give (at least the least maximum), not at the health component's default of 100, which
  // the first hit would cut down to the real maximum.
  AddHealth(0);
  // Has to come after LogicLoadCharacterData, where the worn items are taken in and the stats
  // worked out. Filled up any earlier, health would stand at a maximum that leaves the items out.
  SetFullHealth();
  // Every character has a vault record (a new one gets it here); the replicated vault follows it.
  if (ICharacterWallet* vault = GetComponent<ICharacterWallet>()) vault->SyncWalletRecord(*wallet);
  // A new character, or one on a server that builds no world, begins in the beginner land; else
  // the land is the one the world has at its position. A world without a beginner land placed the
  // new character where it stands, and the client must not think itself in a land that is not there
  // (it would hide the world chat and the quests for the whole first session).
  WorldManager* world = WorldManager::Existing();
  // The land is looked up by whole cells, so the position is rounded to the nearest one instead of
  // cut: 12.7, -3.4 becomes cell 13, -3.
  const platform::Vector2Int cell{KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)};
  RuntimeLandData* beginnerLand = nullptr;
  // The tests are in this order so that a missing world is never asked for its lands, and the line
  // below can use the world without a test of its own. A new character in a world with a beginner
  // land gets BeginnerLand; a new one in a world without it, and a returning one, get the land at
  // their cell. Of the lookup only success or failure counts; the land it finds is not used.
  const bool startsInBeginnerLand =
      !world || world->Lands().empty() ||
      (isNew && world->TryGetLandData(WorldManager::BEGINNER_LAND_NAME, beginnerLand, false));
  const LandType land = startsInBeginnerLand ? LandType::BeginnerLand : world->GetLandType(cell);
  // Set before the reply goes out and before the steps below, which therefore already find a
  // loaded character.
  isDataInitialized = true;
  SendTargetRpc(connectionToClient(), kRpcLoadCharacterData, platform::Fnv1a32(kRpcLoadCharacterData), kChannel,
                Str(record->createdDate), land, at, claimedSocialRewards);
  // The first request token goes out with the character, not a frame later.
  EnsureApiTokenInitialized();
  // The jail, the load steps and the captcha come after the reply, so whatever they send goes out
  // behind the character itself. The client has then been sent its position and land before a
  // stored punishment or another step changes them.
  PlayerJail::RestoreAtLogin(*this, *record);
  if (IPlayerLoadSteps* steps = platform::Service<IPlayerLoadSteps>::Get())
    steps->OnCharacterLoaded(*this, record, isNew);
  PlayerCaptcha::OnCharacterLoaded(*this);
}

// Gives the record to everything on the object that keeps a part of it, and does so on a running
// server only. The stats come last because they depend on the items, buffs and effects together;
// worked out earlier, they would miss what is loaded after them. The unnamed flag has no influence
// here.
void PlayerBehavior::LogicLoadCharacterData(const std::shared_ptr<BM::CharacterData>& record, bool) {
  if (!record || !platform::NetworkServer::active()) return;
  // Every container takes the record's list as it is now (adding, removing and replacing what
  // differs) and writes its later changes back to it.
  for (ICharacterItems* items : gameObject().GetComponents<ICharacterItems>()) items->LoadCharacterData(record);
  if (ICharacterBuffs* buffs = GetComponent<ICharacterBuffs>()) buffs->LoadCharacterData(record);
  if (ICharacterEffects* effects = GetComponent<ICharacterEffects>()) effects->LoadCharacterData(record);
  OnUpdateStats();
}

void PlayerBehavior::UserCode_CmdGetGameDataConfig(int32_t apiToken) {
  if (!ServerValidateApiToken(apiToken, "CmdGetGameDataConfig")) return;
  BM::IDataHub* hub = Hub();
  // The returned reference belongs to the cached text, not to the configuration passed in, which
  // may be a temporary that ends with this line. The text is copied into the reply right below.
  // Without a hub the null configuration leads to the built-in values.
  const std::string& json = GameDataConfigClientJson(hub ? hub->GetGameDataConfig() : nullptr);
  SendTargetRpc(connectionToClient(), kRpcGetGameDataConfig, platform::Fnv1a32(kRpcGetGameDataConfig), kChannel,
                Str(json));
}

void PlayerBehavior::UserCode_CmdRequestWorldConfig(platform::RemoteClient*) {
  WorldConfigCommands::CmdRequestWorldConfig(*this);
}

void PlayerBehavior::UserCode_CmdGetServerTime(platform::RemoteClient* sender) {
  BM::IDataHub* hub = Hub();
  // The hub's clock comes first, and the machine's own local time stands in when there is no hub.
  // The time travels as text, and the client's hub works out its difference from the client's
  // clock in UserCode_RpcGetServerTimeCallback.
  const platform::DateTime now = hub ? hub->LocalNow() : platform::DateTime::Now();
  SendTargetRpc(sender, kRpcGetServerTimeCallback, platform::Fnv1a32(kRpcGetServerTimeCallback), kChannel,
                Str(DataUtils::TimeToString(now)));
}

void PlayerBehavior::UserCode_CmdGetServerOffsetTime(platform::RemoteClient* sender) {
  BM::IDataHub* hub = Hub();
  // An offset of 0 is sent when there is no hub. The client still gets its reply and marks the
  // offset as synced, instead of waiting on.
  SendTargetRpc(sender, kRpcGetServerOffsetTime, platform::Fnv1a32(kRpcGetServerOffsetTime), kChannel,
                hub ? hub->serverOffsetTime() : 0);
}

// ---- client: the replies

void PlayerBehavior::UserCode_RpcLoadCharacterData(platform::RemoteClient*, Str created, LandType landType,
                                                   platform::Vector2 initialPosition,
                                                   platform::List<Str> socialRewards) {
  // Left before anything is changed: isDataInitialized stays false, the session gets no character
  // and the loading progress does not move on. FinishLoadCharacterData replaces such positions
  // with 0, 0 before it sends.
  if (!std::isfinite(initialPosition.x) || !std::isfinite(initialPosition.y)) {
    platform::Debug::LogError("[PlayerBehavior] a character whose position is not a number was dropped");
    return;
  }
  const platform::Vector3 old = transform().position();
  transform().SetPosition({initialPosition.x, initialPosition.y, old.z});
  // This flag and the fields below are set before the session and the windows are told. Both may
  // read them back through LocalPlayer() during those calls: characterData() is null until the
  // flag is set, and IsInBeginnerLand() falls back on loadedLandType_.
  isDataInitialized = true;
  createdDate = created;
  loadedLandType_ = landType;
  claimedSocialRewards = socialRewards.IsNull() ? platform::List<Str>{} : std::move(socialRewards);
  ISession* session = Session();
  if (BM::IDataHub* hub = Hub()) hub->SetCharacterLoaded(true);
  if (session) session->SetMyLandType(landType);
  if (UIManager* ui = UIManager::instance()) ui->OnLocalPlayerLandTypeChange(landType);
  Initialize();
  // Must stand between Initialize() and SetMyCharacter(), because the port's isInitialized() reads
  // it and the session may ask for it as soon as it is given the character.
  setUpForSession_ = true;
  if (session) session->SetMyCharacter(*this, LocalPlayer());
  StartCoroutine(ApplyLocalVisualPrefsAfterLoad());
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->Initialize();
  // Reported once the character has been handed over, so this loading step does not count as done
  // before the session can use the player. It is reached only by a reply that was accepted.
  if (session) session->AddLoadingProgress("[Load Character Data Init]");
  if (IMmoApiManager* api = platform::Service<IMmoApiManager>::Get()) api->SendAnalyticsEvent("StartPlay", "", 0);
}

// A text that cannot be read gives a null configuration, and that null is still passed to the hub
// and to the subscribers, so both have to cope with it. The loading progress moves on as well, so
// one bad reply does not hold up the loading screen. The map and the windows are left out in that
// case, because they need the values themselves.
void PlayerBehavior::UserCode_RpcGetGameDataConfig(platform::RemoteClient*, Str gameDataConfig) {
  std::shared_ptr<GameDataConfig> config = GameDataConfig::FromClientJson(gameDataConfig.str());
  if (!config) platform::Debug::LogWarning("[PlayerBehavior] the game data configuration could not be read");
  if (BM::IDataHub* hub = Hub()) hub->SetGameDataConfig(config);
  if (MarketFilterConfigReceived.HasSubscribers()) MarketFilterConfigReceived.Raise(config);
  if (ISession* session = Session()) session->AddLoadingProgress("[Get Game data config Init]");
  if (!config) return;
  if (MapManager* map = MapManager::Instance()) map->InitSkinEvent(config->seasonEventType);
  if (UIManager* ui = UIManager::instance()) ui->OnGetGameDataConfig(config);
}

void PlayerBehavior::UserCode_TargetReceiveWorldConfig(std::shared_ptr<WorldConfig> config) {
  WorldConfigCommands::TargetReceiveWorldConfig(std::move(config));
}

void PlayerBehavior::UserCode_RpcGetServerTimeCallback(platform::RemoteClient*, Str serverTime) {
  // The text is what UserCode_CmdGetServerTime made of the server's clock. Without a hub there is
  // nowhere to keep the offset, and the reply is dropped.
  if (BM::IDataHub* hub = Hub()) hub->CalculateOffsetTime(serverTime.str());
}

void PlayerBehavior::UserCode_RpcGetServerOffsetTime(platform::RemoteClient*, int32_t serverOffsetTime) {
  BM::IDataHub* hub = Hub();
  if (!hub) return;
  // The value is stored before it is marked as synced, so whoever reacts to the mark already reads
  // the new offset. This ends the waiting period that RequestGetServerOffsetTime began.
  hub->SetServerOffsetTime(serverOffsetTime);
  hub->SetServerOffsetTimeSynced(true);
  // The leaderboard and season windows refresh with the event subsystem, once it runs.
}

// ---- map counters

namespace {

// Gives null for a missing map as well as for a map of another type. The counter methods below
// rest on that: a setter then does nothing and a getter returns 0, so none of them needs a test of
// its own for the type.
PlayerMap* MapOf(CharacterMap* map) { return dynamic_cast<PlayerMap*>(map); }

}  // namespace

// Copies the stored count into the replicated one. The flag in the signature has no effect here,
// so the true passed by the load changes nothing.
void PlayerBehavior::SetTodayHitMapNumber(const BM::CharacterData& characterData, bool) {
  if (PlayerMap* map = MapOf(characterMap)) map->syncTodayHitMapNumber = characterData.todayHitMapNumber;
}

void PlayerBehavior::SetMergeNumber(const BM::CharacterData& characterData) {
  if (PlayerMap* map = MapOf(characterMap)) map->syncMergeNumber = characterData.mergeNumber;
}

void PlayerBehavior::SetMirraPurchase(const BM::CharacterData& characterData) {
  // The record's field has a single r in its name and the replicated counter two, yet they hold
  // the same number. A search for one spelling misses the other.
  if (PlayerMap* map = MapOf(characterMap)) map->syncMirraPurchase = characterData.miraPurchaseNumber;
}

// Replaces the count, while AddTeamBattleArenaCount below changes it by a difference. Passing a
// total to the other method would count the earlier battles twice.
void PlayerBehavior::SetTeamBattleArenaCount(int32_t number) {
  if (PlayerMap* map = MapOf(characterMap)) map->syncTeamBattleArenaCount = number;
}

// Reads the replicated count and writes back the sum, so a count of 3 and a number of 2 give 5,
// and a negative number lowers it. The sum goes through WrapAdd because a plain signed addition
// that overflows is undefined in C++.
void PlayerBehavior::AddTeamBattleArenaCount(int32_t number) {
  if (PlayerMap* map = MapOf(characterMap))
    map->syncTeamBattleArenaCount = KDR::Numeric::WrapAdd(map->syncTeamBattleArenaCount.Value(), number);
}

// Also the source of TeamBattlePoint in the port's GetClientCurrencyValue. 0 can mean no battles
// or no map; the result does not tell which.
int32_t PlayerBehavior::GetTeamBattleArenaCount() const {
  const PlayerMap* map = MapOf(characterMap);
  return map ? map->syncTeamBattleArenaCount.Value() : 0;
}

void PlayerBehavior::SetKillPlayerInTeamBattle(int32_t number) {
  if (PlayerMap* map = MapOf(characterMap)) map->syncKillPlayerInTeamBattle = number;
}

// Works like AddTeamBattleArenaCount on a counter of its own. The two are independent: adding a
// kill here does not touch the number of battles.
void PlayerBehavior::AddKillPlayerInTeamBattle(int32_t number) {
  if (PlayerMap* map = MapOf(characterMap))
    map->syncKillPlayerInTeamBattle = KDR::Numeric::WrapAdd(map->syncKillPlayerInTeamBattle.Value(), number);
}

int32_t PlayerBehavior::GetKillPlayerInTeamBattle() const {
  const PlayerMap* map = MapOf(characterMap);
  return map ? map->syncKillPlayerInTeamBattle.Value() : 0;
}

// ---- registration

void PlayerBehavior::RegisterLoadCalls() {
  using platform::RemoteProcedureCalls;
  // Ties each signature to the method that runs when the call arrives. The arguments are read by
  // the handler's parameter list, so its types and order must match what the sender passes,
  // including values the handler has no use for; that is why UserCode_CmdLoadCharacterData keeps
  // its unnamed parameters. The registration has to be done before the first such call comes in.
  RemoteProcedureCalls::RegisterCommand(kCmdLoadCharacterData, &PlayerBehavior::UserCode_CmdLoadCharacterData);
  RemoteProcedureCalls::RegisterCommand(kCmdGetGameDataConfig, &PlayerBehavior::UserCode_CmdGetGameDataConfig);
  RemoteProcedureCalls::RegisterCommand(WorldConfigCommands::kCmdRequestWorldConfig,
                                        &PlayerBehavior::UserCode_CmdRequestWorldConfig);
  // The signature text has empty brackets, yet the handler takes a RemoteClient. That is the
  // sending connection, which the receiving side supplies and the client does not send; the
  // handler uses it as the target of its reply.
  RemoteProcedureCalls::RegisterCommand(kCmdGetServerTime, &PlayerBehavior::UserCode_CmdGetServerTime);
  RemoteProcedureCalls::RegisterCommand(kCmdGetServerOffsetTime, &PlayerBehavior::UserCode_CmdGetServerOffsetTime);
  // From here on the calls run the other way, from the server to one client. Their handlers begin
  // with a RemoteClient that they leave unnamed, and the values sent come after it; the world
  // configuration's handler is the exception and takes the record alone.
  RemoteProcedureCalls::RegisterTargetRpc(kRpcLoadCharacterData, &PlayerBehavior::UserCode_RpcLoadCharacterData);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcGetGameDataConfig, &PlayerBehavior::UserCode_RpcGetGameDataConfig);
  RemoteProcedureCalls::RegisterTargetRpc(WorldConfigCommands::kTargetReceiveWorldConfig,
                                          &PlayerBehavior::UserCode_TargetReceiveWorldConfig);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcGetServerTimeCallback,
                                          &PlayerBehavior::UserCode_RpcGetServerTimeCallback);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcGetServerOffsetTime, &PlayerBehavior::UserCode_RpcGetServerOffsetTime);
}
