#pragma once
// The update handler of a clan building: no per-frame work, and no save counter.
#include "characters/UpdateHandlerBase.h"

class BuildingUpdateHandler : public UpdateHandlerBase {
 public:
  void OnUpdate() override {}
  void OnServerUpdate() override {}
  void OnClientUpdate() override {}
};
