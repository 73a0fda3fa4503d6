#pragma once
// How the item containers reach the windows: through the view registry of the running client, by the
// interface a window implements. A window the registry does not hold is skipped, and one a reaction
// wants open is skipped while it is closed.
#include <memory>

#include "data/ports/RecordsForward.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Component.h"

class CharacterBehavior;
class HealthBar;
class IHudPlayerEvents;
class ILocalPlayer;

namespace ContainerViews {

using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;

// The view registry; null without one (a client without UI, the server).
IUIManager* Registry();
// The view is a window that is open now.
bool IsOpen(const platform::Component* view);

// The registered window that implements I; null when there is none.
template <class I>
I* Find() {
  IUIManager* registry = Registry();
  return registry ? registry->FindViewWith<I>() : nullptr;
}
// The same, only while it is open.
template <class I>
I* FindOpen() {
  I* window = Find<I>();
  return window && IsOpen(dynamic_cast<const platform::Component*>(window)) ? window : nullptr;
}

// The collection window, while open, shows the book again / turns to the tab of the item's type; the
// item window drops the item when it shows it. Shared by the collection and the title containers.
void ReloadCollectionWindow();
void SwitchCollectionTab(const EquipmentPtr& equipment);
void DropFromItemWindow(const EquipmentPtr& equipment);

// The clan storage building (card 171) of the local player's clan changed: the building window, when
// open on that very building (a player object of the same user name), shows it again. False for a
// character that is no storage building.
bool NotifyClanStorage(CharacterBehavior& character);
// The character is a building of the local player's clan (a clan it has).
bool IsBuildingOfMyClan(const CharacterBehavior& character);

// The head-up display (what it hears of the local player); null without one.
IHudPlayerEvents* Hud();
// The world health bar of the character's body; null without a body or a bar.
HealthBar* HealthBarOf(const CharacterBehavior* character);
// The session's own character; null before it was handed over.
ILocalPlayer* LocalPlayer();

}  // namespace ContainerViews
