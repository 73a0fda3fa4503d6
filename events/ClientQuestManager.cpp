/*
 * Routes quest events from the dispatcher into per-category fields and then calls the windows that
 * show them. SetQuestData is the central switch: both the plain quest replies and the claim
 * replies pass through it, while updates and rerolls swap single quests inside the lists already
 * held. Data is stored before a window is called, because the windows can read it back through the
 * accessors during the callback. Awake claims the single instance and registers the handlers,
 * OnDestroy undoes both, and registered_ tells the owning instance from a turned-away duplicate.
 * Reroll and abandon errors share one retry counter that limits the automatic refresh requests.
 */
#include "events/ClientQuestManager.h"

#include <utility>

#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/model/CurrencyData.h"
#include "data/records/CharacterKinds.h"
#include "data/static/DataHolder.h"
#include "events/ClientManagerPorts.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using KDR::DataModels::BaseModels::BoxSourceType;
using KDR::DataModels::BaseModels::CurrencyID;
using KDR::DataModels::BaseModels::DataHolder;
using KDR::DataModels::BaseModels::QuestState;
using KDR::DataModels::BaseModels::QuestType;
using QuestCategory = KDR::DataModels::BaseModels::QuestCategory;

namespace {

using QuestPtr = ClientQuestManager::QuestPtr;
using QuestList = ClientQuestManager::QuestList;
using QuestListPtr = ClientQuestManager::QuestListPtr;

// The payload's list as a held list: null stays null.
QuestListPtr Share(const QuestList& list) { return list.IsNull() ? nullptr : std::make_shared<QuestList>(list); }

// Same rule as Share, for id lists: a null payload gives a null pointer, so callers can tell "no
// list" from "an empty list".
ClientQuestManager::IdListPtr ShareIds(const platform::List<int32_t>& ids) {
  return ids.IsNull() ? nullptr : std::make_shared<platform::List<int32_t>>(ids);
}

// For categories that keep one quest instead of a list. An empty payload gives null, so storing
// the result clears that category's quest.
QuestPtr First(const QuestList& list) { return list.empty() ? nullptr : list.front(); }

// A quest definition by id; null outside the table.
std::shared_ptr<KDR::DataModels::BaseModels::Quest> QuestDefinition(int32_t questId) {
  return DataHolder::Instance().GetData<KDR::DataModels::BaseModels::Quest>(questId);
}

// False when no UI is installed, as in headless mode. HandleTutorial and KeepBeginner then skip
// the quest table lookup.
bool HasUi() { return ClientManagerPorts::Ui() != nullptr; }

// Puts `replacement` in place of the first quest with id `questId`.
void ReplaceFirst(QuestList& list, int32_t questId, const QuestPtr& replacement) {
  // The loop takes each slot by reference, so the assignment changes the held list itself and
  // every holder of that list sees the new quest. With ids 4, 7, 9 and questId 7, the second slot
  // is replaced and the order stays as it was; an id that is not held changes nothing.
  for (auto& q : list) {
    if (q && q->questId == questId) {
      q = replacement;
      return;
    }
  }
}

// The window helpers from here on do nothing when their window is not available. The notification
// is then dropped, not queued, which loses no data because the manager's fields are already set
// when they are called.
void OnDailyView(QuestCategory category) {
  if (auto* v = ClientManagerPorts::View<IDailyQuestsWindow>()) v->OnGetQuestData(category);
}
void OnNewCyclicQuest() {
  if (auto* v = ClientManagerPorts::View<ICyclicQuestWindow>()) v->OnNewQuestCallback();
}
void UpdateClanQuestPanel() {
  if (auto* v = ClientManagerPorts::View<IClanQuestWindow>()) v->UpdateClanQuestPanel();
}
void ShowQuestRewards(const ClaimQuestResponse& response) {
  if (auto* v = ClientManagerPorts::View<IRewardWindow>())
    v->Show(response.CurrenciesReward, response.EquipmentsReward, BoxSourceType::Quest);
}

}  // namespace

