// The executors that give a player something: currencies, the premium currency, items, boxes,
// mail, leaderboard score, the reward of a watched ad and wallet slots. Checks run first, in
// order; nothing changes when one fails.
#include <exception>

#include "core/log/LogTypes.h"
#include "core/utils/Numeric.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/NoticeRecords.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/records/Json.h"
#include "server/admin/TaskDetail.h"
#include "server/admin/TaskManagement.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/EconomyManager.h"

namespace server::admin {

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using BM::LogAction;
using KDR::Numeric::FormatText;

namespace {

// Kept as integers because the task detail gives the currency id as a plain number, compared
// before it is turned into a CurrencyID.
constexpr int32_t kQMCoin = static_cast<int32_t>(BM::CurrencyID::QMCoin);
constexpr int32_t kPlayerArena = static_cast<int32_t>(BM::CurrencyID::PlayerArena);

// Dereferences `detail` without a test, so callers must have refused an empty one already. A
// missing reason and an empty one both become "Admin gift".
std::string ReasonOr(const std::optional<TaskDetail>& detail) {
  std::optional<std::string> reason = detail->Text("reason");
  return reason && !reason->empty() ? *reason : std::string("Admin gift");
}

// The online player's live state follows the record the hub changed.
void Refresh(BattleManager& hub, const std::string& username, const std::shared_ptr<BM::CharacterData>& record) {
  // An offline player yields null and nothing is done. Call it after the record has been changed,
  // since the player loads the record as it then stands.
  if (IPlayerBehavior* player = hub.GetOnlinePlayer(username)) player->LogicLoadCharacterData(record, false);
}

}  // namespace

// Arena currency goes through the hub, and the others go through the record's own receive method.
// Fields missing from the detail read as 0. The checks end at the id range test, and the record is
// saved and refreshed only after the amount is applied.
void TaskManagement::ExecuteAddCurrencyTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  if (hub.GetIsMaintenance()) return;  // stays pending: runs after maintenance
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail) return CompleteTaskWithError(task.id, "Invalid task detail");
  const int32_t currencyId = detail->Int("currencyId").value_or(0);
  const int32_t value = detail->Int("value").value_or(0);
  // Refused before the character is looked up, so this reason wins even when the user is unknown.
  // The premium currency has its own task, which also requires a wallet.
  if (currencyId == kQMCoin) {
    BattleManager::Log(GameLogType::Error, FormatText("[TaskManagement] ADD_CURRENCY rejected: Cannot add QM via "
                                                      "ADD_CURRENCY. Use ADD_QM instead. TaskID:{0}, User:{1}",
                                                      {task.id, task.username}));
    return CompleteTaskWithError(task.id, "Cannot add QM via ADD_CURRENCY. Use ADD_QM instead.");
  }
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  auto currencies = BM::DataHolder::Instance().GetDatas<BM::Currency>();
  // Ids are treated as positions in the currency table: with 10 currencies, 0 to 9 pass and 10
  // fails with "max: 9". A table that is not loaded counts as 0, so every id is refused.
  const int32_t count = currencies ? static_cast<int32_t>(currencies->size()) : 0;
  if (currencyId < 0 || currencyId >= count)
    return CompleteTaskWithError(task.id, FormatText("Invalid currency ID: {0} (max: {1})", {currencyId, count - 1}));
  BM::CurrencyData currency(value, currencyId);
  if (currencyId == kPlayerArena) {
    hub.AddCurrencyData(task.username, currency, false, true);
  } else {
    // ReceiveCurrencies takes a list, so the single currency is wrapped in a list of one.
    platform::List<std::shared_ptr<BM::CurrencyData>> list;
    list.push_back(std::make_shared<BM::CurrencyData>(currency));
    record->ReceiveCurrencies(list, BM::BoxSourceType::Admin);
  }
  // Saved before the online player is refreshed, and both use the same record object.
  hub.SaveCharacterData(*record);
  Refresh(hub, task.username, record);
  // The economy figures take in only positive grants, so a zero or negative value is applied and
  // logged but not recorded here. Arena currency is left out whatever its value.
  if (value > 0 && currencyId != kPlayerArena)
    EconomyManager::RecordAdminGrant(static_cast<BM::CurrencyID>(currencyId), value, "admin_task");
  BattleManager::Log(
      task.username, LogAction::AdminGrantCurrency,
      FormatText("TaskID:{0}|CurrencyID:{1}|Value:{2}|Reason:{3}", {task.id, currencyId, value, ReasonOr(detail)}), "",
      std::to_string(value));
  CompleteTaskSuccess(task.id);
}

