// The hub's clans: creation, search by name and by a player's recruitment filter, the clan chat
// store beside the chat service, the display text of a chat entry, clans by score, the clan and
// player leaderboards, and the final-war transfer check.
#include <algorithm>
#include <cstdio>

#include "core/scene/SceneUtilsWidgets.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/model/GameConst.h"
#include "data/persistence/AdapterStorage.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterTitle.h"
#include "data/records/ChatRecords.h"
#include "data/records/Clan.h"
#include "data/records/ClanRecruitmentDefaults.h"
#include "data/records/Equipment.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/ServerConfig.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "net/ports/IChatService.h"
#include "platform/media/Texture2D.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/FinalWarRules.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::ChatID;
using BM::GameLogType;
using KDR::Scene::SceneUtils::EscapeRichText;

namespace {

// The global chat store keeps what the chat service keeps of its global channel.
constexpr std::size_t kGlobalChatKeep = 30;

// Folds ASCII letters only, so the result does not depend on the locale and the bytes of a
// multi-byte UTF-8 character pass through unchanged. Both sides of a name comparison must go
// through it.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// True for a name that no player clan can carry. The empty name counts as one, which lets
// CreateClan treat a player without a clan like a member of a team faction. The orc key matches
// anywhere in the name, not just at its start.
bool IsNpcOrOrcName(std::string_view name) {
  return name.empty() || BM::ClanData::IsNpcClanName(name) ||
         name.find(GameConst::ORC_CLAN_KEY) != std::string_view::npos;
}

// Cut a list back to its newest `keep` entries once it holds more than `keep` + 10.
void Trim(std::vector<std::shared_ptr<BM::ChatData>>& list, std::size_t keep) {
  // The slack of 10 saves erasing from the front on each new entry. With `keep` at 30 the list
  // grows to 40 untouched, and the 41st entry cuts it to 30.
  if (list.size() <= keep + 10) return;
  // New entries are pushed at the back, so the front holds the oldest. The check above guarantees
  // more than `keep` entries, which keeps the iterator arithmetic inside the list.
  list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(keep));
}

// Gives six upper-case hex digits without the leading '#', which the callers add. Alpha is
// dropped, and the buffer of 7 holds the six digits and the terminator.
std::string HexRgb(platform::Color color) {
  const platform::Color32 c = platform::Texture2D::ToColor32(color);
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// The storage entries' item: "" without the UI manager, the item or its card.
std::string ItemText(const BM::ChatData& entry, bool taking) {
  UIManager* ui = UIManager::instance();
  if (!ui || !entry.Equipment) return {};
  auto card = BM::DataHolder::Instance().GetData<BM::Card>(entry.IndexDataHolder);
  if (!card) return {};
  // The colour follows the rarity of this piece of equipment, while its kind comes from the card.
  const std::string colour = HexRgb(ui->GetColor(entry.Equipment->rareType));
  // Levels are stored from 0 and shown from 1, so a stored 4 reads "Lv 5". The wrapping add keeps
  // the sum defined at the top of the range.
  const int32_t level = KDR::Numeric::WrapAdd(entry.Equipment->level, 1);
  if (card->equipmentType == BM::EquipmentType::Ingredient) {
    // An ingredient is named after the first of its stats that is not SuccessChance. Health stands
    // when the list holds no such stat.
    BM::StatType stat = BM::StatType::Health;
    for (const auto& value : entry.Equipment->stats)
      if (value && value->statType != BM::StatType::SuccessChance) {
        stat = value->statType;
        break;
      }
    return KDR::Numeric::FormatText("<color=#{0}>{1} {2} Lv {3}</color>", colour,
                                    KDR::EnumName(BM::EquipmentType::Ingredient), KDR::EnumName(stat), level);
  }
  // Card 32 is shown by its dialog text alone, without type or level.
  if (card->id == 32) return "<color=#" + colour + ">" + UIManager::GetDialog(164) + "</color>";
  const std::string type = UIManager::GetDialog(UIRes::FindUIElement<BM::EquipmentType, int32_t>(card->equipmentType));
  return KDR::Numeric::FormatText(taking ? "<color=#{0}> {1} Lv {2}</color>" : "<color=#{0}>{1} Lv {2}</color>", colour,
                                  type, level);
}

}  // namespace

