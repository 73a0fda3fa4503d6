/*
 * Fills the login tab from the client quest manager's records and the quest definitions, and sends
 * the player's claims and payments out through the window's actions. Reload is the main path: it
 * reads the session and the config, turns the free and VIP records into two parallel lists of
 * days, then draws the point line and the cells. While loading, cells write the current day back
 * into LastLoginUIIndex, so the scroll comes last. Click handlers read the records again at the
 * moment of the click and do not rely on what was drawn.
 */
#include "quests/ui/LoginGiftPanel.h"

#include <algorithm>
#include <string>

#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ClientQuestManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "quests/rules/QuestManager.h"
#include "session/ClientManager.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// A negative index or one past the end gives null, which a cell takes as a missing day. With 28
// levels, the cell at index 28 gets null and is drawn locked.
template <class T>
std::shared_ptr<T> LoginAt(const std::vector<std::shared_ptr<T>>& list, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

// An empty result means no record or no definition.
std::vector<std::shared_ptr<BM::QuestLevelData>> LoginLevelsOf(const std::shared_ptr<BM::QuestData>& record) {
  if (!record) return {};
  const auto quest = QuestWindowActions::Definition(record->questId);
  if (!quest) return {};
  // The list shares its level pointers with the definition. Cells later find their place in the
  // definition by comparing those pointers, so copying the levels themselves would break that
  // search.
  if (quest->isMultiLevel && !quest->levels.IsNull() && !quest->levels.empty())
    return {quest->levels.begin(), quest->levels.end()};
  // A quest of one goal is one day, judged by the server as that goal: its own requirement and box.
  auto day = std::make_shared<BM::QuestLevelData>();
  day->questType = quest->questType;
  day->isVipRequire = quest->isVipRequire;
  day->minNumber = quest->minNumber;
  day->maxNumber = quest->maxNumber;
  if (quest->boxId > 0) day->boxIds = platform::List<int32_t>{quest->boxId};
  return {day};
}

}  // namespace

// The parent view must be set before any payment or shop prompt, since those open from it. Slots
// report their own index on a click, so Init gives each one its place in the line.
void LoginGiftPanel::Initialize(BaseView* parent) {
  parentView = parent;
  const platform::Ref<LoginGiftPanel> self(this);
  for (std::size_t i = 0; i < questPointUis.size(); ++i)
    if (RewardProgressUI* slot = questPointUis[i].get()) {
      slot->Init(static_cast<int32_t>(i));
      // The callback holds a Ref and checks it on each click instead of capturing a raw this
      // pointer.
      slot->onClick = [self](int32_t index) {
        if (LoginGiftPanel* p = self.get()) p->OnClickRewardLine(index);
      };
    }
  for (const auto& ref : cells)
    if (LoginGiftUI* cell = ref.get()) cell->owner = this;
}

// Vertical position 1 is the top of the list and 0 the bottom, and each day is about a thirtieth
// of the way. Day 10 gives 1 - 9 * 0.0333 = 0.7; day 31 reaches 0, and the clamp keeps later
// values there.
std::optional<float> LoginGiftPanel::ScrollTargetFor(int32_t day) {
  if (day <= 2) return std::nullopt;
  const float x = std::clamp(static_cast<float>(day - 1) * kScrollStep, 0.0f, 1.0f);
  return 1.0f - x;
}

void LoginGiftPanel::Reload() {
  ClientManager* session = ClientManager::Instance();
  haveBattlePass = session && session->myLoginBattlePass;
  const auto config = BM::TryGetGameDataConfig("LoginGiftPanel.Reload", false);
  // Without the config the tab keeps what it showed before; only the battle pass flag has been
  // refreshed by then.
  if (!config) return;
  addNumberLoginCostQM = config->AddNumberLoginCostQM;
  UIElementHost* host = uiElementHost.get();
  if (host) {
    host->SetTextUI(UIElementType::Unlock, config->UnlockVipCost);
    if (platform::Button* unlock = host->FindButton(UIElementType::Unlock))
      unlock->gameObject().SetActive(!haveBattlePass);
  }
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto& records = quests ? quests->GetContinuousLoginQuestDatas() : nullptr;
  // Position decides the line: the first record is the free one, the second the VIP one.
  loginQuestData = records && !records->empty() ? (*records)[0] : nullptr;
  vipLoginQuestData = records && records->size() > 1 ? (*records)[1] : nullptr;
  loginQuest = LoginLevelsOf(loginQuestData);
  vipLoginQuest = LoginLevelsOf(vipLoginQuestData);
  // Cells pair the two lines by day index, so lists of different length stop the reload before the
  // count, the point line and the cells change. Two empty lists are equal and pass, which draws
  // each day locked.
  if (loginQuest.size() != vipLoginQuest.size()) {
    platform::Debug::LogError("Daily quest data invalid - Login Quest Data " + std::to_string(loginQuest.size()) +
                              " - VIP Login Quest Data " + std::to_string(vipLoginQuest.size()));
    return;
  }
  // These login points drive the point line. The cells' early unlock goes by another count,
  // GetNumberLoginOnSeason_Statistic.
  numberLoginRewared = quests ? quests->GetLoginPoint() : 0;
  if (host)
    if (platform::Text* score = host->FindText(UIElementType::Score, 1))
      score->SetText(std::to_string(numberLoginRewared));
  ReloadRewardLine(numberLoginRewared);
  RebuildList();
  ScrollToLastLogin();
}

