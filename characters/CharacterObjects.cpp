/*
 * Handles taps on the world and the removal of all character objects. A tap goes from screen point
 * to world point to collider to character, and the character's type, clan and NPC role then decide
 * which window opens. Windows are reached through their ports, so a window that cannot be found
 * simply does not open.
 */
#include "characters/CharacterObjects.h"

#include <set>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterBody.h"
#include "data/records/CharacterKinds.h"
#include "data/records/Quest.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/IFAQWindow.h"
#include "ui/ports/IOtherCharacterInfoWindow.h"
#include "ui/ports/IUnlockJailWindow.h"
#include "ui/ports/IWorldPlacementController.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Looks for a character on the object itself, then for a body on it, then for a body on its direct
// parent. The search goes no higher, so a collider two levels below the body is not recognised.
CharacterBehavior* CharacterOf(platform::GameObject& hit) {
  if (auto* own = hit.GetComponent<CharacterBehavior>()) return own;
  if (auto* body = hit.GetComponent<CharacterBody>()) return body->character();
  platform::GameObject* parent = hit.parent();
  if (auto* body = parent ? parent->GetComponent<CharacterBody>() : nullptr) return body->character();
  return nullptr;
}

template <class I>
void OpenWindowWith(IUIManager& ui) {
  // The lookup yields a port while OpenView wants a component, hence the cast across. It gives
  // null when there is no such view.
  if (auto* view = dynamic_cast<platform::Component*>(ui.FindViewWith<I>())) ui.OpenView(*view);
}

bool PlacementRuns() {
  const IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get();
  return placement && placement->IsPlacing();
}

// Empty without a session or a local character, which the caller must not take for a matching
// clan.
std::string LocalClanId() {
  ISession* session = platform::Service<ISession>::Get();
  const ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  return me ? me->clanId() : std::string();
}

}  // namespace

CharacterBehavior* CharacterObjects::CharacterAt(platform::Vector2 worldPoint, int32_t layerMask) {
  // With overlapping characters, the first one in the order of the physics query wins.
  for (platform::Collider2D* collider : platform::Physics2D::OverlapPointAll(worldPoint, layerMask))
    if (CharacterBehavior* character = collider ? CharacterOf(collider->gameObject()) : nullptr) return character;
  return nullptr;
}

bool CharacterObjects::OnWorldTap(platform::Vector2 screenPoint, bool blockOtherPlayerClick, bool blockBuildingClick) {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return true;
  const platform::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  CharacterBehavior* character = CharacterAt({world.x, world.y}, infoLayerMask);
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!character || !ui) return true;
  // A building of another clan opens nothing. When building clicks are blocked, a building falls
  // through to the player test and fails there.
  if (!blockBuildingClick && character->IsType(BM::CharacterType::Building)) {
    // A clanless player owns no building: an empty clan id matches nothing.
    const std::string clan = character->clanId.Value().str();
    if (!clan.empty() && clan == LocalClanId()) {
      // The one case that returns false: a tap on an own building while a placement is running.
      // Every other outcome returns true, even when no window opened.
      if (PlacementRuns()) return false;
      if (IBuildingWindow* window = ui->FindViewWith<IBuildingWindow>()) window->OpenOnBuilding(*character);
    }
  } else if (!blockOtherPlayerClick && character->IsType(BM::CharacterType::Player)) {
    if (auto* window = ui->FindViewWith<IOtherCharacterInfoWindow>()) window->OpenOnCharacter(*character);
  }
  // Checked in addition to the branches above, and not subject to the two block flags.
  if (const auto npcType = character->GetNpcType()) {
    if (*npcType == BM::NpcType::Guard) OpenWindowWith<IFAQWindow>(*ui);
    if (*npcType == BM::NpcType::Jail) OpenWindowWith<IUnlockJailWindow>(*ui);
  }
  return true;
}

void CharacterObjects::DestroyAllCharacterObjects() {
  // Collected completely before anything is destroyed, since the ancestor test below needs the
  // whole set. An object found twice is kept once.
  std::set<platform::GameObject*> objects;
  for (CharacterBehavior* character : platform::FindObjectsOfType<CharacterBehavior>(true))
    if (character) objects.insert(&character->gameObject());
  // An object inside another one goes with it.
  for (platform::GameObject* go : objects) {
    bool inner = false;
    // Walks all the way up, not just to the direct parent. If a character holds a plain object
    // that holds a second character, the second is still found to be inner, and only the first is
    // destroyed explicitly.
    for (platform::GameObject* up = go->parent(); up && !inner; up = up->parent()) inner = objects.count(up) > 0;
    if (!inner) platform::Destroy(go);
  }
}
