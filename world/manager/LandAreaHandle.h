#pragma once
// An area that a scene object registered in a land, held without keeping it alive: a world rebuild
// drops the land and its areas, and the handle then simply holds nothing.
#include <memory>
#include <string>

#include "platform/engine/Vector.h"
#include "world/generation/RuntimeAreaController.h"

class LandAreaHandle {
 public:
  void Set(std::string landName, const std::shared_ptr<RuntimeAreaController>& area) {
    landName_ = std::move(landName);
    area_ = area;
  }
  const std::string& LandName() const { return landName_; }
  std::shared_ptr<RuntimeAreaController> Area() const { return area_.lock(); }
  // Moves the area's centre with its object.
  void Follow(platform::Vector2 position) const {
    if (auto area = area_.lock()) area->SetPosition(position);
  }
  // Takes the area out of the land of that name (when both still exist) and forgets both.
  void Remove();

 private:
  std::string landName_;
  std::weak_ptr<RuntimeAreaController> area_;
};