void LoginGiftPanel::LoadCell(LoginGiftUI& cell, int32_t day) {
  cell.gameObject().SetName("Cell " + std::to_string(day));
  cell.owner = this;
  ClientManager* session = ClientManager::Instance();
  const auto config = loginQuestData ? QuestWindowActions::Definition(loginQuestData->questId) : nullptr;
  // A day past the data's last level has no level to read: the cell draws it locked.
  cell.Load(LoginAt(loginQuest, day), LoginAt(vipLoginQuest, day), loginQuestData, vipLoginQuestData, haveBattlePass,
            addNumberLoginCostQM, session ? session->mySeasonQMShop : 0, day, config);
}

// Fills the cells that already exist and creates none; day indexes start at 0, and cells past the
// 31st are left alone.
void LoginGiftPanel::RebuildList() {
  const auto shown = std::min<std::size_t>(cells.size(), kDays);
  for (std::size_t i = 0; i < shown; ++i)
    if (LoginGiftUI* cell = cells[i].get()) LoadCell(*cell, static_cast<int32_t>(i));
}

void LoginGiftPanel::ScrollToLastLogin() {
  const std::optional<float> target = ScrollTargetFor(LastLoginUIIndex);
  if (!target) return;
  // Login-day cells set the index again from the free record on each reload, so this step back
  // lasts only until then.
  LastLoginUIIndex = LastLoginUIIndex - 1;
  if (platform::ScrollRect* scroll = continuousLoginScroll.get()) {
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(*target);
  }
}

void LoginGiftPanel::ReloadRewardLine(int32_t points) {
  questsPointConfig.clear();
  const auto quest = QuestWindowActions::Definition(kLoginQuestPointQuestId);
  if (quest)
    for (const auto& level : quest->levels) questsPointConfig.push_back(level);
  UIElementHost* host = uiElementHost.get();
  if (host && quest)
    for (const auto& level : questsPointConfig)
      if (level)
        if (platform::Text* t = host->FindText(UIElementType::Progress, level->maxNumber))
          t->SetText(std::to_string(quest->maxNumber));
  // The last step whose threshold the points meet, or -1 for none. With thresholds 5, 10 and 15
  // and 12 points it is 1.
  int32_t reached = -1;
  for (std::size_t i = 0; i < questsPointConfig.size(); ++i)
    if (questsPointConfig[i] && questsPointConfig[i]->maxNumber <= points) reached = static_cast<int32_t>(i);
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto record = quests ? quests->GetContinuousLoginQuestDataQuestPoint() : nullptr;
  for (std::size_t i = 0; i < questPointUis.size() && i < questsPointConfig.size(); ++i) {
    RewardProgressUI* slot = questPointUis[i].get();
    const auto& level = questsPointConfig[i];
    if (!slot || !level) continue;
    // Each bar starts where the previous step ended, and the first starts at 1. For thresholds 5,
    // 10 and 15, the third bar runs from 10 to 15.
    const int32_t from = i == 0 ? 1 : (questsPointConfig[i - 1] ? questsPointConfig[i - 1]->maxNumber : 1);
    slot->SetProgress(points, from, level->maxNumber);
    DailyQuestState state = DailyQuestState::InProgress;
    const auto index = static_cast<int32_t>(i);
    // A single record tracks the whole line, so a step's state is worked out from its
    // requireValue. With thresholds 5, 10 and 15, 12 points and requireValue 10, the first step is
    // below the requirement and counts as rewarded, the second is completed and the third is in
    // progress. A rewarded record marks every slot rewarded, but only once some step is reached.
    if (reached >= 0) {
      if (record && record->questState == BM::QuestState::Rewarded)
        state = DailyQuestState::Rewarded;
      else if (index > reached)
        state = DailyQuestState::InProgress;
      else if (record && level->maxNumber < record->requireValue)
        state = DailyQuestState::Rewarded;
      else
        state = DailyQuestState::Completed;
    }
    slot->SetState(state);
  }
}

