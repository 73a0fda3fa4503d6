/*
 * Loads the daily quests, lists them as cells, and lets the filter panel sort or narrow the list.
 * The controller keeps two lists, the full one and the one displayed; filters read the first and
 * replace the second, and Refresh then makes the list view rebuild its cells. The list view in
 * turn calls back into the controller, which takes a pooled cell and fills it with a quest. Cells,
 * filter and statistics reach the controller through raw pointers, so each checks for null before
 * using it. Quests must be loaded before the statistics panel starts.
 */
#include "tools/design/DailyQuestDesignController.h"

#include <algorithm>
#include <map>

#include "core/utils/Culture.h"
#include "data/model/BaseItem.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->SetText(value);
}

// A null quest gives an empty name, so sorting and labels need no check of their own.
std::string NameOf(const DesignQuest& quest) { return quest ? quest->GetName(0).str() : std::string(); }

// The culture's text order, as near as a headless build has it: letters without regard to case
// first, then the texts themselves.
bool NameBefore(const DesignQuest& a, const DesignQuest& b) {
  const std::string x = NameOf(a), y = NameOf(b);
  const std::string lx = KDR::Culture::ToLower(x), ly = KDR::Culture::ToLower(y);
  // The exact texts break ties between names that differ only in case: "Apple" and "apple" match
  // in lower case, then "Apple" goes first because capitals have lower codes.
  return lx != ly ? lx < ly : x < y;
}

}  // namespace

// ---- cells and the list view

void DailyQuestDesignCellView::SetData(DesignQuest q, DailyQuestDesignController* c) {
  // From here on only the member is valid, as the parameter has been moved from. A null quest is
  // stored too, but the texts then stay as they were.
  quest = std::move(q);
  controller = c;
  if (!quest) return;
  SetText(txtId, "ID: " + std::to_string(quest->id));
  SetText(txtName, NameOf(quest));
  SetText(txtHardness, "Hardness: " + std::to_string(quest->hardness));
  SetText(txtDayAvailable, "DayAvailable: " + std::to_string(quest->dayAvailable));
}

void DailyQuestDesignCellView::OnClickDetail() {
  if (controller) controller->DetailReward(quest);
}

DailyQuestDesignCellView* DesignListView::TakeCell(const std::string& name) {
  platform::Ref<DailyQuestDesignCellView> cell;
  // Pooled references that test empty are thrown away until a usable one turns up or the pool runs
  // out; only then is a new cell built.
  while (!pool_.empty() && !cell) {
    cell = pool_.back();
    pool_.pop_back();
  }
  if (!cell) {
    platform::GameObject* go = platform::GameObject::Create(name, &gameObject());
    auto* view = go->AddComponent<DailyQuestDesignCellView>();
    for (auto* slot : {&view->txtName, &view->txtId, &view->txtHardness, &view->txtDayAvailable})
      *slot = platform::GameObject::Create("Text", go)->AddComponent<platform::Text>();
    cell = view;
  }
  // A reused cell still carries its former name and was switched off when it was pooled, so both
  // are set again here.
  cell->gameObject().SetName(name);
  cell->gameObject().SetActive(true);
  return cell.get();
}

void DesignListView::ReloadData() {
  // Old cells go to the pool before new ones are requested, so the reload can reuse them. Going
  // from 10 quests to 4 leaves six inactive cells in the pool.
  for (auto& cell : cells)
    if (cell) {
      cell->gameObject().SetActive(false);
      pool_.push_back(cell);
    }
  cells.clear();
  DailyQuestDesignController* source = DailyQuestDesignController::Instance();
  if (!source) return;
  for (int i = 0; i < source->GetNumberOfCells(); ++i) cells.emplace_back(source->GetCellView(i));
}

// ---- the controller

DailyQuestDesignController::~DailyQuestDesignController() { ClearInstanceIf(this); }

void DailyQuestDesignController::Awake() {
  // An instance that is already registered stays in place.
  if (!HasInstance()) SetInstance(this);
  BM::DataHolder::Instance().Init(true);
  LoadData();
}

// Keeps available quests of the daily category that also reset daily. They are appended to _data,
// which is not emptied first, so one call per controller lists each quest once.
void DailyQuestDesignController::LoadData() {
  BM::DataHolder& data = BM::DataHolder::Instance();
  data.Init(true);
  if (auto quests = data.GetDatas<BM::Quest>())
    for (const auto& q : *quests)
      if (q && q->questCategory == BM::QuestCategory::DailyQuest && q->isAvailable &&
          q->questResetSchedule == BM::QuestResetSchedule::Daily)
        _data.push_back(q);
}

void DailyQuestDesignController::Start() { ResetDisplay(); }

void DailyQuestDesignController::ResetDisplay() {
  // This is a copy, so reordering the displayed list leaves _data alone unless the sort writes it
  // back.
  displayedQuest = _data;
  displayingAll_ = true;
  Refresh();
}

