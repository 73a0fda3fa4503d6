/*
 * Builds the widget trees of the two clan windows in code. Small helpers each make one named child
 * object with its component, row builders put these together into list cells, and the two Fill
 * functions hang the finished panels on a view. Each Fill tests a reference before it makes a
 * part, so what a view already holds is kept. Lists get a cell factory instead of cells, and the
 * rows are built when the list asks for them. Factories and click handlers hold engine references
 * and test them, since they run later, when their target may be gone.
 */
#include "clans/ui/ClanWindowLayout.h"

#include <string>
#include <utility>
#include <vector>

#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanQuestPanel.h"
#include "clans/ui/ClanRecruitRequestPanel.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanSearchCellView.h"
#include "clans/ui/ClanSearchPanel.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/MemberUI.h"
#include "clans/ui/OtherClanQuestCellView.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Resources.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/SwitchToggle.h"
#include "ui/widgets/TabsUI.h"

namespace {

// The view's height of each list: a screen's worth of rows.
constexpr float kListViewport = 800;
// A member's row of the clan quest list.
constexpr float kQuestRowHeight = 150;

// Puts a T on a new object called `name` under `parent` and returns the component. Callers keep
// the plain pointer in a reference field or use it at once; a null parent makes the object a root.
template <class T>
T* Part(platform::GameObject* parent, const char* name) {
  return platform::GameObject::Create(name, parent)->AddComponent<T>();
}

// An object with no component of its own, for parts that are only shown or hidden, or that hold
// others.
platform::GameObject* Holder(platform::GameObject* parent, const char* name) {
  return platform::GameObject::Create(name, parent);
}

// A list under `parent` whose cells `make` builds under the list.
template <class Make>
platform::RecyclingListView* List(platform::GameObject* parent, Make make) {
  auto* list = Part<platform::RecyclingListView>(parent, "Scroller");
  list->viewportSize = kListViewport;
  // The factory is stored in the very list it builds for, so it holds that list by reference. Once
  // the list is gone it returns null and makes no cell.
  list->makeCell = [make, host = platform::Ref<platform::RecyclingListView>(list)]() -> platform::Component* {
    platform::RecyclingListView* at = host.get();
    return at ? make(&at->gameObject()) : nullptr;
  };
  return list;
}

// A button's place in `buttons` is its tab index, so `count` has to agree with the number of tabs
// the owning panel switches between: three for the quest panel, two for the recruitment panel.
TabsUI* Tabs(platform::GameObject* parent, int count) {
  auto* tabs = Part<TabsUI>(parent, "Tabs");
  for (int i = 0; i < count; ++i) {
    auto* button = Part<TabButtonUI>(&tabs->gameObject(), "TabButton");
    button->uiButton = button->gameObject().AddComponent<platform::Button>();
    tabs->buttons.emplace_back(button);
  }
  return tabs;
}

// Walks from `go` up through its parents. An object counts as within itself, and a null on either
// side gives false.
bool Within(const platform::GameObject* go, const platform::GameObject* root) {
  for (; go && root; go = go->parent())
    if (go == root) return true;
  return false;
}

// The actions' list of a member row's drop-down, which the drop-down only opens as a state: while
// it is open the row shows its options as buttons over it, the header first (a tap on it closes
// the list), and a tap on one picks it. It sits on the drop-down, so a tap that opens the list
// shows it at once. A press anywhere else takes the selection from the drop-down or from one of
// its choices, and closes the list, as a drop-down closes.
class ActionChoices : public platform::Component,
                      public platform::IPointerClickHandler,
                      public platform::IDeselectHandler {
 public:
  platform::Ref<platform::Dropdown> dropdown;
  // Lies beside the drop-down under the action panel and not below it, which is why hits on the
  // strip and hits on the drop-down are tested separately.
  platform::Ref<platform::GameObject> strip;
  std::vector<platform::Ref<platform::Button>> choices;

  void OnPointerClick(platform::PointerEventData&) override { Sync(); }
  void OnDeselect(platform::BaseEventData& e) override { CloseUnlessPressedOn(e); }
  // Shared by the drop-down and its choices. The selection moves on the press, before the click of
  // that same press; hiding the list here for a press on a choice would take the button away
  // before its click arrives. So a press inside the strip or the drop-down leaves the list open.
  void CloseUnlessPressedOn(platform::BaseEventData& e) {
    platform::Dropdown* list = dropdown.get();
    if (!list || !list->isExpanded()) return;
    // A deselect that comes from something other than a pointer fails this cast, leaves `hit` null
    // and so closes the list, as does a press that hit no object.
    const auto* press = dynamic_cast<const platform::PointerEventData*>(&e);
    const platform::GameObject* hit = press ? press->pointerCurrentRaycast.gameObject.get() : nullptr;
    if (hit && (Within(hit, strip.get()) || Within(hit, &list->gameObject()))) return;
    list->Hide();
    // Takes the strip away within this call instead of at the next LateUpdate.
    Sync();
  }
  // Copies one way, from the drop-down to the strip. Objects are switched only where their state
  // differs, so it can run each frame and after each event without flicker.
  void Sync() {
    platform::Dropdown* list = dropdown.get();
    platform::GameObject* shown = strip.get();
    if (!shown) return;
    // A drop-down that is expanded but not active in the scene counts as closed.
    const bool open = list && list->isExpanded() && list->gameObject().activeInHierarchy();
    // Acts on the change only: the action panel moves to the end of its siblings, and so is drawn
    // over them, once per opening and not in each frame.
    if (shown->activeSelf() != open) {
      shown->SetActive(open);
      // Over the row's other parts.
      if (platform::GameObject* panel = open ? shown->parent() : nullptr) panel->transform().SetAsLastSibling();
    }
    if (!open) return;
    const auto& options = list->options();
    // Option i goes on choice i. With a header and two actions, choices 0 to 2 are shown and
    // labelled and choice 3 is hidden. Options beyond the last choice get no button, so
    // kActionChoices must grow with the longest action list.
    for (std::size_t i = 0; i < choices.size(); ++i) {
      platform::Button* choice = choices[i].get();
      if (!choice) continue;
      const bool used = i < options.size();
      if (choice->gameObject().activeSelf() != used) choice->gameObject().SetActive(used);
      if (auto* label = used ? choice->GetComponentInChildren<platform::Text>(true) : nullptr)
        label->SetText(options[i].text);
    }
  }

 protected:
  // Catches changes that bring no pointer event here, such as options replaced while the list is
  // open or the drop-down closed by other code.
  void LateUpdate() override { Sync(); }
};

// The header and the three actions at most.
constexpr int kActionChoices = 4;

// A choice that held the selection hands its loss on to the list, which closes unless the press
// is on the list.
class ActionChoiceFocus : public platform::Component, public platform::IDeselectHandler {
 public:
  platform::Ref<ActionChoices> owner;
  void OnDeselect(platform::BaseEventData& e) override {
    if (ActionChoices* c = owner.get()) c->CloseUnlessPressedOn(e);
  }
};

// Needs the row's drop-down and action panel to be set, hence its place at the end of MemberRow;
// without either the row stays as it is. All the buttons are made once, and Sync decides how many
// of them show.
void AddActionChoices(MemberUI& row) {
  platform::Dropdown* dropdown = row.actionDropdown.get();
  platform::GameObject* panel = row.actionPanel.get();
  if (!dropdown || !panel) return;
  auto* choices = dropdown->gameObject().AddComponent<ActionChoices>();
  choices->dropdown = dropdown;
  platform::GameObject* strip = Holder(panel, "ActionChoices");
  // The plate fills the strip with something to hit: a press between two choices lands on the
  // strip itself, which counts as inside the list and keeps it open.
  auto* plate = strip->AddComponent<platform::Image>();
  plate->SetColor({0.16f, 0.19f, 0.25f, 1});
  choices->strip = strip;
  const platform::Ref<ActionChoices> owner(choices);
  for (int i = 0; i < kActionChoices; ++i) {
    auto* choice = Part<platform::Button>(strip, ("Choice" + std::to_string(i)).c_str());
    // The label takes no hits, so a press on the text lands on the button below it.
    Part<platform::Text>(&choice->gameObject(), "Text")->SetRaycastTarget(false);
    choice->gameObject().AddComponent<ActionChoiceFocus>()->owner = owner;
    // The index is copied into each handler and is the option's index too, 0 being the header. The
    // Sync after the pick updates the strip at once if the pick closed the drop-down.
    choice->onClick.AddListener([owner, i] {
      ActionChoices* c = owner.get();
      platform::Dropdown* d = c ? c->dropdown.get() : nullptr;
      if (!d) return;
      d->SelectOption(i);
      c->Sync();
    });
    choices->choices.emplace_back(choice);
  }
  strip->SetActive(false);
}

// Score and role texts sit under holders of their own, so hiding a holder hides its text; the
// action panel does the same for the drop-down and its strip. The member list builds its cells
// with this, and MakeMemberRow hands the same row to callers outside.
MemberUI* MemberRow(platform::GameObject* parent) {
  auto* row = Part<MemberUI>(parent, "MemberUI");
  platform::GameObject* go = &row->gameObject();
  row->rect = go->AddComponent<platform::RectTransform>();
  row->onlineDot = Part<platform::Image>(go, "OnlineDot");
  row->username = Part<platform::Text>(go, "Username");
  row->scoreHolder = Holder(go, "ScoreHolder");
  row->score = Part<platform::Text>(row->scoreHolder.get(), "Score");
  row->roleHolder = Holder(go, "RoleHolder");
  row->role = Part<platform::Text>(row->roleHolder.get(), "Role");
  row->position = Part<platform::Text>(go, "Position");
  row->background = Part<platform::Image>(go, "Background");
  row->fadeBackground = Part<platform::Image>(go, "FadeBackground");
  row->buildingIcon = Part<platform::Image>(go, "BuildingIcon");
  row->actionPanel = Holder(go, "ActionPanel");
  // The drop-down shows its chosen option, the header, in its caption.
  auto* dropdown = Part<platform::Dropdown>(row->actionPanel.get(), "ActionDropdown");
  auto* caption = Part<platform::Text>(&dropdown->gameObject(), "Label");
  caption->SetRaycastTarget(false);
  dropdown->SetCaptionText(caption);
  row->actionDropdown = dropdown;
  auto* storage = Part<platform::Button>(go, "PermissionStorage");
  row->buttonPermissionStorage = storage;
  // The storage right's state beside its button, and hidden with it: a cross under a check that
  // shows while the member holds the right.
  const auto mark = [&](const char* name, const char* sprite) {
    auto* image = Part<platform::Image>(&storage->gameObject(), name);
    image->SetSprite(platform::Resources::LoadSprite(sprite));
    image->SetPreserveAspect(true);
    // The marks lie over the button, so they are left out of hit tests and a tap on them still
    // reaches it.
    image->SetRaycastTarget(false);
    return image;
  };
  // The order matters: later siblings are drawn over earlier ones, so the cross has to be made
  // before the check that covers it.
  row->backgroundIconPermissionStorage = mark("PermissionStorageBackground", "Sprites/UI/HudButtons[PlaceCancel]");
  row->iconPermissionStorage = mark("PermissionStorageIcon", "Sprites/UI/HudButtons[PlaceConfirm]");
  const platform::Ref<MemberUI> self(row);
  storage->onClick.AddListener([self] {
    if (MemberUI* r = self.get()) r->OnClickStoragePermission();
  });
  AddActionChoices(*row);
  return row;
}

// The cell keeps the panel it was built for. The list's factory reads `panel` from a reference at
// the moment the cell is made, so it can be null.
OtherClanQuestCellView* QuestRow(platform::GameObject* parent, ClanQuestPanel* panel) {
  auto* row = Part<OtherClanQuestCellView>(parent, "OtherClanQuestCellView");
  platform::GameObject* go = &row->gameObject();
  row->txtPlayerName = Part<platform::Text>(go, "PlayerName");
  row->txtProgress = Part<platform::Text>(go, "Progress");
  row->btnDetail = Part<platform::Button>(go, "Detail");
  row->clanQuestPanel = panel;
  return row;
}

// Makes and links the parts only; the accept and reject buttons get no listener here, unlike the
// storage button of a member row.
RequestJoinClanCellView* RequestRow(platform::GameObject* parent) {
  auto* row = Part<RequestJoinClanCellView>(parent, "RequestJoinClanCellView");
  platform::GameObject* go = &row->gameObject();
  row->username = Part<platform::Text>(go, "Username");
  row->trophy = Part<platform::Text>(go, "Trophy");
  row->vipLevel = Part<platform::Text>(go, "VipLevel");
  row->mobNumber = Part<platform::Text>(go, "MobNumber");
  row->bossNumber = Part<platform::Text>(go, "BossNumber");
  row->mask = Holder(go, "Mask");
  row->buttonAccept = Part<platform::Button>(go, "Accept");
  row->buttonReject = Part<platform::Button>(go, "Reject");
  return row;
}

// Serves two lists. Search results pass false and get no cancel button, so code that uses
// `cancelButtonUI` has to allow for null; the player's own applications pass true.
ClanSearchCellView* SearchCell(platform::GameObject* parent, bool withCancel) {
  auto* cell = Part<ClanSearchCellView>(parent, "ClanSearchCellView");
  platform::GameObject* go = &cell->gameObject();
  // Sits on the cell's root object, so its alpha fades the widgets below it together.
  cell->fadeGroup = go->AddComponent<platform::CanvasGroup>();
  cell->openDetailInfoButton = Part<platform::Button>(go, "OpenDetail");
  cell->clanName = Part<platform::Text>(go, "ClanName");
  cell->clanMember = Part<platform::Text>(go, "ClanMember");
  if (withCancel) cell->cancelButtonUI = Part<platform::Button>(go, "Cancel");
  cell->conditionParent = Holder(go, "Conditions");
  cell->conditionTemplate = Part<platform::Image>(cell->conditionParent.get(), "Condition");
  // Further icons go beside the template under the same parent. The lambda holds that parent and
  // not the cell, as the parent is all it needs.
  cell->makeIcon = [parent = cell->conditionParent]() -> platform::Image* {
    platform::GameObject* at = parent.get();
    return at ? Part<platform::Image>(at, "Condition") : nullptr;
  };
  return cell;
}

ClanRecruitElementUI* RecruitRow(platform::GameObject* parent) {
  auto* row = Part<ClanRecruitElementUI>(parent, "ClanRecruitElementUI");
  platform::GameObject* go = &row->gameObject();
  row->title = Part<platform::Text>(go, "Title");
  row->icon = Part<platform::Image>(go, "Icon");
  row->minValue = Part<platform::Text>(go, "MinValue");
  row->maxValue = Part<platform::Text>(go, "MaxValue");
  row->slider = Part<platform::Slider>(go, "Slider");
  row->currentSliderValue = Part<platform::Text>(go, "CurrentValue");
  row->isEnableSetting = Part<platform::Toggle>(go, "IsEnable");
  row->mask = Part<platform::Image>(go, "Mask");
  return row;
}

// The settings form of one use: the clan's own, the founding form, or the search filter.
ClanRecruitSettingPanel* SettingPanel(platform::GameObject* parent, const char* name, bool founding) {
  auto* panel = Part<ClanRecruitSettingPanel>(parent, name);
  platform::GameObject* go = &panel->gameObject();
  panel->content = Holder(go, "Content");
  // The template is itself a row under Content, made by the same function as the later rows, so
  // both have the same parts.
  panel->rowTemplate = RecruitRow(panel->content.get());
  panel->makeRow = [content = panel->content]() -> ClanRecruitElementUI* {
    platform::GameObject* at = content.get();
    return at ? RecruitRow(at) : nullptr;
  };
  panel->isRecruiting = Part<SwitchToggle>(go, "IsRecruiting");
  panel->recruitTypeText = Part<platform::Text>(go, "RecruitType");
  // The recruit type steps back or on through the types.
  for (const auto& [button, step] : {std::pair{"PrevRecruitType", -1}, std::pair{"NextRecruitType", 1}})
    Part<platform::Button>(go, button)
        ->onClick.AddListener([owner = platform::Ref<ClanRecruitSettingPanel>(panel), step = step] {
          // Both buttons run this handler and differ only in the step, -1 or 1, copied in when the
          // listener was added. The capture names it anew because a structured binding cannot be
          // captured directly before C++20.
          if (ClanRecruitSettingPanel* p = owner.get()) p->OnChangeRecruitType(step);
        });
  panel->maskAccessDeny = Holder(go, "MaskAccessDeny");
  panel->saveSettingButton = Part<platform::Button>(go, "SaveSetting");
  // Only the founding form has these three. The clan's own settings and the search filter leave
  // the fields unset, so shared code has to test them before use.
  if (founding) {
    panel->clanNameInputField = Part<platform::InputField>(go, "ClanName");
    panel->createClanButton = Part<platform::Button>(go, "CreateClan");
    panel->changeLogoButton = Part<platform::Button>(go, "ChangeLogo");
  }
  return panel;
}

// Tests each widget separately, so a panel that arrives with some of its parts gets just the ones
// it lacks.
void FillQuestPanel(ClanQuestPanel& panel) {
  platform::GameObject* go = &panel.gameObject();
  if (!panel.tabUI.get()) panel.tabUI = Tabs(go, 3);
  // The template is 800 wide and 150 high. In a viewport of 800, rows of that height come to five
  // whole ones and a third of a sixth.
  if (!panel.rowTemplate.get())
    panel.rowTemplate =
        platform::UIBuilder::CreateRect("RowTemplate", go, platform::RectPlacement::At({}, {800, kQuestRowHeight}));
  if (!panel.scroller.get()) {
    platform::Ref<ClanQuestPanel> owner(&panel);
    panel.scroller = List(go, [owner](platform::GameObject* at) { return QuestRow(at, owner.get()); });
  }
  if (!panel.uiLock.get()) panel.uiLock = Part<UIElementHost>(go, "UILock");
  if (!panel.myClanQuestTabNotifyDot.get()) panel.myClanQuestTabNotifyDot = Holder(go, "MyClanQuestTabNotifyDot");
  if (!panel.ourClanQuestTabNotifyDot.get()) panel.ourClanQuestTabNotifyDot = Holder(go, "OurClanQuestTabNotifyDot");
  if (!panel.otherClanQuestTabNotifyDot.get())
    panel.otherClanQuestTabNotifyDot = Holder(go, "OtherClanQuestTabNotifyDot");
}

// Judges by whole sub-panels, unlike FillQuestPanel: a request or settings panel that is already
// there is taken as complete, and its widgets are not looked at.
void FillRecruitmentPanel(ClanRecruitmentPanel& panel) {
  platform::GameObject* go = &panel.gameObject();
  if (!panel.tabRecruits.get()) panel.tabRecruits = Tabs(go, 2);
  if (!panel.requestPanel.get()) {
    auto* requests = Part<ClanRecruitRequestPanel>(go, "ClanRecruitRequestPanel");
    requests->total = Part<platform::Text>(&requests->gameObject(), "Total");
    requests->maskAccessDeny = Holder(&requests->gameObject(), "MaskAccessDeny");
    requests->scroller = List(&requests->gameObject(), [](platform::GameObject* at) { return RequestRow(at); });
    panel.requestPanel = requests;
  }
  if (!panel.settingPanel.get()) panel.settingPanel = SettingPanel(go, "ClanRecruitSettingPanel", false);
}

}  // namespace

