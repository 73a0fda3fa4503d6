#pragma once
// A provider of ITeamBattleUI that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/ITeamBattleUI.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullTeamBattleUI : public ITeamBattleUI {
 public:
  void ShowPhase(int32_t phase, float remainingTime) override {}
  void SetTimeText(const std::string& text) override {}
  void SetScoreTextsVisible(bool visible) override {}
  void SetProgress(int team, float ratio) override {}
  void SetScoreText(int team, const std::string& text) override {}
  void SetMemberText(int team, const std::string& text) override {}
  void SetBuildingText(int team, const std::string& text) override {}
  void SetArenaId(int32_t arenaId) override { (void)arenaId; }
};

#pragma GCC diagnostic pop
