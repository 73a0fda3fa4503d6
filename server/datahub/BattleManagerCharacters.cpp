// The hub's character records: look-ups, the save queue with its repair check, the
// administrator's save and the reload from the store, lists and briefs, tournament and protected
// items, and the small rules of the records.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/model/GameConst.h"
#include "data/persistence/AdapterStorage.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/records/ServerConfig.h"
#include "data/records/Stat.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "quests/protocol/QuestService.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/ServerMailManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;
using KDR::Persistence::AdapterStorage;

namespace {

// What a new or reset character wears, and the gold it starts with (enough for a first upgrade or
// a craft of the sword): a common wooden sword, sandals, a leather cap and a padded vest. The cap
// and the vest give the character its health (a character's health is what it wears, at least
// 10), without which the weakest monster fells it in a hit or two.
constexpr std::array<int32_t, 4> kStarterOutfit{138, 54, 28, 45};
constexpr int32_t kStarterGold = 500;

// Sets the gold but appends to the equipments, so it expects a record without any; both callers
// pass one they have just made.
void GiveStarterOutfit(BM::CharacterData& record) {
  record.gold = kStarterGold;
  // Speed, damage and health come only from what a character wears: without these a new player
  // could neither walk, break a tile nor stand a fight. A card missing from the tables is left out.
  for (const int32_t itemId : kStarterOutfit) {
    if (!BM::DataHolder::Instance().GetCard(itemId)) {
      std::string line = "[BattleManager] Starter item ";
      line += std::to_string(itemId);
      line += " has no card; left out";
      BattleManagerLog::Log(GameLogType::Warning, line);
      continue;
    }
    // With every stat of its card: a common roll may void one, and sandals without their speed stat
    // would leave the character standing.
    auto item = std::make_shared<BM::Equipment>(itemId, BM::RareType::Common, true);
    item->state = BM::EquipmentState::Character;
    record.equipments.push_back(std::move(item));
  }
}

}  // namespace

// Looks in memory only and never asks the store; null means the character is not held here, not
// that it does not exist.
std::shared_ptr<BM::CharacterData> BattleManager::GetCharacterData(std::string_view userName) const {
  auto it = characterDatas.find(userName);
  return it == characterDatas.end() ? nullptr : it->second;
}

// Answers from memory if it can, otherwise reads the store before returning. A record found there
// is registered together with its mails and its scores of the current season; without a config the
// season is 0. The variant with a callback is FindOrLoadCharacterDataLater.
std::shared_ptr<BM::CharacterData> BattleManager::FindOrLoadCharacterData(std::string_view userName) {
  if (userName.empty()) return nullptr;
  if (auto loaded = GetCharacterData(userName)) return loaded;
  AdapterStorage& store = AdapterStorage::singleton();
  if (auto stored = store.GetCharacterData(userName)) {
    const std::string name(userName);
    // Mails are read only when there is a mail manager to take them; otherwise an empty list is
    // passed.
    HoldArrivedCharacter(name, stored,
                         ServerMailManager::Instance() ? store.GetMailsOf(name) : KDR::Persistence::JsonTexts{},
                         store.GetLeaderboardEntriesOf(name, serverConfig ? serverConfig->seasonId : 0));
    return stored;
  }
  return nullptr;
}

void BattleManager::HoldArrivedCharacter(const std::string& userName, const std::shared_ptr<CharacterData>& stored,
                                         const std::vector<std::string>& mails,
                                         const platform::List<std::shared_ptr<BM::LeaderboardEntry>>& scores) {
  // An entry already held under the name is kept and not replaced.
  characterDatas.try_emplace(userName, stored);
  // Held by the store but not loaded at the start: it came from another server, with its mails
  // and its scores.
  if (ServerMailManager* manager = ServerMailManager::Instance()) manager->TakeMails(userName, mails);
  TakeStoredScores(scores);
}

