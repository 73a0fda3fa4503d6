/*
 * Offers the way back to the centre land from the undead, war and survival lands. OnLoadDataUI
 * picks the button's action and the pictures by the land the character is on; the tap looks the
 * character up again, sends the matching request and closes the window through AfterTrip. In the
 * two battle lands a registered member of the arena gets a notice instead of the trip. The undead
 * reward icons come from the season's box packs and are kept under season id and event type until
 * one of them changes or the managers reload.
 */
#include "hud/map/TeleportBackToCenterLandView.h"

#include "hud/map/MapDialog.h"
#include "hud/widgets/AssetSprite.h"

#include <algorithm>

#include "core/scene/SceneUtilsWidgets.h"
#include "data/model/BoxPacks.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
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
#include "ui/assets/UIRes.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/INewArenaManagerClient.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

ILocalPlayer* Me() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

int32_t Token() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// Without a resource database the fallback is null, and the images are given that null sprite.
void ShowDefaultIcon(const std::vector<platform::Ref<platform::Image>>& images) {
  const UIResourceDatabase* db = UIRes::DB();
  const platform::SpriteRef fallback = db ? db->defaultIcon : nullptr;
  for (const auto& ref : images)
    if (platform::Image* image = ref.get()) image->SetSprite(fallback);
}

// Any id other than kWarArena counts as the survival arena.
LandKind LandOf(int32_t arenaId) {
  return arenaId == TeleportBackToCenterLandView::kWarArena ? LandKind::War : LandKind::Survival;
}

// The character is a registered member of the arena's running match. Only a courtesy: the
// server's return handler decides.
bool IsRegisteredMember(int32_t arenaId, const std::string& userName) {
  const auto* arenas = platform::Service<INewArenaManagerClient>::Get();
  const IArenaProxy* arena = arenas ? arenas->TryGetProxy(arenaId) : nullptr;
  // With no arena service or no proxy for the id, the character counts as not registered and the
  // trip goes ahead.
  if (!arena) return false;
  const std::vector<std::string> members = arena->memberUsernames();
  return std::find(members.begin(), members.end(), userName) != members.end();
}

// The faction-war HUD window, closed: it belongs to the war land the character leaves.
void CloseFactionWarHud() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // The window is found by its interface and cast across to BaseView, which has Close; a null at
  // either step means there is nothing to close.
  if (auto* hud = ui ? dynamic_cast<BaseView*>(ui->FindViewWith<IFactionWarHudWindow>()) : nullptr) hud->Close();
}

}  // namespace

void TeleportBackToCenterLandView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  buttonTele = host->FindButtonUI(UIElementType::Teleport);
  // Outside battle mode only the button is looked up, and the picture and text references stay as
  // they were.
  if (!isBattleMode) return;
  screenshot = host->FindImage(UIElementType::Screenshot);
  icon = host->FindImage(UIElementType::Icon);
  modeName = host->FindText(UIElementType::Mode);
  rule = host->FindText(UIElementType::Content);
}

void TeleportBackToCenterLandView::ShowMode(int32_t mode, int32_t nameDialog) {
  // A negative mode turns into a huge index, so -1 fails both bounds checks just like a mode past
  // the end, and the images keep their sprites.
  const auto index = static_cast<std::size_t>(mode);
  if (platform::Image* image = screenshot.get(); image && index < screenshots.size())
    image->SetSprite(screenshots[index]);
  if (platform::Image* image = icon.get(); image && index < icons.size()) image->SetSprite(icons[index]);
  KDR::Scene::SceneUtils::SetText(modeName, MapDialog(nameDialog));
  KDR::Scene::SceneUtils::SetText(rule, MapDialog(1010));
}