// Both the character and the wallet must exist before anything is sent or added. An online player
// gets a notice first; the grant itself goes through the hub whether the player is online or not.
void TaskManagement::ExecuteAddQMTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  // Returns without completing the task, so neither success nor failure is reported while
  // maintenance lasts.
  if (hub.GetIsMaintenance()) return;
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  // A missing value fails here instead of reading as 0, unlike in the ADD_CURRENCY task.
  if (!detail || !detail->HasValue("value")) return CompleteTaskWithError(task.id, "Invalid task detail");
  const int32_t value = *detail->Int("value");
  if (!hub.GetCharacterData(task.username)) return CompleteTaskWithError(task.id, "Character not found");
  if (!hub.GetWalletData(task.username)) return CompleteTaskWithError(task.id, "Wallet not found");
  // The notice travels through the same call as the ad reward notice. The fields set below tell
  // the two apart: here the sender is System, the type is AddCurrency and IntParam carries the
  // amount, where the ad notice puts a box id.
  if (IPlayerBehavior* player = hub.GetOnlinePlayer(task.username)) {
    BM::NotifyData notice;
    notice.Sender = BM::Sender::System;
    notice.Source = BM::BoxSourceType::Admin;
    notice.RareType = BM::RareType::Common;
    notice.CurrencyID = BM::CurrencyID::QMCoin;
    notice.NotifyType = BM::NotifyType::AddCurrency;
    notice.NotifyStateType = static_cast<BM::StatType>(0);
    notice.IntParam = value;
    notice.BoxSourceId = -1;
    notice.ActionType = BM::HistoryLogActionType::Add;
    player->RpcEndWatchAd(notice);
  }
  hub.AddCurrencyData(task.username, BM::CurrencyData(value, BM::CurrencyID::QMCoin), false, true);
  // Guarded like the grant in the ADD_CURRENCY task: only an amount above 0 counts as given out.
  if (value > 0) EconomyManager::RecordAdminGrant(BM::CurrencyID::QMCoin, value, "admin_task");
  BattleManager::Log(task.username, LogAction::AdminGrantQM,
                     FormatText("TaskID:{0}|CurrencyID:QMCoin|Value:{1}|Source:AdminTask", {task.id, value}), "",
                     std::to_string(value));
  CompleteTaskSuccess(task.id);
}

// Turns the request into cards, lets the hub make equipment from them and hands the result to the
// record. There is no maintenance check here, so the task also runs during maintenance.
void TaskManagement::ExecuteAddItemTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail) return CompleteTaskWithError(task.id, "Invalid task detail");
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  const int32_t itemId = detail->Int("itemId").value_or(0);
  const int32_t rarity = detail->Int("rarity").value_or(0);
  const int32_t quantity = detail->Int("quantity").value_or(0);
  platform::List<std::shared_ptr<BM::ItemPack>> packs;
  // A quantity of 3 becomes three packs of one card each, not one pack of three. A missing, zero
  // or negative quantity adds no pack, and the hub is then asked with an empty list.
  for (int32_t i = 0; i < quantity; ++i) {
    auto pack = std::make_shared<BM::ItemPack>();
    pack->itemClass = BM::ItemClass::Card;
    pack->itemId = itemId;
    pack->number = 1;
    pack->rareType = static_cast<BM::RareType>(rarity);
    pack->level = 0;
    packs.push_back(pack);
  }
  BattleManager::EquipmentList equipments = hub.GetEquipmentsFromItemPacks(packs, false);
  // The hub's result is the test of the item id, rarity and quantity, none of which is checked
  // above. The record has not been touched yet, so failing here leaves the player unchanged.
  if (equipments.empty()) return CompleteTaskWithError(task.id, "Failed to create equipment from item");
  record->ReceiveEquipments(equipments, false);
  hub.SaveCharacterData(*record);
  Refresh(hub, task.username, record);
  // Writes one entry per piece of equipment, with that piece as JSON and a count of "1". The
  // Quantity field repeats the requested total, so three cards can give three entries that each
  // say Quantity:3; count the entries instead of adding that field up.
  for (const auto& equipment : equipments) {
    if (!equipment) continue;
    BattleManager::Log(task.username, LogAction::AdminGrantItem,
                       FormatText("TaskID:{0}|ItemID:{1}|Quantity:{2}|Rarity:{3}|Reason:{4}",
                                  {task.id, itemId, quantity, rarity, ReasonOr(detail)}),
                       platform::ToJsonText(*equipment), "1");
  }
  CompleteTaskSuccess(task.id);
}

