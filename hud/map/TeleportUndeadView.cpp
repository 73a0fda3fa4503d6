/*
 * Offers three trips, each of which asks the session's character for one teleport and then closes
 * the window, even when there was no character to ask. The same window doubles as a preview:
 * ViewUndeadLandPrize loads it, sets isBackView and hides the undead land's button. OnClosed reads
 * that flag to choose between going back to the previous view and restoring the default one.
 */
#include "hud/map/TeleportUndeadView.h"

#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kLandingPlace = 0;

// Hands the session back through the reference, possibly null; a non-null result means the session
// is set too, so callers use it unchecked.
ILocalPlayer* Me(ISession*& session) {
  session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

void OnTap(TabButtonUI* tab, std::function<void()> action) {
  if (platform::Button* b = tab ? tab->uiButton.get() : nullptr) b->onClick.AddListener(std::move(action));
}

}  // namespace

void TeleportUndeadView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  buttonTeleUndeadLand = host->FindButtonUI(UIElementType::UndeadZone);
  buttonTeleWarLand = host->FindButtonUI(UIElementType::BattleTeam);
  buttonTeleSurvival = host->FindButtonUI(UIElementType::Survival);
  buttonClose = host->FindButtonUI(UIElementType::Close);
}

platform::Routine TeleportUndeadView::OnInitialize() {
  OnTap(buttonTeleUndeadLand.get(), [this] { OnClickTeleUndeadLand(); });
  OnTap(buttonTeleWarLand.get(), [this] { OnClickTeleWarLand(); });
  OnTap(buttonTeleSurvival.get(), [this] { OnClickTeleSurvival(); });
  OnTap(buttonClose.get(), [this] { Close(); });
  co_return;
}

void TeleportUndeadView::OnLoadDataUI(BaseViewParamRef param) {
  if (TabButtonUI* b = buttonTeleUndeadLand.get()) b->gameObject().SetActive(true);
  CloseDefaultView();
  if (platform::ScrollRect* scroll = teleScrollRect.get()) scroll->SetVerticalNormalizedPosition(1);
  BaseView::OnLoadDataUI(std::move(param));
}

// OnLoadDataUI turns the undead land's button on for an ordinary visit, so hiding it has to come
// after loading.
void TeleportUndeadView::ViewUndeadLandPrize() {
  Load();
  isBackView = true;
  if (TabButtonUI* b = buttonTeleUndeadLand.get()) b->gameObject().SetActive(false);
}

void TeleportUndeadView::AfterTrip() {
  Close();
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->DisableNpcButton();
}

void TeleportUndeadView::OnClickTeleUndeadLand() {
  ISession* session = nullptr;
  if (ILocalPlayer* me = Me(session)) me->RequestTeleportToUndeadLand(session->GetApiToken(), kLandingPlace);
  AfterTrip();
}

void TeleportUndeadView::OnClickTeleWarLand() {
  ISession* session = nullptr;
  if (ILocalPlayer* me = Me(session)) me->RequestTeleportToWarLand(session->GetApiToken(), kLandingPlace);
  AfterTrip();
}

void TeleportUndeadView::OnClickTeleSurvival() {
  ISession* session = nullptr;
  if (ILocalPlayer* me = Me(session)) me->RequestTeleportToSurvivalLand(session->GetApiToken(), kLandingPlace);
  AfterTrip();
}

void TeleportUndeadView::OnClosed() {
  if (isBackView) {
    if (UIManager* m = uiManager.get()) m->BackView();
    // Cleared so that the next ordinary visit restores the default view on closing instead of
    // going back.
    isBackView = false;
  } else {
    LoadDefaultView();
  }
  BaseView::OnClosed();
}
