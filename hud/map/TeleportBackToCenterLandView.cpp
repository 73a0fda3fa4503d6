#include "hud/map/TeleportBackToCenterLandView.h"

#include "hud/map/MapDialog.h"

#include <algorithm>

#include "core/scene/SceneUtilsWidgets.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/INewArenaManagerClient.h"

namespace {

ILocalPlayer* Me() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

int32_t Token() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

LandKind LandOf(int32_t arenaId) {
  return arenaId == TeleportBackToCenterLandView::kWarArena ? LandKind::War : LandKind::Survival;
}

// The character is a registered member of the arena's running match. Only a courtesy: the
// server's return handler decides.
bool IsRegisteredMember(int32_t arenaId, const std::string& userName) {
  const auto* arenas = platform::Service<INewArenaManagerClient>::Get();
  const IArenaProxy* arena = arenas ? arenas->TryGetProxy(arenaId) : nullptr;
  if (!arena) return false;
  const std::vector<std::string> members = arena->memberUsernames();
  return std::find(members.begin(), members.end(), userName) != members.end();
}

// The faction-war HUD window, closed: it belongs to the war land the character leaves.
void CloseFactionWarHud() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (auto* hud = ui ? dynamic_cast<BaseView*>(ui->FindViewWith<IFactionWarHudWindow>()) : nullptr) hud->Close();
}

}  // namespace

void TeleportBackToCenterLandView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  buttonTele = host->FindButtonUI(UIElementType::Teleport);
  if (!isBattleMode) return;
  screenshot = host->FindImage(UIElementType::Screenshot);
  icon = host->FindImage(UIElementType::Icon);
  modeName = host->FindText(UIElementType::Mode);
  rule = host->FindText(UIElementType::Content);
}

void TeleportBackToCenterLandView::ShowMode(int32_t mode, int32_t nameDialog) {
  const auto index = static_cast<std::size_t>(mode);
  if (platform::Image* image = screenshot.get(); image && index < screenshots.size())
    image->SetSprite(screenshots[index]);
  if (platform::Image* image = icon.get(); image && index < icons.size()) image->SetSprite(icons[index]);
  KDR::Scene::SceneUtils::SetText(modeName, MapDialog(nameDialog));
  KDR::Scene::SceneUtils::SetText(rule, MapDialog(1010));
}

void TeleportBackToCenterLandView::OnLoadDataUI(BaseViewParamRef param) {
  platform::Button* button = buttonTele.get() ? buttonTele->uiButton.get() : nullptr;
  if (button) button->onClick.RemoveAllListeners();
  ILocalPlayer* me = Me();
  const LandKind land = me ? me->land() : LandKind::Other;
  switch (land) {
    case LandKind::Undead:
      if (button) button->onClick.AddListener([this] { OnClickUndeadReturn(); });
      break;
    case LandKind::War:
      if (button) button->onClick.AddListener([this] { OnClickBattleReturn(kWarArena); });
      ShowMode(FACTION_WAR, 1193);
      break;
    case LandKind::Survival:
      if (button) button->onClick.AddListener([this] { OnClickBattleReturn(kSurvivalArena); });
      ShowMode(SURVIVAL, 1048);
      break;
    default: break;
  }
  CloseDefaultView();
  BaseView::OnLoadDataUI(std::move(param));
}

void TeleportBackToCenterLandView::AfterTrip() {
  Close();
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) ui->DisableNpcButton();
}

void TeleportBackToCenterLandView::OnClickUndeadReturn() {
  if (ILocalPlayer* me = Me()) me->RequestBackToCenterLand(Token());
  AfterTrip();
}

void TeleportBackToCenterLandView::OnClickBattleReturn(int32_t arenaId) {
  ILocalPlayer* me = Me();
  if (!me || me->land() != LandOf(arenaId)) return;
  if (IsRegisteredMember(arenaId, me->userName())) {
    Notify(MapDialog(1005));
    return;
  }
  if (arenaId == kWarArena) {
    me->RequestWarLandToCenterLand(Token());
    if (me->land() == LandKind::War) CloseFactionWarHud();
  } else
    me->RequestSurvivalLandToCenterLand(Token());
  AfterTrip();
}

void TeleportBackToCenterLandView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}
