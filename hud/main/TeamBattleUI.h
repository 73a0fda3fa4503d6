#pragma once
// The header of a two-team arena battle: the phase, the time left and one row per team (score bar,
// score, members, buildings). While enabled it follows the arena events of the bus, but only those
// of the arena it was filled for once one is named: a second arena's scores never reach it.
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/NewArenaRecords.h"
#include "events/ArenaEvents.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/ports/ITeamBattleUI.h"

class TeamInfoUI : public platform::Component {
 public:
  platform::Ref<platform::Image> scoreProgress;
  platform::Ref<platform::Text> score, member, building;

  void UpdateInfo(float percent, const std::string& scoreText, const std::string& members,
                  const std::string& buildings);
  void UpdateTeamScore(float percent, const std::string& scoreText);
  void UpdateTeamMember(const std::string& text);
  void UpdateTeamBuilding(const std::string& text);
  void SetProgressZero();
  void DeActiveScoreText();
};

class TeamBattleUI : public platform::Component, public ITeamBattleUI {
 public:
  using ArenaPhase = KDR::DataModels::BaseModels::ArenaPhase;

  platform::Ref<platform::RichText> timeMatch;
  platform::Ref<platform::Text> stateMatch;
  std::vector<platform::Ref<TeamInfoUI>> teams;

  // The arena the header shows; -1 until a fill names one (then every arena's events are taken).
  int32_t ArenaId() const { return arenaId_; }
  void SetArenaId(int32_t arenaId) override { arenaId_ = arenaId; }

  // The dialog text of a phase; "??" for a value that names none.
  static std::string PhaseText(ArenaPhase phase);
  // score / maximum, 0 when the maximum is below 1.
  static float ScoreFill(int32_t score, int32_t maxScore);

  void UpdateStateMatch(ArenaPhase phase);
  void UpdateTimeMatch(float seconds);
  void UpdateTimeMatch(const std::string& text);
  void UpdateTeamInfo(int teamIndex, float percent, const std::string& score, const std::string& members,
                      const std::string& buildings);
  void UpdateTeamMember(int teamIndex, const std::string& text);
  void UpdateTeamBuilding(int teamIndex, const std::string& text);
  void DeActiveScoreText();
  void SetProgressZero();

  // ---- ITeamBattleUI
  void ShowPhase(int32_t phase, float remainingTime) override;
  void SetTimeText(const std::string& text) override { UpdateTimeMatch(text); }
  void SetScoreTextsVisible(bool visible) override;
  void SetProgress(int team, float ratio) override;
  void SetScoreText(int team, const std::string& text) override;
  void SetMemberText(int team, const std::string& text) override { UpdateTeamMember(team, text); }
  void SetBuildingText(int team, const std::string& text) override { UpdateTeamBuilding(team, text); }

  void OnChangePhase(const NewArenaData_ChangePhase& data);
  void OnTeamScore(const NewArenaData_TeamScore& data);
  void OnTeamMember(const NewArenaData_TeamMember& data);
  void OnTeamBuilding(const NewArenaData_TeamBuiding& data);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The row of a team index; null for an index outside the rows.
  TeamInfoUI* Row(int teamIndex) const;
  bool IsMine(int32_t arenaId) const { return arenaId_ < 0 || arenaId == arenaId_; }

  int32_t arenaId_ = -1;
};
