// The hub's rewards: box opening and the other resolution steps over the registry with the
// server's generator and season, giving a box to a player's records, the premium-currency policy
// bound to the static data, and the rewarded-ad transactions with their reward box.
#include <algorithm>

#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/model/GameConst.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/records/Json.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using BM::ItemClass;
using Corvane::Testing::RewardCurrencyPolicy;

namespace {

// Flattens packs into pairs of item class and item id, the form the currency policy reads. Amounts
// and odds are left out, so a pack that might be drawn counts like a certain one. Null packs are
// skipped; order and duplicates are kept.
template <class Pack>
BattleManager::RewardEntries EntriesOf(const platform::List<std::shared_ptr<Pack>>& packs) {
  BattleManager::RewardEntries out;
  for (const auto& pack : packs)
    if (pack) out.emplace_back(static_cast<int32_t>(pack->itemClass), pack->itemId);
  return out;
}

// The policy works on plain integers and knows no tables, so the enum values and the two lookups
// that open nested boxes and bundles are handed in here. Both public inspections end in this call.
BattleManager::RewardInspection InspectEntries(const std::optional<BattleManager::RewardEntries>& entries,
                                               BM::CurrencyID currencyId, std::string_view rootPath) {
  return RewardCurrencyPolicy::Inspect(entries, static_cast<int32_t>(currencyId),
                                       static_cast<int32_t>(ItemClass::Currency), static_cast<int32_t>(ItemClass::Box),
                                       static_cast<int32_t>(ItemClass::Bundle), BattleManager::ResolveBoxRewardEntries,
                                       BattleManager::ResolveBundleRewardEntries, rootPath);
}

}  // namespace

// ---- resolution

void BattleManager::UseRewardRandom(std::unique_ptr<IRewardRandom> random) { rewardRandom_ = std::move(random); }

// Built anew for each use, so a changed season or season event counts from the next call on. The
// generator is the hub's own and shared by all of them. Without a server config the season is 0;
// without a game data config there is no season event.
RewardResolver BattleManager::CreateRewardResolver() {
  // Created on first need. Passing null to UseRewardRandom therefore brings back the crypto
  // generator at the next draw.
  if (!rewardRandom_) rewardRandom_ = std::make_unique<CryptoRewardRandom>();
  RewardSeason season;
  season.seasonId = serverConfig ? serverConfig->seasonId : 0;
  season.seasonEventType = gameDataConfig() ? gameDataConfig()->seasonEventType : BM::SeasonEventType::None;
  return RewardResolver(RewardCatalog::FromRegistry(), *rewardRandom_, season);
}

BattleManager::ItemPacks BattleManager::GetItemPacksFromBox(const Box& box) {
  return CreateRewardResolver().GetItemPacksFromBox(box);
}

BattleManager::EquipmentList BattleManager::GetEquipmentsFromItemPacks(const ItemPacks& itemPacks, bool allStat) {
  return CreateRewardResolver().GetEquipmentsFromItemPacks(itemPacks, allStat);
}

BattleManager::RandomPacks BattleManager::GetAllPossibleRandomPacks(const Box& box) {
  return CreateRewardResolver().GetAllPossibleRandomPacks(box);
}

// Collects the craftable ids whose card exists and has the wanted type, then picks one by index.
// With 3 matches the index must be 0, 1 or 2, so Range has to exclude its upper bound. An id
// listed twice gets two chances. Answers -1 when nothing matches, which callers must test before a
// card lookup.
int32_t BattleManager::GetRandomCraftableCard(EquipmentType equipmentType) {
  std::vector<int32_t> matching;
  auto& data = BM::DataHolder::Instance();
  for (int32_t id : equipmentCraftable)
    if (auto card = data.GetData<BM::Card>(id); card && card->equipmentType == equipmentType) matching.push_back(id);
  if (matching.empty()) return -1;
  if (!rewardRandom_) rewardRandom_ = std::make_unique<CryptoRewardRandom>();
  return matching[static_cast<std::size_t>(rewardRandom_->Range(0, static_cast<int32_t>(matching.size())))];
}

