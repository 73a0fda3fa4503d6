#pragma once
// A provider of IAnimationHelper that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAnimationHelper.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAnimationHelper : public IAnimationHelper {
 public:
  int32_t GetAnimation(const Visuals* visuals, CharacterState state) const override { return {}; }
  int32_t GetAnimationPetCollection(const platform::Animator* animator, const Visuals* ownerVisuals,
                                    CharacterState state) const override {
    return {};
  }
};

#pragma GCC diagnostic pop