void LoginGiftPanel::OnClickRewardLine(int32_t index) {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto record = quests ? quests->GetContinuousLoginQuestDataQuestPoint() : nullptr;
  // Steps beyond the record's current level are refused, as are a finished record and too few
  // points. The index goes no further than this test: the claim names only the record, so a click
  // on an earlier step asks for the same claim as the current one.
  if (!record || record->questLevel < index || record->questState == BM::QuestState::Rewarded ||
      quests->GetLoginPoint() < record->requireValue)
    return;
  if (actions.claim) actions.claim(record->questId, BM::QuestCategory::ContinuousLoginQuestPoint);
}

// The cells use this same test to show their claim button, so the button and the request sent by
// OnClaim agree.
bool LoginGiftPanel::IsClaimable(const QuestData& record, QuestManager& manager) {
  // The server pays a record in progress only; a paid one would pass the goal's check again.
  return record.questState == BM::QuestState::Inprogress &&
         manager.CheckQuest(record, nullptr, "").errorCode == BM::ErrorCode::Success;
}

std::vector<int32_t> LoginGiftPanel::ClaimableQuestIds() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto& records = quests ? quests->GetContinuousLoginQuestDatas() : nullptr;
  QuestManager* manager = QuestManager::ClientGetInstance();
  std::vector<int32_t> ids;
  if (!records || !manager) return ids;
  for (const auto& record : *records)
    if (record && IsClaimable(*record, *manager)) ids.push_back(record->questId);
  return ids;
}

// One request carries the free and VIP quests that can be paid now, whichever day's button was
// pressed. Nothing is sent when none qualifies.
void LoginGiftPanel::OnClaim() {
  std::vector<int32_t> ids = ClaimableQuestIds();
  if (ids.empty() || !actions.completeQuests) return;
  BM::CompleteQuestRequest request;
  request.QuestWantToComplete = platform::List<int32_t>(ids);
  request.QuestCategory = BM::QuestCategory::ContinuousLogin;
  actions.completeQuests(std::move(request));
}

void LoginGiftPanel::OnClickUnlockVip() {
  if (haveBattlePass) return;
  const auto config = BM::TryGetGameDataConfig("LoginGiftPanel.OnClickUnlockVip", true);
  if (!config) return;
  // The callback captures a copy of the action and not the panel, so it does not need the panel to
  // exist when the PIN arrives.
  auto unlock = actions.unlockVip;
  actions.Pay(parentView.get(), config->UnlockVipCost, kPayDialog, [unlock](const std::string& pin) {
    if (unlock) unlock(pin);
  });
}

void LoginGiftPanel::OnUnlockNextDay() {
  const auto config = BM::TryGetGameDataConfig("LoginGiftPanel.OnUnlockNextDay", true);
  if (!config) return;
  auto add = actions.addNumberLogin;
  // The price is read from the config at the click, not from the copy the last Reload gave the
  // cells.
  actions.Pay(parentView.get(), config->AddNumberLoginCostQM, kPayDialog, [add](const std::string& pin) {
    if (add) add(BM::QuestCategory::ContinuousLogin, pin);
  });
}

void LoginGiftPanel::OnClickQuestUsedQM(int32_t value) {
  ClientManager* session = ClientManager::Instance();
  // The prompt ends with spent and needed amounts: 10 spent against a value of 50 reads "10/50".
  const std::string text = UIManager::GetDialog(kSpendDialog) + " " +
                           std::to_string(session ? session->mySeasonQMShop : 0) + "/" + std::to_string(value);
  const platform::Ref<BaseView> from(parentView.get());
  auto goShop = [from] {
    if (UIManager* ui = UIManager::instance()) ui->NavigationToSpendQM(from.get());
    if (BaseView* v = from.get()) v->Close();
  };
  // A set confirm handler takes the prompt over; otherwise the parent view shows it. With neither,
  // nothing happens.
  if (confirm) {
    confirm(text, std::move(goShop));
  } else if (BaseView* v = parentView.get()) {
    v->Notify(text, std::move(goShop));
  }
}