// For callers that need only the yes or no; what was given is dropped.
bool BattleManager::GiveBox(std::string_view userName, const Box& box, BoxSourceType boxSourceType, bool isAllStat) {
  GivenBox given;
  return GiveBox(userName, box, boxSourceType, isAllStat, given);
}

// Both content checks come before ReceiveBox, the step that changes the record, so a box they
// refuse leaves the character untouched. The caller's output is written only on the way to true.
bool BattleManager::GiveBox(std::string_view userName, const Box& box, BoxSourceType boxSourceType, bool isAllStat,
                            GivenBox& given) {
  auto character = GetCharacterData(userName);
  if (!character) return false;
  // Looks at everything the box could give, not at a draw: a box with only a chance of QMCoin is
  // refused too when its source is not allowed.
  const RewardInspection premium = InspectBoxForCurrency(&box, CurrencyID::QMCoin);
  if (premium.ContainsCurrency && !IsQMRewardSourceAllowed(boxSourceType)) {
    Log(userName, BM::LogAction::SuspiciousActivity,
        KDR::Numeric::FormatText("Reason:QMSourceNotAllowed|Context:BattleManager.GiveBox|Source:{0}|BoxId:{1}|"
                                 "RewardPath:{2}",
                                 KDR::EnumName(boxSourceType), box.id, premium.Path),
        "", "");
    return false;
  }
  // The contents of a box that leads back to itself have no end, so it must be caught before it is
  // opened.
  if (auto cycle = CreateRewardResolver().FindCycle(box)) {
    Log(GameLogType::Error, "[BattleManager] GiveBox: box " + std::to_string(box.id) + " contains itself: " + *cycle);
    return false;
  }
  // The answer of ReceiveBox is tested only for equipment and currencies, so VIP stats are noticed
  // by their count. A box that adds one stat to two existing ones, with both lists empty, goes
  // from 2 to 3 and counts as given.
  const std::size_t vipStatsBefore = character->playerVipStats.size();
  BM::CharacterData::ReceivedBox received = character->ReceiveBox(&box, boxSourceType, isAllStat);
  if (received.equipments.empty() && received.currencies.empty() &&
      character->playerVipStats.size() == vipStatsBefore) {
    // Nothing landed on the record (a card or currency the tables lack, an empty draw): answering
    // true would let a paying caller keep the price for nothing.
    Log(GameLogType::Error, "[BattleManager] GiveBox: box " + std::to_string(box.id) + " gives " +
                                std::string(userName) + " nothing; refused");
    return false;
  }
  given.equipments = std::move(received.equipments);
  given.currencies = std::move(received.currencies);
  // Saved whether or not the player is online; an online player's object is then handed the
  // changed record as well.
  SaveCharacterData(*character);
  if (IPlayerBehavior* player = GetOnlinePlayer(userName)) player->LogicLoadCharacterData(character, false);
  return true;
}

// ---- the premium-currency policy

bool BattleManager::IsQMRewardSourceAllowed(BoxSourceType boxSourceType) {
  return RewardCurrencyPolicy::IsAllowedSource(static_cast<int32_t>(boxSourceType), static_cast<int32_t>(kIapSource),
                                               static_cast<int32_t>(BoxSourceType::ActivationCode));
}

// The path starts at the box, so box 12 is reported from "Box:12". A null box, or one without a
// pack list, is answered here with both flags false and never reaches the policy.
BattleManager::RewardInspection BattleManager::InspectBoxForCurrency(const Box* box, CurrencyID currencyId) {
  if (!box) return {false, false, "Box:null"};
  const std::string root = "Box:" + std::to_string(box->id);
  if (box->randomPacks.IsNull()) return {false, false, root};
  return InspectEntries(ToRewardContentEntries(box->randomPacks), currencyId, root);
}

// A loose pack list has no id of its own, so the caller supplies the start of the reported path.
BattleManager::RewardInspection BattleManager::InspectItemPacksForCurrency(const ItemPacks* itemPacks,
                                                                           CurrencyID currencyId,
                                                                           std::string_view rootPath) {
  if (!itemPacks || itemPacks->IsNull()) return {false, false, std::string(rootPath)};
  return InspectEntries(ToRewardContentEntries(*itemPacks), currencyId, rootPath);
}

