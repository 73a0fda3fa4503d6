#pragma once
// The animation helper (`AnimationHelper`, held by the UI manager) as a pet's collection look asks
// it which state to play. Null while no UI manager runs: the collection look is left as it is.
#include <cstdint>

#include "ui/AnimationHelper.h"

class IAnimationHelper {
 public:
  virtual ~IAnimationHelper() = default;

  // The state `animator` plays for the owner's worn looks (null: the owner has no look) and the
  // pet's state: one the animator has, else its default.
  virtual int32_t GetAnimationPetCollection(const platform::Animator* animator,
                                            const AnimationHelper::Visuals* ownerVisuals,
                                            CharacterState state) const = 0;
};