// Resolves the box, refuses one that can yield the premium currency, then opens it `quantity`
// times for the player.
void TaskManagement::ExecuteAddBoxTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail) return CompleteTaskWithError(task.id, "Invalid task detail");
  if (!hub.GetCharacterData(task.username)) return CompleteTaskWithError(task.id, "Character not found");
  // Read as text so that the whole value can be checked and quoted back in the error.
  const std::string boxText = detail->Text("boxId").value_or("");
  std::shared_ptr<BM::Box> box;
  // The id must be a number to its last character: "12" is looked up, while "12a" stops at 2 of 3
  // characters and leaves `box` null. An empty text or a number too large for int makes stoi
  // throw. The empty catch lets these cases end in the same "Box ID not found" as an unknown id.
  try {
    std::size_t end = 0;
    const int boxId = std::stoi(boxText, &end);
    if (end == boxText.size()) box = BM::DataHolder::Instance().GetData<BM::Box>(boxId);
  } catch (const std::exception&) {}
  if (!box) return CompleteTaskWithError(task.id, "Box ID not found: " + boxText);
  const int32_t quantity = detail->Int("quantity").value_or(0);
  const bool isAllStat = detail->Bool("isAllStat").value_or(false);
  // Looks for the premium currency in the box's contents, because a box would otherwise be a way
  // round the refusal in the ADD_CURRENCY task. It runs before the quantity test, so such a box is
  // reported as AdminBoxContainsQM even with a quantity of 0.
  const auto inspection = BattleManager::InspectBoxForCurrency(box.get(), BM::CurrencyID::QMCoin);
  if (inspection.ContainsCurrency) {
    BattleManager::Log(
        GameLogType::Warning,
        FormatText("[TaskManagement] ADD_BOX rejected. Reason:{0}|TaskID:{1}|User:{2}|InputBoxID:{3}|"
                   "ResolvedBoxID:{4}|Quantity:{5}|RewardPath:{6}",
                   {"AdminBoxContainsQM", task.id, task.username, boxText, box->id, quantity, inspection.Path}));
    // The refusal also goes into the player's own log under the same action as a real grant.
    // Readers of that log must look for Status:Rejected to tell the two apart.
    BattleManager::Log(task.username, LogAction::AdminGrantBox,
                       FormatText("Status:Rejected|Reason:{0}|TaskID:{1}|BoxID:{2}|RewardPath:{3}",
                                  {"AdminBoxContainsQM", task.id, box->id, inspection.Path}),
                       "", std::to_string(quantity));
    return CompleteTaskWithError(task.id, "AdminBoxContainsQM");
  }
  // Reporting a grant of nothing as done would hide the operator's mistake.
  if (quantity <= 0) return CompleteTaskWithError(task.id, FormatText("Invalid box quantity: {0}", {quantity}));
  // Boxes are given one by one and the loop stops at the first failure, without taking back those
  // already given. If the third of five fails, `i` is 2 and the reason reads "after 2 of 5", so a
  // repeated task should ask only for the rest.
  for (int32_t i = 0; i < quantity; ++i)
    if (!hub.GiveBox(task.username, *box, BM::BoxSourceType::Admin, isAllStat))
      return CompleteTaskWithError(task.id, FormatText("Box could not be opened after {0} of {1}", {i, quantity}));
  BattleManager::Log(task.username, LogAction::AdminGrantBox,
                     FormatText("TaskID:{0}|BoxID:{1}|Quantity:{2}|IsAllStat:{3}|Reason:{4}",
                                {task.id, boxText, quantity, isAllStat ? "True" : "False", ReasonOr(detail)}),
                     "", std::to_string(quantity));
  CompleteTaskSuccess(task.id);
}

