#pragma once
// The camera and arena services of the world that the UI manager drives (the character camera and
// the client's arena objects), and the HUD window's parts that it switches.
#include <cstdint>
#include <functional>
#include <string>

#include "core/utils/EnumNames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {
struct ArenaResponse;
struct Equipment;
struct StatValue;
}  // namespace KDR::DataModels::BaseModels

using EquipmentRefList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>;
using StatValueRefList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::StatValue>>;

// The character camera's modes.
GAME_ENUM(FlowMode, int32_t, FlowTarget = 0, FlowTargetSmooth = 1, LockArenaPVP = 2, LockArenaClanWar = 3,
          LockPlacementVillage = 4)

class ICharacterCamera {
 public:
  virtual ~ICharacterCamera() = default;
  // Follows the local player (snapping, or smoothly) at `size`.
  virtual void FollowLocalPlayer(bool smooth, float size) = 0;
  // Locks on a point with a size.
  virtual void SetMode(FlowMode mode, platform::Vector2 position, float size) = 0;
};

// One arena's client object (`ArenaBehavior`).
class IArenaLocal {
 public:
  virtual ~IArenaLocal() = default;
  virtual int32_t arenaType() const = 0;
  virtual platform::Vector2 position() const = 0;
  virtual float cameraSize() const = 0;
  virtual int32_t ClientGetState() const = 0;
};

class IArenaClient {
 public:
  virtual ~IArenaClient() = default;
  // Null when the arena has no local object.
  virtual IArenaLocal* GetArenaBehaviorLocal(int32_t arenaId) = 0;
  // The map view's copy of every arena reply.
  virtual void ForwardToMap(const KDR::DataModels::BaseModels::ArenaResponse& response) = 0;
};

// The colosseum and clan war windows.
class IArenaWindow {
 public:
  virtual ~IArenaWindow() = default;
  virtual void HandleServerResponse(const KDR::DataModels::BaseModels::ArenaResponse& response) = 0;
};

// The daily quest window's tabs.
class IQuestTabsWindow {
 public:
  virtual ~IQuestTabsWindow() = default;
  virtual bool GetDirtyCurrentTab() const = 0;
  virtual void MarkAllQuestTabsDirty() = 0;
  virtual void ReloadCurrentTab() = 0;
};

// What the HUD window hears of the player's state.
class IHudPlayerEvents {
 public:
  virtual ~IHudPlayerEvents() = default;
  virtual void OnPlayerDead() = 0;
  virtual void IncreaseCurrency(int32_t current, int32_t increase, int32_t currencyID) = 0;
  virtual void NotifyMenuPanel(int32_t notifyMenuPanel, bool active) = 0;
};

// The HUD window's watch, match and banner controls.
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

// The HUD window's context buttons and the build and repair buttons.
class IHudContextButtons {
 public:
  virtual ~IHudContextButtons() = default;
  // 0 the NPC button, 1 the building button.
  virtual platform::GameObject* ContextButton(int which) = 0;
  virtual void SetContextButtonLabel(int which, const std::string& text) = 0;
  // Replaces every action the button had.
  virtual void SetContextButtonAction(int which, std::function<void()> action) = 0;
  virtual void SetBuildButtonActive(bool active) = 0;
  virtual void SetRepairButton(bool visible, bool busy, const std::string& trapId) = 0;
  virtual void ResetBlessingButton() = 0;
  // The stat type (a StatType value) the blessing button offers.
  virtual void ShowBlessingStat(int32_t statType) = 0;
};

// Whether a clan building is being placed on the world.
class IPlacementState {
 public:
  virtual ~IPlacementState() = default;
  virtual bool IsPlacing() const = 0;
};

// The in-game notice manager's middle line.
class IMiddleNotice {
 public:
  virtual ~IMiddleNotice() = default;
  virtual void ShowMiddleNotice(const std::string& text) = 0;
};

// The client copy of a configured arena (`NewArenaProxy`) as the score panels read it.
class IArenaProxy {
 public:
  virtual ~IArenaProxy() = default;
  // Closing 0, Init 1, Matchmaking 2, Battle 3, End 4.
  virtual int32_t phase() const = 0;
  virtual float remainingPhaseTime() const = 0;
  virtual int32_t memberCount(int team) const = 0;
  virtual int32_t score(int team) const = 0;
  virtual int32_t GetAliveMobCount(int team) const = 0;
};

// The two-team score panel of the faction war and survival HUD windows (`TeamBattleUI`).
class ITeamBattleUI {
 public:
  virtual ~ITeamBattleUI() = default;
  virtual void ShowPhase(int32_t phase, float remainingTime) = 0;
  virtual void SetTimeText(const std::string& text) = 0;
  virtual void SetScoreTextsVisible(bool visible) = 0;
  virtual void SetProgress(int team, float ratio) = 0;
  virtual void SetScoreText(int team, const std::string& text) = 0;
  virtual void SetMemberText(int team, const std::string& text) = 0;
  virtual void SetBuildingText(int team, const std::string& text) = 0;
};

// A blessing tower's networked object, as its area reports it.
class IBlessingTower {
 public:
  virtual ~IBlessingTower() = default;
  virtual std::string buildingId() const = 0;  // its user name
  // Null when its equipment list has not arrived.
  virtual const EquipmentRefList* equipments() const = 0;
};

// The client clan manager's cache of clan building equipment.
class IBuildingEquipmentCache {
 public:
  virtual ~IBuildingEquipmentCache() = default;
  // The stats of the part `itemId` of the building; false when not cached.
  virtual bool TryGetPartStats(const std::string& buildingId, int32_t itemId, StatValueRefList& stats) const = 0;
  virtual void Store(const std::string& buildingId, const EquipmentRefList& equipments) = 0;
};
