#pragma once
// The rewarded-ad flyer the HUD takes from the pool "AdButton" (`ItemUIDrop`, items/ui/): it flies
// to the HUD's ad target and then has the HUD show its ad entry.
#include "platform/engine/Vector.h"

class IAdFlyer {
 public:
  virtual ~IAdFlyer() = default;
  virtual void SetUpAd(platform::Vector3 adTargetLocal) = 0;
};
