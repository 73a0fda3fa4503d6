#pragma once
// A provider of IQuestManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IQuestManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace KDR::DataModels::BaseModels {

class NullQuestManager : public IQuestManager {
 public:
  void Prepare(const CharacterData& characterData) override {}
  void PrepareLocalPlayer() override {}
  QuestCheckResult CheckQuest(const QuestData& questData) override { return {}; }
  QuestCheckResult CheckItemQuest(const QuestData& questData, const Equipment& equipment) override { return {}; }
  const ::KDR::QuestModule::QuestProperties* Properties() const override { return {}; }
  bool Check(const ::KDR::QuestModule::QuestReciveConditionBase& condition,
             const ::KDR::QuestModule::QuestProperties& properties) const override {
    return {};
  }
  void CheckKillMobProgress(IPlayerBehavior& killer, int32_t mobId) override { (void)killer, (void)mobId; }
};

}  // namespace KDR::DataModels::BaseModels

#pragma GCC diagnostic pop
