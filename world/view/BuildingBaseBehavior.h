#pragma once
// The base drawn under a village building's cell while no building stands on it. A base is occupied
// when the session knows the building's networked character (of type Building); an occupied base is
// hidden when the local player walks onto it, unless a building is being placed.
#include <cstdint>
#include <memory>

#include "data/records/MapRecords.h"
#include "platform/engine/Component.h"
#include "platform/media/SpriteRenderer.h"

class BuildingBaseBehavior : public platform::Component {
 public:
  std::shared_ptr<KDR::DataModels::BaseModels::VillageBuilding> villageBuilding;
  platform::Ref<platform::SpriteRenderer> spriteRenderer;
  bool isDisplay = true;
  int32_t n = 0;  // drawn at creation, read by nothing

  void SetDisplay(bool display);
  void LoadData(std::shared_ptr<KDR::DataModels::BaseModels::VillageBuilding> building);
  // Shown exactly when not occupied.
  void RefreshDisplay();
  bool IsOccupied() const;

  // The local player's collider came onto the base, or left it (whoever tracks the contacts).
  void OnLocalPlayerEnter();
  void OnLocalPlayerExit();

 protected:
  void Awake() override;
};
