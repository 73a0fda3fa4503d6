#pragma once
// The body of a character (`CharacterBody`): the drawn figure on the character's own
// object or a child of it, with its animation controller, shown name, status icons, sorting group
// and outline. The character finds it among those components; a character without one (the server,
// a headless client) skips its presentation.
#include <cstdint>
#include <string_view>

#include "core/utils/Signal.h"
#include "platform/engine/Vector.h"

namespace platform {
class Transform;
}
class PlayerBehavior;

class ICharacterBody {
 public:
  enum class Icon : uint8_t { Protection, Wanted, Arena, WatchAd, Tired, Auto, AutoWithShield };

  virtual ~ICharacterBody() = default;

  // ---- presence
  // Inside the camera's view (off-screen bodies are not animated).
  virtual bool IsInView() const = 0;
  // The body's object is active.
  virtual bool IsActive() const = 0;
  virtual platform::Vector3 Position() const = 0;
  virtual void SetPosition(platform::Vector3 position) = 0;
  // The visual root that turns with the facing; null when the body has none.
  virtual platform::Transform* VisualRoot() = 0;
  // The local offset of the chat anchor, where a chat bubble is placed above the body.
  virtual platform::Vector3 ChatAnchorOffset() const = 0;

  // ---- animation
  // The body has an animation controller, and its object is active.
  virtual bool HasAnimator() const = 0;
  virtual bool IsAnimatorActive() const = 0;
  virtual void PlayAnimation(int32_t stateHash) = 0;
  virtual void PlayAnimation(std::string_view stateName) = 0;
  virtual void SetAnimationSpeed(float speed) = 0;

  // ---- drawing order, name, icons and outline
  virtual int32_t SortingOrder() const = 0;
  virtual void SetSortingOrder(int32_t order) = 0;
  // Refreshes the shown name (`SetName(false)`).
  virtual void RefreshName() = 0;
  // Shows the character's current name (`ReloadCharacterName`), as its name hook asks.
  virtual void ReloadCharacterName() = 0;
  // The colour a name has when nothing else colours it.
  virtual platform::Color PlayerNameColor() const = 0;
  virtual void SetNameColor(platform::Color color) = 0;
  virtual void SetIcon(Icon icon, bool shown) = 0;
  // The outline drawn around the local player's current target.
  virtual void SetOutline(bool enabled) = 0;

  // ---- stats
  // The player's stats changed: the body refreshes what it shows of them.
  virtual void OnUpdateStat(PlayerBehavior* player) = 0;
  // Raised with the player after the body took its new stats; null for a body without one.
  virtual KDR::Signal<PlayerBehavior*>* UpdateStatEvent() = 0;

  // ---- buildings
  // The royalty building's bar: `royalty` of the hub's maximum (20 without a hub), clamped to 0..1.
  virtual void ShowRoyalty(float royalty) = 0;
};
