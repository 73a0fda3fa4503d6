#pragma once
// The two-team score panel of the faction war and survival HUD windows (`TeamBattleUI`).
#include <cstdint>
#include <string>

class ITeamBattleUI {
 public:
  virtual ~ITeamBattleUI() = default;
  virtual void ShowPhase(int32_t phase, float remainingTime) = 0;
  virtual void SetTimeText(const std::string& text) = 0;
  virtual void SetScoreTextsVisible(bool visible) = 0;
  virtual void SetProgress(int team, float ratio) = 0;
  virtual void SetScoreText(int team, const std::string& text) = 0;
  virtual void SetMemberText(int team, const std::string& text) = 0;
  virtual void SetBuildingText(int team, const std::string& text) = 0;
  // The arena whose bus events the panel follows from now on.
  virtual void SetArenaId(int32_t arenaId) = 0;
};