BattleManager::RewardEntries BattleManager::ToRewardContentEntries(const RandomPacks& randomPacks) {
  return EntriesOf(randomPacks);
}

BattleManager::RewardEntries BattleManager::ToRewardContentEntries(const ItemPacks& itemPacks) {
  return EntriesOf(itemPacks);
}

// Called by the policy for a nested box id. No value means the box is unknown or has no pack list;
// a box whose list is merely empty gives an empty vector, so the two cases stay apart.
std::optional<BattleManager::RewardEntries> BattleManager::ResolveBoxRewardEntries(int32_t boxId) {
  auto box = BM::DataHolder::Instance().GetData<Box>(boxId);
  if (!box || box->randomPacks.IsNull()) return std::nullopt;
  return EntriesOf(box->randomPacks);
}

std::optional<BattleManager::RewardEntries> BattleManager::ResolveBundleRewardEntries(int32_t bundleId) {
  auto bundle = BM::DataHolder::Instance().GetData<BM::Bundle>(bundleId);
  if (!bundle || bundle->itemPacks.IsNull()) return std::nullopt;
  return EntriesOf(bundle->itemPacks);
}

// ---- rewarded ads

AdRewardVerifier::AdRewardCustomData BattleManager::CreateAdRewardCustomData(std::string_view userName) {
  return adRewards.Create(userName, OwnServerName(), serverConfig ? serverConfig->gamePrefix.str() : std::string(),
                          localNow().ToUniversalTime());
}

// The limit is tested before a transaction is created, so a refused request adds none. At a limit
// of N, a player with N-1 views issued gets one more and a player with N is refused. Refusal is an
// empty string with the error set.
std::string BattleManager::IssueAdRewardView(std::string_view userName, std::string& error) {
  error.clear();
  if (adRewards.ViewsIssuedOn(userName, localNow().ToUniversalTime()) >= AdRewardVerifier::kDailyViewLimit) {
    error = "Daily ad limit reached";
    return {};
  }
  const AdRewardVerifier::AdRewardCustomData data = CreateAdRewardCustomData(userName);
  platform::Json json = platform::Json::object();
  json["username"] = data.username;
  json["currentServer"] = data.currentServer;
  json["gamePrefix"] = data.gamePrefix;
  json["txId"] = data.txId;
  return json.dump();
}

void BattleManager::CleanExpiredAdRewards() { adRewards.CleanExpired(localNow().ToUniversalTime()); }

// Uses the same server name and UTC clock that CreateAdRewardCustomData gave the transaction; both
// calls must keep to them.
bool BattleManager::TryConsumeAdReward(std::string_view userName, std::string_view txId,
                                       std::string_view adTransactionId, std::string& error) {
  return adRewards.TryConsume(userName, txId, adTransactionId, OwnServerName(), localNow().ToUniversalTime(), error);
}

int32_t BattleManager::GetAdRewardBoxId() const {
  return IsBeforeClanAppearDay() ? GameConst::AD_REWARD_BOX_ID_NOCLAN : GameConst::AD_REWARD_BOX_ID;
}

bool BattleManager::GrantAdRewardBox(std::string_view userName, int32_t boxId, std::string_view reason,
                                     std::string& error) {
  error.clear();
  auto box = BM::DataHolder::Instance().GetData<Box>(boxId);
  if (!box) {
    error = "Box ID not found: " + std::to_string(boxId);
    return false;
  }
  // GiveBox answers a plain false for a missing character and for a refused box alike; testing
  // here first gives each its own error text.
  if (!GetCharacterData(userName)) {
    error = "Character not found";
    return false;
  }
  if (!GiveBox(userName, *box, BoxSourceType::WatchAd, false)) {
    error = "Reward refused: box " + std::to_string(boxId);
    return false;
  }
  const bool online = GetPlayerBehavior(userName) != nullptr;
  Log(GameLogType::Info, "[AdReward][Server] Reward granted. BoxID:" + std::to_string(boxId) +
                             "|Reason:" + std::string(reason) + "|Online:" + (online ? "true" : "false"));
  return true;
}
