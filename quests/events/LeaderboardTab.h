#pragma once
// One tab of the leaderboard window, standing for the leaderboard of one game event: its name and
// currency icon, the icon half-transparent while the event has not started or is over, and the
// event's time left while the tab is the selected one.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/SeasonRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "quests/events/SeasonEventCountdown.h"

enum class StateLeaderboardTab : int32_t { Active = 0, InActive = 1 };

class LeaderboardTab : public platform::Component {
 public:
  static constexpr int32_t CountdownDaysThreshold = 2;

  std::shared_ptr<GameEventData> gameEventData;
  StateLeaderboardTab stateLeaderboardTab = StateLeaderboardTab::InActive;
  platform::Ref<platform::Image> icon;
  platform::SpriteRef iconDefault;
  platform::Color completedIconColor{1, 1, 1, 0.5f};
  platform::Ref<platform::GameObject> activeGO;
  platform::Ref<platform::Text> leaderboardName;
  platform::Ref<platform::Text> leaderboardTime;
  platform::Ref<SeasonEventCountdown> eventCountdown;

  void Init(std::shared_ptr<GameEventData> gameEvent);
  void ChangeState(int32_t leaderboardId, bool isActive);
  static std::string GetLeaderboardName(int32_t leaderboardId);
  void SetIconLeaderboard(int32_t leaderboardId);
  void SetIconColor(const GameEventData* gameEvent);
  void SetProgressTimeLeaderboard(const GameEventData* gameEvent);
  static bool IsCompletedOrNotStarted(const GameEventData* gameEvent);
};
