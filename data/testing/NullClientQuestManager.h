#pragma once
// A provider of IClientQuestManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IClientQuestManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullClientQuestManager : public IClientQuestManager {
 public:
  std::shared_ptr<const KDR::DataModels::BaseModels::QuestData> cyclicQuestData() const override { return {}; }
  std::shared_ptr<KDR::DataModels::BaseModels::QuestData> beginnerQuestData() const override { return nullptr; }
  std::shared_ptr<const KDR::DataModels::BaseModels::Quest> beginnerQuest() const override { return nullptr; }
  std::shared_ptr<KDR::DataModels::BaseModels::QuestData> tutorialQuestData() const override { return nullptr; }
  std::shared_ptr<const KDR::DataModels::BaseModels::Quest> tutorialQuest() const override { return nullptr; }
};

#pragma GCC diagnostic pop
