/*
 * Builds the clan manager window's widgets once and then keeps them in step with the window's
 * state by polling. Add creates the buttons and texts and hands them to a mirror component, whose
 * Update copies the view's plain fields onto them. Clicks travel the other way: a button calls a
 * method of the view and changes no widget itself, so its effect shows when a later Update reads
 * the changed fields. Tabs and panels are matched by index alone, so names, labels, buttons and
 * panels must keep one order.
 */
#include "uiscene/ClanManagerControls.h"

#include <array>
#include <string>
#include <tuple>

#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanSearchPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"

namespace clan_manager_controls {

namespace {

using platform::GameObject;

constexpr std::array<const char*, 3> kTabNames = {"TabCreate", "TabSearch", "TabApplications"};
constexpr std::array<const char*, 3> kTabLabels = {"Found", "Search", "Applications"};

// Runs each frame from Update, so it touches the object only when its state differs; a null part
// is skipped.
void SetShown(platform::Component* part, bool shown) {
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

void SetText(platform::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

// What the window holds as plain state, on its controls: the tab buttons it offers, the current
// tab's panel, and the detail with the one of apply and cancel that fits.
class ClanManagerMirror : public platform::Component {
 public:
  platform::Ref<ClanManagerView> view;
  std::array<platform::Ref<platform::Button>, 3> tabs;
  std::array<platform::Ref<platform::CanvasGroup>, 3> panels;
  platform::Ref<GameObject> detail;
  platform::Ref<platform::Text> name, leader, trophy, members, buildings, arenas, recruitType;
  platform::Ref<platform::Button> apply, cancel;

  // Once the view is gone the controls stay as they last were.
  void Update() override {
    ClanManagerView* v = view.get();
    if (!v) return;
    // Only the founding and applications tabs follow a flag; the search tab's button is never
    // hidden here.
    SetShown(tabs[ClanManagerView::TAB_CREATE].get(), v->createTabButtonShown);
    SetShown(tabs[ClanManagerView::TAB_REQUEST_APPLY].get(), v->requestApplyTabButtonShown);
    // The other panels are hidden by their groups rather than switched off, so that what they run
    // while an answer comes keeps running.
    for (std::size_t i = 0; i < panels.size(); ++i)
      if (platform::CanvasGroup* group = panels[i].get()) {
        // With currentTab 1 and no detail, only panels[1] gets alpha 1 and takes taps; with the
        // detail shown, all three go to 0, whatever the tab.
        const bool current = static_cast<int32_t>(i) == v->currentTab && !v->detailShown;
        group->SetAlpha(current ? 1.0f : 0.0f);
        group->SetInteractable(current);
        group->SetBlocksRaycasts(current);
      }
    if (GameObject* d = detail.get(); d && d->activeSelf() != v->detailShown) d->SetActive(v->detailShown);
    // The texts keep their old values while the detail is hidden; they are refreshed in the same
    // Update that shows it again.
    if (!v->detailShown) return;
    SetText(name.get(), v->clanNameText);
    SetText(leader.get(), v->leaderText);
    SetText(trophy.get(), v->clanTrophyText);
    SetText(members.get(), v->clanMemberText);
    SetText(buildings.get(), v->clanBuildingText);
    SetText(arenas.get(), v->clanArenaCountText);
    SetText(recruitType.get(), v->clanRecruitTypeText);
    SetShown(apply.get(), v->applyButtonShown);
    SetShown(cancel.get(), v->cancelButtonShown);
  }
};

template <class Action>
platform::Button* Button(GameObject& parent, const char* name, const char* label, ClanManagerView& view,
                         Action action) {
  platform::Button* button = platform::UIBuilder::CreateButton(name, &parent, {}, label);
  // The listener holds a Ref and checks it at each click, so a click that finds no view does
  // nothing.
  button->onClick.AddListener([self = platform::Ref<ClanManagerView>(&view), action] {
    if (ClanManagerView* v = self.get()) action(*v);
  });
  return button;
}

// Reuses a group the panel already has, and gives null for a missing panel, which Update then
// skips.
platform::CanvasGroup* GroupOf(platform::Component* panel) {
  if (!panel) return nullptr;
  platform::CanvasGroup* group = panel->GetComponent<platform::CanvasGroup>();
  return group ? group : panel->gameObject().AddComponent<platform::CanvasGroup>();
}

}  // namespace

// The panels are read once, here: one that is still missing gets no group, and a missing search
// panel gets no page buttons.
void Add(ClanManagerView& view) {
  GameObject& controls = platform::UIBuilder::CreateRect("Controls", &view.gameObject())->gameObject();
  auto* mirror = controls.AddComponent<ClanManagerMirror>();
  mirror->view = &view;

  GameObject& bar = platform::UIBuilder::CreateRect("TabBar", &controls)->gameObject();
  for (int32_t tab = 0; tab < static_cast<int32_t>(kTabNames.size()); ++tab)
    mirror->tabs[static_cast<std::size_t>(tab)] =
        Button(bar, kTabNames[static_cast<std::size_t>(tab)], kTabLabels[static_cast<std::size_t>(tab)], view,
               [tab](ClanManagerView& v) { v.OnTabChange(tab); });
  mirror->panels = {GroupOf(view.createClanPanel.get()), GroupOf(view.searchClanPanel.get()),
                    GroupOf(view.requestApplyPanel.get())};
  // The search's result pages, one back or on, asked of the server with the name searched.
  if (ClanSearchPanel* search = view.searchClanPanel.get())
    for (const auto& [name, label, step] : {std::tuple{"PrevPage", "<", -1}, std::tuple{"NextPage", ">", 1}})
      Button(search->gameObject(), name, label, view, [step = step](ClanManagerView& v) {
        // The panel is looked up again at the click; the step is -1 for back and 1 for on.
        if (ClanSearchPanel* panel = v.searchClanPanel.get()) panel->OnClickMovePage(step);
      });

  // The picked clan's detail: its figures, and the apply or the cancel of the application, which
  // the server answers.
  GameObject& detail = platform::UIBuilder::CreateRect("Detail", &controls)->gameObject();
  mirror->detail = &detail;
  const auto text = [&](const char* name) { return platform::UIBuilder::CreateText(name, &detail, ""); };
  mirror->name = text("ClanName");
  mirror->leader = text("Leader");
  mirror->trophy = text("Trophy");
  mirror->members = text("Members");
  mirror->buildings = text("Buildings");
  mirror->arenas = text("Arenas");
  mirror->recruitType = text("RecruitType");
  mirror->apply = Button(detail, "Apply", "Apply", view, [](ClanManagerView& v) { v.OnClickApplyClan(); });
  mirror->cancel =
      Button(detail, "CancelApply", "Cancel application", view, [](ClanManagerView& v) { v.OnClickCancelCurrent(); });
  Button(detail, "CloseDetail", "Back", view, [](ClanManagerView& v) { v.ResetDataClanDetailInfoPanelUI(); });
  // The mirror sits on the parent, Controls, so its Update still runs while the detail is off and
  // can switch it on.
  detail.SetActive(false);
}

}  // namespace clan_manager_controls