// Gathers receivers and item packs, checks them all, and only then creates the mail with one call.
// Receivers are not looked up here, so an unknown name is not refused by this method.
void TaskManagement::ExecuteSendMailTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail) return CompleteTaskWithError(task.id, "Invalid task detail");
  std::vector<std::string> receivers;
  // value_or returns the list by value, and the range-for keeps that temporary alive for the whole
  // loop. Empty names are dropped, but a name listed twice stays twice.
  for (const auto& name : detail->TextList("receiver").value_or(std::vector<std::string>{}))
    if (!name.empty()) receivers.push_back(name);
  // The task's own username is only a fallback: once the list holds one usable name, the username
  // gets no mail unless it is listed too.
  if (receivers.empty() && !task.username.empty()) receivers.push_back(task.username);
  if (receivers.empty()) return CompleteTaskWithError(task.id, "receiver is required");
  BattleManager::ItemPacks packs;
  for (const auto& entry : detail->ObjectList("itemPacks").value_or(std::vector<std::optional<TaskDetail>>{})) {
    // An entry that could not be read as an object is skipped, and the mail goes on without it.
    if (!entry) continue;
    const int32_t quantity = entry->Int("quantity").value_or(0);
    const int32_t itemId = entry->Int("itemId").value_or(0);
    // One bad entry fails the whole task, and no mail exists yet at this point. A missing quantity
    // reads as 0 and is refused, while a missing itemId reads as 0 and passes the next test.
    if (quantity <= 0) return CompleteTaskWithError(task.id, FormatText("Invalid item quantity: {0}", {quantity}));
    if (itemId < 0) return CompleteTaskWithError(task.id, FormatText("Invalid itemId: {0}", {itemId}));
    auto pack = std::make_shared<BM::ItemPack>();
    pack->itemClass = static_cast<BM::ItemClass>(entry->Int("itemClass").value_or(0));
    pack->itemId = itemId;
    pack->number = quantity;
    pack->rareType = static_cast<BM::RareType>(entry->Int("rarity").value_or(0));
    pack->level = 0;
    packs.push_back(pack);
  }
  // All packs are inspected together, after the loop and before CreateMail, so one pack with the
  // premium currency stops the mail for every receiver.
  const auto inspection = BattleManager::InspectItemPacksForCurrency(&packs, BM::CurrencyID::QMCoin,
                                                                     FormatText("AdminMailTask:{0}", {task.id}));
  if (inspection.ContainsCurrency) {
    BattleManager::Log(GameLogType::Warning,
                       FormatText("[TaskManagement] SEND_MAIL rejected. Reason:{0}|TaskID:{1}|User:{2}|"
                                  "ReceiverCount:{3}|RewardPath:{4}",
                                  {"AdminMailContainsQM", task.id, task.username,
                                   static_cast<int32_t>(receivers.size()), inspection.Path}));
    // Logged under the premium currency action although nothing was granted; Status:Rejected marks
    // it.
    BattleManager::Log(task.username, LogAction::AdminGrantQM,
                       FormatText("Status:Rejected|Reason:{0}|TaskID:{1}|RewardPath:{2}",
                                  {"AdminMailContainsQM", task.id, inspection.Path}),
                       "", "");
    return CompleteTaskWithError(task.id, "AdminMailContainsQM");
  }
  std::string sender = detail->Text("sender").value_or("");
  if (sender.empty()) sender = "System";
  // A mail without items carries an empty text instead of the JSON of an empty list.
  const std::string rewards = packs.empty() ? std::string() : platform::ToJsonText(packs);
  hub.CreateMail(receivers, rewards, sender, detail->Text("title").value_or(""),
                 detail->Text("description").value_or(""));
  BattleManager::Log(
      GameLogType::Info,
      FormatText("[TaskManagement] SEND_MAIL task {0}: sender={1}, receivers={2}, itemPacks={3}",
                 {task.id, sender, static_cast<int32_t>(receivers.size()), static_cast<int32_t>(packs.size())}));
  CompleteTaskSuccess(task.id);
}