DailyQuestDesignCellView* DailyQuestDesignController::GetCellView(int index) {
  // Without a list view, or with an index outside the displayed list, there is no cell to give.
  if (!scroller || index < 0 || static_cast<std::size_t>(index) >= displayedQuest.size()) return nullptr;
  DailyQuestDesignCellView* cell = scroller->TakeCell("Cell " + std::to_string(index));
  cell->SetData(displayedQuest[static_cast<std::size_t>(index)], this);
  return cell;
}

void DailyQuestDesignController::Refresh() {
  if (scroller) scroller->ReloadData();
  SetText(txtDisplayedQuest, "Quest Displayed: " + std::to_string(displayedQuest.size()));
}

void DailyQuestDesignController::DisplayQuest(std::vector<DesignQuest> quests) {
  displayedQuest = std::move(quests);
  // Marks the list as filtered even if every quest passed, so a later sort does not overwrite the
  // full list with it.
  displayingAll_ = false;
  Refresh();
}

void DailyQuestDesignController::OnClickStatistic() {
  if (goStatistic) goStatistic->SetActive(true);
}

void DailyQuestDesignController::OnClickFilter() {
  if (goFilter) goFilter->SetActive(true);
}

void DailyQuestDesignController::DetailReward(const DesignQuest& quest) {
  if (!quest) return;
  std::shared_ptr<BM::Box> box = BM::DataHolder::Instance().GetData<BM::Box>(quest->boxId);
  if (!box) {
    // Nothing to show: the pop-up is left closed.
    platform::Debug::LogWarning("[DailyQuestDesign] Box " + std::to_string(quest->boxId) + " not found");
    return;
  }
  // The pop-up and the caption are independent; a scene may have either one alone.
  if (rewardPopUpUI) rewardPopUpUI->ShowBoxPacks(*box);
  if (uiComponent)
    uiComponent->SetTextUI(UIElementType::Claim, "Box " + std::to_string(box->id) + " - " + box->GetName(0).str());
}

// ---- the filter and statistics panels

void DailyQuestDesignFilter::OnClickSort(int id) {
  if (!controller) return;
  // A reference to the controller's own list, so the sorts below work in place.
  auto& shown = controller->GetCurrentDisplayedQuest();
  auto by = [&](auto key) {
    // std::sort is not stable: quests with equal keys may end up in any order among themselves.
    std::sort(shown.begin(), shown.end(), [&](const DesignQuest& a, const DesignQuest& b) { return key(a) < key(b); });
  };
  switch (id) {
    // In the three numeric sorts a null quest counts as 0.
    case SortID: by([](const DesignQuest& q) { return q ? q->id : 0; }); break;
    case SortName: std::sort(shown.begin(), shown.end(), NameBefore); break;
    case SortHardness: by([](const DesignQuest& q) { return q ? q->hardness : 0; }); break;
    case SortDayAvailable: by([](const DesignQuest& q) { return q ? q->dayAvailable : 0; }); break;
    default: return;
  }
  // With no filter the list shown is the full list itself: it keeps this order.
  if (controller->displayingAll()) controller->GetAllQuest() = shown;
  // Refresh is called directly because DisplayQuest would mark the list as filtered.
  controller->Refresh();
}

void DailyQuestDesignFilter::OnClickFilterHardness(int hardness) {
  if (!controller) return;
  std::vector<DesignQuest> picked;
  // Picks from the full list, not the displayed one, so filters replace each other: hardness 2
  // followed by day 3 shows every quest of day 3, whatever its hardness.
  for (const auto& q : controller->GetAllQuest())
    if (q && q->hardness == hardness) picked.push_back(q);
  controller->DisplayQuest(std::move(picked));
}

void DailyQuestDesignFilter::OnClickFilterDayAvailable(int dayAvailable) {
  if (!controller) return;
  std::vector<DesignQuest> picked;
  for (const auto& q : controller->GetAllQuest())
    if (q && q->dayAvailable == dayAvailable) picked.push_back(q);
  controller->DisplayQuest(std::move(picked));
}

void DailyQuestDesignFilter::ClearAllFilter() {
  if (controller) controller->ResetDisplay();
  gameObject().SetActive(false);
}

void DailyQuestDesignStatistic::Start() {
  controller = DailyQuestDesignController::Instance();
  if (!controller) return;
  SetText(txtTotalQuest, "Total Quest: " + std::to_string(controller->GetTotalQuest()));
  std::map<int32_t, int> groups;  // by hardness, ascending
  // Counted once at start, from the full list, so filtering does not change these numbers.
  for (const auto& q : controller->GetAllQuest())
    if (q) ++groups[q->hardness];
  std::size_t i = 0;
  for (const auto& [hardness, count] : groups) {
    // With more hardness values than text slots, the lowest values are shown: five groups and
    // three slots show the first three.
    if (i >= txtHardnessQuests.size()) break;
    SetText(txtHardnessQuests[i++], "Total Hardness " + std::to_string(hardness) + ": " + std::to_string(count));
  }
  // Slots left over are blanked so that they do not keep their placeholder text.
  for (; i < txtHardnessQuests.size(); ++i) SetText(txtHardnessQuests[i], "");
}

void DailyQuestDesignStatistic::OnClickClose() { gameObject().SetActive(false); }
