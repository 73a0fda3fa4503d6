#pragma once
// The HUD's area-dependent buttons (craft, watch, hidden body), the camera and watch toggles, the
// NPC, building, build and trap-repair interaction buttons, the notification dots, the middle
// notice and the one-time warnings of the first visit of the grey and white zones.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/utils/Signal.h"
#include "core/utils/StatType.h"
#include "platform/engine/GameObject.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementType.h"

class HUDView;
class WarningUI;

// What the repair button reads of the trap in reach.
struct TrapRepairState {
  static constexpr int32_t kAwaitingRepair = 5;
  int32_t state = 0;
  int64_t repairDeadlineUnixSeconds = 0;
};

class HUDShortcuts {
 public:
  static constexpr int32_t kRepairPrice = 10;
  static constexpr float kCraftScaleFrom = 0.15f;
  // NotifyMenuPanel kinds.
  static constexpr int32_t kTutorial = 2, kNewRequestJoinClan = 3, kNewQuest = 4;

  struct ShortcutNotifyDot {
    UIElementType elementType = UIElementType::None;
    platform::Ref<platform::GameObject> dot;
  };

  explicit HUDShortcuts(HUDView& view) : view_(view) {}

  platform::Ref<TabButtonUI> buttonTrapRepair;
  platform::Ref<platform::Text> trapRepairTimeLeft;
  int64_t lastTrapRepairSeconds = -1;
  platform::Tween craftTween;
  std::vector<ShortcutNotifyDot> shortcutNotifyDots;
  platform::Ref<WarningUI> warningUI;
  // The blessing tower's offer on the building button: the stat's icon and the buff's price.
  platform::Ref<platform::Image> iconStatBlessingBuff;
  platform::Ref<platform::Text> costReceiveBlessingBuff;
  bool isFirstOnGreyZone = false, isFirstOnWhiteZone = false;

  KDR::Signal<> OnClickButtonNpcPanel, OnClickButtonBuildingPanel;

  // ---- by the area under the player (every 10-frame refresh)
  void RefreshZoneButtons();

  // ---- camera, watch and hidden bodies
  void OnClickZoomCameraNormal();
  void OnRequestUseExpandCameraCallback(bool allowed);
  void ChangeStateCamera(bool normal);
  void OnClickWatch();
  void OnWatchModeChange();
  void OnClickHidenBody();
  void OnChangeSpriteHiddenName(bool hidden);

  // ---- interaction buttons
  void OnClickNpcPanel() { OnClickButtonNpcPanel.Raise(); }
  void OnClickBuildingPanel() { OnClickButtonBuildingPanel.Raise(); }
  void ClearActionOnButtonNpcPanel() { OnClickButtonNpcPanel.Clear(); }
  void ClearActionOnButtonBuildingPanel() { OnClickButtonBuildingPanel.Clear(); }
  void SetActiveBuildButtonUI(bool active);
  // The icon of `stat` (the database's default icon when it has none) and the configured price.
  void OnLoadDataToButtonBuilding(KDR::DataModels::BaseModels::StatType stat);
  void ResetButtonBuildingBlessingBuff();
  // `trap` null: no trap in reach.
  void SetTrapRepairButtonState(bool visible, bool pending, const TrapRepairState* trap);
  static std::string FormatTrapRepairTimeLeft(int64_t deadline, int64_t now);
  static int64_t GetTrapRepairNowUnixSeconds();

  // ---- shortcut buttons (each notes the click, so that the map ignores the same tap)
  void OnClickBag();
  void OnClickWallet();
  void OnClickAutoButton();
  void OnClickCraft();
  void OnClickBuilding();
  void OnClickAnnouncement();
  void OnClickHistoryReward();
  // The season windows: the season info button opens the info window; the region time, game event
  // and season progress buttons open the progress window; the clan raid event button opens it on
  // its Season tab.
  void OnClickSeasonInfo();
  void OnClickSeasonProgress();
  void OnClickClanRaidEvent();
  void OnClickGameEvent() { OnClickSeasonProgress(); }
  // The world map: from the map-position button only for an initialised character with its map data
  // standing in the centre land; from the area-clash and viking-rush event buttons always.
  void OnClickMapPos();
  void OnClickAreaClash();
  void OnClickVikingRushEvent() { OnClickAreaClash(); }
  void OnClickChat();
  // The settings, help, collection, automation and leaderboard windows.
  void OnClickSetting();
  void OnClickHelp();
  void OnClickCollection();
  void OnClickAutomation() { OnClickAutoButton(); }
  void OnClickClanLeaderboard();
  // The region clock opens the season progress window.
  void OnClickRegionTime() { OnClickSeasonProgress(); }
  // The own character's window, except while a building is being placed; the bag closes.
  void OnClickAvatar();
  // The clan entry with no tab chosen.
  void OnClickClan();
  // The market: closed for the region (notice 1387), open (the marketplace), else notice 1052.
  void OnClickMarket();
  // The premium-currency shop.
  void OnClickShop();
  void OnClickZoomCameraArena();
  // Names over characters shown or hidden, kept in the player's settings.
  void OnClickHidenName();
  // The quest window, which shows its main tab rather than the daily one a moment after it opens.
  void OnClickDailyQuest();
  static constexpr float kQuestTabDelay = 0.11f;
  void OnClickStopNavigation();
  void OnClickTrapRepairPanel();
  // The auto-walk banner, for the session's own walk only.
  void OnNavigationGo(const std::string& clientToken);
  void OnNavigationStop();

  // ---- dots and notices
  void ActiveNewNotifyHUDMenu(bool active);
  void NotifyMenuPanel(int32_t kind, bool active);
  void SetActiveShortcutNotify(UIElementType type, bool active);
  platform::GameObject* GetShortcutNotifyDot(UIElementType type) const;
  void OnNotifyMiddle(const std::string& text);

  // ---- first visits
  void LoadSettingIsFirstAnyZone();
  void OnCheckWarning();

 private:
  static platform::Routine MoveQuestWindowToMainTab();
  HUDView& view_;
  // The banner whose end brings the side anchors back.
  platform::Ref<WarningUI> hookedWarning_;
  bool craftScalingOut_ = false;
};