// ---- clans

bool BattleManager::CreateClan(std::string_view clanName, const ClanRecruitment* recruitment,
                               std::string_view playerName) {
  // Every refusal comes before the first change, so a false result leaves the clans and the
  // player's record as they were.
  if (clanName.empty() || IsNpcOrOrcName(clanName) || GetClanData(clanName)) return false;
  auto player = GetCharacterData(playerName);
  // A player of a team faction may found a clan; a member of a player clan may not.
  if (!player || (!IsNpcOrOrcName(player->clanId.str()) && GetClanData(player->clanId.str()))) return false;
  auto clan = std::make_shared<ClanData>();
  clan->clanName = std::string(clanName);
  clan->leader = std::string(playerName);
  // Without a server configuration the clan is filed under season 0.
  clan->seasonId = serverConfig ? serverConfig->seasonId : 0;
  clan->diamond = newClanDiamond;
  clan->lastUpdate = DataUtils::TimeToString(localNow());
  // The caller's settings are copied, so later changes to its object do not reach the clan. Null
  // means the default settings.
  clan->clanRecruitment = recruitment ? std::make_shared<ClanRecruitment>(*recruitment)
                                      : CreateClanRecruimentDefault(RecruitPanelType::Setting);
  clan->AddClanMember(std::make_shared<ClanMember>(playerName, BM::MemberRole::Leader));
  // The map and this function share one record from here on, and the clan is registered before it
  // is saved.
  clanDatas[std::string(clanName)] = clan;
  SaveClanData(*clan);
  // Membership is kept on both sides: the clan lists its leader, and the player's record carries
  // the clan name and role. Both records must be changed and saved together, or the two would
  // disagree.
  player->clanId = clan->clanName;
  player->memberRole = BM::MemberRole::Leader;
  SaveCharacterData(*player);
  return true;
}

// Finds the clan's storage by looking up the character record of each of its buildings and
// comparing the card id. The first match ends the search. Null means an unknown clan or one
// without a storage building.
platform::Component* BattleManager::GetClanStore(std::string_view clanName) const {
  auto clan = GetClanData(clanName);
  if (!clan) return nullptr;
  for (const auto& id : clan->clanBuildings)
    if (auto record = GetCharacterData(id.str()); record && record->cardId == GameConst::STORAGE_BUILDING_ID)
      return GetPlayerBehavior(id.str());
  return nullptr;
}

std::shared_ptr<BM::ClanRecruitment> BattleManager::CreateClanRecruimentDefault(RecruitPanelType type) {
  return BM::CreateClanRecruitmentDefault(type);
}

std::vector<std::shared_ptr<BM::ClanData>> BattleManager::SearchClanByClanName(std::string_view text) const {
  std::vector<std::shared_ptr<ClanData>> found;
  // An empty text is a substring of every name and would list all recruiting clans, so it is
  // answered with nothing.
  if (text.empty()) return found;
  // The searched text is folded once, each clan name inside the loop. "wol" finds both "Wolves"
  // and "DireWolf".
  const std::string wanted = Lower(text);
  for (const auto& [name, clan] : clanDatas) {
    // Clans without recruitment settings, or with recruiting switched off, stay out of the result
    // even when the name matches exactly.
    if (!clan || !clan->clanRecruitment || !clan->clanRecruitment->isCruiting) continue;
    if (Lower(clan->clanName.str()).find(wanted) != std::string::npos) found.push_back(clan);
  }
  return found;
}

