#pragma once
// The faction war's battle HUD: the match header (phase, time, scores, members and buildings), the
// player's own score with its team's icon, and the countdown notices of the match start and of
// revival. It follows arena 5 only while open.
#include <cstdint>
#include <vector>

#include "core/utils/EnumNames.h"
#include "events/ArenaEvents.h"
#include "platform/media/Animator.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/ports/IFactionWarHudWindow.h"

class ITeamBattleUI;
class NewArena;
class NewArenaProxy;

// The faction war's figures that its windows show: the win score, the team size and the buildings
// of team 0; false (figures untouched) without the arena object and its configuration.
struct FactionWarFigures {
  static bool Read(int32_t& maxScore, int32_t& maxMember, int32_t& maxBuilding);
  // The first entry fee's value; -1 without the arena object or a fee.
  static int32_t EntryFee();
  static NewArena* Arena();
  static NewArenaProxy* Proxy();
};

GAME_ENUM(TeamBattle_NotifyType, int32_t, None = 0, Register = 1, Dead = 2)

class FactionWarHUDView : public BaseView, public IFactionWarHudWindow {
 public:
  static constexpr int32_t kArena = 5;

  platform::Ref<platform::Component> teamBattleUI;  // an ITeamBattleUI
  platform::Ref<platform::Animator> animator;
  std::vector<platform::SpriteRef> memberScoreIcons;
  platform::Ref<platform::GameObject> hud;
  platform::Ref<platform::GameObject> kdaPanel;
  platform::Ref<platform::CanvasGroup> notify;
  platform::Ref<platform::CanvasGroup> mainCanvas;
  platform::Ref<platform::Text> playerScore;
  platform::Ref<platform::Text> contentNotify;
  platform::Ref<platform::Image> memberScoreIcon;
  int32_t maxScore = 0, maxMember = 0, maxBuilding = 0;

  void OnNotify(int32_t notifyType, float phaseRemain) override;
  void OnNotifyRevive(int32_t arenaId);
  void CloseViewWhenEndMatch();
  // The score icon's index of a team: 0 for "Red", 1 for any other.
  static int32_t ScoreIconIndex(const std::string& teamId) { return teamId == "Red" ? 0 : 1; }
  bool NotifyShown() const { return notify && notify->alpha() > 0; }

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  void UpdateKDAPlayer(const NewArenaData_MemberKDAChange& data);
  void UpdatePhaseChange(const NewArenaData_ChangePhase& data);
  void ShowOwnScore(int32_t score);
  platform::Routine NotifyCO(int32_t notifyType, float time);
  platform::Routine ScoreIconCO();
  platform::Routine CloseWhenEndMatchCO();
  ITeamBattleUI* Header() const;

  platform::RoutineHandle notifyRoutine_;
};