// Finds the name the board ranks, then sends the score to every game event that uses this
// leaderboard. The score is passed on as given: a missing one reads as 0, and a negative one is
// not refused.
void TaskManagement::ExecuteAddLeaderboardTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  if (hub.GetIsMaintenance()) return;
  std::optional<TaskDetail> detail;
  int32_t leaderboardId = 0, score = 0;
  // ParseOrThrow is used so that the reason can carry the parser's own message. The fields are
  // read inside the block as well, so an exception from one of them is reported in the same way.
  try {
    detail = TaskDetail::ParseOrThrow(task.taskDetail);
    if (detail) {
      leaderboardId = detail->Int("leaderboardId").value_or(0);
      score = detail->Int("score").value_or(0);
    }
  } catch (const std::exception& e) {
    return CompleteTaskWithError(task.id, std::string("Invalid task detail: ") + e.what());
  }
  // Handles the other outcome, where parsing gives no detail without throwing.
  if (!detail) return CompleteTaskWithError(task.id, "Invalid task detail");
  if (task.username.empty()) return CompleteTaskWithError(task.id, "Username is required");
  // A missing id has been read as 0 and is refused here too.
  if (leaderboardId < 1)
    return CompleteTaskWithError(task.id, FormatText("Invalid leaderboard ID: {0}", {leaderboardId}));
  auto& data = BM::DataHolder::Instance();
  auto config = data.GetData<BM::LeaderboardConfig>(leaderboardId);
  if (!config) return CompleteTaskWithError(task.id, FormatText("Leaderboard config not found: {0}", {leaderboardId}));
  // A player board is keyed by username. For a clan board this is replaced below by the clan's
  // name.
  std::string entryName = task.username;
  if (config->leaderboardType == BM::LeaderboardType::Clan) {
    auto record = hub.GetCharacterData(task.username);
    if (!record) return CompleteTaskWithError(task.id, "Character not found");
    IPlayerBehavior* player = hub.GetOnlinePlayer(task.username);
    // An online player's live clan id is preferred over the one in the record; the record serves
    // only for players who are offline.
    const std::string clanId = player ? player->GetClanId() : record->clanId.str();
    // Tested before the lookup, so a player without a clan, or in an NPC clan, gets this reason
    // and not "Clan not found".
    if (BM::ClanData::IsNoClanOrClanNPC(platform::Str(clanId)))
      return CompleteTaskWithError(task.id, "Character is not in a clan");
    auto clan = hub.GetClanData(clanId);
    // A clan with an empty name is refused as well, since the name becomes the board entry.
    if (!clan || clan->clanName.empty()) return CompleteTaskWithError(task.id, "Clan not found: " + clanId);
    entryName = clan->clanName.str();
  }
  auto events = data.GetDatas<BM::GameEvent>();
  if (!events) return CompleteTaskWithError(task.id, "Game event data not found");
  int32_t updated = 0;
  // Several events can share one leaderboard, and each gets the same score under its own event id.
  // With two matching events `updated` ends at 2 and two lines are logged.
  for (const auto& event : *events) {
    if (!event || event->leaderboardConfigId != leaderboardId) continue;
    hub.UpdateLeaderboard(event->id, entryName, score);
    ++updated;
    BattleManager::Log(GameLogType::Info,
                       FormatText("[TaskManagement] ADD_LEADERBOARD task {0}: User:{1}|LeaderboardUser:{2}|"
                                  "LeaderboardId:{3}|GameEventConfigId:{4}|Score:{5}",
                                  {task.id, task.username, entryName, leaderboardId, event->id, score}));
  }
  // With no matching event nothing has been written, and the task must not pass for done.
  if (updated == 0)
    return CompleteTaskWithError(task.id, FormatText("No game event found for leaderboard ID: {0}", {leaderboardId}));
  CompleteTaskSuccess(task.id);
}

namespace {

// The player's client hears of its ad reward once the box it opened is stored; a player who left
// meanwhile finds the reward in its record.
void NotifyAdRewardOnceStored(BattleManager& hub, const std::string& user, int32_t boxId) {
  // The callback may run after this function has returned, so it copies the user and box id and
  // captures no reference to the hub. It fetches the hub and the player again when it runs. If
  // storing failed, the hub is gone or the player is offline, no notice is sent.
  hub.WhenStored([user, boxId](bool stored) {
    BattleManager* current = BattleManager::Instance();
    IPlayerBehavior* player = stored && current ? current->GetOnlinePlayer(user) : nullptr;
    if (!player) return;
    BM::NotifyData notice;
    notice.Sender = BM::Sender::RewardedAd;
    notice.Source = BM::BoxSourceType::WatchAd;
    notice.RareType = BM::RareType::Common;
    notice.NotifyType = BM::NotifyType::AddItem;
    // The box id goes into both IntParam and BoxSourceId; the premium currency notice uses
    // IntParam for an amount.
    notice.IntParam = boxId;
    notice.BoxSourceId = boxId;
    notice.ActionType = BM::HistoryLogActionType::Add;
    player->RpcEndWatchAd(notice);
  });
}

}  // namespace