// For an empty or already held name, done runs before this call returns; otherwise it runs from
// the store's callbacks. The failed flag separates a read that went wrong from a character that
// does not exist, which arrives as null with failed false. If the hub is gone by then, done is not
// called at all.
void BattleManager::FindOrLoadCharacterDataLater(
    std::string_view userName, std::function<void(std::shared_ptr<CharacterData>, bool failed)> done) {
  if (userName.empty()) return done(nullptr, false);
  if (auto loaded = GetCharacterData(userName)) return done(loaded, false);
  // The callbacks hold this reference instead of the bare pointer and check it each time, because
  // the hub may be gone when the store answers.
  platform::Ref<BattleManager> self(this);
  const std::string name(userName);
  const int32_t season = serverConfig ? serverConfig->seasonId : 0;
  // The character, then (for one that came from elsewhere) its mails and scores: it is held only
  // once all of them are read, so that a failed read leaves nothing half taken.
  AdapterStorage::singleton().GetCharacterDataLater(
      name, [self, name, season, done = std::move(done)](std::shared_ptr<CharacterData> stored, bool failed) {
        BattleManager* hub = self.get();
        if (!hub) return;
        // Looked up again because another load may have registered the name while the store was
        // reading. The held record then wins and the one just read is dropped, so there is a
        // single live object per character.
        if (auto loaded = hub->GetCharacterData(name)) return done(loaded, false);
        if (failed || !stored) return done(nullptr, failed);
        // The second step, run once the mails are there: it reads the scores, and only their
        // callback registers the character.
        auto scoresThen = [self, name, season, stored, done](KDR::Persistence::JsonTexts mails, bool failed) {
          if (!self.get()) return;
          if (failed) return done(nullptr, true);
          AdapterStorage::singleton().GetLeaderboardEntriesOfLater(
              name, season,
              [self, name, stored, mails = std::move(mails), done](
                  KDR::Persistence::RecordList<BM::LeaderboardEntry> scores, bool failed) {
                BattleManager* hub = self.get();
                if (!hub) return;
                if (failed) return done(nullptr, true);
                // The mail and score reads took time too, so the name is checked once more right
                // before it is registered.
                if (auto loaded = hub->GetCharacterData(name)) return done(loaded, false);
                hub->HoldArrivedCharacter(name, stored, mails, scores);
                done(stored, false);
              });
        };
        // Without a mail manager the mail step is skipped and the score step starts at once with
        // no mails.
        if (!ServerMailManager::Instance()) return scoresThen({}, false);
        AdapterStorage::singleton().GetMailsOfLater(name, std::move(scoresThen));
      });
}

// isNew is set on every path and is true only when the record was made by this call.
std::shared_ptr<BM::CharacterData> BattleManager::LoadOrCreateCharacterData(std::string_view userName, bool& isNew) {
  isNew = false;
  if (userName.empty()) return nullptr;
  if (auto held = FindOrLoadCharacterData(userName)) return held;
  isNew = true;
  return MakeCharacterData(userName);
}

// Like LoadOrCreateCharacterData, but through the callback. An empty name gives null at once, and
// a failed read gives null with isNew false.
void BattleManager::LoadOrCreateCharacterDataLater(
    std::string_view userName, std::function<void(std::shared_ptr<CharacterData>, bool isNew)> done) {
  if (userName.empty()) return done(nullptr, false);
  platform::Ref<BattleManager> self(this);
  FindOrLoadCharacterDataLater(userName, [self, name = std::string(userName), done = std::move(done)](
                                             std::shared_ptr<CharacterData> found, bool failed) {
    BattleManager* hub = self.get();
    if (!hub) return;
    // A failed read must not lead to creation: the character may exist in the store, and a starter
    // record queued under its name would compete with it.
    if (found || failed) return done(std::move(found), false);
    // Made meanwhile by another load of the name: that one is the character.
    if (auto held = hub->GetCharacterData(name)) return done(held, false);
    done(hub->MakeCharacterData(name), true);
  });
}

