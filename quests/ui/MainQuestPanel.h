#pragma once
// The main-quest tab of the quest window: the player's current tutorial quest with its progress,
// reward and claim button, the list of tutorial quests still to come and the list of those done.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/records/QuestWireRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Selectable.h"
#include "quests/ui/QuestWindowActions.h"
#include "ui/UIElementHost.h"

// One main-quest cell: the current quest, a coming one or a completed one.
class MainQuestUI : public platform::Component {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;

  platform::Ref<UIElementHost> uiElementHost;
  bool initOnAwake = false;
  // The boxes the reward preview shows now, and the reward pop-up widget that draws them.
  std::vector<int32_t> previewBoxIds;
  platform::Ref<platform::Component> rewardPopUpUI;  // an IRewardPopUp
  // The colour the bar's fill was last given.
  platform::Color barColor = platform::Color::white();

  void Init();
  void UpdateQuestData(QuestData& questData, const Quest& quest);
  void LoadData_CurrentQuest(QuestData& questData, const Quest& quest, platform::SpriteRef icon);
  void LoadData_NextQuest(const Quest& quest, platform::SpriteRef icon);
  void LoadData_CompleteQuest(const Quest& quest, platform::SpriteRef icon);
  void SetProgressUI(int32_t value, int32_t maxValue, platform::Color color);
  void SetIcon(platform::SpriteRef sprite);
  void ShowPreview(std::vector<int32_t> boxIds);

 protected:
  void Awake() override {
    if (initOnAwake) Init();
  }

 private:
  void SetObject(::UIElementType type, bool on);
  void SetName(const Quest& quest);
};

GAME_ENUM(DetailMainQuestPanelType, int32_t, Next = 0, Complete = 1)

// One list of main quests (coming or completed): its records and its cells.
struct DetailMainQuestPanel {
  std::vector<platform::Ref<MainQuestUI>> cells;  // as the template holds them
  DetailMainQuestPanelType panelType = DetailMainQuestPanelType::Next;
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::QuestData>> questDatas;
  std::function<platform::SpriteRef(int32_t)> getIcon;

  static constexpr float kCellSize = 310;

  void Init(std::function<platform::SpriteRef(int32_t)> icon) { getIcon = std::move(icon); }
  void ReloadData(std::vector<std::shared_ptr<KDR::DataModels::BaseModels::QuestData>> records);
  std::size_t GetNumberOfCells() const { return questDatas.size(); }
};

class MainQuestPanel : public platform::Component {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;

  platform::Ref<UIElementHost> uiElementHost;
  std::shared_ptr<QuestData> currentQuestData;
  platform::Ref<MainQuestUI> currentQuestUI;
  platform::Ref<platform::Button> claimQuestReward;
  platform::Ref<platform::GameObject> currentQuestMask;
  DetailMainQuestPanel nextQuestPanel{{}, DetailMainQuestPanelType::Next, {}, {}};
  std::vector<std::shared_ptr<QuestData>> questDatasNext;
  DetailMainQuestPanel completeQuestPanel{{}, DetailMainQuestPanelType::Complete, {}, {}};
  std::vector<std::shared_ptr<QuestData>> questDatasCompleted;
  std::vector<std::shared_ptr<Quest>> allQuestTutorial;
  QuestWindowActions actions = QuestWindowActions::Live();

  void Init();
  void OnLoadDataUI() { ReloadData(); }
  void ReloadData();
  void OnClaimQuestReward();
  platform::SpriteRef GetQuestIcon(int32_t questId) const;
  void HandleResponseClaimQuest(const KDR::DataModels::BaseModels::ClaimQuestResponse& response);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowCurrentArea(bool on, bool claimable);
};
