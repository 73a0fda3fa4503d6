#pragma once
// A provider of ISeasonProgressWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ISeasonWindows.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullSeasonProgressWindow : public ISeasonProgressWindow {
 public:
  void OnSetSeasonId(int32_t seasonId) override {}
  void CreateSeasonGameEventData(const platform::List<std::shared_ptr<GameEventData>>& gameEvents) override {}
  void SelectSeasonTab() override {}
  std::string SeasonCountdownText() const override { return {}; }
  void SetIsNavigate(bool isNavigate) override { (void)isNavigate; }
};

#pragma GCC diagnostic pop
