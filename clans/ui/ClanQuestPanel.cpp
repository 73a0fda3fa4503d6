/*
 * Drives three quest tabs and reports progress through onStateChage. LoadTab is the centre: the
 * two clan quest tabs go through LoadList into a daily quest panel, while the tab of other members
 * fetches its rows, prunes them and shows them in the recycling list. UpdateOtherAvatar completes
 * those rows later, when the clan manager can supply equipment. The list callbacks and the detail
 * lookup share otherClanQuestDatas, so a change to it has to be followed by a refresh of the
 * scroller.
 */
#include "clans/ui/ClanQuestPanel.h"

#include <vector>

#include "clans/client/ClientClanManager.h"
#include "clans/ui/OtherClanQuestCellView.h"
#include "events/ClientQuestManager.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IDailyQuestPanel.h"
#include "ui/ports/IPlayerQuestPanel.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

void ClanQuestShowPanel(platform::Component* panel, bool on) {
  if (panel) panel->gameObject().SetActive(on);
}

}  // namespace

// These casts give null both for an unset reference and for a component that lacks the port, so
// callers test the result before use.
IDailyQuestPanel* ClanQuestPanel::MyPanel() const { return dynamic_cast<IDailyQuestPanel*>(myClanQuestPanel.get()); }
IDailyQuestPanel* ClanQuestPanel::OurPanel() const { return dynamic_cast<IDailyQuestPanel*>(ourClanQuestPanel.get()); }
IPlayerQuestPanel* ClanQuestPanel::Detail() const { return dynamic_cast<IPlayerQuestPanel*>(playerQuestPanel.get()); }

void ClanQuestPanel::OnInitialize(BaseView* parentView) {
  if (platform::RectTransform* row = rowTemplate.get()) heighPerCellOtherQuest = row->rect().height;
  if (platform::RecyclingListView* list = scroller.get()) list->source = this;
  for (IDailyQuestPanel* panel : {MyPanel(), OurPanel()})
    if (panel) {
      panel->CachingUIElementType();
      panel->Initialize(parentView);
    }
  if (IPlayerQuestPanel* detail = Detail()) {
    detail->Init();
    detail->Close();
  }
  // Assigned directly, not through SetState, so initialization raises no signal.
  state = ClanQuestPanelState::Close;
}

int32_t ClanQuestPanel::CurrentTab() const {
  const TabsUI* tabs = tabUI.get();
  // The tab widget has the last word when there is one. Otherwise the index last given to LoadTab
  // is used, which is -1 before the first load and matches no tab.
  return tabs ? tabs->Current() : currentTab_;
}

bool ClanQuestPanel::IsOnTabOtherClanQuest() const { return CurrentTab() == TAB_OTHER_QUEST; }

void ClanQuestPanel::UpdateCurrentTab() { LoadTab(CurrentTab()); }

void ClanQuestPanel::SetState(ClanQuestPanelState newState) {
  // Setting the same state again raises nothing, so listeners hear of changes and not of repeats.
  if (newState == state) return;
  state = newState;
  onStateChage.Raise(newState);
}

void ClanQuestPanel::SetLockState(bool isLockVisible) {
  UIElementHost* lock = uiLock.get();
  if (!lock) return;
  lock->gameObject().SetActive(isLockVisible);
  if (isLockVisible) lock->SetTextUI(UIElementType::Clan, UIManager::GetDialog(kLockedDialog));
}

void ClanQuestPanel::LoadTab(int32_t index) {
  currentTab_ = index;
  // Listeners hear Open before the state of the tab itself. Loading the tab of other members from
  // Close raises Open, OpenOtherQuest and LoadOtherQuestComplete in that order. Reloading a tab
  // passes through Open again, so its own state differs from the current one and is raised anew.
  if (state != ClanQuestPanelState::Open) {
    state = ClanQuestPanelState::Open;
    onStateChage.Raise(ClanQuestPanelState::Open);
  }
  ClientQuestManager* quests = ClientQuestManager::Instance();
  switch (index) {
    case TAB_OTHER_QUEST:
      SetState(ClanQuestPanelState::OpenOtherQuest);
      SetLockState(false);
      otherClanQuestDatas = quests ? quests->GetOtherClanQuestData() : std::make_shared<ClanQuestList>(ClanQuestList{});
      // Pruning has to come before ReloadScroller, which works out the total height from the
      // number of rows left.
      UpdateOtherClanQuestDatas();
      ReloadScroller();
      break;
    case TAB_MY_QUEST_POINT:
    case TAB_MY_QUEST: LoadList(index); break;
    default: break;
  }
}

void ClanQuestPanel::LoadList(int32_t index) {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const bool mine = index == TAB_MY_QUEST;
  // A missing quest manager is treated like an empty list: the panel is hidden and cleared, and
  // the lock text is shown.
  const auto list = !quests ? nullptr : mine ? quests->GetMyClanQuestData() : quests->GetClanQuestPointData();
  platform::Component* panelObject = mine ? myClanQuestPanel.get() : ourClanQuestPanel.get();
  IDailyQuestPanel* panel = mine ? MyPanel() : OurPanel();
  if (list && !list->empty()) {
    ClanQuestShowPanel(panelObject, true);
    if (panel)
      panel->ReloadWithQuestDatas(std::vector<std::shared_ptr<BM::QuestData>>(list->begin(), list->end()), true);
    SetLockState(false);
  } else {
    ClanQuestShowPanel(panelObject, false);
    if (panel) panel->OnManagerReload();
    SetLockState(true);
  }
  SetState(mine ? ClanQuestPanelState::OpenMyQuest : ClanQuestPanelState::OpenMyQuestPoint);
}

