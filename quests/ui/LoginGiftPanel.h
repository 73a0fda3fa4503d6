#pragma once
// The login tab of the quest window: the season's login calendar of 31 days, each with a free and a
// VIP reward, and above it the line of five login quest-point steps. From here the player claims the
// reached days, unlocks the VIP line and the next day for the premium currency, goes to the shop for
// a spend day and claims the point steps. The calendar always has 31 days; days the data has no
// level for are drawn locked, and a login quest of one goal (no levels) is one day.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "platform/engine/Component.h"
#include "platform/widgets/ScrollRect.h"
#include "quests/ui/LoginGiftUI.h"
#include "quests/ui/QuestWindowActions.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/RewardProgressUI.h"

class BaseView;
class QuestManager;

class LoginGiftPanel : public platform::Component {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using QuestLevelData = KDR::DataModels::BaseModels::QuestLevelData;

  static constexpr int32_t kDays = 31;
  static constexpr float kCellSize = 290;
  static constexpr int32_t kLoginQuestPointQuestId = 77;
  static constexpr int32_t kQuestPointSlots = 5;
  static constexpr float kScrollStep = 0.033333335f;
  static constexpr int kSpendDialog = 555;
  static constexpr int kPayDialog = 699;

  platform::Ref<UIElementHost> uiElementHost;
  // The day cells, one per calendar day, as the template holds them.
  std::vector<platform::Ref<LoginGiftUI>> cells;
  platform::Ref<platform::ScrollRect> continuousLoginScroll;
  std::vector<platform::Ref<RewardProgressUI>> questPointUis;
  std::vector<std::shared_ptr<QuestLevelData>> questsPointConfig;
  int32_t LastLoginUIIndex = 0;
  int32_t numberLoginRewared = 0;
  platform::Ref<BaseView> parentView;
  std::shared_ptr<QuestData> loginQuestData, vipLoginQuestData;
  std::vector<std::shared_ptr<QuestLevelData>> loginQuest, vipLoginQuest;
  int32_t addNumberLoginCostQM = 0;
  bool haveBattlePass = false;
  QuestWindowActions actions = QuestWindowActions::Live();
  // The spend prompt: its text and the action of its OK button.
  std::function<void(const std::string& text, std::function<void()> onOk)> confirm;

  void Initialize(BaseView* parent);
  void Reload();
  void OnManagerReload() { numberLoginRewared = 0; }
  void OnClaim();
  // The login records (free, then VIP) the server pays now, by the client's copy of what it last
  // sent: the records, the login count and the VIP line.
  static std::vector<int32_t> ClaimableQuestIds();
  static bool IsClaimable(const QuestData& record, QuestManager& manager);
  void OnUnlockNextDay();
  void OnClickQuestUsedQM(int32_t value);
  void OnClickUnlockVip();
  void OnClickRewardLine(int32_t index);
  void ReloadRewardLine(int32_t points);
  // The normalised place the list scrolls to for that login day; none at day 2 or earlier.
  static std::optional<float> ScrollTargetFor(int32_t day);

  // ---- the calendar's data source
  int32_t GetNumberOfCells() const { return kDays; }
  float GetCellViewSize(int32_t) const { return kCellSize; }
  void LoadCell(LoginGiftUI& cell, int32_t day);

 private:
  void RebuildList();
  void ScrollToLastLogin();
};