// Every path ends at the bottom, where `failure` decides the outcome: empty means success, and any
// text means failed with that reason. A new branch that grants nothing must therefore set it.
void TaskManagement::ExecuteAdRewardTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  const std::string user = task.username;
  // A skipped grant is reported Failed with its reason, so the backend knows the player got nothing.
  std::string failure;
  try {
    std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
    // Missing transaction ids become empty texts and are not refused here; they are passed to
    // TryConsumeAdReward, which decides.
    const std::string txId = detail ? detail->Text("txId").value_or("") : std::string();
    const std::string adTransactionId = detail ? detail->Text("adTransactionId").value_or("") : std::string();
    if (!detail) {
      BattleManager::Log(GameLogType::Info,
                         FormatText("[AdReward][Server] Invalid AD_REWARD task detail. TaskId:{0}|Username:{1}|"
                                    "Detail:{2}",
                                    {task.id, user, task.taskDetail}));
      failure = "Invalid task detail";
    } else {
      BattleManager::Log(GameLogType::Info, FormatText("[AdReward][Server] Processing AD_REWARD task. TaskId:{0}|"
                                                       "Username:{1}|TxId:{2}|AdTransactionId:{3}",
                                                       {task.id, user, txId, adTransactionId}));
      auto record = hub.GetCharacterData(user);
      const int32_t boxId = hub.GetAdRewardBoxId();
      // Used for refusals made before TryConsumeAdReward is called. It logs the reason and stores
      // it in `failure`, so the two cannot differ.
      auto skip = [&](const std::string& error) {
        BattleManager::Log(GameLogType::Info,
                           FormatText("[AdReward][Server] AD_REWARD skipped. TaskId:{0}|Username:{1}|Error:{2}",
                                      {task.id, user, error}));
        failure = error;
      };
      std::string error;
      // The order of this chain matters. Character, jail and box are checked first, so a refusal
      // there leaves the ad transaction unconsumed. The box is granted only after
      // TryConsumeAdReward has returned true, and the last branch is reached only when both calls
      // have succeeded.
      if (!record) {
        skip("Character not found");
      } else if (record->jailTime > 0) {
        skip("Character is jailed");
      } else if (!BM::DataHolder::Instance().GetData<BM::Box>(boxId)) {
        skip(FormatText("Box ID not found: {0}", {boxId}));
      } else if (!hub.TryConsumeAdReward(user, txId, adTransactionId, error)) {
        BattleManager::Log(GameLogType::Info,
                           FormatText("[AdReward][Server] Consume AD_REWARD failed. TaskId:{0}|Username:{1}|TxId:{2}|"
                                      "AdTransactionId:{3}|Error:{4}",
                                      {task.id, user, txId, adTransactionId, error}));
        // The fallback text is needed because an empty `failure` would be reported as success at
        // the end.
        failure = error.empty() ? "Consume AD_REWARD failed" : error;
      } else if (!hub.GrantAdRewardBox(user, boxId, "Ad|TxId:" + txId + "|AdTransactionId:" + adTransactionId, error)) {
        BattleManager::Log(GameLogType::Info,
                           FormatText("[AdReward][Server] Grant AD_REWARD failed. TaskId:{0}|Username:{1}|BoxId:{2}|"
                                      "TxId:{3}|AdTransactionId:{4}|Error:{5}",
                                      {task.id, user, boxId, txId, adTransactionId, error}));
        // Replaced when empty for the same reason as in the consume branch.
        failure = error.empty() ? "Grant AD_REWARD failed" : error;
      } else {
        BattleManager::Log(GameLogType::Info,
                           FormatText("[AdReward][Server] AD_REWARD granted. TaskId:{0}|Username:{1}|BoxId:{2}|"
                                      "TxId:{3}|AdTransactionId:{4}",
                                      {task.id, user, boxId, txId, adTransactionId}));
        // A second entry, this time in the player's own log, which keeps the raw task detail next
        // to the box id.
        BattleManager::Log(user, LogAction::WatchAd,
                           FormatText("[AdReward][Server] AD_REWARD granted. TaskId:{0}|BoxId:{1}|TxId:{2}|"
                                      "AdTransactionId:{3}",
                                      {task.id, boxId, txId, adTransactionId}),
                           task.taskDetail, std::to_string(boxId));
        // Only registers the notice; the client hears of the reward once the hub reports the data
        // as stored.
        NotifyAdRewardOnceStored(hub, user, boxId);
      }
    }
  } catch (const std::exception& e) {
    BattleManager::Log(GameLogType::Error,
                       FormatText("[AdReward][Server] Error executing AD_REWARD task. TaskId:{0}|Username:{1}|"
                                  "Error:{2}\n{3}",
                                  {task.id, user, e.what(), ""}));
    failure = e.what();
  }
  if (failure.empty())
    CompleteTaskSuccess(task.id);
  else
    CompleteTaskWithError(task.id, failure);
}

