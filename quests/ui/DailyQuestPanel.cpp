/*
 * Fills the daily or clan quest rows, the quest-point bar and its reward steps, and sends claims
 * and paid rerolls; questCategory decides which quest list, claim category and base price apply.
 * LoadPanel runs the whole refresh from the client quest manager. Quests and their records sit in
 * two parallel vectors, while the rows are re-sorted by state after binding. From then on a row's
 * position says nothing about its quest's position, so rows and quests are matched by quest id.
 */
#include "quests/ui/DailyQuestPanel.h"

#include <algorithm>
#include <string>

#include "data/model/BaseItem.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "events/ClientQuestManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Slider.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IShopWindow.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// Sets the look of one reward step. Three combinations are used here: dim without clicks for a
// step not reached, full with clicks for a claimable one, and full with the completed mark but no
// clicks for a claimed one.
void DailyPanelStep(UIElementHost& step, float alpha, bool hitTest, bool completed) {
  if (platform::CanvasGroup* panel = step.FindFadeGroup(UIElementType::Panel)) {
    panel->SetAlpha(alpha);
    panel->SetBlocksRaycasts(hitTest);
  }
  step.SetActiveSceneObject(UIElementType::Completed, completed);
}

}  // namespace

// Has to run before Initialize if the button is to come from the host, because Initialize attaches
// the click listener to whatever quickClaimButton holds at that moment.
void DailyQuestPanel::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) quickClaimButton = host->FindButton(UIElementType::Claim);
}

// Meant to run once per panel: the row callbacks are assigned, but the button listeners are added,
// so a second run would add them again. Handlers hold a Ref and do nothing once the panel is gone.
void DailyQuestPanel::Initialize(BaseView* parent) {
  parentView = parent;
  const platform::Ref<DailyQuestPanel> self(this);
  for (const auto& ref : dailyQuestUIs) {
    DailyQuestUI* row = ref.get();
    if (!row) continue;
    row->OnGoGameplay = [self] {
      if (DailyQuestPanel* p = self.get()) p->OnGoGameplay();
    };
    row->OnGoMeta = [self] {
      if (DailyQuestPanel* p = self.get()) p->OnGoMeta();
    };
    row->OnClaim = [self](int32_t id) {
      if (DailyQuestPanel* p = self.get()) p->OnClaim(id);
    };
    row->OnReroll = [self](int32_t id) {
      if (DailyQuestPanel* p = self.get()) p->OnReroll(id);
    };
  }
  for (const auto& ref : rewardLineUis) {
    UIElementHost* step = ref.get();
    if (!step) continue;
    step->gameObject().SetActive(true);
    if (platform::Button* claim = step->FindButton(UIElementType::Claim))
      claim->onClick.AddListener([self] {
        if (DailyQuestPanel* p = self.get()) p->OnClickRewardLine();
      });
    step->SetActiveSceneObject(UIElementType::CanBeClaim, false);
  }
  if (platform::Button* claims = quickClaimButton.get())
    claims->onClick.AddListener([self] {
      if (DailyQuestPanel* p = self.get()) p->OnClickClaims();
    });
}

// Empties the cached quests and claimable ids together with the rows and step marks, so nothing
// from the old data can be claimed before the next load.
void DailyQuestPanel::OnManagerReload() {
  dailyQuests.clear();
  dailyQuestData.clear();
  dailyQuestRewardLine.clear();
  completeds.clear();
  for (const auto& ref : dailyQuestUIs)
    if (DailyQuestUI* row = ref.get()) row->Clear();
  for (const auto& ref : rewardLineUis)
    if (UIElementHost* step = ref.get()) {
      step->SetActiveSceneObject(UIElementType::Completed, false);
      step->SetActiveSceneObject(UIElementType::CanBeClaim, false);
    }
}

// A record without a definition is skipped in both vectors at once, which keeps index i pointing
// to the same quest in each. SetQuestCompleted comes last because it relies on the row order that
// ReloadUIs leaves behind.
void DailyQuestPanel::ReloadWithQuestDatas(const std::vector<std::shared_ptr<QuestData>>& questDatas,
                                           bool checkProgressByMyData) {
  dailyQuests.clear();
  dailyQuestData.clear();
  for (const auto& data : questDatas) {
    if (!data) continue;
    auto quest = QuestWindowActions::Definition(data->questId);
    if (!quest) continue;
    dailyQuests.push_back(std::move(quest));
    dailyQuestData.push_back(data);
  }
  ReloadUIs(checkProgressByMyData);
  SetQuestCompleted();
}

