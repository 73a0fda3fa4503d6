#pragma once
// The HUD's suggested-quest pop-up: icon, quest text and progress. It turns to the complete look the
// moment the quest's goal is met and tells its owner, which sends the completion; it then waits for
// the server's answer, giving up after REQUEST_TIMEOUT seconds. Driven only by its owner's calls and
// its own resize routine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "platform/engine/Component.h"
#include "platform/media/Animator.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "ui/TabButtonUI.h"
#include "ui/assets/FAQDataSO.h"

class SuggestionQuestPanel : public platform::Component {
 public:
  GAME_NESTED_ENUM(PanelState, int32_t, Initialized = 0, LoadingNew = 1, LoadingUpdate = 2, DoingQuest = 3,
                   RequestPending = 4, Complete = 5, AllComplete = 6, Closed = 7)
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using Quest = KDR::DataModels::BaseModels::Quest;
  static constexpr float REQUEST_TIMEOUT = 8.0f;

  FAQDataSORef faqDataSODefault;
  platform::Ref<platform::CanvasGroup> fadeGroup;
  platform::Ref<platform::Image> imgIcon;
  platform::Ref<platform::RectTransform> rectPopup, rectAnim, rectGlow;
  platform::Ref<TabButtonUI> btnQuest;
  std::string description;
  platform::Ref<platform::Animator> animator;
  bool isInitOnCreate = false;
  platform::Color colorInprogress = platform::Color::white();
  platform::Color colorComplete = platform::Color::white();
  std::vector<std::function<void()>> onQuestComplete;
  PanelState currentState = PanelState::Initialized;
  int32_t lastQuestId = -1;
  int32_t lastCurrentProgress = -1;
  float requestPendingStartTime = -1;
  std::shared_ptr<QuestData> cacheQuestData;

  void Init();
  void ResetState();
  void SetState(PanelState state) { currentState = state; }
  PanelState GetState() const { return currentState; }
  bool GetIsCurrentQuestComplete() const { return currentState == PanelState::Complete; }
  void SetIcon(platform::SpriteRef sprite);
  void SetActivePanel(bool active);
  void PlayAnimation(std::string_view name);
  void PlayAnimationDeActive(bool on);
  void LoadQuest(std::shared_ptr<QuestData> questData, const std::shared_ptr<Quest>& quest, platform::SpriteRef icon);
  void UpdateQuest(const std::shared_ptr<QuestData>& questData, const std::shared_ptr<Quest>& quest);
  void OnCompleteQuest();
  void SetRequestPending();
  void ResetRequestPendingState();
  void OnQuestResponse(std::shared_ptr<QuestData> questData, const std::shared_ptr<Quest>& quest,
                       platform::SpriteRef icon);
  void Close();
  void ResetUI();

  // The quest text: nine spaces, the description, a line break and the progress clamped to 0..require.
  static std::string QuestText(const std::string& description, int32_t current, int32_t require);

 protected:
  void Awake() override;

 private:
  platform::Routine ScalePopup();
  void SetTextColor(platform::Color color);
  void ShowGlow(bool on);

  platform::RoutineHandle scalePopupRoutine_;
};