// Adds slots to the wallet, saves it, then passes the saved wallet to the player if online. The
// slot count must be present and positive, so this task cannot be used to take slots away.
void TaskManagement::ExecuteAddWalletInventorySlotTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail || !detail->HasValue("inventorySlot")) return CompleteTaskWithError(task.id, "Invalid task detail");
  const int32_t added = *detail->Int("inventorySlot");
  if (added <= 0) return CompleteTaskWithError(task.id, "inventorySlot must be > 0");
  auto wallet = hub.GetWalletData(task.username);
  if (!wallet) return CompleteTaskWithError(task.id, "Wallet not found");
  // Added in 64 bits, because a count near INT32_MAX plus the new slots would overflow a 32-bit
  // sum.
  const int64_t grown = static_cast<int64_t>(wallet->SlotInventory()) + added;
  // Keeps the result between 24 and INT32_MAX. With 30 slots, adding 5 stores 35; with 20, adding
  // 2 gives 22, which is raised to 24. The log line then shows +2 with new:24, so the two numbers
  // need not add up.
  const int32_t stored = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(24, grown), INT32_MAX));
  wallet->SlotInventory(stored);
  hub.SaveWalletData(*wallet);
  if (IPlayerBehavior* player = hub.GetOnlinePlayer(task.username)) player->OnWalletChanged(*wallet);
  BattleManager::Log(GameLogType::Info,
                     FormatText("[TaskManagement] ADD_WALLET_INVENTORY_SLOT task {0}: {1} +{2} inventory slots "
                                "(new:{3})",
                                {task.id, task.username, added, stored}));
  CompleteTaskSuccess(task.id);
}

// Follows the same steps as the inventory slot task, on the ingredient count and with a different
// lower bound.
void TaskManagement::ExecuteAddWalletIngredientSlotTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail || !detail->HasValue("ingredientSlot")) return CompleteTaskWithError(task.id, "Invalid task detail");
  const int32_t added = *detail->Int("ingredientSlot");
  if (added <= 0) return CompleteTaskWithError(task.id, "ingredientSlot must be > 0");
  auto wallet = hub.GetWalletData(task.username);
  if (!wallet) return CompleteTaskWithError(task.id, "Wallet not found");
  const int64_t grown = static_cast<int64_t>(wallet->slotIngredient) + added;
  // The floor is 0 here, not 24. As `added` is positive, it matters only when the stored count is
  // negative: -5 plus 3 gives -2, which is stored as 0.
  const int32_t stored = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(0, grown), INT32_MAX));
  wallet->SlotIngredient(stored);
  hub.SaveWalletData(*wallet);
  // Comes after the save and gets the same wallet object, so an online player sees the new count
  // without logging in again.
  if (IPlayerBehavior* player = hub.GetOnlinePlayer(task.username)) player->OnWalletChanged(*wallet);
  BattleManager::Log(GameLogType::Info,
                     FormatText("[TaskManagement] ADD_WALLET_INGREDIENT_SLOT task {0}: {1} +{2} ingredient slots "
                                "(new:{3})",
                                {task.id, task.username, added, stored}));
  CompleteTaskSuccess(task.id);
}

}  // namespace server::admin