// The number of quests that have a row. With 5 quests and 4 rows it is 4, and the fifth quest is
// not drawn.
std::size_t DailyQuestPanel::BoundCount() const { return std::min(dailyQuests.size(), dailyQuestUIs.size()); }

// Binds quest i to whichever row is at i now, then sorts the row array itself. A row object may
// therefore carry a different quest after each reload.
void DailyQuestPanel::ReloadUIs(bool checkProgressByMyData) {
  const std::size_t bound = BoundCount();
  if (dailyQuests.size() > bound)
    platform::Debug::LogWarning("[DailyQuestPanel] " + std::to_string(dailyQuests.size() - bound) +
                                " quests have no row and are not shown");
  for (std::size_t i = 0; i < bound; ++i) {
    DailyQuestUI* row = dailyQuestUIs[i].get();
    if (!row) continue;
    row->LoadQuestRandomReward(*dailyQuests[i], *dailyQuestData[i], checkProgressByMyData);
    row->gameObject().SetActive(true);
  }
  for (std::size_t i = bound; i < dailyQuestUIs.size(); ++i)
    if (DailyQuestUI* row = dailyQuestUIs[i].get()) row->gameObject().SetActive(false);
  // Rows of one state keep the order they had, so equal rows never swap places between reloads.
  std::stable_sort(dailyQuestUIs.begin(), dailyQuestUIs.end(), [](const auto& a, const auto& b) {
    const auto state = [](const platform::Ref<DailyQuestUI>& r) {
      // Empty references get the largest value and so end up behind the real rows.
      return r.get() ? static_cast<int32_t>(r->GetDailyQuestState()) : INT32_MAX;
    };
    return state(a) < state(b);
  });
  // Sorting the vector alone would not move anything on screen; the sibling index makes the layout
  // follow the new order.
  for (std::size_t i = 0; i < dailyQuestUIs.size(); ++i)
    if (DailyQuestUI* row = dailyQuestUIs[i].get()) row->transform().SetSiblingIndex(static_cast<int>(i));
}

// Collects the ids for the claim-all button in two passes: count the completed rows, then take
// that many from the front. With row states completed, completed, in progress, the count is 2 and
// the ids of rows 0 and 1 are kept.
void DailyQuestPanel::SetQuestCompleted() {
  completeds.clear();
  const std::size_t bound = BoundCount();
  std::size_t claimable = 0;
  for (std::size_t i = 0; i < bound; ++i)
    if (DailyQuestUI* row = dailyQuestUIs[i].get(); row && row->GetDailyQuestState() == DailyQuestState::Completed)
      ++claimable;
  // Claimable rows sort first, so they are the first rows.
  for (std::size_t i = 0; i < claimable && i < dailyQuestUIs.size(); ++i)
    if (DailyQuestUI* row = dailyQuestUIs[i].get()) completeds.push_back(row->QuestId());
  // The button is visible just when there is something to claim.
  if (platform::Button* claim = quickClaimButton.get()) claim->gameObject().SetActive(!completeds.empty());
}

// Expects rows that are already reloaded, since it looks for the new quest's id among them. A
// reply without a new quest, or one whose quest has no row, changes nothing.
void DailyQuestPanel::LogicRerollRespone(const KDR::DataModels::BaseModels::RerollQuestResponse& response) {
  if (!response.NewQuest) return;
  const std::size_t bound = BoundCount();
  for (std::size_t i = 0; i < bound; ++i) {
    DailyQuestUI* row = dailyQuestUIs[i].get();
    if (!row || row->QuestId() != response.NewQuest->questId) continue;
    // A rerolled quest that is already completed has been sorted towards the top, perhaps out of
    // view, so the list scrolls to it before the row plays its reroll.
    if (row->GetDailyQuestState() == DailyQuestState::Completed)
      if (platform::ScrollRect* scroll = listDailyQuestScroll.get())
        scroll->SetVerticalNormalizedPosition(RowScrollPosition(i));
    row->Reroll();
    return;
  }
}