std::vector<std::shared_ptr<BM::ClanData>> BattleManager::SearchClanByClanRecruitment(
    const ClanRecruitment& filter) const {
  std::vector<std::shared_ptr<ClanData>> found;
  for (const auto& [name, clan] : clanDatas) {
    if (!clan || !clan->clanRecruitment || !clan->clanRecruitment->isCruiting) continue;
    const ClanRecruitment& own = *clan->clanRecruitment;
    // All in the filter accepts every clan, but the wildcard works one way: a clan whose own type
    // is All is found only by a filter of All.
    if (filter.recruitType != BM::ClanRecruitType::All && filter.recruitType != own.recruitType) continue;
    // The order of the arguments matters: the filter holds the player's values, the clan's list
    // holds the minimums they are measured against.
    if (!IsPassAllClanRecruitConditions(filter.recruitConditions, own.recruitConditions)) continue;
    Log(GameLogType::Debug, "Add clan " + name + " to result list");
    found.push_back(clan);
  }
  return found;
}

// Walks the clan's enabled conditions and looks up the player's value for each. Values the player
// has for other elements are ignored, and a clan without enabled conditions accepts everyone.
bool BattleManager::IsPassAllClanRecruitConditions(const RecruitConditions& player, const RecruitConditions& clan) {
  for (const auto& condition : clan) {
    if (!condition || !condition->isEnable) continue;
    // Stays -1 when the player's list has no entry for this element, which fails the test below
    // even if the clan asks for 0.
    int32_t value = -1;
    for (const auto& own : player)
      if (own && own->recruitElementType == condition->recruitElementType) {
        value = own->requireValue;
        break;
      }
    Log(GameLogType::Debug, KDR::Numeric::FormatText("ConditionType: {0}", condition->recruitElementType));
    Log(GameLogType::Debug, KDR::Numeric::FormatText("ConditionClanVaue: {0}", condition->requireValue));
    Log(GameLogType::Debug, KDR::Numeric::FormatText("ConditionUserVaue: {0}", value));
    // The requirement is an inclusive minimum: with 20 required, 20 passes and 19 fails. One
    // failed condition settles the answer.
    if (value < 0 || value < condition->requireValue) return false;
  }
  return true;
}

// ---- the clan chat store

void BattleManager::InitClanChatData(std::string_view clanName) {
  // A clan already in the store keeps its list, so repeated calls do not lose chat.
  if (clanChats.find(clanName) != clanChats.end()) return;
  Log(GameLogType::Debug, "Init clan chat data " + std::string(clanName));
  IChatService* chat = platform::Service<IChatService>::Get();
  // Takes the chat service's own list where there is one, so that store and service share a single
  // history. SetClanChatData recognises this case by comparing the pointers.
  std::shared_ptr<ChatHistory> list = chat ? chat->TryGetHistoryList(chat->GetClanChatChannelId(clanName)) : nullptr;
  if (!list) {
    list = std::make_shared<ChatHistory>();
    // A fresh list is offered to the service as well, so both start from the same empty history.
    if (chat) chat->SetClanChatHistory(clanName, list);
  }
  clanChats[std::string(clanName)] = std::move(list);
}

void BattleManager::AddClanChatData(std::string_view clanName, std::shared_ptr<ChatHistory> entries) {
  // Null is turned into an empty list, so the store gets a usable history from this call.
  if (!entries) entries = std::make_shared<ChatHistory>();
  // The service must be given the list first, since the next statement moves the pointer into the
  // store.
  if (IChatService* chat = platform::Service<IChatService>::Get()) chat->SetClanChatHistory(clanName, entries);
  // Replaces the whole history of a clan already known; only a clan new to the store is logged.
  auto [it, added] = clanChats.insert_or_assign(std::string(clanName), std::move(entries));
  if (added) Log(GameLogType::Debug, "Add clan chat data " + it->first);
}