namespace ClanWindowLayout {

MemberUI* MakeMemberRow(platform::GameObject* parent) { return MemberRow(parent); }

void Fill(ClanView& view) {
  platform::GameObject* go = &view.gameObject();
  if (!view.memberPanel.get()) {
    auto* members = Part<ClanMemberPanel>(go, "ClanMemberPanel");
    members->scroller = List(&members->gameObject(), [](platform::GameObject* at) { return MemberRow(at); });
    view.memberPanel = members;
  }
  if (!view.clanQuestPanel.get()) view.clanQuestPanel = Part<ClanQuestPanel>(go, "ClanQuestPanel");
  // Never null here, as the view either had the panel or got it just above. It is filled in both
  // cases, so a panel that came with the view also receives its missing widgets.
  FillQuestPanel(*view.clanQuestPanel.get());
  if (!view.clanRecruitmentPanel.get())
    view.clanRecruitmentPanel = Part<ClanRecruitmentPanel>(go, "ClanRecruitmentPanel");
  FillRecruitmentPanel(*view.clanRecruitmentPanel.get());
}

// Takes each of its three panels as complete when present; a new one is filled entirely before it
// is handed to the view.
void Fill(ClanManagerView& view) {
  platform::GameObject* go = &view.gameObject();
  if (!view.createClanPanel.get()) view.createClanPanel = SettingPanel(go, "CreateClanPanel", true);
  // Result cells are made up front, not on demand as in the lists. Their number comes from a newly
  // built GameDataConfig, that is the record's default page size, and is fixed once the panel
  // exists.
  if (!view.searchClanPanel.get()) {
    auto* search = Part<ClanSearchPanel>(go, "ClanSearchPanel");
    platform::GameObject* at = &search->gameObject();
    // One cell a result of a page; the page size comes with the game data, after the scene.
    for (int32_t i = 0; i < KDR::DataModels::BaseModels::GameDataConfig{}.MaxClanSearchResultInPage; ++i)
      search->clanSearchCellViews.emplace_back(SearchCell(at, false));
    search->maskNoResult = Holder(at, "MaskNoResult");
    search->maxPageText = Part<platform::Text>(at, "MaxPage");
    search->noteText = Part<platform::Text>(at, "Note");
    search->clanNameInputField = Part<platform::InputField>(at, "ClanName");
    // An input field in spite of the name, so a page number can be typed into it.
    search->currentPageText = Part<platform::InputField>(at, "CurrentPage");
    search->searchButton = Part<platform::Button>(at, "Search");
    search->filterButton = Part<platform::Button>(at, "Filter");
    search->closeFilterPanelButton = Part<platform::Button>(at, "CloseFilterPanel");
    search->filterPanel = SettingPanel(at, "FilterPanel", false);
    view.searchClanPanel = search;
  }
  if (!view.requestApplyPanel.get()) {
    auto* applied = Part<ClanRequestApplyPanel>(go, "ClanRequestApplyPanel");
    applied->total = Part<platform::Text>(&applied->gameObject(), "Total");
    applied->maskAccessDeny = Holder(&applied->gameObject(), "MaskAccessDeny");
    // Reuses the search result cell, here with its cancel button.
    applied->scroller = List(&applied->gameObject(), [](platform::GameObject* at) { return SearchCell(at, true); });
    view.requestApplyPanel = applied;
  }
}

}  // namespace ClanWindowLayout
