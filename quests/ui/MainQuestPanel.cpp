/*
 * Fills the tutorial tab from the client quest manager and turns the claim button into a request.
 * Init has to run before ReloadData, because it collects the available tutorial definitions and
 * gives both lists their icon lookup. ReloadData then splits the quests three ways: the current
 * record goes to one cell, the completed ids to one list, and the remaining definitions to the
 * other. A claim changes nothing on screen when it is sent; the reply event hides the current area
 * once it names the same quest.
 */
#include "quests/ui/MainQuestPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/static/DataHolder.h"
#include "events/ClientQuestManager.h"
#include "events/EventDispatcher.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "quests/rules/QuestManager.h"
#include "quests/ui/QuestRewardPreview.h"
#include "ui/UIManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// Without a quest manager the caller gets a value-initialised result, so it can read the fields
// without a null test.
BM::QuestCheckResult MainQuestCheck(const BM::QuestData& record) {
  QuestManager* manager = QuestManager::ClientGetInstance();
  return manager ? manager->CheckQuest(record, nullptr, "") : BM::QuestCheckResult{};
}

// Copies the ids out of the level record, so the cell can keep them after the level is gone. A
// null level gives an empty list, and the preview is then asked to draw no boxes.
std::vector<int32_t> MainQuestBoxes(const BM::QuestLevelData* level) {
  if (!level) return {};
  return {level->boxIds.begin(), level->boxIds.end()};
}

}  // namespace

// ---- MainQuestUI

void MainQuestUI::SetObject(::UIElementType type, bool on) {
  if (UIElementHost* host = uiElementHost.get()) host->SetActiveSceneObject(type, on);
}

void MainQuestUI::SetName(const Quest& quest) {
  if (UIElementHost* host = uiElementHost.get())
    if (platform::Text* t = host->FindText(UIElementType::Description))
      t->SetText(quest.GetName(UIManager::GetLanguageID()).str());
}

// A null sprite leaves the picture the cell already has, so a quest without an icon page does not
// blank the image.
void MainQuestUI::SetIcon(platform::SpriteRef sprite) {
  UIElementHost* host = uiElementHost.get();
  if (platform::Image* icon = host ? host->FindImage(UIElementType::Icon) : nullptr; icon && sprite)
    icon->SetSprite(sprite);
}

void MainQuestUI::SetProgressUI(int32_t value, int32_t maxValue, platform::Color color) {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (platform::Slider* slider = host->FindSlider(UIElementType::Progress)) {
    // The maximum goes in before the value, so that the value is set against the new range and not
    // the previous quest's.
    slider->SetMaxValue(static_cast<float>(maxValue));
    slider->SetValue(static_cast<float>(value));
  }
  // Progress names a slider, an image and a text on the same host; the Find call decides which of
  // them is meant.
  if (platform::Image* fill = host->FindImage(UIElementType::Progress)) fill->SetColor(color);
  barColor = color;
}

void MainQuestUI::Init() {
  previewBoxIds.clear();
  QuestRewardPreview::Init(rewardPopUpUI.get());
}

void MainQuestUI::ShowPreview(std::vector<int32_t> boxIds) {
  previewBoxIds = std::move(boxIds);
  QuestRewardPreview::ShowBoxes(rewardPopUpUI.get(), previewBoxIds, true);
}

void MainQuestUI::UpdateQuestData(QuestData& questData, const Quest& quest) {
  UIElementHost* host = uiElementHost.get();
  const auto level = quest.GetLevel(questData);
  // The current level's name is preferred, and the quest's own name stands in when the record
  // matches no level.
  if (host)
    if (platform::Text* t = host->FindText(UIElementType::Description))
      t->SetText(level ? level->GetName(UIManager::GetLanguageID()).str()
                       : quest.GetName(UIManager::GetLanguageID()).str());
  const BM::QuestCheckResult check = MainQuestCheck(questData);
  const int32_t require = check.require;
  // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when its
  // bounds are reversed. A count of 7 against a requirement of 5 shows as 5/5, and a negative
  // count shows as 0.
  const int32_t shown = std::clamp(check.current, 0, std::max(require, 0));
  if (host)
    if (platform::Text* t = host->FindText(UIElementType::Progress))
      t->SetText(std::to_string(shown) + "/" + std::to_string(require));
  ShowPreview(MainQuestBoxes(level.get()));
  SetObject(UIElementType::Rewardted, true);
  SetObject(UIElementType::Completed, false);
  SetObject(UIElementType::Overlay, false);
  // A passed check picks the colour filed under InProgress, and a failed one the colour under
  // Doing.
  const bool done = check.errorCode == BM::ErrorCode::Success;
  const platform::Color color =
      host ? host->FindColor(done ? UIElementType::InProgress : UIElementType::Doing) : platform::Color::white();
  SetProgressUI(shown, require, color);
}