// Asks the chat service first and falls back to the store when there is no service or its history
// is empty. Null means that neither has anything for the clan.
std::shared_ptr<BattleManager::ChatHistory> BattleManager::GetClanChatData(std::string_view clanName) const {
  const std::string name(clanName);
  if (IChatService* chat = platform::Service<IChatService>::Get()) {
    ChatHistory newest = chat->GetClanChatHistory(clanName);
    if (!newest.empty()) {
      Log(GameLogType::Debug, "Get chat data from ChatService " + name);
      // This is a separate list, so adding to it changes neither the service nor the store. The
      // fallback below returns the store's own list instead, so callers should treat the result as
      // read-only.
      return std::make_shared<ChatHistory>(std::move(newest));
    }
  }
  auto it = clanChats.find(clanName);
  if (it == clanChats.end()) {
    Log(GameLogType::Debug, "Chat data not found " + name);
    return nullptr;
  }
  Log(GameLogType::Debug, "Get chat data " + name);
  return it->second;
}

std::shared_ptr<BattleManager::ChatHistory> BattleManager::SetClanChatData(std::string_view clanName,
                                                                           std::shared_ptr<ChatData> entry,
                                                                           std::string_view /*senderName*/) {
  IChatService* chat = platform::Service<IChatService>::Get();
  const std::string channel = chat ? chat->GetClanChatChannelId(clanName) : std::string();
  // The service is told even when the store does not know the clan. This also has to precede the
  // push below, which moves the entry away.
  if (chat) chat->SaveChatHistory(channel, entry);
  auto it = clanChats.find(clanName);
  // The store does not create a list here; InitClanChatData or AddClanChatData has to have run for
  // the clan, otherwise the result is null.
  if (it == clanChats.end() || !it->second) return nullptr;
  // When service and store share one list, the save above is relied on to have added the entry,
  // and a second push would show the message twice.
  if (chat && chat->TryGetHistoryList(channel) == it->second) return it->second;
  if (entry) {
    // The lists are separate, or there is no service, so the store has to add the entry and limit
    // its length itself.
    it->second->push_back(std::move(entry));
    Trim(*it->second, kClanChatKeep);
  }
  return it->second;
}

void BattleManager::ClearClanChatData(std::string_view clanName) {
  IChatService* chat = platform::Service<IChatService>::Get();
  // The service's history is cleared even for a clan the store has never seen.
  if (chat) chat->ClearChatHistory(chat->GetClanChatChannelId(clanName));
  auto it = clanChats.find(clanName);
  if (it == clanChats.end()) return;
  if (!it->second) it->second = std::make_shared<ChatHistory>();
  // The list is emptied in place rather than replaced, so everyone holding this shared list sees
  // it empty too.
  it->second->clear();
  if (chat) chat->SetClanChatHistory(clanName, it->second);
  Log(GameLogType::Debug, "Cleared clan chat data for season reset: " + it->first);
}

void BattleManager::AddGlobalChatData(ChatHistory entries) {
  // Null entries are dropped before anything is stored; SetGlobalChatData refuses them as well, so
  // neither way in puts a null into the global list.
  std::erase(entries, nullptr);
  globalChat = std::move(entries);
  Trim(globalChat, kGlobalChatKeep);
  // The service receives the list after trimming, so it starts from the same entries as the store.
  if (IChatService* chat = platform::Service<IChatService>::Get()) chat->SetGlobalChatHistory(globalChat);
}

// Adds to the store only and does not pass the entry on to the chat service, unlike
// AddGlobalChatData.
void BattleManager::SetGlobalChatData(std::shared_ptr<ChatData> entry) {
  if (!entry) return;
  globalChat.push_back(std::move(entry));
  Trim(globalChat, kGlobalChatKeep);
}

