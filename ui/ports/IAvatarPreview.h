#pragma once
// One element's animated avatar preview (`AvatarVisualHost`, quests/profile/) as earlier panels
// drive it: found among a scene object's components. The pool group's own calls are
// IAvatarVisualHost.
#include <memory>

#include "data/ports/RecordsForward.h"

class IAvatarPreview {
 public:
  virtual ~IAvatarPreview() = default;
  // Plays the card's animated frame and hides the static picture; false (static picture shown)
  // when it cannot.
  virtual bool TryShow(const std::shared_ptr<const KDR::DataModels::BaseModels::Card>& card) = 0;
  // Gives the animated frame back and shows the static picture.
  virtual void ShowStatic() = 0;
  // Stops the animated frame and gives it back.
  virtual void Release() = 0;
};