void DailyQuestPanel::LoadPanel(bool moveToTop) {
  Reload();
  ReloadRewardLine(GetQuestPoint());
  ReloadQuestPoint();
  if (moveToTop)
    if (platform::ScrollRect* scroll = listDailyQuestScroll.get()) scroll->SetNormalizedPosition({0, 1});
}

// A missing manager or list leaves the current rows as they are, whereas an empty list hides them.
void DailyQuestPanel::Reload() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  if (!quests) return;
  const auto& list =
      questCategory == QuestCategory::ClanDailyQuest ? quests->GetMyClanQuestData() : quests->GetDailyQuestData();
  if (!list) return;
  ReloadWithQuestDatas(std::vector<std::shared_ptr<QuestData>>(list->begin(), list->end()), true);
}

int32_t DailyQuestPanel::GetQuestPoint() const {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  return quests ? quests->GetMyDailyQuestPoint_Statistic() : 0;
}

// The same value drives the bar and the score text. The bar's maximum is set before its value, so
// the value is applied against the right range.
void DailyQuestPanel::ReloadRewardLine(int32_t progressValue) {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (platform::Slider* line = host->FindSlider(UIElementType::RewardLine)) {
    line->SetMaxValue(static_cast<float>(kPointsBarMax));
    line->SetValue(static_cast<float>(progressValue));
  }
  host->SetTextUI(UIElementType::Score, progressValue);
}

// Rebuilds the reward steps from the quest-point definition, then lays the player's state over
// them. LoadRewardLineUIs dims the steps first, so the loop below handles just the claimed and
// claimable ones.
void DailyQuestPanel::ReloadQuestPoint() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto point = quests ? quests->GetDailyQuestPoint() : nullptr;
  if (!point) return;
  dailyQuestRewardLine.clear();
  if (auto quest = QuestWindowActions::Definition(kDailyQuestPointQuestId))
    for (const auto& level : quest->levels) dailyQuestRewardLine.push_back(level);
  if (!LoadRewardLineUIs()) return;
  // Once the whole quest is rewarded, each step is shown as claimed, without comparing levels or
  // points.
  if (point->questState == KDR::DataModels::BaseModels::QuestState::Rewarded) {
    for (const auto& ref : rewardLineUis)
      if (UIElementHost* step = ref.get()) DailyPanelStep(*step, 1, false, true);
    return;
  }
  const int32_t points = GetQuestPoint();
  platform::Debug::Log("min " + std::to_string(point->questLevel) + " - max " +
                       std::to_string(points / kPointsPerStep - 1));
  if (point->questLevel < 0) return;
  // Integer division, so a partly filled step does not count. If kPointsPerStep were 20, 70 points
  // would give 3; with a questLevel of 1, step 0 is claimed, steps 1 and 2 are claimable, and step
  // 3 stays dim.
  const int32_t reached = points / kPointsPerStep;
  for (std::size_t i = 0; i < rewardLineUis.size(); ++i) {
    UIElementHost* step = rewardLineUis[i].get();
    if (!step) continue;
    const auto index = static_cast<int32_t>(i);
    // Tested before the points, so a step already claimed is never offered again even though its
    // points are reached as well.
    if (index < point->questLevel) {
      DailyPanelStep(*step, 1, false, true);
      step->SetActiveSceneObject(UIElementType::CanBeClaim, false);
    } else if (index < reached) {
      DailyPanelStep(*step, 1, true, false);
      step->SetActiveSceneObject(UIElementType::CanBeClaim, true);
    }
  }
}