void TeleportBackToCenterLandView::OnLoadDataUI(BaseViewParamRef param) {
  platform::Button* button = buttonTele.get() ? buttonTele->uiButton.get() : nullptr;
  // Clears the action of the previous load, which may have been for another land; on a land with
  // no case below the button is left without one.
  if (button) button->onClick.RemoveAllListeners();
  ILocalPlayer* me = Me();
  const LandKind land = me ? me->land() : LandKind::Other;
  switch (land) {
    case LandKind::Undead:
      if (button) button->onClick.AddListener([this] { OnClickUndeadReturn(); });
      LoadUndeadRewardIconsIfNeeded();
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

// Checks again at the tap, since the window may still be open after the character has moved: a war
// return tapped while on the survival land does nothing.
void TeleportBackToCenterLandView::OnClickBattleReturn(int32_t arenaId) {
  ILocalPlayer* me = Me();
  if (!me || me->land() != LandOf(arenaId)) return;
  if (IsRegisteredMember(arenaId, me->userName())) {
    Notify(MapDialog(1005));
    return;
  }
  if (arenaId == kWarArena) {
    me->RequestWarLandToCenterLand(Token());
    // The land is read again after the request, and the HUD is closed here only if the character
    // still reports the war land.
    if (me->land() == LandKind::War) CloseFactionWarHud();
  } else
    me->RequestSurvivalLandToCenterLand(Token());
  AfterTrip();
}

// Shows default icons while either config is missing; otherwise it looks the two boxes up once for
// each pair of season id and event type.
void TeleportBackToCenterLandView::LoadUndeadRewardIconsIfNeeded() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto server = hub ? hub->GetServerConfig() : nullptr;
  const auto game = hub ? hub->GetGameDataConfig() : nullptr;
  if (!server || !game) {
    for (const auto* list : {&horseRewardIcons, &petRewardIcons}) ShowDefaultIcon(*list);
    return;
  }
  const int32_t seasonId = server->seasonId;
  const BM::SeasonEventType eventType = game->seasonEventType;
  // Both values take part in choosing the packs, so a change in either one makes the stored icons
  // out of date.
  if (hasLoadedUndeadRewardIcons && loadedUndeadSeasonId == seasonId && loadedUndeadSeasonEventType == eventType)
    return;
  TrySetUndeadRewardIcon(horseRewardBoxId, horseRewardIcons, seasonId, eventType);
  TrySetUndeadRewardIcon(petRewardBoxId, petRewardIcons, seasonId, eventType);
  hasLoadedUndeadRewardIcons = true;
  loadedUndeadSeasonId = seasonId;
  loadedUndeadSeasonEventType = eventType;
}

// Returns true if at least one image got a picture of its own. An empty list, or a database
// without a default icon, returns false with the images untouched.
bool TeleportBackToCenterLandView::TrySetUndeadRewardIcon(int32_t boxId,
                                                          const std::vector<platform::Ref<platform::Image>>& iconList,
                                                          int32_t seasonId, BM::SeasonEventType seasonEventType) {
  const UIResourceDatabase* db = UIRes::DB();
  if (iconList.empty() || !db || !db->defaultIcon) return false;
  const platform::SpriteRef& fallback = db->defaultIcon;
  // Set before the lookups, so that any early return below leaves default icons and not those of
  // an earlier season.
  ShowDefaultIcon(iconList);
  const auto box = BM::DataHolder::Instance().GetData<BM::Box>(boxId);
  const platform::List<std::shared_ptr<BM::RandomPack>> packs =
      box ? BM::BoxPacks::ValidRandomPacks(*box, seasonId, seasonEventType)
          : platform::List<std::shared_ptr<BM::RandomPack>>{};
  if (packs.empty()) return false;
  const auto* cards = platform::Service<BM::IDataHolder>::Get();
  // The first valid pack's item stands for the whole box, and only a horse or a pet card is
  // accepted.
  const auto card = cards ? cards->GetCard(packs.front()->itemId) : nullptr;
  if (!card || (card->equipmentType != BM::EquipmentType::Horse && card->equipmentType != BM::EquipmentType::Pet))
    return false;
  const std::string name = card->GetName(0).str();
  if (name.empty()) return false;
  // A sprite counts only when it is a picture of its own, not the default icon.
  const auto pictureOf = [&fallback](const std::string& spriteName) {
    platform::SpriteRef sprite = hudfeature::AssetSprite(spriteName);
    return sprite && sprite != fallback ? sprite : nullptr;
  };
  bool set = false;
  if (card->equipmentType == BM::EquipmentType::Pet) {
    // A pet has one picture, named after the card, and every image in the list gets it.
    if (platform::SpriteRef sprite = pictureOf(name))
      for (const auto& ref : iconList)
        if (platform::Image* image = ref.get()) {
          image->SetSprite(sprite);
          set = true;
        }
    return set;
  }
  static constexpr const char* kRarities[] = {"Common", "Rare", "Epic", "Legendary"};
  // A horse has one picture per rarity, matched by position: for a card named Foo, image 2 looks
  // for Foo_Epic. An image with no such picture, or past the fourth, keeps the default icon.
  for (std::size_t i = 0; i < iconList.size() && i < std::size(kRarities); ++i)
    if (platform::Image* image = iconList[i].get())
      if (platform::SpriteRef sprite = pictureOf(name + "_" + kRarities[i])) {
        image->SetSprite(sprite);
        set = true;
      }
  return set;
}

// Clearing the flag is enough to make the next undead load look the icons up again, even for the
// same season.
void TeleportBackToCenterLandView::OnManagerReload() {
  hasLoadedUndeadRewardIcons = false;
  loadedUndeadSeasonId = 0;
  loadedUndeadSeasonEventType = BM::SeasonEventType::None;
  BaseView::OnManagerReload();
}

// Brings back the default view that OnLoadDataUI closed.
void TeleportBackToCenterLandView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}