// Builds a starter record, registers it and queues its first save. Callers look the name up first,
// since a record already held would stay in the map while this one is returned.
std::shared_ptr<BM::CharacterData> BattleManager::MakeCharacterData(std::string_view userName) {
  auto record = std::make_shared<CharacterData>();
  record->id = userName;
  // The account key is the user name and its original server joined by the last "_".
  const std::size_t cut = userName.rfind('_');
  // Cutting at the last "_" keeps earlier ones in the name: "red_fox_s1" gives "red_fox". A key
  // without "_", or with its only one in front, is used whole, so the name does not become empty.
  record->characterName = cut == std::string_view::npos || cut == 0 ? userName : userName.substr(0, cut);
  record->originalServer = serverConfig ? serverConfig->serverIndex : platform::Str("");
  record->currentServer = record->originalServer;
  record->seasonId = serverConfig ? serverConfig->seasonId : 0;
  record->createdDate = DataUtils::TimeToString(localNow());
  GiveStarterOutfit(*record);
  // Must come before QueueCharacter, which saves only what it finds in characterDatas.
  characterDatas.try_emplace(std::string(userName), record);
  QueueCharacter(std::string(userName));
  return record;
}

// The season check runs first, so a record from an old season is reset before it is queued.
// Queueing goes by id: what is saved is the object held in characterDatas, even if the argument is
// another one.
void BattleManager::SaveCharacterData(CharacterData& characterData) {
  CheckCharacterData(characterData);
  QueueCharacter(characterData.id.str());
}

void BattleManager::QueueCharacter(const std::string& id) {
  auto it = characterDatas.find(id);
  // A character under transfer is expected to be missing here, so its late saves are dropped
  // without the error below.
  if ((it == characterDatas.end() || !it->second) && IsTransferring(id)) return;  // it moved away
  if (it == characterDatas.end() || !it->second) {
    Log(GameLogType::Error, "[BattleManager] SaveCharacterData: CRITICAL - Character '" + id +
                                "' not in characterDatas dictionary! This should never happen. Skipping save to "
                                "prevent corruption.");
    return;
  }
  saveCharacterDatas.Add(it->second);
}

// Resets a record whose season lies behind the server's, then gives a random stat to collection
// items that have none. With the server in season 4, a record of season 3 is reset, while one of
// season 4 or later returns at once.
void BattleManager::CheckCharacterData(CharacterData& characterData) {
  const int32_t serverSeason = serverConfig ? serverConfig->seasonId : 0;
  if (characterData.seasonId >= serverSeason) return;
  const std::string id = characterData.id.str();
  // The season reset saves the record through the hub, which comes back here: that save only
  // queues.
  if (!checking_.insert(id).second) return;
  // Takes the id out of checking_ on every way out, exceptions included; an id left behind would
  // make all later checks of this character return early. The key refers to the local id, which is
  // declared before the guard and so outlives it.
  struct Release {
    std::set<std::string, std::less<>>& set;
    const std::string& key;
    ~Release() { set.erase(key); }
  } release{checking_, id};

  // The copy must be taken before Reset, as it keeps the record as it was. An earlier copy under
  // the same id is replaced.
  characterDataReset[id] = characterData.Clone();
  Log(GameLogType::UserTracking, id + " Reset season by check CharacterData");
  characterData.Reset(serverSeason);
  // Items that already have a stat are left alone. A null list is made into an empty one first, so
  // that there is something to append to.
  auto giveStat = [&](BM::Equipment& item) {
    if (!item.stats.empty()) return;
    if (item.stats.IsNull()) item.stats = BM::StatValueList();
    item.stats.push_back(std::make_shared<BM::StatValue>(*CreateRandomPVPStat()));
    Log(GameLogType::GameInit,
        "Add collection stat of " + characterData.characterName.str() + " - ID " + item.id.str());
  };
  // Among the equipments only collection items are filled in; in the collections list every item
  // is.
  for (const auto& item : characterData.equipments)
    if (item && item->IsCollection()) giveStat(*item);
  for (const auto& item : characterData.collections)
    if (item) giveStat(*item);
}