std::string BattleManager::GetChatValue(const ChatData& entry) {
  // Names are typed by players, so their markup is escaped before they are set between the colour
  // tags built here.
  const std::string target = EscapeRichText(entry.TargetCharacterName.str());
  const std::string sender = EscapeRichText(entry.SenderCharacterName.str());
  switch (entry.ChatId) {
    case ChatID::TakeItemFromStorage:
    case ChatID::MoveItemToStorage: {
      // The sentence is put together from dialog texts, which need the UI manager; without it the
      // entry has no text at all.
      if (!UIManager::instance()) return {};
      const bool taking = entry.ChatId == ChatID::TakeItemFromStorage;
      // Both directions share the label 187 and the order label, player, verb, item, ending.
      // Taking uses texts 188 and 189, storing uses 190 and 191.
      return std::string(taking ? "<color=yellow>" : "<color=green>") + UIManager::GetDialog(187) + "</color> " +
             target + " " + UIManager::GetDialog(taking ? 188 : 190) + " " + ItemText(entry, taking) + " " +
             UIManager::GetDialog(taking ? 189 : 191);
    }
    case ChatID::WatchTower: return "<color=red>Watch Tower: " + target + " in zone</color>";
    case ChatID::Player:
    case ChatID::Friend:
    case ChatID::Global: return EscapeRichText(entry.PlayerChat.str());
    case ChatID::StartProtect:
    case ChatID::EndProtect:
      return "<color=green>" + UIManager::GetDialog(187) + "</color> " + sender + " " +
             UIManager::GetDialog(entry.ChatId == ChatID::StartProtect ? 452 : 453);
    case ChatID::PlayerPosition:
      return "<b><i><color=#FFDE00>" + EscapeRichText(entry.PlayerChat.str()) + "</color></i></b>";
    case ChatID::PutEggToPetStable:
    case ChatID::CarePetStableEgg:
    case ChatID::TakePetFromPetStable:
    case ChatID::HatchPetStableEgg:
    case ChatID::HatchPetStableEggFailed: return entry.PlayerChat.str();
    // A chat id without a case here gives an empty text, so a new kind of entry needs its own case
    // to be displayed.
    default: return {};
  }
}

// ---- clan scores and leaderboards

std::vector<std::shared_ptr<BM::ClanData>> BattleManager::GetTopClanScore(int32_t count) const {
  std::vector<std::shared_ptr<ClanData>> clans;
  for (const auto& [name, clan] : clanDatas)
    if (clan) clans.push_back(clan);
  // The sort is stable, so clans with equal scores keep the order of the clan map and the ranking
  // does not shuffle between calls.
  std::stable_sort(clans.begin(), clans.end(), [](const auto& a, const auto& b) { return a->score > b->score; });
  // A negative count is raised to 0 before the cast, which would otherwise make it a huge unsigned
  // number. Asking for 10 of 4 clans returns all 4.
  clans.resize(std::min<std::size_t>(clans.size(), static_cast<std::size_t>(std::max(count, 0))));
  return clans;
}

std::shared_ptr<BM::LeaderboardTable> BattleManager::GetLeaderBoard(int32_t gameEventConfigId) const {
  auto it = leaderboardTables.find(gameEventConfigId);
  return it == leaderboardTables.end() ? nullptr : it->second;
}

std::shared_ptr<BM::LeaderboardConfig> BattleManager::GetLeaderboardFromGameEvent(int32_t gameEventConfigId) {
  auto& data = BM::DataHolder::Instance();
  auto gameEvent = data.GetData<BM::GameEvent>(gameEventConfigId);
  if (!gameEvent) {
    // An unknown event is an error and is logged, while an event without a leaderboard is ordinary
    // and returns null silently below.
    Log(GameLogType::Error,
        KDR::Numeric::FormatText("[GetLeaderboardFromGameEvent] Invalid gameEventConfigId: {0}", gameEventConfigId));
    return nullptr;
  }
  if (gameEvent->leaderboardConfigId <= 0) return nullptr;
  return data.GetData<LeaderboardConfig>(gameEvent->leaderboardConfigId);
}

