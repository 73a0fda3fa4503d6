#pragma once
// One cell of the season calendar, in three forms: a scheduled event of the season (its day, name,
// colour, icon, picture, the bars towards the next event and through the event, its countdown, the
// glow while it runs and a button to its leaderboard); an event occurrence of the day (a widget
// group per state with the time left in it, and the present box with its reward boxes); and a plain
// picture with a dialog text (the cyclic quest window's guide).
//
// Icons and pictures named from data are looked up among the registered sprites only
// (RegisteredSprite); a miss falls back to the default icon or the "Season Reward Screenshot".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "quests/events/SeasonEventCountdown.h"
#include "quests/rules/EventTimeData.h"
#include "ui/UIElementHost.h"

class SeasonUI : public platform::Component {
 public:
  using GameEventId = KDR::DataModels::BaseModels::GameEventId;
  using GameEvent = KDR::DataModels::BaseModels::GameEvent;

  static constexpr int kDayDialog = 1102;
  static constexpr int kBeforeDialog = 566;
  static constexpr int kRunningDialog = 554;
  // The two notices of a leaderboard that cannot be reached, as dialog entries.
  static constexpr int kInvalidGameEventDialog = 1588;
  static constexpr int kNoLeaderboardDialog = 1589;
  static constexpr int32_t kFactionWarIcon = 21;
  static constexpr int32_t kSurvivalLandIcon = 100;
  static constexpr int32_t kNoneIcon = 0;
  static constexpr const char* kSeasonRewardScreenshot = "Season Reward Screenshot";

  // ---- authored
  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<UIElementHost> beforeHost, runningHost, overHost;
  bool initOnAwake = false;
  platform::Ref<platform::Animator> presentBox;
  platform::Ref<platform::Animator> popupAnimator;
  platform::Ref<platform::Component> rewardPopUpUI;  // an IRewardPopUp
  platform::Ref<platform::GameObject> targetObject;
  platform::Ref<platform::RectTransform> viewport;

  // ---- looked up in Prepare
  platform::Ref<platform::Text> eventName, eventDescription, eventDay, eventProgress;
  platform::Ref<SeasonEventCountdown> eventCountdown;
  platform::Ref<platform::Image> backgroundColor, eventIcon, eventPanel, progressVertical;
  platform::Ref<platform::Slider> eventProgressLeft;
  platform::Ref<platform::Button> leaderboardButton;
  platform::Ref<platform::GameObject> vfxGO;

  std::vector<int32_t> boxIds;
  bool lastVisible = true;

  // Looks the widgets up and connects the leaderboard button (on waking with initOnAwake).
  void Prepare();

  void Load(std::shared_ptr<GameEventData> currentEvent, std::shared_ptr<GameEventData> nextEvent,
            platform::RectTransform* viewportRect);
  void Load(std::shared_ptr<EventTimeData> currentEvent, EventState state, std::vector<int32_t> rewardBoxIds);
  void Load(const platform::SpriteRef& sprite, int dialogId);

  void SetEventState(EventState state);
  EventState GetEventState() const { return eventState_; }
  bool IsOpenBox() const { return isOpenBox_; }
  void SetIsOpenBox(bool open);
  void OnUpdate();
  void OnScrollerScrolled();
  void OnClickPresentBox();
  void OnClickLeaderboard();
  void DeActive();
  const std::shared_ptr<EventTimeData>& LocalEventData() const { return localEventData_; }

  // ---- look-ups
  static std::optional<int32_t> ParseEventId(const GameEventData& gameEvent);
  static std::shared_ptr<GameEvent> GetGameEventConfig(const GameEventData& gameEvent);
  static std::optional<std::string> GetGameEventName(const GameEventData* gameEvent, int languageId);
  static std::optional<std::string> GetGameEventDescription(const GameEventData* gameEvent, int languageId);
  static platform::SpriteRef GetEventImage(GameEventId eventId, int32_t arenaId);
  static platform::SpriteRef GetEventPanel(const GameEventData& gameEvent);
  static platform::SpriteRef GetGameEventScreenshot(const std::string& gameEventConfigId);
  // The background colour of an event: the rarity colours by eventId - 1, at most the fourth; an
  // event without a rarity index (None, or a number outside the enumeration) the default colour.
  static platform::Color BackgroundColorOf(GameEventId eventId);
  // The festival season's boss name; "" outside a festival season or without a scheduler.
  static std::string SeasonBossName();
  void UpdateLeaderboardButton(const std::shared_ptr<GameEventData>& gameEvent);

 protected:
  void Awake() override;

 private:
  // The daily form's time left in its state runs on each frame; a cell without a timed event
  // sleeps until a daily load wakes it.
  void Update() override;
  void ApplyState(EventState state);
  platform::DateTime Now() const;

  EventState eventState_ = EventState::None;
  bool isOpenBox_ = false;
  std::shared_ptr<EventTimeData> localEventData_;
  std::shared_ptr<GameEventData> seasonEvent_;
  platform::Ref<platform::RectTransform> seasonViewport_;
};