// Replaces the held record by a fresh one with the starter outfit, by assignment, so an existing
// entry is overwritten. The record is queued directly; it already carries the server's season and
// needs no season check.
void BattleManager::ResetCharacterData(std::string_view userName) {
  if (userName.empty()) return;
  auto record = std::make_shared<CharacterData>();
  record->id = std::string(userName);
  record->characterName = std::string(userName);
  record->seasonId = serverConfig ? serverConfig->seasonId : 0;
  record->createdDate = DataUtils::TimeToString(localNow());
  GiveStarterOutfit(*record);
  characterDatas[std::string(userName)] = record;
  saveCharacterDatas.Add(record);
}

// A character not held here is written straight to the store and is not registered. A held one is
// replaced in memory and goes through the save queue. Neither way runs the season check of
// SaveCharacterData.
void BattleManager::AdminSaveCharacterData(const std::shared_ptr<CharacterData>& characterData) {
  if (!characterData) return;
  const std::string id = characterData->id.str();
  auto it = characterDatas.find(id);
  if (it == characterDatas.end()) {
    AdapterStorage::singleton().SaveCharacter(characterData, true);
    return;
  }
  it->second = characterData;
  saveCharacterDatas.Add(characterData);
  // A connected player would otherwise go on from the record it holds and save over the change.
  if (IPlayerBehavior* player = GetOnlinePlayer(id)) player->LogicLoadCharacterData(characterData, false);
}

// Refreshes only what is already held: character, wallet and account are each looked up on their
// own, and one that is not in memory is not loaded. If the store has no record, the one in memory
// stays.
void BattleManager::UpdateCharacterFromDatabase(std::string_view userName) {
  AdapterStorage& storage = AdapterStorage::singleton();
  if (auto it = characterDatas.find(userName); it != characterDatas.end())
    if (auto stored = storage.GetCharacterData(userName)) {
      it->second = stored;
      // As after an administrator's save: the connected player goes on from the stored record.
      if (IPlayerBehavior* player = GetOnlinePlayer(userName)) player->LogicLoadCharacterData(stored, false);
    }
  if (auto it = walletDatas.find(userName); it != walletDatas.end())
    if (auto stored = storage.GetWallet(userName)) it->second = stored;
  if (auto it = accountInfos.find(userName); it != accountInfos.end())
    if (auto stored = storage.GetAccount(userName)) it->second = stored;
}

// Works from memory alone; empty ids, unknown ids and offline characters are left out, so the
// result can be shorter than the list of ids.
std::vector<std::shared_ptr<BM::CharacterData>> BattleManager::GetOnlineCharacterDatas(
    const std::vector<std::string>& ids) const {
  std::vector<std::shared_ptr<CharacterData>> out;
  for (const auto& id : ids) {
    if (id.empty()) continue;
    if (auto record = GetCharacterData(id); record && record->isOnline) out.push_back(record);
  }
  return out;
}

// Held records come first and the stored ones after them, so the result does not follow the order
// of the ids. Ids unknown to the store are missing from it.
std::vector<std::shared_ptr<BM::CharacterData>> BattleManager::GetCharacterDatas(const std::vector<std::string>& ids) {
  std::vector<std::shared_ptr<CharacterData>> out;
  std::vector<std::string> missing;
  for (const auto& id : ids) {
    if (id.empty()) continue;
    if (auto record = GetCharacterData(id))
      out.push_back(record);
    else
      missing.push_back(id);
  }
  if (missing.empty()) return out;
  // All missing ids go to the store in one request instead of one read each.
  for (const auto& record : AdapterStorage::singleton().GetCharacterDatas(missing)) {
    if (!record) continue;
    // The record was not held until now, so an online flag saved with it says nothing about this
    // hub and is cleared before the record is registered.
    record->isOnline = false;
    characterDatas.try_emplace(record->id.str(), record);
    out.push_back(record);
  }
  return out;
}

