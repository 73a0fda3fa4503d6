#pragma once
#include "data/ports/RecordsForward.h"
#include "ui/ports/UIForward.h"
// The UI manager's build button of the clan village: shown while the player stands alive inside the
// village of a clan in which they may build (checked every VillageBuildButtonRefreshInterval), and
// the building-list button of the clan's own building area.
#include <string>

class VillageBuildButton {
 public:
  static constexpr float VillageBuildButtonRefreshInterval = 0.25f;

  explicit VillageBuildButton(UIManager& m) : m_(m) {}

  void RefreshVillageBuildButton(bool force);
  void UpdateVillageBuildButton(float deltaTime);
  // The villages are known only while both the world manager and the data hub run.
  bool TryGetBuildableVillageId(std::string& villageId) const;
  void EnableVillageBuildButton();
  void DisableVillageBuildButton();
  bool IsVillageBuildButtonActive() const { return isVillageBuildButtonActive; }
  const std::string& ActiveVillageBuildButtonVillageId() const { return activeVillageBuildButtonVillageId; }
  void OnEnterVillageBuilding(const KDR::DataModels::BaseModels::VillageBuilding& villageBuilding);

 private:
  UIManager& m_;
  float villageBuildButtonRefreshTimer = 0;
  bool isVillageBuildButtonActive = false;
  std::string activeVillageBuildButtonVillageId;
};
