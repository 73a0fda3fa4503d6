/*
 * Runs the central game hub that server and client share: it sets up services at wake-up, builds
 * the card lists at start, and on the server drives economy and saving every frame. Most static
 * helpers reach the hub through Instance(), so they need a fallback for when none exists. The game
 * config and the current server entry, both possibly null, steer the season, server type and drop
 * answers. The isClient flag, set by InitializeMapData, switches off the store work. Notices and
 * player lookups are thin relays to the game logic and to the registered player components.
 */
#include "server/datahub/BattleManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/log/HolderLogger.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/model/GameConst.h"
#include "data/persistence/AdapterStorage.h"
#include "data/ports/IWorld.h"
#include "data/records/AccountInfo.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MailRecords.h"
#include "data/records/OrderData.h"
#include "data/records/Quest.h"
#include "data/records/QuestReciveCondition.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "data/rules/SeasonEventNames.h"
#include "data/static/DataHolder.h"
#include "events/ports/IGameLogicBehavior.h"
#include "events/ports/ISession.h"
#include "market/ShopCore.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/PeerConnection.h"
#include "platform/savefile/DeploymentSettings.h"
#include "quests/rules/QuestManager.h"
#include "server/datahub/FeatureCalls.h"
#include "social/chat/BadWordFilter.h"
#include "social/chat/ChatService.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;
using platform::DateTime;
using platform::TimeSpan;

