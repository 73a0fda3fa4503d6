#pragma once
// A provider of IPlayerLoadSteps that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/IPlayerLoadSteps.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPlayerLoadSteps : public IPlayerLoadSteps {
 public:
  void OnCharacterLoaded(PlayerBehavior& player,
                         const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record,
                         bool isNew) override {
    (void)player, (void)record, (void)isNew;
  }
};

#pragma GCC diagnostic pop
