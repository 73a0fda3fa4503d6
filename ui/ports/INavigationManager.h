#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Vector.h"
#include "ui/ports/UIForward.h"
// The quest guide's walking (`NavigationManager`, automation/): it holds the joystick toward a
// target until the local player is there. Reached through
// platform::Service<INavigationManager>::Get(); null while it is not running.

namespace KDR::DataModels::BaseModels {
enum class NpcType : int32_t;
}  // namespace KDR::DataModels::BaseModels

class INavigationManager {
 public:
  virtual ~INavigationManager() = default;
  virtual void SetHudView(BaseView* hudView) = 0;
  virtual void Stop() = 0;
  // A walk is running.
  virtual bool IsInAutoMode() const = 0;
  // Each does nothing unless the client token is the current one.
  virtual void Go(platform::Vector3 target, const std::string& clientToken) = 0;
  // To the quest NPC of that type in the centre land.
  virtual void GoNPC(KDR::DataModels::BaseModels::NpcType npcType, const std::string& clientToken) = 0;
  // To the fire-craft spot nearest to the local player.
  virtual void GoToFireCraft(const std::string& clientToken) = 0;
  // To where the map finds that ingredient.
  virtual void GoToIngredient(int32_t ingredientId, const std::string& clientToken) = 0;
};
