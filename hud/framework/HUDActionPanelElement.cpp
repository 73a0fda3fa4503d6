/*
 * Shows and hides the context buttons by where the local player stands, and turns clicks on the
 * tab buttons into the panel's signals. A refresh sets the zone buttons of both sides together,
 * while the auto-farm icons and the quest dot follow only the side that isNormalMode_ selects.
 * OnInitialize adds the click listeners and keeps them in listeners_, which OnDestroy walks to
 * take them off again.
 */
#include "hud/framework/HUDActionPanelElement.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "data/records/WorldTypes.h"
#include "events/ClientWindows.h"
#include "events/ports/ISession.h"
#include "hud/framework/HUDLogger.h"
#include "platform/engine/Service.h"
#include "ui/TabButtonUI.h"
#include "ui/TweenUI.h"
#include "ui/UIManager.h"

using KDR::DataModels::BaseModels::RuntimeAreaType;
namespace SceneUtils = KDR::Scene::SceneUtils;

namespace {

constexpr std::string_view kCategory = "ActionPanel";

template <class T>
void Show(const platform::Ref<T>& widget, bool visible) {
  SceneUtils::SetActive(platform::Ref<platform::Component>(widget.get()), visible);
}
void Show(const platform::Ref<platform::GameObject>& object, bool visible) { SceneUtils::SetActive(object, visible); }

// Plays the craft button's shine (its TweenUI) when the button is about to appear.
void ShowCraft(const platform::Ref<platform::Button>& craft) {
  platform::Button* button = craft.get();
  if (!button) return;
  // Shines only on the step from hidden to shown. A refresh comes here again while the player
  // stays on the area, and without this test each one would start the shine anew.
  if (!button->gameObject().activeSelf())
    if (auto* tween = button->GetComponent<TweenUI>()) tween->Shine();
  Show(craft, true);
}

}  // namespace

void HUDActionPanelElement::OnInitialize() {
  elementType = HUDElementType::Button;
  // Both sides feed the same signal, so a subscriber need not know which HUD was clicked.
  Listen(normal.autoFarmButtonUI, &HUDActionPanelElement::OnAutoClicked);
  Listen(minimize.autoFarmButtonUI, &HUDActionPanelElement::OnAutoClicked);
  Listen(normal.dailyquestButtonUI, &HUDActionPanelElement::OnDailyQuestClicked);
  Listen(minimize.dailyquestButtonUI, &HUDActionPanelElement::OnDailyQuestClicked);
  Listen(announcementButtonUI, &HUDActionPanelElement::OnAnnouncementClicked);
  // The quest buttons open the quest window.
  OnDailyQuestClicked.Subscribe([] {
    UIManager* manager = UIManager::instance();
    if (IDailyQuestsWindow* quests = manager ? manager->FindViewWith<IDailyQuestsWindow>() : nullptr)
      quests->OpenFromMenu();
  });
  HUDLogger::Log(kCategory, KDR::Numeric::FormatText("ActionPanel '{0}' initialized", elementId));
}

// The member pointer names the signal to raise, so one function wires every tab. A tab that is
// unset or has no button is passed over, which lets a HUD leave it out.
void HUDActionPanelElement::Listen(const platform::Ref<TabButtonUI>& tab, KDR::Signal<> HUDActionPanelElement::*event) {
  TabButtonUI* t = tab.get();
  platform::Button* button = t ? t->uiButton.get() : nullptr;
  if (!button) return;
  // These clicks do not pass through the element's state; the buttons may outlive the panel.
  const auto id = button->onClick.AddListener([self = platform::Ref<HUDActionPanelElement>(this), event] {
    if (HUDActionPanelElement* panel = self.get(); panel && (panel->*event).HasSubscribers()) (panel->*event).Raise();
  });
  listeners_.emplace_back(button, id);
}

void HUDActionPanelElement::OnDestroy() {
  // A listener id belongs to the button that gave it out, so the two are kept as a pair.
  for (auto& [button, id] : listeners_)
    if (platform::Button* b = button.get()) b->onClick.RemoveListener(id);
  listeners_.clear();
}

void HUDActionPanelElement::OnRefresh() {
  const ILocalPlayer* player = MyCharacter();
  if (!player) return;
  RefreshZoneButtons(*player);
  RefreshAutoFarmIcon();
}

// Fire craft is tested first and wins where both areas overlap. Both zones force the
// end-protection buttons off; elsewhere they stay as SetEndProtectionActive last left them.
void HUDActionPanelElement::RefreshZoneButtons(const ILocalPlayer& player) {
  const UIManager* ui = UIManager::instance();
  const bool watching = ui && ui->IsWatchMode();
  if (player.IsStandingOn(RuntimeAreaType::FireCraft)) {
    for (Side* side : {&normal, &minimize}) {
      ShowCraft(side->craftButton);
      Show(side->bagButton, false);
      Show(side->watchButton, watching);
      Show(side->hidenBodyButton, false);
    }
    SetEndProtectionActive(false);
  } else if (player.IsStandingOn(RuntimeAreaType::RegisterZone)) {
    // Hidden only on War land with the camera not watching: War and watching gives true, and so
    // does any other land kind.
    const bool watch = player.land() != LandKind::War || watching;
    for (Side* side : {&normal, &minimize}) {
      Show(side->hidenBodyButton, true);
      Show(side->craftButton, false);
      Show(side->watchButton, watch);
    }
    SetEndProtectionActive(false);
  } else {
    for (Side* side : {&normal, &minimize}) {
      Show(side->bagButton, true);
      Show(side->craftButton, false);
      Show(side->watchButton, watching);
      Show(side->hidenBodyButton, false);
    }
  }
}

// Having no session counts as not running. SetMode does not call this, so the side it brings up
// gets its icons right at the next refresh.
void HUDActionPanelElement::RefreshAutoFarmIcon() {
  const ISession* session = platform::Service<ISession>::Get();
  const bool running = session && session->IsRunningAutoFarm();
  Side& side = isNormalMode_ ? normal : minimize;
  Show(side.iconAuto, !running);
  Show(side.iconGears, running);
}

void HUDActionPanelElement::SetMode(bool normalMode) {
  isNormalMode_ = normalMode;
  Show(actionPanelNormal, normalMode);
  Show(actionPanelMinimizeRight, !normalMode);
  Show(actionPanelMinimizeLeft, !normalMode);
  HUDLogger::Log(kCategory, std::string("Mode changed to ") + (normalMode ? "Normal" : "Minimize"));
}

void HUDActionPanelElement::SetEndProtectionActive(bool active) {
  Show(endProtectionButton, active);
  Show(endProtectionButtonMinimize, active);
}

void HUDActionPanelElement::ShowQuestNotify() {
  Side& side = isNormalMode_ ? normal : minimize;
  platform::GameObject* dot = side.newQuestNotify.get();
  // A dot already in view returns here, so repeated notices do not restart the pulse. The test
  // covers the parents too: a dot switched on under a hidden parent still goes on to the pulse.
  if (!dot || dot->activeInHierarchy()) return;
  dot->SetActive(true);
  if (TabButtonUI* autoFarm = side.autoFarmButtonUI.get())
    if (TweenUI* tween = autoFarm->tweenUI.get()) tween->TweenScale();
}
