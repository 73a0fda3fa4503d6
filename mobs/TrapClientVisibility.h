#pragma once
// Who sees a trap. The server sends a trap only to the connections of its owner and of the owner's
// clan (TrapBehavior::CanBeObservedBy, which interest management asks). A client keeps the set of
// traps it received, which the placement preview asks whether a cell holds an own or clan trap, and
// hides the drawing of a trap whenever the local player is neither its owner nor of its clan.
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

class TrapBehavior;

class TrapClientVisibilityRegistry {
 public:
  // Of the running engine context; a missing trap is ignored.
  static void Register(TrapBehavior* trap);
  static void Unregister(TrapBehavior* trap);
  // A received trap that occupies its cell stands on `cell` and is of that owner or clan (empty
  // names match nobody). Traps that went are forgotten first.
  static bool IsOccupiedByOwnerOrClan(platform::Vector2Int cell, std::string_view ownerCharacterId,
                                      std::string_view clanId);
  static std::size_t Count();
};

class TrapClientVisibility : public platform::Component {
 public:
  static constexpr float kDefaultRefreshInterval = 0.2f;

  platform::Ref<TrapBehavior> trap;
  std::vector<platform::Ref<platform::Component>> renderers;
  std::vector<platform::Ref<platform::Component>> canvases;
  float refreshInterval = kDefaultRefreshInterval;
  float refreshTimer = 0;
  std::optional<bool> lastVisible;

  // Visible to the local player that owns the trap or shares its clan.
  static bool IsVisibleTo(const TrapBehavior& trap, std::string_view localUser, std::string_view localClan);
  void RefreshVisibility();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