int32_t BattleManager::ResolveLeaderboardFinalScore(BM::GameValueType type, int32_t current, int32_t value) {
  // A score saturates rather than wraps into the other sign.
  const auto saturate = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  switch (type) {
    // The sum is formed in 64 bits before it is clamped: 2147483647 plus 5 stays at 2147483647.
    case BM::GameValueType::Add: return saturate(int64_t{current} + value);
    // The sign of the value does not matter: from 100, both 30 and -30 lead to 70. The value is
    // widened before abs because the magnitude of INT32_MIN does not fit in 32 bits.
    case BM::GameValueType::Subtract: return saturate(int64_t{current} - std::abs(int64_t{value}));
    // Any other type replaces the score with the value, whatever the current score is.
    default: return value;
  }
}

// A clan board is keyed by the player's clan id, a player board by the user name. The same rule
// must hold in UpdateLeaderboard, or scores would be read under one key and written under another.
int32_t BattleManager::GetCurrentLeaderboardScore(int32_t gameEventConfigId, std::string_view userName,
                                                  bool isClanLeaderboard) const {
  std::string key(userName);
  if (isClanLeaderboard) {
    auto record = GetCharacterData(userName);
    key = record ? record->clanId.str() : std::string();
  }
  auto board = leaderboardScores.find(gameEventConfigId);
  // A missing board, a missing key and a player without a clan all read as 0, so this result
  // cannot tell an absent score from a stored 0.
  if (key.empty() || board == leaderboardScores.end()) return 0;
  auto score = board->second.find(key);
  return score == board->second.end() ? 0 : score->second;
}

// Takes the finished score, not a change; ResolveLeaderboardFinalScore has to be applied
// beforehand where the board adds or subtracts.
void BattleManager::UpdateLeaderboard(int32_t gameEventConfigId, std::string_view userName, int32_t newScore) {
  auto config = GetLeaderboardFromGameEvent(gameEventConfigId);
  // Without a configuration the board is treated as a player board, and the score is still stored.
  const bool isClan = config && config->leaderboardType == BM::LeaderboardType::Clan;
  std::string key(userName);
  if (isClan) {
    auto record = GetCharacterData(userName);
    key = record ? record->clanId.str() : std::string();
  }
  // A player without a clan has no place on a clan board, so the score is dropped.
  if (key.empty()) return;
  // The score in memory is updated first, so the next read sees it, and the same key and score are
  // then handed to storage.
  SetStoredScore(gameEventConfigId, key, newScore);
  KDR::Persistence::AdapterStorage::singleton().SaveLeaderboardEntry(ScoreEntry(gameEventConfigId, key, newScore),
                                                                     false);
}

std::shared_ptr<BM::LeaderboardEntry> BattleManager::ScoreEntry(int32_t gameEventConfigId, const std::string& key,
                                                                int32_t score) const {
  auto entry = std::make_shared<BM::LeaderboardEntry>();
  // Event and key together form the id, so one player can have an entry per event: event 7 and key
  // "wolf" give "7_wolf".
  entry->id = std::to_string(gameEventConfigId) + "_" + key;
  entry->username = key;
  entry->score = score;
  entry->seasonId = serverConfig ? serverConfig->seasonId : 0;
  entry->gameEvent = gameEventConfigId;
  return entry;
}

platform::List<std::shared_ptr<BM::LeaderboardEntry>> BattleManager::PlayerScoresOf(const std::string& userName) const {
  platform::List<std::shared_ptr<BM::LeaderboardEntry>> scores;
  for (const auto& [gameEventConfigId, board] : leaderboardScores) {
    const auto score = board.find(userName);
    if (score == board.end()) continue;
    const auto config = GetLeaderboardFromGameEvent(gameEventConfigId);
    // Clan boards live in the same map under clan ids. A clan named like the player would
    // otherwise be listed as the player's own score.
    if (config && config->leaderboardType == BM::LeaderboardType::Clan) continue;
    scores.push_back(ScoreEntry(gameEventConfigId, userName, score->second));
  }
  return scores;
}