namespace {

// Whole days from `from` to `to`, truncated toward zero.
int32_t WholeDaysBetween(DateTime from, DateTime to) { return KDR::Numeric::ToInt32((to - from).TotalDays()); }

// Compared with the code's size after trimming, so any separator inside the code counts as a
// character too.
constexpr std::size_t kFormattedGiftCodeLength = 12;

// Strips spaces only; tabs and line ends stay. The result points into the caller's text, which has
// to outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The non-empty entries of a comma-separated setting, each trimmed of spaces.
std::vector<std::string_view> SettingEntries(std::string_view rest) {
  // The entries are views into the setting, so the string must stay alive while they are used. "
  // a,,b ," gives "a" and "b".
  std::vector<std::string_view> entries;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view entry = Trimmed(rest.substr(0, comma));
    if (!entry.empty()) entries.push_back(entry);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return entries;
}

// The entire text has to be the number: "", "12x", "+5" and a value beyond 32 bits all give none,
// while "-1" is accepted.
std::optional<int32_t> WholeNumber(std::string_view text) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "bundleId:qmAmount": a bundle id (-1: none) and an amount of at least 0, not both none.
std::optional<BM::IDataHub::GiftCodeReward> ParseGiftReward(std::string_view text) {
  text = Trimmed(text);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto bundle = WholeNumber(Trimmed(text.substr(0, colon)));
  const auto amount = WholeNumber(Trimmed(text.substr(colon + 1)));
  // "-1:500" is an amount without a bundle and "7:0" a bundle without an amount; "-1:0" would
  // grant nothing and is refused.
  if (!bundle || !amount || *bundle < -1 || *amount < 0 || (*bundle == -1 && *amount == 0)) return std::nullopt;
  return BM::IDataHub::GiftCodeReward{*bundle, *amount};
}

// "1.2.10" -> {1, 2, 10}; none when a component is not a whole number.
std::optional<std::vector<uint64_t>> VersionComponents(std::string_view text) {
  std::vector<uint64_t> parts;
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // Blank text is an empty list rather than none, and it compares like version 0.
  if (text.empty()) return parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // An empty component is refused as well, so "1..2" and "1.2." give none.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

// -1, 0 or 1; missing components count as 0.
int CompareVersions(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  // Components compare as numbers, not as text: 1.10 is above 1.9, and 1.2 equals 1.2.0.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const uint64_t x = i < a.size() ? a[i] : 0;
    const uint64_t y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

void Append(std::vector<int32_t>& list, int32_t value) { list.push_back(value); }

}  // namespace

const std::vector<int32_t> BattleManager::extraIngredients = {225, 226, 227, 228, 229};
// Start removes these ids from `ingredients`; the list is therefore also a filter, and adding an
// id here takes that card out of the general ingredient list.
const std::vector<int32_t> BattleManager::tier4Ingredients = {362, 814, 899, 999, 1066};
const std::vector<int32_t> BattleManager::greenIngredients = {64, 65, 66, 68, 69};
const std::vector<int32_t> BattleManager::undeadIngredients = {64, 65, 66, 68, 69, 70, 71, 225, 226, 227, 359};
const std::vector<int32_t> BattleManager::whiteIngredients = {64,  65,  66, 68,  69,  70,  71,  225, 226,
                                                              227, 359, 67, 360, 361, 362, 228, 229};
const std::vector<BM::VipBonusType> BattleManager::ListVipStatAuto = {
    VipBonusType::AutoAttackMob, VipBonusType::AutoUseHp,          VipBonusType::AutoMove,
    VipBonusType::AutoUseSkipAd, VipBonusType::AutoSellIngredient, VipBonusType::IngredientMap,
    VipBonusType::EventItemMap};
const std::vector<int32_t> BattleManager::ListClanDailyQuestPoints = {420, 421, 422};
const std::vector<BM::StatType> BattleManager::collectionStats = {
    StatType::Accuracy, StatType::Counterattack, StatType::Critical,   StatType::CriticalBonus, StatType::Damage,
    StatType::Defense,  StatType::Dodge,         StatType::Health,     StatType::LifeSteal,     StatType::PoisonStat,
    StatType::Speed,    StatType::FireStat,      StatType::FreezeStat, StatType::Multitarget,   StatType::HealLongTime,
    StatType::Wind,     StatType::Summon};
const std::vector<BM::StatType> BattleManager::titleStats = {
    StatType::Accuracy,    StatType::Counterattack, StatType::Critical,   StatType::CriticalBonus, StatType::Defense,
    StatType::Dodge,       StatType::LifeSteal,     StatType::PoisonStat, StatType::FireStat,      StatType::FreezeStat,
    StatType::Multitarget, StatType::HealLongTime,  StatType::Wind,       StatType::Summon};
const std::vector<BM::StatType> BattleManager::RandomStatBuildingPart = {
    StatType::Damage,   StatType::Health,     StatType::Speed,         StatType::Critical,
    StatType::Defense,  StatType::Accuracy,   StatType::Counterattack, StatType::CriticalBonus,
    StatType::Dodge,    StatType::LifeSteal,  StatType::Multitarget,   StatType::PoisonStat,
    StatType::FireStat, StatType::FreezeStat, StatType::HealLongTime,  StatType::Wind,
    StatType::Summon,   StatType::Invincible};

// ---- life-cycle

void BattleManager::Awake() {
  // A duplicate hub leaves before it creates or binds anything, so the first hub's services and
  // settings stay in place.
  if (Instance() && Instance() != this) {
    // The first hub of the context stays; a later copy goes with its object.
    platform::Destroy(&gameObject());
    return;
  }
  // Registered before the rest of the set-up, so that code called from here on which asks
  // Instance() already finds this hub.
  SetInstance(this);
  ServeFeatureCalls();
  // The context's quest rules live beside its hub; a scene that brought its own keeps it.
  if (!QuestManager::Instance()) gameObject().AddComponent<QuestManager>();
  networkManagerMMO = platform::FindObjectOfType<platform::NetworkManager>();
  if (!BM::DataHolder::hasInitialized()) BM::DataHolder::Instance().Init(false);
  if (!logContainer) logContainer = platform::FindObjectOfType<KDR::Log::HolderLogger>();
  if (logContainer) logContainer->Initialize();
  ReadBeginnerCodes();
  ConnectSaveReports();
  // The shops audit through the context's log hub, whichever sink it fans out to.
  shopAudit = std::make_unique<KDR::Shop::Logging::TransactionLoggerAdapter>();
  // The shop core receives a plain pointer to the audit adapter. The adapter is therefore created
  // first, and OnDestroy releases it after the shop.
  ShopData = std::make_unique<KDR::Shop::Core::ShopCore>(shopAudit.get(), "DefaultServer");
  chatService = std::make_unique<ChatService>();
  // The server checks announcements with it; a client's UI loads it again at its start.
  badWordFilter = std::make_unique<BadWordFilter>();
  badWordFilter->Load();
  // Bound last, once the chat service, word filter and shop exist.
  BindServices();
}

void BattleManager::Start() {
  if (!IsOwnInstance()) return;
  // Must run before the tier 4 ids are erased below, because it clears `ingredients` and refills
  // it with every available ingredient card, those included.
  InitCards();
  auto& data = BM::DataHolder::Instance();
  questIds = data.GetCyclicQuest();
  questTutorial.clear();
  for (const auto& quest : data.GetQuestHaveCondition(BM::QuestCategory::Tutorial)) questTutorial.push_back(quest);
  std::erase_if(ingredients, [](int32_t id) {
    return std::find(tier4Ingredients.begin(), tier4Ingredients.end(), id) != tier4Ingredients.end();
  });
  // Stays null when no server entry matches the configured index; GetServerType then answers
  // Normal.
  currentServerInfo = nullptr;
  const std::string serverIndex = serverConfig ? serverConfig->serverIndex.str() : std::string();
  if (auto servers = data.GetDatas<ServerInfo>()) {
    for (const auto& server : *servers)
      if (server && server->ServerId.str() == serverIndex) {
        currentServerInfo = server;
        break;
      }
  }
}

void BattleManager::Update() {
  // A client has no store to serve, so neither completions nor the economy run there.
  if (!IsOwnInstance() || isClient) return;
  // The replies of the writes that ended since the last frame.
  KDR::Persistence::AdapterStorage::singleton().RunCompletions();
  // Unscaled time keeps the economy at real speed even when the game's time scale is slowed or
  // paused.
  UpdateEconomy(platform::Time::unscaledDeltaTime());
}

// After the frame's commands: what they changed goes to the store together.
void BattleManager::LateUpdate() {
  if (!IsOwnInstance() || isClient) return;
  SaveDueQueues(platform::Time::unscaledDeltaTime());
}

void BattleManager::OnApplicationQuit() {
  // What is still queued when the server stops is written now.
  if (IsOwnInstance() && !isClient) FlushSaveQueues();
}

void BattleManager::OnDestroy() {
  if (!IsOwnInstance()) return;
  // Written out before anything is torn down; this also covers a hub destroyed without the
  // application quitting.
  if (!isClient) FlushSaveQueues();
  // Tear-down runs against the order of Awake: services are unbound while the objects behind them
  // still exist, and the instance is cleared at the very end.
  UnbindServices();
  chatService.reset();
  badWordFilter.reset();
  ShopData.reset();
  shopAudit.reset();
  ClearInstanceIf(this);
}

// Fills two separate sources: a list of beginner codes that share one reward, and a map of codes
// that each carry their own. Everything is cleared first, so a second read replaces the old
// settings instead of adding to them.
void BattleManager::ReadBeginnerCodes() {
  codeBeginner.clear();
  beginnerGiftReward.reset();
  giftCodes.clear();
  if (const std::optional<std::string> setting = platform::DeploymentSetting(kBeginnerCodesSetting))
    for (std::string_view code : SettingEntries(*setting)) codeBeginner.emplace_back(code);
  if (const std::optional<std::string> setting = platform::DeploymentSetting(kBeginnerRewardSetting)) {
    beginnerGiftReward = ParseGiftReward(*setting);
    if (!beginnerGiftReward)
      Log(GameLogType::Warning, std::string("[BattleManager] ") + kBeginnerRewardSetting +
                                    " is not \"bundleId:qmAmount\"; the beginner codes grant nothing");
  }
  const std::optional<std::string> setting = platform::DeploymentSetting(kGiftCodesSetting);
  if (!setting) return;
  int32_t skipped = 0;
  for (std::string_view entry : SettingEntries(*setting)) {
    const std::size_t equals = entry.find('=');
    // Without "=" the whole entry is taken as the code, but the reward is then none and the entry
    // is skipped below. For "abcdefghijkl = 7:500" the code becomes "ABCDEFGHIJKL" and the reward
    // bundle 7 with amount 500.
    std::string code(Trimmed(entry.substr(0, equals)));
    const std::optional<GiftCodeReward> reward =
        equals == std::string_view::npos ? std::nullopt : ParseGiftReward(entry.substr(equals + 1));
    // The player's window sends codes in upper case.
    for (char& c : code)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The order of the tests matters: the code is inserted only once its length and reward are
    // valid. A repeated code fails the insertion, so the first entry wins and the later one counts
    // as skipped. Upper-casing comes earlier so that spellings differing only in case meet as
    // duplicates.
    if (code.size() != kFormattedGiftCodeLength || !reward || !giftCodes.emplace(code, *reward).second) ++skipped;
  }
  // The codes themselves never reach a log line.
  if (skipped > 0)
    Log(GameLogType::Warning, "[BattleManager] " + std::to_string(skipped) + " entries of " + kGiftCodesSetting +
                                  " were skipped: each is a new code of 12 characters, \"=\", \"bundleId:qmAmount\"");
}

std::optional<BattleManager::GiftCodeReward> BattleManager::FindGiftCode(std::string_view code) const {
  // A code with its own reward takes precedence over the same code in the beginner list. The match
  // is exact, including case, and this is a pure lookup that records no use of the code.
  if (const auto found = giftCodes.find(code); found != giftCodes.end()) return found->second;
  // Without a valid shared reward the beginner codes are treated as unknown.
  if (beginnerGiftReward && std::find(codeBeginner.begin(), codeBeginner.end(), code) != codeBeginner.end())
    return beginnerGiftReward;
  return std::nullopt;
}

// ---- clocks and season

DateTime BattleManager::ServerNow() {
  BattleManager* hub = Instance();
  if (!hub) return DateTime::Now();
  // The offset is in hours and is subtracted: with an offset of 7, a local 10:00 gives 03:00.
  // Without a hub the platform clock is returned unshifted.
  return hub->localNow().AddHours(-static_cast<double>(hub->serverOffsetTime));
}

DateTime BattleManager::Now() {
  BattleManager* hub = Instance();
  if (!hub) return DateTime::Now();
  // Here the offset is in ticks and is added, the opposite sign to ServerNow. It comes from
  // CalculateOffsetTime.
  return hub->localNow() + TimeSpan::FromTicks(hub->offsetTime);
}

void BattleManager::CalculateOffsetTime(std::string_view serverTime) {
  // Stores server time minus local time. If the server says 12:00:05 while the local clock shows
  // 12:00:00, the offset is five seconds of ticks, and Now() then runs five seconds ahead of the
  // local clock.
  offsetTime = DataUtils::StringToTime(serverTime).ticks - localNow().ticks;
}

int32_t BattleManager::GetSeasonDays() const {
  const std::string start = serverConfig ? serverConfig->startSeasonDate.str() : std::string();
  const int32_t days = WholeDaysBetween(DataUtils::StringToTime(start), localNow());
  // A season that has not begun yet counts as day 0. Part days are dropped, so 1.9 days after the
  // start is still day 1.
  return days < 0 ? 0 : days;
}

int32_t BattleManager::GetServerSeason() const {
  // Beginner servers stay in season 0 however old they are.
  if (currentServerInfo && currentServerInfo->serverType == ServerType::Beginner) return 0;
  const std::string start = serverConfig ? serverConfig->startServerDate.str() : std::string();
  const int32_t days = WholeDaysBetween(DataUtils::StringToTime(start), localNow());
  if (days < -29) return 0;
  // A season lasts 30 days counted from the server's start: day 29 is still season 0, day 30 is
  // season 1 and day 65 is season 2.
  return KDR::Numeric::Div(days, 30);
}

// ---- server type and flags

BattleManager::ServerType BattleManager::GetServerType() const {
  return currentServerInfo ? currentServerInfo->serverType : ServerType::Normal;
}

bool BattleManager::IsFinalWar() {
  BattleManager* hub = Instance();
  if (!hub) {
    Log(GameLogType::Error, "BattleManager is null while checking IsFinalWar. Returning false.");
    return false;
  }
  // The hub's own server entry decides first. Only a client goes on to ask its session's
  // configuration; on a server, a missing entry simply means no. IsTournament follows the same
  // order.
  if (hub->currentServerInfo && hub->currentServerInfo->serverType == ServerType::FinalWar) return true;
  if (hub->isClient)
    if (ISession* session = platform::Service<ISession>::Get()) return session->IsFinalWarServerFromConfig();
  return false;
}

bool BattleManager::IsTournament() {
  BattleManager* hub = Instance();
  if (!hub) {
    Log(GameLogType::Error, "BattleManager is null while checking IsTournament. Returning false.");
    return false;
  }
  if (hub->currentServerInfo && hub->currentServerInfo->serverType == ServerType::Tournament) return true;
  if (hub->isClient)
    if (ISession* session = platform::Service<ISession>::Get()) return session->IsTournamentServerFromConfig();
  return false;
}

int32_t BattleManager::GetMaxRoyalty() const {
  // Final war is asked before tournament, so its limit of 1 wins if both should answer yes.
  if (IsFinalWar()) return 1;
  if (IsTournament()) return GameConst::TOURNAMENT_MAX_ROYALTY;
  return GameConst::MAX_ROYALTY;
}

void BattleManager::SetIsMaintenance(bool value, std::string_view source) {
  isMaintenance_ = value;
  Log(GameLogType::Debug, "source " + std::string(source) + " isMaintenance " + std::string(value ? "True" : "False"));
}

// ---- configuration

bool BattleManager::TryGetGameDataConfig(std::shared_ptr<GameDataConfig>& config, std::string_view context,
                                         bool warnIfMissing) {
  BattleManager* hub = Instance();
  if (hub && hub->gameDataConfig_) {
    config = hub->gameDataConfig_;
    return true;
  }
  // The output is reset on failure, so a caller that reuses its pointer cannot go on with an
  // earlier config. Callers that expect the config to be absent for a while can turn the warning
  // off.
  config = nullptr;
  if (!warnIfMissing) return false;
  if (context.empty()) {
    Log(GameLogType::Warning, "[GameDataConfig] Requested before load");
  } else {
    std::string line = "[";
    line.append(context);
    line += "] GameDataConfig requested before load";
    Log(GameLogType::Warning, line);
  }
  return false;
}

void BattleManager::SetGameDataConfig(std::shared_ptr<GameDataConfig> config) {
  gameDataConfig_ = std::move(config);
  haveGameDataConfig_ = gameDataConfig_ != nullptr;
  // Null clears the config and its flag only; the drop list, the event manager and the session are
  // updated just for a real config.
  if (!gameDataConfig_) return;
  // InitCards may have run before the config arrived and filled this list for the None event, so
  // it is rebuilt for the event now in force.
  if (gameDataConfig_->DropEventItem)
    eventItemDrops = BM::DataHolder::Instance().GetCards(BM::DropType::EventItem, gameDataConfig_->seasonEventType);
  else
    eventItemDrops.clear();
  if (IEventManager* events = platform::Service<IEventManager>::Get())
    events->OnHaveGameDataConfig(gameDataConfig_->seasonEventType);
  if (ISession* session = platform::Service<ISession>::Get()) {
    session->RequestInventorySlotReload(true);
    for (const auto& obstacle : gameDataConfig_->globalArena)
      if (obstacle) session->AddArenaObstacleData(*obstacle);
  }
}

std::string BattleManager::GetSeasonEvent() const {
  return SeasonEventNames::NameOf(gameDataConfig_ ? gameDataConfig_->seasonEventType : BM::SeasonEventType::None);
}

bool BattleManager::IsSupportVersion(std::string_view version, std::string_view platformName) const {
  // Any platform name other than exactly "Android" is measured against the iOS version.
  const std::string& supported = platformName == "Android" ? supportAndroidVersion : supportIOSVersion;
  // An asked version that cannot be read counts as 0. With "1.2.10" as the lowest, "1.2.9" is
  // refused because 9 is below 10, while "1.3" passes.
  const auto asked = VersionComponents(version).value_or(std::vector<uint64_t>{});
  const auto lowest = VersionComponents(supported).value_or(std::vector<uint64_t>{});
  return CompareVersions(asked, lowest) >= 0;
}

// ---- card lists

void BattleManager::InitCards() {
  using ET = EquipmentType;
  cosmeticSkinPool.Skin.clear();
  // Indexing creates an empty list for each of the four types, so the pool has these keys even
  // when no card qualifies.
  for (ET type : {ET::Hair, ET::FaceHair, ET::Eye, ET::Body}) cosmeticSkinPool.Skin[type];
  for (auto* list : {&itemDrops, &equipmentDrops, &scrollDrops, &skinDrops, &petDrops, &horseDrops, &equipmentCraftable,
                     &ingredientDrops, &ingredientDropInBeginLand, &ingredients, &craftedFaceHairs, &craftedBodies,
                     &eventItemDrops, &eventBuffs, &collections})
    list->clear();

  // Without a config the season event is None and event skins are off, so the event lists take
  // only cards marked None.
  const auto seasonEvent = gameDataConfig_ ? gameDataConfig_->seasonEventType : BM::SeasonEventType::None;
  const bool useSkinEvent = gameDataConfig_ && gameDataConfig_->UseSkinEvent;
  auto cards = BM::DataHolder::Instance().GetDatas<BM::Card>();
  if (!cards) return;
  for (std::size_t index = 0; index < cards->size(); ++index) {
    const auto& card = (*cards)[index];
    if (!card || !card->isAvailable) continue;
    // Two kinds of numbers are stored below, and they must not be mixed. The lists filled under
    // canDrop and `equipmentCraftable` hold positions in the card table; `ingredients`, the
    // crafted lists, `eventBuffs`, `collections` and the skin pool hold card ids. An ingredient
    // with id 225 at position 40 enters `ingredients` as 225 and `ingredientDrops` as 40.
    const int32_t position = static_cast<int32_t>(index);
    const ET type = card->equipmentType;
    if (type == ET::Ingredient) Append(ingredients, card->id);
    if (card->craftable) {
      Append(equipmentCraftable, position);
      if (type == ET::Body) Append(craftedBodies, card->id);
      if (type == ET::FaceHair) Append(craftedFaceHairs, card->id);
    }
    // Only the drop lists depend on this flag; a card that cannot drop may still be an ingredient,
    // craftable, a buff or a cosmetic skin.
    if (card->canDrop) {
      switch (type) {
        case ET::Hair:
        case ET::FaceHair:
        case ET::Body:
        case ET::Eye: Append(skinDrops, position); break;
        case ET::Helmet:
        case ET::Cloth:
        case ET::Boot:
        case ET::Back:
        case ET::Weapons: Append(equipmentDrops, position); break;
        case ET::Horse: Append(horseDrops, position); break;
        case ET::Item: Append(itemDrops, position); break;
        case ET::Pet: Append(petDrops, position); break;
        case ET::Ingredient:
          Append(ingredientDrops, position);
          // Only the first cost entry is looked at: an ingredient priced in gold there also joins
          // the begin-land drops, in addition to the general list.
          if (!card->cost.empty() && card->cost[0] &&
              card->cost[0]->currencyId == static_cast<int32_t>(CurrencyID::Gold))
            Append(ingredientDropInBeginLand, position);
          break;
        case ET::Scroll: Append(scrollDrops, position); break;
        case ET::EventItem:
          if (card->seasonEventType == seasonEvent) Append(eventItemDrops, position);
          break;
        default: break;
      }
    }
    if (type == ET::BuffItem && card->seasonEventType == seasonEvent) Append(eventBuffs, card->id);
    if (type == ET::SkinAttack || type == ET::SkinRun || type == ET::SkinIdle) Append(collections, card->id);
    if (IsCharacterSkin(type) && !GameConst::IsDefaultSkin(card->id)) {
      const auto event = static_cast<int32_t>(card->seasonEventType);
      const bool cosmetic =
          card->seasonEventType == BM::SeasonEventType::None || card->seasonEventType == BM::SeasonEventType::Cosmetic;
      // The test is a range over the enum's numeric values, both ends included. An event value
      // placed between FullMoon and EasterFestival becomes seasonal without any change here, and
      // one outside them does not.
      const bool seasonal = event >= static_cast<int32_t>(BM::SeasonEventType::FullMoon) &&
                            event <= static_cast<int32_t>(BM::SeasonEventType::EasterFestival);
      // Plain and cosmetic skins join the pool at all times, seasonal ones only while the config
      // allows event skins.
      if (cosmetic || (seasonal && useSkinEvent)) Append(cosmeticSkinPool.Skin[type], card->id);
    }
  }
}

// ---- lookups and queues

bool BattleManager::GetEventRunning(GameEventId gameEventId) const {
  IEventManager* events = platform::Service<IEventManager>::Get();
  IEventManager::EventInfo info;
  if (!events || !events->TryGetEventInfo(gameEventId, info)) return false;
  // The running flag alone is not enough; an event whose duration is 0 or less is reported as not
  // running.
  return info.isRunning && info.Duration > 0;
}

float BattleManager::GetSecondsUntilPkIslandEvent(DateTime now) const {
  IEventManager* events = platform::Service<IEventManager>::Get();
  if (!events) return -1;
  std::shared_ptr<GameEventData> pkIsland = events->GetGameEventData(GameEventId::PkIsland);
  // -1 is the answer whenever there is nothing to wait for: no event data, an event already
  // completed, a day on which it is not active, or no later start among its times.
  if (!pkIsland || pkIsland->state == BM::GameEventState::Completed || events->IsComplete(*pkIsland, now) ||
      !events->IsInActiveDay(*pkIsland, now))
    return -1;
  if (pkIsland->gameEventTimes.empty()) return -1;
  std::optional<double> best;
  for (const auto& time : pkIsland->gameEventTimes) {
    if (!time || time->timeType != BM::GameEventTimeType::Custom) continue;
    // A day of -1 fits every weekday; any other value must equal the weekday of `now`.
    if (time->dayOfWeek != -1 && time->dayOfWeek != now.DayOfWeek()) continue;
    const DateTime start = BM::EventTimes().ServerStartTime(*time, now);
    // A start that has passed, or falls exactly on `now`, is left out. At 10:00 with starts at
    // 09:00, 12:00 and 18:00, the result is the 7200 seconds until 12:00.
    if (start <= now) continue;
    const double seconds = (start - now).TotalSeconds();
    if (!best || seconds < *best) best = seconds;
  }
  return best ? static_cast<float>(*best) : -1.0f;
}

void BattleManager::SaveGameEventData(const std::shared_ptr<GameEventData>& gameEventData) {
  saveGameEventDatas.Add(gameEventData);
}

void BattleManager::SaveArena(const std::shared_ptr<ArenaData>& arenaData) { saveArenaDatas.Add(arenaData); }

// ---- notices

void BattleManager::SendServerNotificationToAll(const std::string& notification) {
  // With no game logic present the notice is dropped silently; the other senders below behave the
  // same way.
  if (IGameLogicBehavior* logic = gameLogicBehavior()) logic->SendNotification(notification);
}

void BattleManager::SendServerNotificationToAll(const std::string& notification, float time) {
  if (IGameLogicBehavior* logic = gameLogicBehavior()) logic->SendNotification(notification, time);
}

void BattleManager::SendServerNotificationToAll(const std::string& firstText, int32_t dialogId,
                                                const std::string& lastText) {
  if (IGameLogicBehavior* logic = gameLogicBehavior()) logic->SendNotification(firstText, dialogId, lastText);
}

void BattleManager::SendServerLinkNotification(const std::string& linkImage, const std::string& linkTarget,
                                               bool haveCancel, float time) {
  if (IGameLogicBehavior* logic = gameLogicBehavior())
    logic->SendNotificationLink(linkImage, linkTarget, haveCancel, time);
}

void BattleManager::SendServerLinkNotificationToTarget(platform::RemoteClient* target, const std::string& linkImage,
                                                       const std::string& linkTarget, bool haveCancel, float time) {
  if (!target) return;
  if (IGameLogicBehavior* logic = gameLogicBehavior())
    logic->TargetSendNotificationLink(target, linkImage, linkTarget, haveCancel, time);
}

void BattleManager::SendServerNotificationToTarget(platform::RemoteClient* target, int32_t dialogId,
                                                   BM::NotifyType notifyType, const std::string& lastText) {
  if (!target) return;
  if (IGameLogicBehavior* logic = gameLogicBehavior()) logic->SendNotification(target, notifyType, dialogId, lastText);
}

void BattleManager::SendReceiveCurrencyToTarget(platform::RemoteClient* target, int32_t current,
                                                const BM::CurrencyData& currencyData) {
  if (!target) return;
  // The logic receives its own shared copy, so the caller's currency data need not outlive the
  // call.
  if (IGameLogicBehavior* logic = gameLogicBehavior())
    logic->TargetReceiveCurrency(target, current, std::make_shared<BM::CurrencyData>(currencyData));
}

bool BattleManager::DisconnectPlayer(std::string_view user) {
  // The cast yields null for an unregistered user and for a component that is not networked, and
  // both end in false. True means the disconnect was requested; the entry in `playerBehaviors` is
  // not removed here.
  auto* player = dynamic_cast<platform::NetworkBehaviour*>(GetPlayerBehavior(user));
  platform::RemoteClient* connection = player ? player->connectionToClient() : nullptr;
  if (!connection) return false;
  connection->Disconnect();
  return true;
}

// ---- start-up

void BattleManager::InitializeMapData(bool isClientSide) {
  BM::IWorld* world = platform::Service<BM::IWorld>::Get();
  // Old map objects are cleared on a client only, and before the new map data is built.
  if (world && isClientSide) world->ClearMapObjects();
  // Set even when there is no world, because the frame methods and the final saves depend on it.
  isClient = isClientSide;
  if (!world) return;
  world->InitializeMapData(isClientSide, serverConfig ? serverConfig->seasonId : 0);
  isMapInitialized = true;
}

void BattleManager::InitializeData() {
  // A call made while the routine is still running is ignored, so two loads never overlap; once it
  // has ended, a new call starts it again.
  if (initializeRoutine_.IsRunning()) return;
  initializeRoutine_ = StartCoroutine(InitializeDataCoroutine());
}

// ---- players

void BattleManager::RegisterPlayerBehavior(const std::string& userName, platform::Component* player) {
  if (userName.empty() || !player) return;
  // Registering the same user again replaces the earlier component.
  playerBehaviors[userName] = player;
}

void BattleManager::UnregisterPlayerBehavior(std::string_view userName) {
  if (auto it = playerBehaviors.find(userName); it != playerBehaviors.end()) playerBehaviors.erase(it);
  // The user's building entry goes too, whether or not a player component was registered.
  if (auto it = buildingIds_.find(userName); it != buildingIds_.end()) buildingIds_.erase(it);
}

// Null for a user who is not registered, so callers have to check the result.
platform::Component* BattleManager::GetPlayerBehavior(std::string_view userName) const {
  auto it = playerBehaviors.find(userName);
  return it == playerBehaviors.end() ? nullptr : it->second.get();
}
