#pragma once
// The small window that guides a new player through the beginner quests: it feeds the suggestion
// panel from the client quest manager and sends a quest's completion once the panel reports the
// goal met. The first quest waits until the player has chosen a name (the forced rename window) and
// closed the account identity window, so the guide never appears behind them.
#include <cstdint>
#include <memory>

#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "events/ClientWindows.h"
#include "hud/windows/SuggestionQuestPanel.h"
#include "platform/widgets/CanvasGroup.h"
#include "quests/ui/QuestWindowActions.h"
#include "ui/BaseView.h"

class BeginnerQuestView : public BaseView, public IBeginnerQuestWindow {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;

  static constexpr int32_t kFirstQuestId = 335;
  static constexpr float kNameWaitSeconds = 1.0f;
  static constexpr float kAppearDelaySeconds = 0.5f;

  platform::Ref<platform::CanvasGroup> fadeGroup;
  platform::Ref<SuggestionQuestPanel> suggestionQuestPanel;
  QuestWindowActions actions = QuestWindowActions::Live();

  std::shared_ptr<QuestData> GetQuestData() const;
  std::shared_ptr<Quest> GetQuestEditor() const;
  platform::SpriteRef GetcurrentQuestIcon() const;
  void LoadQuest();
  bool IsQuestDataNotReady() const;
  void OnQuestComplete();
  void OnClickQuest();
  // True while the first quest's routine waits for the rename and identity windows.
  bool IsWaitingForFirstQuest() const { return firstQuest_.IsRunning(); }

  // ---- IBeginnerQuestWindow
  void OnGetQuest(std::shared_ptr<QuestData> questData) override;
  void OnFinishBeginnerStep1() override;
  void OnManagerReload() override;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  platform::Routine InitCO();
  platform::RoutineHandle firstQuest_;
};
