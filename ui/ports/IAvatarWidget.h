#pragma once
// The layered avatar widget (`AvatarUI`, quests/profile/) as earlier windows and rows draw a
// character's face with it: found among a scene object's components.
#include "data/records/LootRecords.h"

class IAvatarWidget {
 public:
  virtual ~IAvatarWidget() = default;
  // Back to the default look, then every worn look in list order; a null list leaves it hidden.
  virtual void LoadData(const KDR::DataModels::BaseModels::CharacterHistoryContext::Visuals& equipments) = 0;
  // Gives back an animated frame and shows the placeholder.
  virtual void HideAvatar() = 0;
};