std::vector<std::shared_ptr<BM::CharacterBrief>> BattleManager::GetCharacterBriefs(
    const std::vector<std::shared_ptr<CharacterData>>& records) const {
  std::vector<std::shared_ptr<CharacterBrief>> out;
  out.reserve(records.size());
  for (const auto& record : records)
    if (record) out.push_back(std::make_shared<CharacterBrief>(*record, nullptr));
  return out;
}

// Members whose character is not in memory are left out rather than loaded. With isOnline true
// only online ones are returned; false means no filter, not offline ones only.
std::vector<std::shared_ptr<BM::CharacterBrief>> BattleManager::GetCharacterBriefs(
    const std::vector<std::shared_ptr<ClanMember>>& members, bool isOnline) const {
  std::vector<std::shared_ptr<CharacterBrief>> out;
  for (const auto& member : members) {
    if (!member) continue;
    auto record = GetCharacterData(member->playerName);
    if (!record || (isOnline && !record->isOnline)) continue;
    out.push_back(std::make_shared<CharacterBrief>(*record, member.get()));
  }
  return out;
}

// Covers the characters held in memory, not all those in the store.
std::vector<std::shared_ptr<BM::CharacterBrief>> BattleManager::GetAllCharacterBriefs() const {
  std::vector<std::shared_ptr<CharacterBrief>> out;
  out.reserve(characterDatas.size());
  for (const auto& [id, record] : characterDatas)
    if (record) out.push_back(std::make_shared<CharacterBrief>(*record, nullptr));
  return out;
}

std::vector<std::shared_ptr<BM::CharacterBrief>> BattleManager::GetGlobalChatCharacterBriefs(int32_t, int32_t) const {
  return {};
}

// Picks one of collectionStats with equal weight and a multiplier between 3 and 5. The size is
// passed as the upper bound of the index, which relies on the integer Range leaving that bound
// out.
std::shared_ptr<BM::Stat> BattleManager::CreateRandomPVPStat(platform::RandomGenerator& random) {
  auto stat = std::make_shared<Stat>();
  stat->statType =
      collectionStats[static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(collectionStats.size())))];
  stat->value = random.Range(3.0f, 5.0f);
  stat->statDataType = BM::StatDataType::Multipler;
  return stat;
}

// The first entry with the previous quest's id decides. If the list has no such entry the answer
// is false, the same as for a quest not yet rewarded.
bool BattleManager::IsPreviousQuestRewarded(const Quest& quest, const std::vector<std::shared_ptr<QuestData>>& all) {
  for (const auto& data : all)
    if (data && data->questId == quest.previousQuestId) return data->questState == BM::QuestState::Rewarded;
  return false;
}

bool BattleManager::FixQuest(CharacterData& characterData) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Takes the time from the registered data hub and falls back to the platform's clock when none
  // is registered.
  return QuestService::FixQuest(characterData, hub ? hub->LocalNow() : platform::DateTime::Now(),
                                GameConst::BOX_MIRA_PET);
}

bool BattleManager::IsCompleteBeginnerQuest(const QuestData* questData) {
  return questData && questData->questState == BM::QuestState::Rewarded;
}

bool BattleManager::IsCharacterSkin(EquipmentType equipmentType) {
  return equipmentType == EquipmentType::Hair || equipmentType == EquipmentType::FaceHair ||
         equipmentType == EquipmentType::Body || equipmentType == EquipmentType::Eye;
}

// Turns the bonus type into its tile number by its distance from the first of its range:
// AutomationTile14 is 3 after AutomationTile11, so 3 + 11 gives 14. This needs the enum values to
// be consecutive within 11 to 20 and within 31 to 34. Any other type gives -1.
int32_t BattleManager::GetAutomationTileVipLevel(VipBonusType vipBonusType) {
  const auto value = static_cast<int32_t>(vipBonusType);
  if (value >= static_cast<int32_t>(VipBonusType::AutomationTile11) &&
      value <= static_cast<int32_t>(VipBonusType::AutomationTile20))
    return value - static_cast<int32_t>(VipBonusType::AutomationTile11) + 11;
  if (value >= static_cast<int32_t>(VipBonusType::AutomationTile31) &&
      value <= static_cast<int32_t>(VipBonusType::AutomationTile34))
    return value - static_cast<int32_t>(VipBonusType::AutomationTile31) + 31;
  return -1;
}

