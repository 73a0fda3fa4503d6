#pragma once
// The quest tab of the own clan window, in three sub-tabs: the local player's clan quests, the
// clan's shared quest-point quests, and the other members with their progress, of whom one can be
// opened in a detail panel. The panel reports its progress through a state signal that the clan
// window listens to (it asks for the member list once the other members' quests are in). The quest
// lists and the detail panel are reached through their ports, as they live with the quests.
#include <cstdint>
#include <memory>
#include <string>

#include "core/utils/Signal.h"
#include "events/ClientManagerRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/RecyclingListView.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/TabsUI.h"

class BaseView;
class IDailyQuestPanel;
class IPlayerQuestPanel;

enum class ClanQuestPanelState : int32_t {
  None = 0,
  Open = 1,
  OpenMyQuest = 2,
  OpenMyQuestPoint = 3,
  OpenOtherQuest = 4,
  LoadOtherQuestComplete = 5,
  LoadOtherAvatarComplete = 6,
  Close = 7
};

class ClanQuestPanel : public platform::Component, public platform::IRecyclingListSource {
 public:
  using ClanQuestList = platform::List<std::shared_ptr<ClanQuestData>>;
  static constexpr int32_t TAB_MY_QUEST = 0;
  static constexpr int32_t TAB_MY_QUEST_POINT = 1;
  static constexpr int32_t TAB_OTHER_QUEST = 2;
  static constexpr int kLockedDialog = 1471;

  platform::Ref<platform::RecyclingListView> scroller;
  platform::Ref<platform::RectTransform> rowTemplate;
  float heighPerCellOtherQuest = 0;
  ClanQuestPanelState state = ClanQuestPanelState::None;
  platform::Ref<platform::Component> playerQuestPanel;  // an IPlayerQuestPanel
  std::shared_ptr<ClanQuestList> otherClanQuestDatas;
  std::shared_ptr<ClanQuestData> currentQuestCheck;
  platform::Ref<TabsUI> tabUI;
  platform::Ref<platform::Component> myClanQuestPanel, ourClanQuestPanel;  // IDailyQuestPanel components
  platform::Ref<UIElementHost> uiLock;
  platform::Ref<platform::GameObject> myClanQuestTabNotifyDot, ourClanQuestTabNotifyDot, otherClanQuestTabNotifyDot;
  float lastTotalCellSize = 0;
  KDR::Signal<ClanQuestPanelState> onStateChage;

  void OnInitialize(BaseView* parentView);
  void LoadTab(int32_t index);
  void OnTabChange(int32_t index) { LoadTab(index); }
  void UpdateCurrentTab();
  void SetLockState(bool isLockVisible);
  void SetState(ClanQuestPanelState newState);
  void UpdateOtherClanQuestDatas();
  void UpdateOtherAvatar();
  void ReloadScroller();
  void HandleReroll(const KDR::DataModels::BaseModels::RerollQuestResponse& response, const std::string& userName);
  std::shared_ptr<ClanQuestData> GetClanQuestData(const std::string& userName) const;
  void CheckClanQuestMember(const std::shared_ptr<ClanQuestData>& clanQuestData);
  void OnManagerReload();
  void ApplyNotificationState(bool myQuestActive, bool ourQuestActive, bool otherQuestActive);
  const std::shared_ptr<ClanQuestList>& GetClanQuestDatas() const { return otherClanQuestDatas; }
  bool IsOnTabOtherClanQuest() const;
  int32_t CurrentTab() const;

  // ---- IRecyclingListSource
  std::size_t GetNumberOfCells() const override;
  float GetCellViewSize(std::size_t dataIndex) const override;
  void SetCellView(platform::Component& cell, std::size_t dataIndex) override;

 private:
  IDailyQuestPanel* MyPanel() const;
  IDailyQuestPanel* OurPanel() const;
  IPlayerQuestPanel* Detail() const;
  void LoadList(int32_t index);

  int32_t currentTab_ = -1;
};
