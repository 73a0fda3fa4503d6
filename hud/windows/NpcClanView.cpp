/*
 * Shows the panel that matches the player's clan id and trades places with the default view, which
 * is closed on load and loaded again on close.
 */
#include "hud/windows/NpcClanView.h"

#include <string>

namespace {

void Show(platform::GameObject* panel, bool on) {
  if (panel) panel->SetActive(on);
}

}  // namespace

void NpcClanView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  closeButton = host->FindButton(UIElementType::Close);
  royalForcePanel = host->FindSceneObject(UIElementType::RoyalForce);
  assassinPanel = host->FindSceneObject(UIElementType::Assassin);
}

platform::Routine NpcClanView::OnInitialize() {
  if (platform::Button* close = closeButton.get()) close->onClick.AddListener([this] { Close(); });
  co_yield BaseView::OnInitialize();
}

void NpcClanView::OnLoadDataUI(BaseViewParamRef param) {
  const ILocalPlayer* player = myCharacter();
  // Without a player the id is empty and matches neither clan, so both panels keep the state they
  // had.
  const std::string clan = player ? player->clanId() : std::string();
  if (clan == kRoyalForce) {
    Show(royalForcePanel.get(), true);
    Show(assassinPanel.get(), false);
  } else if (clan == kAssassin) {
    Show(royalForcePanel.get(), false);
    Show(assassinPanel.get(), true);
  }
  BaseView::OnLoadDataUI(std::move(param));
  CloseDefaultView();
}

void NpcClanView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
  // Both panels are hidden here, so a later load for an unmatched clan id finds neither showing.
  Show(royalForcePanel.get(), false);
  Show(assassinPanel.get(), false);
}
