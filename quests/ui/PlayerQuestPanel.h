#pragma once
// One clan member's clan daily quests in the clan window's quest tab: the member's name and avatar
// over a quest list whose rows reroll that member's quest for the premium price the row shows.
#include <memory>
#include <string>

#include "events/ClientManagerRecords.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Text.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/QuestWindowActions.h"
#include "ui/UIElementHost.h"
#include "ui/ports/IPlayerQuestPanel.h"

class BaseView;

class PlayerQuestPanel : public platform::Component, public IPlayerQuestPanel {
 public:
  static constexpr int kRerollDialog = 699;

  bool initOnAwake = false;
  platform::Ref<UIElementHost> uIElementHost;
  platform::Ref<DailyQuestPanel> dailyQuestPanel;
  platform::Ref<platform::Component> avatarUI;  // an IAvatarWidget
  platform::Ref<BaseView> parentView;
  platform::Ref<platform::Text> txtPlayerName;
  platform::Ref<platform::Text> txtNotify;
  bool isOpen = false;
  std::string usernameSelected;
  std::shared_ptr<ClanQuestData> clanQuestData;
  QuestWindowActions actions = QuestWindowActions::Live();

  PlayerQuestPanel& SetData(std::shared_ptr<ClanQuestData> data);
  void Load();
  void OnRerollOther(int32_t questId);

  // ---- IPlayerQuestPanel
  void Init() override;
  void LoadMember(std::shared_ptr<ClanQuestData> data) override { SetData(std::move(data)).Load(); }
  void Close() override;
  bool IsOpen() const override { return isOpen; }
  std::string UsernameSelected() const override { return usernameSelected; }
  void HandleReroll(const KDR::DataModels::BaseModels::RerollQuestResponse& response) override;

 protected:
  void Awake() override;

 private:
  void LoadUi();
};