void ClanQuestPanel::UpdateOtherClanQuestDatas() {
  if (otherClanQuestDatas) {
    const ClientClanManager* clan = ClientClanManager::Instance();
    auto& rows = *otherClanQuestDatas;
    // Walking backwards keeps the unvisited indexes valid when a row is erased. With three rows,
    // erasing index 1 moves old row 2, already visited, into its place, and the loop goes on with
    // index 0.
    for (std::size_t i = rows.size(); i-- > 0;) {
      const auto& row = rows[i];
      if (!row || row->questDatas.empty()) {
        // row refers into the list being changed, so it must not be touched after the erase; the
        // loop moves straight on.
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (clan)
        if (const auto member = clan->FindClanMember(row->userName.str())) row->playerName = member->characterName;
    }
  }
  // Raised for a null or emptied list too, so a listener waiting for this step is not left
  // hanging.
  SetState(ClanQuestPanelState::LoadOtherQuestComplete);
}

void ClanQuestPanel::UpdateOtherAvatar() {
  if (otherClanQuestDatas)
    if (const ClientClanManager* clan = ClientClanManager::Instance())
      for (const auto& row : *otherClanQuestDatas)
        if (row)
          if (const auto member = clan->FindClanMember(row->userName.str())) row->playerAvatars = member->equipments;
  SetState(ClanQuestPanelState::LoadOtherAvatarComplete);
  // Reloads directly because new avatars leave the total height as it was, and ReloadScroller
  // would then only refresh the active cells.
  if (platform::RecyclingListView* list = scroller.get()) list->ReloadData();
}

void ClanQuestPanel::ReloadScroller() {
  platform::RecyclingListView* list = scroller.get();
  const float total = heighPerCellOtherQuest * static_cast<float>(GetNumberOfCells());
  // The total height stands in for the row count. With rows 120 high, three rows give 360; a later
  // load of three rows matches and refreshes the active cells in place, while four rows give 480
  // and force a full reload. The exact float comparison works because equal factors give an equal
  // product.
  if (total == lastTotalCellSize) {
    if (list)
      for (const auto& active : list->ActiveCells())
        if (auto* cell = dynamic_cast<OtherClanQuestCellView*>(active.cell.get())) cell->RefreshCellView();
    return;
  }
  lastTotalCellSize = total;
  if (list) list->ReloadData();
}

void ClanQuestPanel::HandleReroll(const BM::RerollQuestResponse& response, const std::string& userName) {
  const ILocalPlayer* me = UIManager::LocalPlayer();
  // The local player's own reroll is handled here only while the own quest tab is current. The
  // list is reloaded first, so the panel applies the response to the new quests.
  if (me && userName == me->userName() && CurrentTab() == TAB_MY_QUEST) {
    LoadTab(TAB_MY_QUEST);
    if (IDailyQuestPanel* panel = MyPanel()) panel->LogicRerollRespone(response);
    return;
  }
  IPlayerQuestPanel* detail = Detail();
  // In other cases the response matters only if the detail panel is open on that same user;
  // otherwise it is dropped.
  if (detail && detail->IsOpen() && detail->UsernameSelected() == userName) {
    LoadTab(TAB_OTHER_QUEST);
    // LoadTab has just replaced the rows, so the member is looked up again by name. If the row was
    // pruned the lookup gives null, and currentQuestCheck keeps its former value.
    CheckClanQuestMember(GetClanQuestData(userName));
    detail->HandleReroll(response);
  }
}

std::shared_ptr<ClanQuestData> ClanQuestPanel::GetClanQuestData(const std::string& userName) const {
  if (!otherClanQuestDatas) return nullptr;
  for (const auto& row : *otherClanQuestDatas)
    if (row && row->userName.str() == userName) return row;
  return nullptr;
}

void ClanQuestPanel::CheckClanQuestMember(const std::shared_ptr<ClanQuestData>& clanQuestData) {
  if (!clanQuestData) return;
  currentQuestCheck = clanQuestData;
  if (IPlayerQuestPanel* detail = Detail()) detail->LoadMember(clanQuestData);
}

void ClanQuestPanel::OnManagerReload() {
  // Zero matches the height of the emptied list, so the next load that brings rows of nonzero
  // height does a full reload.
  lastTotalCellSize = 0;
  otherClanQuestDatas = std::make_shared<ClanQuestList>(ClanQuestList{});
  if (platform::RecyclingListView* list = scroller.get()) list->ReloadData();
  for (IDailyQuestPanel* panel : {MyPanel(), OurPanel()})
    if (panel) panel->OnManagerReload();
}

void ClanQuestPanel::ApplyNotificationState(bool myQuestActive, bool ourQuestActive, bool otherQuestActive) {
  if (platform::GameObject* dot = myClanQuestTabNotifyDot.get()) dot->SetActive(myQuestActive);
  if (platform::GameObject* dot = ourClanQuestTabNotifyDot.get()) dot->SetActive(ourQuestActive);
  if (platform::GameObject* dot = otherClanQuestTabNotifyDot.get()) dot->SetActive(otherQuestActive);
}

std::size_t ClanQuestPanel::GetNumberOfCells() const { return otherClanQuestDatas ? otherClanQuestDatas->size() : 0; }

float ClanQuestPanel::GetCellViewSize(std::size_t) const { return heighPerCellOtherQuest; }

void ClanQuestPanel::SetCellView(platform::Component& cell, std::size_t dataIndex) {
  auto* row = dynamic_cast<OtherClanQuestCellView*>(&cell);
  // The index is checked against the rows held now, and a null list counts as having none.
  if (!row || !otherClanQuestDatas || dataIndex >= otherClanQuestDatas->size()) return;
  row->SetData((*otherClanQuestDatas)[dataIndex], this);
}