void MainQuestUI::LoadData_CurrentQuest(QuestData& questData, const Quest& quest, platform::SpriteRef icon) {
  SetIcon(std::move(icon));
  UpdateQuestData(questData, quest);
}

void MainQuestUI::LoadData_NextQuest(const Quest& quest, platform::SpriteRef icon) {
  SetIcon(std::move(icon));
  SetName(quest);
  // An empty level list and a null first level both end as null here, which gives an empty preview
  // and hides the reward object below.
  const auto first = quest.levels.empty() ? nullptr : quest.levels.front();
  ShowPreview(MainQuestBoxes(first.get()));
  SetObject(UIElementType::Rewardted, first != nullptr);
  if (UIElementHost* host = uiElementHost.get())
    if (platform::Text* t = host->FindText(UIElementType::Progress)) t->gameObject().SetActive(false);
  SetObject(UIElementType::Completed, false);
  SetObject(UIElementType::Claim, false);
  SetObject(UIElementType::Overlay, false);
  UIElementHost* host = uiElementHost.get();
  // A coming quest has no progress to report, so the bar gets 0 of 0 and the count text above is
  // switched off.
  SetProgressUI(0, 0, host ? host->FindColor(UIElementType::Completed) : platform::Color::white());
}

void MainQuestUI::LoadData_CompleteQuest(const Quest& quest, platform::SpriteRef icon) {
  SetIcon(std::move(icon));
  SetName(quest);
  UIElementHost* host = uiElementHost.get();
  if (host)
    if (platform::Text* t = host->FindText(UIElementType::Progress)) t->gameObject().SetActive(false);
  SetObject(UIElementType::Rewardted, false);
  SetObject(UIElementType::Completed, true);
  SetObject(UIElementType::Claim, false);
  SetObject(UIElementType::Overlay, true);
  // Value and maximum are equal, which fills the bar whatever the quest really required.
  SetProgressUI(1, 1, host ? host->FindColor(UIElementType::Completed) : platform::Color::white());
}

// ---- DetailMainQuestPanel

void DetailMainQuestPanel::ReloadData(std::vector<std::shared_ptr<KDR::DataModels::BaseModels::QuestData>> records) {
  questDatas = std::move(records);
  // Walks the cells and not the records, so leftovers of a longer list are hidden. With 5 cells
  // and 3 records, cells 3 and 4 are switched off; with 7 records, the last two get no cell.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    MainQuestUI* cell = cells[i].get();
    if (!cell) continue;
    // Null covers three cases: no record for this cell, a null record, or an id without a
    // definition. The cell is then hidden in place and later ones do not move up.
    const auto quest =
        i < questDatas.size() && questDatas[i] ? QuestWindowActions::Definition(questDatas[i]->questId) : nullptr;
    cell->gameObject().SetActive(quest != nullptr);
    if (!quest) continue;
    cell->gameObject().SetName("Cell " + std::to_string(i));
    platform::SpriteRef icon = getIcon ? getIcon(quest->id) : nullptr;
    if (panelType == DetailMainQuestPanelType::Complete)
      cell->LoadData_CompleteQuest(*quest, std::move(icon));
    else
      cell->LoadData_NextQuest(*quest, std::move(icon));
  }
}

// ---- MainQuestPanel

void MainQuestPanel::Init() {
  if (UIElementHost* host = uiElementHost.get()) {
    claimQuestReward = host->FindButton(UIElementType::Claim);
    currentQuestMask = host->FindSceneObject(UIElementType::Overlay);
  }
  // The callbacks hold a Ref and resolve it when they run, so they do nothing once it yields null.
  const platform::Ref<MainQuestPanel> self(this);
  if (platform::Button* claim = claimQuestReward.get())
    claim->onClick.AddListener([self] {
      if (MainQuestPanel* p = self.get()) p->OnClaimQuestReward();
    });
  auto icon = [self](int32_t questId) -> platform::SpriteRef {
    MainQuestPanel* p = self.get();
    return p ? p->GetQuestIcon(questId) : nullptr;
  };
  nextQuestPanel.Init(icon);
  completeQuestPanel.Init(icon);
  // Cleared first, so that a second Init does not list the definitions twice.
  allQuestTutorial.clear();
  auto& data = BM::DataHolder::Instance();
  // The loop index is a position in the quest table, and that order becomes the order of the
  // coming list.
  for (int i = 0; i < data.GetDataCount<BM::Quest>(); ++i)
    if (auto quest = data.GetData<BM::Quest>(i); quest && quest->IsTutorial() && quest->isAvailable)
      allQuestTutorial.push_back(std::move(quest));
}

