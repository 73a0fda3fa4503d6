#pragma once
// One row of the clan quest tab's member list: the member's name, avatar and how many of their
// clan quests are rewarded, and a button that opens their quests.
#include <memory>
#include <string>

#include "events/ClientManagerRecords.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

class ClanQuestPanel;

class OtherClanQuestCellView : public platform::Component {
 public:
  static constexpr int kRewardedDialog = 298;

  platform::Ref<platform::Text> txtPlayerName;
  platform::Ref<platform::Component> avatar;  // an IAvatarWidget
  platform::Ref<platform::Text> txtProgress;
  platform::Ref<platform::Button> btnDetail;
  std::string userName;
  platform::Ref<ClanQuestPanel> clanQuestPanel;

  void SetData(const std::shared_ptr<ClanQuestData>& clanQuestData, ClanQuestPanel* panel);
  void SetProgress(const ClanQuestData& clanQuestData);
  void OnClickDetail();
  void RefreshCellView();
  // "<dialog 298>:\n <rewarded>/<quests>".
  static std::string ProgressText(const std::string& rewardedLabel, const ClanQuestData& clanQuestData);

 protected:
  void Awake() override;
};
