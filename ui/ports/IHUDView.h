#pragma once
// The HUD window (`HUDView`) as the UI manager, the shared widgets and the ads drive it: its layout
// modes, menu and ad offer, what it hears of the player's state, its watch, match and banner controls, its context,
// build and repair buttons, its game configuration, land and navigation panel, and its hide-name
// button. The window implements each part it has.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/Signal.h"
#include "data/ports/RecordsForward.h"
#include "platform/engine/EngineForward.h"

namespace KDR::DataModels::BaseModels {
enum class LandType : int32_t;
struct Buff;
struct Effect;
}  // namespace KDR::DataModels::BaseModels

class IHudWindow {
 public:
  virtual ~IHudWindow() = default;
  virtual bool IsMinimizeMode() const = 0;
  // 0 Normal, 1 Minimize.
  virtual void ApplyLayoutMode(int mode) = 0;
  virtual bool IsMenuPanelOpen() const = 0;
  // Re-lays the function and skill groups after a layout change; the window defers the work itself
  // while the HUD system is applying a layout.
  virtual void ReloadHUDGroups(bool isMinimizeModeCall) = 0;
  // A match (an arena or battle round) is being played on screen.
  virtual bool IsInMatch() const = 0;
  // Shows the rewarded-ad offer when the HUD may (a local character that has ad skips or may watch
  // an ad).
  virtual void SpawnAds() = 0;
  // The VIP clan-revive bonus changed.
  virtual void OnLimitReviveClanChange() = 0;
  // The HUD's revive handler: its revive button is disabled and the revive request sent (`far`: at
  // the revive point rather than in place).
  virtual void OnRevie(bool far) = 0;
  // The server's answer about the free clan-village revives: the seconds until the next one and
  // the time text of the last one granted.
  virtual void DisplayTimeRegenReviveClan(float seconds, const std::string& lastTimeAddRevive) = 0;
  // The gold and shard counters' coin animation (a sale).
  virtual void TweenGold() = 0;
  virtual void TweenShard() = 0;
  // The ad flyer landed: the ad entry shows.
  virtual void ActiveAd() = 0;
  // An equipment set was switched: the set buttons refuse further switches for that long.
  virtual void SetSwitchSetPendingTime(float seconds) = 0;
  // The session loaded the account's first-visit flags of the grey and white zones: the zone
  // warnings take them from it.
  virtual void LoadSettingIsFirstAnyZone() = 0;
};

class IHudPlayerEvents {
 public:
  using BuffPtr = std::shared_ptr<KDR::DataModels::BaseModels::Buff>;
  using EffectPtr = std::shared_ptr<KDR::DataModels::BaseModels::Effect>;
  virtual ~IHudPlayerEvents() = default;
  virtual void OnPlayerDead() = 0;
  virtual void IncreaseCurrency(int32_t current, int32_t increase, int32_t currencyID) = 0;
  virtual void NotifyMenuPanel(int32_t notifyMenuPanel, bool active) = 0;
  // The local player's buffs and effects: one shown with its time left (or updated), one removed,
  // all removed.
  virtual void OnAddBuff(const BuffPtr& buff) = 0;
  virtual void OnSetBuff(const BuffPtr& buff) = 0;
  virtual void RemoveBuff(int32_t buffId) = 0;
  virtual void ClearBuff() = 0;
  virtual void OnAddEffect(const EffectPtr& effect) = 0;
  virtual void ClearEffect() = 0;
  // The local player's bag changed: the potion shortcut is built again from it (display order).
  virtual void LoadPotionShortcut(
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& items) = 0;
  // The worn artifact changed: its skill button follows.
  virtual void SetArtifactChange() = 0;
};

class IHudArenaControls {
 public:
  virtual ~IHudArenaControls() = default;
  virtual void OnWatchModeChange(bool watching) = 0;
  virtual void DisableArenaUI() = 0;
  virtual void SetIsInMatch(bool inMatch) = 0;
  // 0 win, 1 lose, 2 draw.
  virtual void ShowResultBanner(int kind) = 0;
  virtual void SetMiddleNotice(const std::string& text) = 0;
};

class IHudContextButtons {
 public:
  virtual ~IHudContextButtons() = default;
  // 0 the NPC button, 1 the building button.
  virtual platform::GameObject* ContextButton(int which) = 0;
  virtual void SetContextButtonLabel(int which, const std::string& text) = 0;
  // Replaces every action the button had.
  virtual void SetContextButtonAction(int which, std::function<void()> action) = 0;
  virtual void SetBuildButtonActive(bool active) = 0;
  // The offered trap's repair deadline (UTC Unix seconds) drives the button's time-left text.
  virtual void SetRepairButton(bool visible, bool busy, const std::string& trapId,
                               int64_t repairDeadlineUnixSeconds) = 0;
  virtual void ResetBlessingButton() = 0;
  // The stat type (a StatType value) the blessing button offers.
  virtual void ShowBlessingStat(int32_t statType) = 0;
};

class IHudWorld {
 public:
  virtual ~IHudWorld() = default;
  virtual void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) = 0;
  virtual void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType landType) = 0;
  // Raised with the client token by the navigation panel's stop button.
  virtual KDR::Signal<std::string>& OnClickNavigationStop() = 0;
  // The navigation panel of auto-play and the quest guide: opened with its kind (0 auto-move,
  // 1 auto-farm), the whole distance it shows, closed. Without a panel nothing is shown.
  virtual void OpenNavigationPanel(int32_t kind) = 0;
  virtual void SetNavigationDistance(int32_t distance) = 0;
  virtual void CloseNavigationPanel() = 0;
  // The id of the item in the potion shortcut; empty when it holds none.
  virtual std::string PotionShortcutItemId() const = 0;
  // The rewarded-ad offer is shown; asking for it spends a skip ticket when the player holds one.
  virtual bool IsActiveAdUi() const = 0;
  virtual void RequestAd() = 0;
  // The clan caravan's widget at its reported position (x, y), and hidden when the run ends.
  virtual void DisplayMerchandise(float x, float y) = 0;
  virtual void DisableMerchandise() = 0;
};

// The HUD's hide-name button, which shows the name-hiding switch.
class IHiddenNameButton {
 public:
  virtual ~IHiddenNameButton() = default;
  virtual void OnChangeSpriteHiddenName(bool isHidden) = 0;
};