// Without either config or a start date the answer is false. Both times are cut to their date, so
// calendar days count: a start at 23:00 and a check at 01:00 the next night are one day apart.
// With clanDayAppear at 3 it is true on days 0, 1 and 2; a start in the future counts as day 0.
bool BattleManager::IsBeforeClanAppearDay() const {
  if (!gameDataConfig() || !serverConfig || serverConfig->startSeasonDate.empty()) return false;
  const platform::DateTime start = DataUtils::StringToTime(serverConfig->startSeasonDate).Date();
  const platform::DateTime today = ServerNow().Date();
  const int32_t days = std::max(0, KDR::Numeric::ToInt32((today - start).TotalDays()));
  return days < gameDataConfig()->clanDayAppear;
}

// ---- tournament and protected items

BattleManager::EquipmentList BattleManager::FindEquipmentTournament(const EquipmentList& list) const {
  EquipmentList out;
  // While a tournament or the final war is on, nothing is reported, so RemoveEquipmentTournament
  // leaves the items alone as well.
  if (IsTournament() || IsFinalWar()) return out;
  for (const auto& item : list)
    if (item && item->madeBy.str().find(TOURNAMENT_ID) != std::string::npos) out.push_back(item);
  return out;
}

// The matches are gathered into a list of their own first, so erasing from the caller's list does
// not disturb the loop. True means at least one item was removed.
bool BattleManager::RemoveEquipmentTournament(EquipmentList& list, std::string_view log) const {
  const EquipmentList found = FindEquipmentTournament(list);
  for (const auto& item : found) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    Log(GameLogType::UserTracking, std::string(log) + item->id.str());
  }
  return !found.empty();
}

// Moves the protected items of the current tournament mark back into the wallet's lists and
// returns how many there were. The mark must match madeBy exactly, unlike the search for
// TOURNAMENT_ID above, so items with another mark stay protected. Saving is left to the caller.
int32_t BattleManager::RestoreItemForCharacter(WalletData& wallet, std::string_view userName) {
  const std::string done = std::string(userName) + " Restored protected items";
  if (wallet.protectedWalletItems.empty()) {
    Log(GameLogType::UserTracking, done);
    return 0;
  }
  const std::string madeBy = GetTournamentMadeBy();
  // Collected before anything moves, because the loop below erases from protectedWalletItems and
  // would break an iteration over it.
  EquipmentList taken;
  for (const auto& item : wallet.protectedWalletItems)
    if (item && item->madeBy.str() == madeBy) taken.push_back(item);
  for (const auto& item : taken) {
    // Ingredients and other items live in separate lists, and the state must agree with the list
    // the item goes to. Either list may still be null and is then created.
    if (item->equipmentType == EquipmentType::Ingredient) {
      item->state = BM::EquipmentState::Ingredient;
      if (wallet.ingredients.IsNull()) wallet.ingredients = EquipmentList();
      wallet.ingredients.push_back(item);
    } else {
      item->state = BM::EquipmentState::Inventory;
      if (wallet.nfts.IsNull()) wallet.nfts = EquipmentList();
      wallet.nfts.push_back(item);
    }
    auto& held = wallet.protectedWalletItems;
    held.erase(std::remove(held.begin(), held.end(), item), held.end());
  }
  Log(GameLogType::UserTracking, done);
  return static_cast<int32_t>(taken.size());
}

// Goes through the wallets held in memory and saves only those that got something back, so
// unchanged ones add no work for the store.
void BattleManager::RestoreProtectedItems() {
  for (const auto& [userName, wallet] : walletDatas) {
    if (!wallet) continue;
    if (RestoreItemForCharacter(*wallet, userName) > 0) SaveWalletData(*wallet);
  }
}
