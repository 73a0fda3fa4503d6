#pragma once
// The placement grid on a clan building's body: while a building placement runs, the grids of the
// clan's existing buildings show which cells they hold. Each building's owner is found by the
// building's id (of the running context).
#include <string>

#include "characters/ports/IBuildingBodyHook.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

class BuildingPlacementGrid;
class CharacterBody;

class BuildingPlacementGridOwner : public platform::Component, public IBuildingBodyHook {
 public:
  platform::Ref<BuildingPlacementGrid> placementGrid;
  platform::Color occupiedColor{1, 1, 1, 0.35f};
  std::string buildingId;
  std::string ownerClanId;
  platform::Ref<CharacterBody> characterBody;

  // When the body loads: a building character with a user name and a clan files this owner under
  // the building's id (replacing an older one).
  void Register(CharacterBody* body);
  void OnBuildingBodyLoaded(CharacterBody& body) override { Register(&body); }
  void Unregister();
  // The owner of that building when it belongs to that clan; null for an empty id or clan.
  static BuildingPlacementGridOwner* TryGet(const std::string& id, const std::string& clanId);
  // Client: the bodies of the building cards, one pool "Characters/<card name> Body" each (once per
  // name), which a building's player object takes its body from: the body with this owner and its
  // grid of the 3 x 3 cells, hidden until a placement runs, and the building's figure
  // (BuildingFigure).
  static void CreateClientBodyPools();
  static platform::GameObject* BuildBody(const std::string& cardName);
  void HideBuildingRange();
  void SetPlacementGridVisible(bool visible);
  bool IsClanBuilding(const std::string& clanId) const { return ownerClanId == clanId; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override { Unregister(); }
};
