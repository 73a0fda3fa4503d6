/*
 * Turns container changes into calls on whichever windows are registered, and answers questions
 * about the local player's clan and a character's health bar. Window calls look the view up afresh
 * through Registry() and do nothing when the lookup gives null. No pointer is kept between calls,
 * so a missing session, registry or window needs no special handling by the caller.
 */
#include "items/containers/ContainerViews.h"

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "hud/widgets/HealthBar.h"
#include "items/containers/CharacterItems.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/ICollectionWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IItemWindow.h"

namespace ContainerViews {

IUIManager* Registry() { return platform::Service<IUIManager>::Get(); }

bool IsOpen(const platform::Component* view) {
  // A null view, or one that is not a BaseView, fails the cast and counts as closed.
  const auto* window = dynamic_cast<const BaseView*>(view);
  return window && window->IsOpen();
}

void ReloadCollectionWindow() {
  if (ICollectionWindow* window = FindOpen<ICollectionWindow>()) window->Reload();
}

void SwitchCollectionTab(const EquipmentPtr& equipment) {
  if (ICollectionWindow* window = FindOpen<ICollectionWindow>()) window->SwitchTab(equipment);
}

void DropFromItemWindow(const EquipmentPtr& equipment) {
  // Uses Find, not FindOpen, so the item window hears of the removal even while closed.
  if (IItemWindow* window = Find<IItemWindow>()) window->OnRemoveEquipment(equipment);
}

bool NotifyClanStorage(CharacterBehavior& character) {
  if (character.mobId != CharacterItems::kStorageBuildingId) return false;
  const ILocalPlayer* local = LocalPlayer();
  // True means only that the card is 171, not that a window was refreshed: a storage building of
  // clan "A" seen by a player of clan "B" returns true here.
  if (!local || character.clanId.Value().str() != local->clanId()) return true;
  IBuildingWindow* window = FindOpen<IBuildingWindow>();
  PlayerBehavior* building = character.AsPlayer();
  if (window && building && building->userName.Value().str() == window->TargetBuildingUserName())
    window->OnOtherStorageChange(*building);
  return true;
}

bool IsBuildingOfMyClan(const CharacterBehavior& character) {
  const ILocalPlayer* local = LocalPlayer();
  if (!local || character.characterType != KDR::DataModels::BaseModels::CharacterType::Building) return false;
  const std::string clan = local->clanId();
  // Without the empty test, a building without a clan would match a player without one.
  return !clan.empty() && character.clanId.Value().str() == clan;
}

IHudPlayerEvents* Hud() { return Find<IHudPlayerEvents>(); }

HealthBar* HealthBarOf(const CharacterBehavior* character) {
  const ICharacterBody* body = character ? character->Body() : nullptr;
  // The body port is cast across to its engine component to search its children; a null body stays
  // null through the cast.
  const auto* component = dynamic_cast<const platform::Component*>(body);
  return component ? component->GetComponentInChildren<HealthBar>(true) : nullptr;
}

ILocalPlayer* LocalPlayer() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

}  // namespace ContainerViews