void BattleManager::UpdateLeaderboardsByCurrency(CurrencyID currencyId, std::string_view userName, int32_t newScore) {
  // One number serves as both change and balance, so a Set board stores it and an Add board adds
  // it.
  UpdateLeaderboardsByCurrency(currencyId, userName, newScore, newScore);
}

void BattleManager::UpdateLeaderboardsByCurrency(CurrencyID currencyId, std::string_view userName, int32_t change,
                                                 int32_t balance) {
  auto& data = BM::DataHolder::Instance();
  auto events = data.GetDatas<BM::GameEvent>();
  if (!events) return;
  for (const auto& gameEvent : *events) {
    // Events without a leaderboard are skipped here, before their configuration is looked up.
    if (!gameEvent || gameEvent->leaderboardConfigId <= 0) continue;
    auto config = data.GetData<LeaderboardConfig>(gameEvent->leaderboardConfigId);
    if (!config || config->currencyType != currencyId) continue;
    const bool isClan = config->leaderboardType == BM::LeaderboardType::Clan;
    const int32_t current = GetCurrentLeaderboardScore(gameEvent->id, userName, isClan);
    // A board that sets its score takes the balance; one that adds or takes away, the change.
    const int32_t value = config->valueType == BM::GameValueType::Set ? balance : change;
    // For a change of 10 and a balance of 500, an Add board standing at 40 goes to 50, while a Set
    // board goes to 500.
    UpdateLeaderboard(gameEvent->id, userName, ResolveLeaderboardFinalScore(config->valueType, current, value));
  }
}

// Puts a player on the leaderboards of the arena 0 events with a score of 0, so that the player is
// listed before earning anything.
void BattleManager::AddFirstArena0LeaderboardScore(std::string_view userName) {
  if (userName.empty()) return;
  auto& data = BM::DataHolder::Instance();
  auto events = data.GetDatas<BM::GameEvent>();
  if (!events) return;
  for (const auto& gameEvent : *events) {
    if (!gameEvent || gameEvent->arenaId != 0 || !GetLeaderboardFromGameEvent(gameEvent->id)) continue;
    const auto board = leaderboardScores.find(gameEvent->id);
    // UpdateLeaderboard overwrites, so without this check a player's stored score would fall back
    // to 0. The map is asked directly because GetCurrentLeaderboardScore returns 0 for absent and
    // zero alike.
    if (board != leaderboardScores.end() && board->second.contains(userName)) continue;
    UpdateLeaderboard(gameEvent->id, userName, 0);
  }
}

// ---- final war

bool BattleManager::CanRequestFinalWarTransfer(const CharacterData* character, const ServerInfo* targetServer,
                                               std::string& error) {
  // The target server must allow transfers in general and incoming ones in particular. A missing
  // character or server gets the same message.
  if (!character || !targetServer || !targetServer->AllowTransfer || !targetServer->AllowTransferIn) {
    error = "Final War transfers are disabled.";
    return false;
  }
  // The text is set before the check, so `error` is filled even when the transfer is allowed.
  // Callers must go by the return value, not by whether the text is empty.
  error = "A Fang is required to enter Final War.";
  return FinalWarRules::CanEnter(character->rexFang, character->legendFang, character->mythicFang);
}

// Compares the ids exactly, including case, and skips empty slots.
bool BattleManager::ContainsFinalWarItem(const EquipmentList& items, std::string_view id) {
  return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item && item->id.str() == id; });
}

std::string BattleManager::GetCurrentTitle(int32_t titleId) {
  const UIManager* ui = UIManager::instance();
  const std::shared_ptr<BM::CharacterTitle> title = ui ? ui->GetTitle(titleId) : nullptr;
  // An unknown title and a missing UI manager both give an empty string.
  return title ? title->GetName(0).str() : std::string();
}
