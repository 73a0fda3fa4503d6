#pragma once
// A provider of IPlayerQuestPanel that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IPlayerQuestPanel.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPlayerQuestPanel : public IPlayerQuestPanel {
 public:
  void Init() override {}
  void LoadMember(std::shared_ptr<ClanQuestData> data) override {}
  void Close() override {}
  bool IsOpen() const override { return {}; }
  std::string UsernameSelected() const override { return {}; }
  void HandleReroll(const KDR::DataModels::BaseModels::RerollQuestResponse& response) override {}
};

#pragma GCC diagnostic pop