// The single list of handlers, walked by both Awake and OnDestroy, so a handler added here is
// registered and unregistered alike. Each walk builds the handler objects anew, so Unregister
// receives an equivalent handler, not the object that was registered. The template is defined in
// the .cpp, so it can only be used from here.
template <class F>
void ClientQuestManager::ForEachHandler(F&& apply) {
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleGetQuest));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleReroll));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleRerollError));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleAbandonError));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleUpdateMultiQuest));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleNewCyclicQuestPoint));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleClaimQuestResponse));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleFinishBeginner));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::OnQuestScoreChange));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::OnLoginPointChange));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleOtherUserClanQuest));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleRerollOtherUserClanQuest));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleKickClanMemberResponse));
  apply(GAME_EVENT_HANDLER(this, &ClientQuestManager::HandleLeaveClanResponse));
}

void ClientQuestManager::Awake() {
  ClientQuestManager* current = Instance();
  // A second manager destroys its own game object and leaves before touching the instance, the
  // service binding or the dispatcher, so the first one keeps working undisturbed.
  if (current && current != this) {
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  // Set only on the instance that passed the duplicate test; Start and OnDestroy do nothing
  // without it.
  registered_ = true;
  // Publishes this object under its interface. The binding lives in an optional so that OnDestroy
  // can end it at a chosen moment, not only when the component's memory is released.
  binding_.emplace(static_cast<IClientQuestManager*>(this));
  ForEachHandler([](auto handler) { EventDispatcher::Register(std::move(handler)); });
}

void ClientQuestManager::Start() {
  if (!registered_) return;
  if (!HasUi())
    platform::Debug::LogWarning("[ClientQuestManager] UIManager.instance is null - running in headless mode?");
}

void ClientQuestManager::OnDestroy() {
  // A duplicate turned away in Awake has no binding and no handlers to give back, so it must skip
  // the teardown.
  if (!registered_) return;
  // Cleared first, so a second call returns at the test above.
  registered_ = false;
  binding_.reset();
  ForEachHandler([](const auto& handler) { EventDispatcher::Unregister(handler); });
}

void ClientQuestManager::Log(const std::string& value, GameLogType gameLogType) {
  BattleManagerLog::Log(gameLogType, "[ClientQuestManager] " + value);
}

// ---- held lists shared with the windows

void ClientQuestManager::SetAchievements(QuestListPtr value) {
  // A null value does not drop the held list but empties it in place: a window that holds the same
  // pointer sees the list become empty too. With nothing held, null changes nothing and the member
  // stays null.
  if (value) {
    myAchievements_ = std::move(value);
  } else if (myAchievements_) {
    myAchievements_->clear();
  }
}

void ClientQuestManager::SetTeamBattleAchievement(QuestListPtr value) {
  if (value) {
    teamBattleAchiement_ = std::move(value);
  } else if (teamBattleAchiement_) {
    teamBattleAchiement_->clear();
  }
}

void ClientQuestManager::SetOtherClanQuestData(std::shared_ptr<ClanQuestList> value) {
  if (value) {
    // Replacing moves the manager to the new list; whoever still holds the old one keeps it with
    // its old rows.
    otherClanQuestData_ = std::move(value);
  } else if (otherClanQuestData_) {
    otherClanQuestData_->clear();
  }
}

std::shared_ptr<ClientQuestManager::ClanQuestList> ClientQuestManager::GetOtherClanQuestData() {
  // The made list is stored before it is returned, so later calls hand out the same one and
  // callers never get a null pointer.
  if (!otherClanQuestData_) otherClanQuestData_ = std::make_shared<ClanQuestList>(ClanQuestList{});
  return otherClanQuestData_;
}

void ClientQuestManager::RemoveOtherClanQuest(const std::string& username) {
  if (!otherClanQuestData_) return;
  auto& rows = *otherClanQuestData_;
  // Walks from the back with an unsigned index. The test compares before it decrements, so three
  // rows are visited as 2, 1, 0 and an empty list ends at once without wrapping below zero.
  for (std::size_t i = rows.size(); i-- > 0;) {
    if (rows[i] && rows[i]->userName == username) {
      rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
      // The window reloads only when a row was really removed, and after the erase, so it no
      // longer finds the row. Returning here also means the loop never goes on over a list that
      // has just shifted.
      if (auto* v = ClientManagerPorts::View<IClanQuestWindow>()) v->ReloadOtherClanQuest();
      return;
    }
  }
}

void ClientQuestManager::ResetQuestErrorRetryCount() {
  // The next error is then counted as the first, so the full number of automatic refreshes is
  // available again.
  questErrorRetryCount_ = 0;
  lastQuestErrorTime_ = 0;
}

void ClientQuestManager::MockUpCyclicQuest(QuestPtr questData, QuestPtr questPoint, int32_t point) {
  // Only sets the three cyclic fields. No window is told and the dots are not recomputed, so a
  // caller that needs either must do it itself.
  cyclicQuestData_ = std::move(questData);
  cyclicQuestDataQuestPoint_ = std::move(questPoint);
  cyclicQuestPointStatistic_ = point;
}

void ClientQuestManager::OnReload() {
  // These three go through their setters with null, which empties the shared lists for the windows
  // as well.
  SetAchievements(nullptr);
  SetTeamBattleAchievement(nullptr);
  SetOtherClanQuestData(nullptr);
  beginnerQuestData_ = nullptr;
  // A plain null assignment only lets go of the manager's own reference. Another holder of this
  // list keeps its contents, unlike with the three lists emptied above.
  continuousLoginQuestDatas_ = nullptr;
  continuousLoginQuestDataQuestPoint_ = nullptr;
  cyclicQuestData_ = nullptr;
  cyclicQuestDataQuestPoint_ = nullptr;
  dailyQuestData_ = nullptr;
  dailyQuestPoint_ = nullptr;
  tutorial_ = nullptr;
  tutorialQuestIdsCompleted_ = nullptr;
  myClanQuestData_ = nullptr;
  clanQuestPointData_ = nullptr;
  questScore_ = 0;
  myLoginPoint_ = 0;
  numberLoginOnSeason_ = 0;
  achievementQuestPointStatistic_ = 0;
  achievementRerollNumber_ = 0;
  cyclicQuestPointStatistic_ = 0;
  cyclicQuestRerollNumber_ = 0;
  dailyQuestRerollNumber_ = 0;
  dailyQuestPointStatistic_ = 0;
  // Comes last, so the dots are worked out from the cleared fields and not from the previous
  // session's quests.
  ClientManagerPorts::RefreshQuestDots();
}

// ---- storing by category

void ClientQuestManager::SetQuestData(const GetQuestDataResponse& r) {
  // QuestPointStatistic means something different in each category: it lands in the cyclic, daily
  // or achievement counter, in the season's login count, in the login points or in the quest
  // score. The dots are not refreshed here, so that a caller with several payloads can do it once
  // at the end.
  switch (r.CompleteQuestCategory) {
    case QuestCategory::Tutorial: HandleTutorial(r.QuestDatas, ShareIds(r.QuestIdsCompleted)); break;
    case QuestCategory::CyclicQuest:
      // Only the first quest of the payload is kept, and an empty payload clears the field.
      cyclicQuestData_ = First(r.QuestDatas);
      cyclicQuestPointStatistic_ = r.QuestPointStatistic;
      cyclicQuestRerollNumber_ = r.RerollNumber;
      OnNewCyclicQuest();
      break;
    case QuestCategory::DailyQuest:
      dailyQuestData_ = Share(r.QuestDatas);
      // This counter is also written by the DailyQuestPoint case, so the later of the two replies
      // decides its value.
      dailyQuestPointStatistic_ = r.QuestPointStatistic;
      dailyQuestRerollNumber_ = r.RerollNumber;
      OnDailyView(QuestCategory::DailyQuest);
      break;
    case QuestCategory::Achivement:
      // A null list in the payload empties the held achievements in place instead of replacing
      // them, as the setter defines.
      SetAchievements(Share(r.QuestDatas));
      achievementQuestPointStatistic_ = r.QuestPointStatistic;
      OnDailyView(QuestCategory::Achivement);
      break;
    case QuestCategory::ContinuousLogin:
      continuousLoginQuestDatas_ = Share(r.QuestDatas);
      numberLoginOnSeason_ = r.QuestPointStatistic;
      OnDailyView(QuestCategory::ContinuousLogin);
      break;
    case QuestCategory::Beginner: HandleBeginner(r.QuestDatas); break;
    case QuestCategory::AchievementTeamBattle: {
      // The achievement cases and this one write the same counter, so it holds the number from
      // whichever reply came last.
      achievementQuestPointStatistic_ = r.QuestPointStatistic;
      SetTeamBattleAchievement(Share(r.QuestDatas));
      auto* war = ClientManagerPorts::View<IFactionWarWindow>();
      // The tab is changed only while the window is open; if it is closed, the new data just waits
      // in the held list.
      if (war && war->IsOpen()) war->OnTabChange(1);
      break;
    }
    case QuestCategory::DailyQuestPoint:
      dailyQuestPoint_ = First(r.QuestDatas);
      dailyQuestPointStatistic_ = r.QuestPointStatistic;
      OnDailyView(QuestCategory::DailyQuestPoint);
      break;
    case QuestCategory::AchievementQuestPoint:
      achievementQuestPointQuestData_ = First(r.QuestDatas);
      achievementQuestPointStatistic_ = r.QuestPointStatistic;
      OnDailyView(QuestCategory::AchievementQuestPoint);
      break;
    case QuestCategory::ContinuousLoginQuestPoint:
      continuousLoginQuestDataQuestPoint_ = First(r.QuestDatas);
      myLoginPoint_ = r.QuestPointStatistic;
      OnDailyView(QuestCategory::ContinuousLoginQuestPoint);
      break;
    case QuestCategory::CyclicQuestPoint:
      cyclicQuestDataQuestPoint_ = First(r.QuestDatas);
      // For this category the number is the quest score. The cyclic point counter belongs to the
      // CyclicQuest case and is not touched here.
      questScore_ = r.QuestPointStatistic;
      OnNewCyclicQuest();
      break;
    case QuestCategory::ClanDailyQuest:
      myClanQuestData_ = Share(r.QuestDatas);
      UpdateClanQuestPanel();
      break;
    case QuestCategory::ClanDailyQuestPoint:
      clanQuestPointData_ = Share(r.QuestDatas);
      UpdateClanQuestPanel();
      break;
    // Accepted without storing anything. They are listed so that they do not reach the error log
    // in the default case.
    case QuestCategory::DailyReward:
    case QuestCategory::All: break;
    default:
      Log("[SetQuestData] quest category not implement " + KDR::EnumName(r.CompleteQuestCategory), GameLogType::Error);
      break;
  }
}

void ClientQuestManager::HandleTutorial(const QuestList& questData, IdListPtr questIds) {
  QuestPtr first = First(questData);
  // Both an empty payload and a quest with id -1 mean that there is no current tutorial quest; the
  // quest and its definition are then cleared together.
  if (first && first->questId != -1) {
    tutorial_ = first;
    if (HasUi()) myTutorial_ = QuestDefinition(first->questId);
  } else {
    tutorial_ = nullptr;
    myTutorial_ = nullptr;
  }
  // An empty id list is stored as null, so readers have one form of "nothing completed" to test
  // for. The pointer arrives by value, which lets HandleUpdateMultiQuest pass this very member:
  // the parameter's own reference keeps the list alive during the assignment.
  tutorialQuestIdsCompleted_ = questIds && !questIds->empty() ? std::move(questIds) : nullptr;
  if (auto* v = ClientManagerPorts::View<IDailyQuestsWindow>()) v->ReloadMainQuestPanel();
}

void ClientQuestManager::KeepBeginner(const QuestPtr& quest) {
  // Filters in the same way as the tutorial: null and id -1 both clear the quest with its
  // definition. HandleFinishBeginner relies on it too, so the two fields follow the same rule on
  // either path.
  if (quest && quest->questId != -1) {
    beginnerQuestData_ = quest;
    if (HasUi()) myBeinngerQuest_ = QuestDefinition(quest->questId);
  } else {
    beginnerQuestData_ = nullptr;
    myBeinngerQuest_ = nullptr;
  }
}

void ClientQuestManager::HandleBeginner(const QuestList& questData) {
  QuestPtr first = First(questData);
  KeepBeginner(first);
  // Runs after KeepBeginner, so the stored state is already current. The window gets the payload's
  // first quest unfiltered and must cope with null or an id of -1.
  if (auto* v = ClientManagerPorts::View<IBeginnerQuestWindow>()) v->OnGetQuest(first);
}

// ---- bus handlers

void ClientQuestManager::HandleGetQuest(const GetQuestEvent& event) {
  bool hadCyclic = false;
  for (const GetQuestDataResponse& r : event.dataResponses) {
    // Payloads are applied in order, so if two carry the same category, the later one wins.
    SetQuestData(r);
    if (r.CompleteQuestCategory == QuestCategory::CyclicQuest) hadCyclic = true;
  }
  // An initial load adds one progress step per event, however many payloads it holds. The label
  // says whether a cyclic quest was among them.
  if (event.isInit) {
    if (ISession* session = ClientManagerPorts::Session())
      session->AddLoadingProgress(hadCyclic ? "[Cyclic Quest Init]" : "[General Quest Init]");
  }
  // Once per event, after all payloads are stored, so the dots never reflect a half-applied batch.
  ClientManagerPorts::RefreshQuestDots();
}

void ClientQuestManager::HandleUpdateMultiQuest(const EventDataUpdateMultiQuestCallback& event) {
  const UpdateMultiQuestData& data = event.data;
  const QuestCategory category = data.Category;
  if (category == QuestCategory::Tutorial) {
    // The update carries changed quests but no completed ids, so the ids already held are passed
    // back in and survive.
    HandleTutorial(data.QuestDataChange, tutorialQuestIdsCompleted_);
  } else if (category == QuestCategory::Beginner) {
    HandleBeginner(data.QuestDataChange);
    ClientManagerPorts::RefreshQuestDots();
    // The beginner line is a single quest with no list to merge into, so it refreshes the dots
    // itself and leaves before the merge.
    return;
  }

  // A copy of the shared pointer, not of the list: the merge below writes into the same list that
  // the windows hold.
  QuestListPtr held;
  switch (category) {
    case QuestCategory::DailyQuest: held = dailyQuestData_; break;
    case QuestCategory::Achivement: held = myAchievements_; break;
    case QuestCategory::AchievementTeamBattle: held = teamBattleAchiement_; break;
    case QuestCategory::ClanDailyQuest: held = myClanQuestData_; break;
    default: break;  // nothing is merged into the other categories
  }

  ILocalPlayer* character = ClientManagerPorts::LocalCharacter();
  // With no local character the answer is false, so the merge goes ahead. In beginner land the
  // merge is skipped and only the dots are refreshed.
  const bool inBeginnerLand = character && character->IsInBeginnerLand();
  if (!inBeginnerLand) {
    if (!held || held->empty()) {
      Log("[HandleQuestResponse] Quest datas null " + KDR::EnumName(category), GameLogType::Error);
    } else {
      // Merges by quest id. With ids 5, 7, 9 held and 7 and 12 changed, the slot of 7 gets the new
      // record while 12 is ignored, because an update never adds quests. Null slots stay as they
      // are, and if an id occurs twice among the changes, the last one wins.
      for (auto& entry : *held) {
        if (!entry) continue;
        // Copied out because entry itself may be replaced inside the inner loop.
        const int32_t id = entry->questId;
        for (const QuestPtr& changed : data.QuestDataChange)
          if (changed && changed->questId == id) entry = changed;
      }
      switch (category) {
        case QuestCategory::DailyQuest: dailyQuestData_ = held; break;
        case QuestCategory::Achivement: SetAchievements(held); break;
        case QuestCategory::AchievementTeamBattle: SetTeamBattleAchievement(held); break;
        case QuestCategory::ClanDailyQuest: myClanQuestData_ = held; break;
        default: break;
      }
      // Tells the window that the category changed only when a merge took place.
      if (auto* v = ClientManagerPorts::View<IDailyQuestsWindow>()) v->MarkQuestDataDirty(category);
    }
  }
  ClientManagerPorts::RefreshQuestDots();
}

void ClientQuestManager::HandleClaimQuestResponse(const ClaimQuestResponse& response) {
  const GetQuestDataResponse& data = response.Data;
  // A claim reply carries the category's data after the claim, so it is stored like an ordinary
  // quest reply before any of the callbacks below run. Those callbacks therefore come on top of
  // the notifications made by SetQuestData.
  SetQuestData(data);
  switch (data.CompleteQuestCategory) {
    case QuestCategory::Tutorial:
      tutorial_ = First(data.QuestDatas);
      tutorialQuestIdsCompleted_ = ShareIds(data.QuestIdsCompleted);
      if (auto* v = ClientManagerPorts::View<IDailyQuestsWindow>()) v->ReloadMainQuestPanel();
      break;
    case QuestCategory::CyclicQuest:
      if (auto* v = ClientManagerPorts::View<ICyclicQuestWindow>()) v->OnCompletedQuest();
      break;
    case QuestCategory::AchievementTeamBattle:
      if (auto* v = ClientManagerPorts::View<IFactionWarWindow>()) v->OnClaimTeamBattleAchievementCallBack(response);
      break;
    case QuestCategory::CyclicQuestPoint:
      // SetQuestData has just put the reply's number into the quest score; the separate cyclic
      // point counter starts again from zero after the claim, before the window is called.
      cyclicQuestPointStatistic_ = 0;
      if (auto* v = ClientManagerPorts::View<ICyclicQuestWindow>()) v->OnCompletedQuestPoint();
      break;
    case QuestCategory::ClanDailyQuest:
    case QuestCategory::ClanDailyQuestPoint:
      if (auto* v = ClientManagerPorts::View<IClanQuestWindow>()) v->OnClaim(response);
      ShowQuestRewards(response);
      break;
    case QuestCategory::DailyQuest:
    case QuestCategory::Achivement:
    case QuestCategory::ContinuousLogin:
    case QuestCategory::DailyQuestPoint:
    case QuestCategory::AchievementQuestPoint:
    case QuestCategory::ContinuousLoginQuestPoint: ShowQuestRewards(response); break;
    default: break;
  }
  ClientManagerPorts::RefreshQuestDots();

  // One Diamond entry with a positive amount is enough; null entries and amounts of zero or less
  // do not count.
  bool diamondReward = false;
  for (const auto& c : response.CurrenciesReward)
    if (c && c->value > 0 && c->currencyId == static_cast<int32_t>(CurrencyID::Diamond)) diamondReward = true;
  // The daily list is only searched when Diamond was granted. It is the list as stored from this
  // reply, if the claim was for a daily quest. Such a quest measures the balance held, so its
  // progress can change with the reward and needs a later redraw.
  if (diamondReward && DailyQuestWaitsForDiamond()) StartCoroutine(DelayedQuestRefresh());
}

bool ClientQuestManager::DailyQuestWaitsForDiamond() const {
  if (!dailyQuestData_) return false;
  for (const auto& q : *dailyQuestData_) {
    if (!q || q->questState != QuestState::Inprogress) continue;
    // The held record has the state, but the kind of goal stands in the definition's level for
    // that record. A quest without a definition or level is passed over.
    auto definition = QuestDefinition(q->questId);
    auto level = definition ? definition->GetLevel(*q) : nullptr;
    if (level && level->questType == QuestType::HaveCurrency && level->currencyRequire == CurrencyID::Diamond)
      return true;
  }
  return false;
}

// The wallet's new Diamond balance reaches the client a little after the claim reply.
platform::Routine ClientQuestManager::DelayedQuestRefresh() {
  // Each yield hands control back to the scheduler, so the redraw happens two resumptions after
  // the claim was handled.
  co_yield nullptr;
  co_yield nullptr;
  // Looked up after the waits and not before them, since the window can close or go away in
  // between. The dots are recomputed in either case.
  auto* v = ClientManagerPorts::View<IDailyQuestsWindow>();
  if (v && v->IsOpen()) {
    v->MarkAllQuestDataDirty();
    v->ReloadCurrentTab();
  }
  ClientManagerPorts::RefreshQuestDots();
}

void ClientQuestManager::HandleReroll(const RerollQuestResponse& response) {
  const QuestPtr& newQuest = response.NewQuest;
  switch (response.CompleteQuestCategory) {
    case QuestCategory::CyclicQuest:
      // The cyclic quest takes whatever the reply holds, null included. The list categories below
      // ignore a null new quest and keep the old one in its slot.
      cyclicQuestData_ = newQuest;
      cyclicQuestRerollNumber_ = response.RerollNumber;
      OnNewCyclicQuest();
      break;
    case QuestCategory::DailyQuest:
      // The counter is stored even if there is no list or no new quest, so it follows the reply in
      // every case.
      dailyQuestRerollNumber_ = response.RerollNumber;
      if (dailyQuestData_ && newQuest) ReplaceFirst(*dailyQuestData_, response.OldQuestIdTarget, newQuest);
      if (auto* v = ClientManagerPorts::View<IDailyQuestsWindow>()) v->HandleResponse(response);
      break;
    case QuestCategory::Achivement:
      achievementRerollNumber_ = response.RerollNumber;
      if (myAchievements_ && newQuest) ReplaceFirst(*myAchievements_, response.OldQuestIdTarget, newQuest);
      if (auto* v = ClientManagerPorts::View<IDailyQuestsWindow>()) v->HandleResponse(response);
      break;
    case QuestCategory::ClanDailyQuest:
      // The clan window hears of the reroll only if there is a held list to change and a quest to
      // put in it.
      if (myClanQuestData_ && !myClanQuestData_->empty() && newQuest) {
        ReplaceFirst(*myClanQuestData_, response.OldQuestIdTarget, newQuest);
        if (auto* v = ClientManagerPorts::View<IClanQuestWindow>()) v->HandleRerollMyClanQuest(response);
      }
      break;
    default: break;
  }
  ClientManagerPorts::RefreshQuestDots();
}

bool ClientQuestManager::CountQuestError() {
  const float now = platform::Time::time();
  // The pause is measured from the previous error, not from the first of a series. Errors at 100,
  // 110 and 120 seconds count 1, 2, 3 and allow a refresh; one at 130 counts 4 and is refused. The
  // next at 190 is exactly 60 later, which is not greater, so it counts 5; at 251 the gap is 61
  // and the count restarts at 1.
  if (now - lastQuestErrorTime_ > QUEST_ERROR_RESET_TIME) questErrorRetryCount_ = 0;
  // Updated on refused errors as well, so a steady stream of errors keeps the limit in force until
  // a quiet minute has passed or the count is reset from outside.
  lastQuestErrorTime_ = now;
  ++questErrorRetryCount_;
  if (questErrorRetryCount_ > MAX_QUEST_ERROR_RETRIES) {
    platform::Debug::LogWarning("[ClientQuestManager] Max retries reached (" + std::to_string(MAX_QUEST_ERROR_RETRIES) +
                                "). User must close/reopen view to refresh.");
    return false;
  }
  return true;
}

void ClientQuestManager::HandleRerollError(const RerollQuestErrorResponse& response) {
  platform::Debug::LogWarning("[ClientQuestManager] Reroll failed: " + std::string(response.ErrorMessage));
  if (CountQuestError()) {
    platform::Debug::Log("[ClientQuestManager] Auto-refreshing quest data (retry " +
                         std::to_string(questErrorRetryCount_) + "/" + std::to_string(MAX_QUEST_ERROR_RETRIES) + ")");
    // Without a local character no request goes out, though the error has already been counted.
    if (ILocalPlayer* c = ClientManagerPorts::LocalCharacter())
      c->RequestGetOrAddQuestCyclic(ClientManagerPorts::ApiToken(), false);
  }
  // Outside the retry test, so the window learns of the failure even when no further refresh is
  // sent.
  switch (response.Category) {
    case QuestCategory::DailyQuest:
    case QuestCategory::Achivement:
      if (auto* v = ClientManagerPorts::View<IDailyQuestsWindow>()) v->OnRerollQuestError(response);
      break;
    case QuestCategory::CyclicQuest:
      if (auto* v = ClientManagerPorts::View<ICyclicQuestWindow>()) v->OnRerollQuestError(response);
      break;
    default: break;
  }
}

void ClientQuestManager::HandleAbandonError(const AbandonQuestErrorResponse& response) {
  platform::Debug::LogWarning("[ClientQuestManager] Abandon failed: " + std::string(response.ErrorMessage));
  // Uses the same counter as reroll errors: two failed rerolls followed by one failed abandon use
  // up all three refreshes.
  if (CountQuestError()) {
    platform::Debug::Log("[ClientQuestManager] Auto-refreshing quest point (retry " +
                         std::to_string(questErrorRetryCount_) + "/" + std::to_string(MAX_QUEST_ERROR_RETRIES) + ")");
    if (ILocalPlayer* c = ClientManagerPorts::LocalCharacter())
      c->RequestRefreshCyclicQuestPoint(ClientManagerPorts::ApiToken());
  }
  if (response.Category == QuestCategory::CyclicQuest) {
    if (auto* v = ClientManagerPorts::View<ICyclicQuestWindow>()) v->OnAbandonQuestError(response);
  }
}

void ClientQuestManager::HandleNewCyclicQuestPoint(const NewCyclicQuestPointReponse& response) {
  // Replaces quest, point quest and reroll count together before the window is called, so it never
  // sees a new quest next to an old point quest.
  cyclicQuestData_ = response.CyclicQuest;
  cyclicQuestDataQuestPoint_ = response.CyclicQuestPoint;
  cyclicQuestRerollNumber_ = response.RerollNumber;
  OnNewCyclicQuest();
}

void ClientQuestManager::HandleFinishBeginner(const FinishBeginnerStep1Response& response) {
  // The line's next quest, and its definition with it: the HUD's panel reads its steps from that.
  KeepBeginner(response.QuestData);
  if (auto* v = ClientManagerPorts::View<IBeginnerQuestWindow>()) v->OnFinishBeginnerStep1();
}

// The leading :: picks the global event type; inside the class the plain name means this method.
// Only the score is stored here, and no window or dot is refreshed.
void ClientQuestManager::OnQuestScoreChange(const ::OnQuestScoreChange& event) { questScore_ = event.QuestScore; }

void ClientQuestManager::OnLoginPointChange(const ::OnLoginPointChange& event) {
  myLoginPoint_ = event.LoginPoint;
  if (auto* v = ClientManagerPorts::View<IDailyQuestsWindow>()) v->ReloadLoginGiftPanel();
}

void ClientQuestManager::HandleOtherUserClanQuest(const OtherClanDailyQuestDatas& event) {
  // Built as a fresh list and put in place whole, so rows from the previous reply do not linger.
  // Holders of the former list keep it unchanged and must fetch the new one.
  auto rows = std::make_shared<ClanQuestList>(ClanQuestList{});
  for (const GetClanDailyQuestDataResponse& entry : event.datas) {
    // Payloads of other categories are skipped; a member with no clan daily payload gets no row.
    if (entry.data.CompleteQuestCategory != QuestCategory::ClanDailyQuest) continue;
    auto row = std::make_shared<ClanQuestData>();
    row->userName = entry.username;
    row->questDatas = entry.data.QuestDatas;
    row->questCategory = QuestCategory::ClanDailyQuest;
    rows->push_back(std::move(row));
  }
  otherClanQuestData_ = std::move(rows);
  if (auto* v = ClientManagerPorts::View<IClanQuestWindow>()) v->OnGetOtherClanQuestCallback();
}

void ClientQuestManager::HandleRerollOtherUserClanQuest(const RerollOtherQuestResponse& response) {
  // The getter makes a list if none is held, so the pointer needs no null test, only the test for
  // emptiness.
  auto rows = GetOtherClanQuestData();
  const RerollQuestResponse& reroll = response.rerollQuestResponse;
  if (rows->empty() || !reroll.NewQuest) return;
  for (const auto& row : *rows) {
    if (!row || row->userName != response.userName || row->questDatas.empty()) continue;
    // Assigns through the reference, so the quest changes inside the shared row. Unlike
    // ReplaceFirst, this replaces every quest with the old id, in every row of that user name.
    for (auto& q : row->questDatas)
      if (q && q->questId == reroll.OldQuestIdTarget) q = reroll.NewQuest;
  }
  if (auto* v = ClientManagerPorts::View<IClanQuestWindow>()) v->HandleRerollOtherUserClanQuest(response);
}

// Rows are keyed by the member's user name, which both clan replies carry in memberName.
void ClientQuestManager::HandleKickClanMemberResponse(const KickClanMemberResponse& response) {
  // Removes nothing and reloads nothing when no row has that name.
  RemoveOtherClanQuest(response.memberName);
}

void ClientQuestManager::HandleLeaveClanResponse(const LeaveClanResponse& response) {
  // Cleared before the row is removed, because the removal can reload the clan window, which then
  // already finds no clan point data.
  clanQuestPointData_ = nullptr;
  RemoveOtherClanQuest(response.memberName);
}
