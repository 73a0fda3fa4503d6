#pragma once
// One day of the login calendar: the day's free and VIP rewards, the claimed marks, the VIP lock
// without the battle pass, the glow on what can be claimed now, and by the day's kind the claim, the
// early unlock of the next day or the way to the shop for a spend day. Its buttons call back into
// the owning panel. A day the data holds no level for is drawn locked, with no reward and no button.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "ui/UIElementHost.h"

class LoginGiftPanel;

// The marks of one reward of a day: claimed, locked and glowing.
struct LoginGiftRewardMarks {
  std::vector<platform::Ref<platform::GameObject>> rewarded;
  std::vector<platform::Ref<platform::GameObject>> locks;
  std::vector<platform::Ref<platform::GameObject>> canClaims;
  // The boxes the reward preview shows now, and the reward pop-up widget that draws them.
  std::vector<int32_t> boxIds;
  platform::Ref<platform::Component> popUp;  // an IRewardPopUp

  void ShowBoxes(std::vector<int32_t> boxes);

  static void Show(const std::vector<platform::Ref<platform::GameObject>>& marks, bool on);
};

class LoginGiftUI : public platform::Component {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using QuestLevelData = KDR::DataModels::BaseModels::QuestLevelData;

  platform::Ref<UIElementHost> uiElementHost;
  bool initOnAwake = false;
  platform::Ref<LoginGiftPanel> owner;
  LoginGiftRewardMarks rewardsFree;
  LoginGiftRewardMarks rewardsPay;
  std::shared_ptr<const QuestLevelData> quest;
  std::shared_ptr<const QuestData> questData;
  std::shared_ptr<const Quest> questConfig;
  int32_t level = 0;

  void Init();
  // `login` and `vipLogin` may be null: a day beyond the data, or a VIP line without that day.
  void Load(std::shared_ptr<const QuestLevelData> login, std::shared_ptr<const QuestLevelData> vipLogin,
            std::shared_ptr<const QuestData> loginQuestData, std::shared_ptr<const QuestData> vipLoginQuestData,
            bool isVip, int32_t costUnlock, int32_t seasonQM, int32_t day, std::shared_ptr<const Quest> config);
  void OnClickClaim();
  void OnClickUnlock();
  void OnClickQuestUsedQM();
  void SetParentScrollPostion(int32_t loginCount, int32_t day);
  void DisplayGlow(bool show, const QuestData* free, const QuestData* vip, bool isVip);

 protected:
  void Awake() override;

 private:
  void LoadLockedDay();
  void HandleQuestContinuousLogin(const QuestData* vip, bool isVip);
  void HandleQuestUsedQM(const QuestData* vip, int32_t seasonQM, bool isVip);
  void ActiveButtonUnlockNextDay();
  void SetButton(::UIElementType type, bool on);
};