platform::SpriteRef MainQuestPanel::GetQuestIcon(int32_t questId) const {
  UIManager* ui = UIManager::instance();
  const FAQDataSORef page = ui ? ui->fAQDataHolder.GetTutorialQuest(questId) : nullptr;
  return page ? page->icon : nullptr;
}

void MainQuestPanel::ShowCurrentArea(bool on, bool claimable) {
  // The mask is the inverse of the area, while the claim button needs both flags.
  if (platform::GameObject* mask = currentQuestMask.get()) mask->SetActive(!on);
  if (platform::Button* claim = claimQuestReward.get()) claim->gameObject().SetActive(on && claimable);
}

void MainQuestPanel::ReloadData() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  currentQuestData = quests ? quests->GetTutorial() : nullptr;
  const auto ids = quests ? quests->GetTutorialQuestIdsCompleted() : nullptr;
  questDatasCompleted.clear();
  // The manager supplies bare ids, so small records are built around them. The id is enough, as
  // the list looks up the rest by definition.
  if (ids)
    for (int32_t id : *ids) {
      auto record = std::make_shared<QuestData>();
      record->questId = id;
      record->questState = BM::QuestState::Rewarded;
      questDatasCompleted.push_back(std::move(record));
    }
  const auto isCompleted = [&ids](int32_t id) { return ids && std::find(ids->begin(), ids->end(), id) != ids->end(); };
  const auto definition = quests ? quests->GetTutorialQuestEditor() : nullptr;
  // A current record that is absent, paid or already among the completed ids leaves no current
  // quest to show.
  if (!currentQuestData || currentQuestData->questState == BM::QuestState::Rewarded ||
      isCompleted(currentQuestData->questId)) {
    ShowCurrentArea(false, false);
  } else {
    // Claimable takes both the in-progress state and a passed local check, so a quest that is
    // still short shows its progress without the button.
    const bool claimable = currentQuestData->questState == BM::QuestState::Inprogress &&
                           MainQuestCheck(*currentQuestData).errorCode == BM::ErrorCode::Success;
    ShowCurrentArea(true, claimable);
    if (MainQuestUI* current = currentQuestUI.get(); current && definition)
      current->LoadData_CurrentQuest(*currentQuestData, *definition, GetQuestIcon(currentQuestData->questId));
  }
  completeQuestPanel.ReloadData(questDatasCompleted);
  questDatasNext.clear();
  // Without a current record or the completed ids, coming quests cannot be told from done ones, so
  // the list stays empty. With definitions 1 to 5, 1 and 2 completed and 3 current, it holds 4 and
  // 5.
  if (currentQuestData && ids && !allQuestTutorial.empty())
    for (const auto& quest : allQuestTutorial) {
      if (quest->id == currentQuestData->questId || isCompleted(quest->id)) continue;
      auto record = std::make_shared<QuestData>();
      record->questId = quest->id;
      record->questState = BM::QuestState::None;
      questDatasNext.push_back(std::move(record));
    }
  nextQuestPanel.ReloadData(questDatasNext);
}

void MainQuestPanel::OnClaimQuestReward() {
  if (!currentQuestData || !actions.completeQuests) return;
  BM::CompleteQuestRequest request;
  request.QuestWantToComplete = platform::List<int32_t>{currentQuestData->questId};
  request.QuestCategory = BM::QuestCategory::Tutorial;
  actions.completeQuests(std::move(request));
}

void MainQuestPanel::HandleResponseClaimQuest(const KDR::DataModels::BaseModels::ClaimQuestResponse& response) {
  const auto& data = response.Data;
  // Claim replies of other quest categories reach this handler too. The empty test must come
  // before front() is read below.
  if (data.CompleteQuestCategory != BM::QuestCategory::Tutorial || data.QuestDatas.empty() || !currentQuestData) return;
  if (data.QuestDatas.front() && data.QuestDatas.front()->questId == currentQuestData->questId)
    ShowCurrentArea(false, false);
}

void MainQuestPanel::OnEnable() {
  // Registered while enabled; OnDisable has to pass the same object and method pair to take it off
  // again.
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &MainQuestPanel::HandleResponseClaimQuest));
}

void MainQuestPanel::OnDisable() {
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &MainQuestPanel::HandleResponseClaimQuest));
}
