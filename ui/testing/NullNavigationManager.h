#pragma once
// A provider of INavigationManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/INavigationManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullNavigationManager : public INavigationManager {
 public:
  void SetHudView(BaseView* hudView) override {}
  void Stop() override {}
  bool IsInAutoMode() const override { return false; }
  void Go(platform::Vector3 target, const std::string& clientToken) override { (void)target, (void)clientToken; }
  void GoNPC(KDR::DataModels::BaseModels::NpcType npcType, const std::string& clientToken) override {
    (void)npcType, (void)clientToken;
  }
  void GoToFireCraft(const std::string& clientToken) override { (void)clientToken; }
  void GoToIngredient(int32_t ingredientId, const std::string& clientToken) override {
    (void)ingredientId, (void)clientToken;
  }
};

#pragma GCC diagnostic pop