// Returns false when the number of levels differs from the number of steps, and the caller then
// stops, because levels and steps are paired by index. On success it writes the reward amounts and
// resets the steps to the dim look.
bool DailyQuestPanel::LoadRewardLineUIs() {
  if (dailyQuestRewardLine.size() != rewardLineUis.size()) {
    platform::Debug::Log("UI dont match with data");
    return false;
  }
  auto& data = BM::DataHolder::Instance();
  for (std::size_t i = 0; i < rewardLineUis.size(); ++i) {
    UIElementHost* step = rewardLineUis[i].get();
    const auto& level = dailyQuestRewardLine[i];
    // A step without a level or box is skipped entirely, including the reset at the end of the
    // loop.
    if (!step || !level || level->boxIds.empty()) continue;
    const auto box = data.GetData<BM::Box>(level->boxIds.front());
    if (!box) continue;
    for (const auto& pack : box->randomPacks) {
      // Empty packs and packs that are not currency are passed over. The first currency pack
      // decides: its maximum goes into the text if it is diamonds, and the search ends there
      // either way.
      if (!pack || pack->itemClass != BM::ItemClass::Currency) continue;
      if (pack->itemId == static_cast<int32_t>(BM::CurrencyID::Diamond))
        if (platform::Text* t = step->FindText(UIElementType::Diamond)) t->SetText(std::to_string(pack->maxNumber));
      break;
    }
    DailyPanelStep(*step, 0.3f, false, false);
    // A step that was claimable at the last load is not necessarily claimable now.
    step->SetActiveSceneObject(UIElementType::CanBeClaim, false);
  }
  return true;
}

// The order matters: LoadPanel binds the new quest to a row, and only then can the reroll effect
// find that row by its id.
void DailyQuestPanel::HandleRespone(const KDR::DataModels::BaseModels::RerollQuestResponse& response) {
  LoadPanel(false);
  LogicRerollRespone(response);
}

void DailyQuestPanel::OnGoGameplay() {
  if (BaseView* view = parentView.get()) view->Close();
}

// The quest view is closed before the shop opens, so the two are not left on top of each other.
void DailyQuestPanel::OnGoMeta() {
  if (BaseView* view = parentView.get()) view->Close();
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<IShopWindow>("ShopIAPView");
}

void DailyQuestPanel::OnClaim(int32_t questId) {
  if (actions.claim) actions.claim(questId, questCategory);
}

// Sends one request for all ids gathered at the last reload, under the panel's own category,
// instead of one claim per row.
void DailyQuestPanel::OnClickClaims() {
  if (completeds.empty() || !actions.completeQuests) return;
  BM::CompleteQuestRequest request;
  request.QuestWantToComplete = platform::List<int32_t>(completeds);
  request.QuestCategory = questCategory;
  actions.completeQuests(std::move(request));
}

// Carries no step index, because the claim names the quest-point quest as a whole. No points are
// checked here; steps that are not claimable have their clicks blocked by DailyPanelStep.
void DailyQuestPanel::OnClickRewardLine() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto point = quests ? quests->GetDailyQuestPoint() : nullptr;
  if (point && actions.claim) actions.claim(point->questId, QuestCategory::DailyQuestPoint);
}

// The price is sought first on the visible row, then computed from the quest and its current
// level, and last taken from the config's base cost for daily or clan quests. Without a config
// nothing is sent.
void DailyQuestPanel::OnReroll(int32_t questId) {
  const auto config = BM::TryGetGameDataConfig("DailyQuestPanel.OnReroll", true);
  if (!config) return;
  // The guard is given the price the row shows (and the server charges), not the base price.
  std::optional<int32_t> price = ShownRerollPrice(questId);
  // The shared index is valid because dailyQuests and dailyQuestData are filled in step and never
  // sorted.
  for (std::size_t i = 0; !price && i < dailyQuests.size(); ++i)
    if (dailyQuests[i]->id == questId)
      price = DailyQuestUI::RerollPriceFor(*dailyQuests[i], *dailyQuestData[i], dailyQuestData[i]->questLevel);
  if (!price)
    price = questCategory == QuestCategory::DailyQuest ? config->RerollDailyQuestCostQM
                                                       : config->RerollClanDailyQuestCostQM;
  // Category and callback are copied, so the payment callback uses the values from the time of the
  // click and needs no access to the panel.
  const QuestCategory category = questCategory;
  auto reroll = actions.reroll;
  actions.Pay(parentView.get(), *price, kRerollDialog, [reroll, questId, category](const std::string& pin) {
    if (reroll) reroll(questId, category, pin);
  });
}

// The first row with this id decides. If that row shows no price the result is empty, just as when
// no row matches, and OnReroll goes on to its next source.
std::optional<int32_t> DailyQuestPanel::ShownRerollPrice(int32_t questId) const {
  for (const auto& ref : dailyQuestUIs)
    if (const DailyQuestUI* row = ref.get(); row && row->QuestId() == questId) return row->ShownRerollPrice();
  return std::nullopt;
}
