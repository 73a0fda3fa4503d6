#pragma once
// The clan caravan's skill, on the merchandise building (card 218, a player object of character
// type Building). On the server it sets out for the centre of the world (the origin) while the
// clan merchandise event allows it, or again after each interception; it walks a straight route of
// waypoints at the owner's Speed stat, reports its position to the clan's online members a few
// times a second, returns home a second after being destroyed, and ends its run on arrival. The
// owner's own protection is set aside during a run and restored after it. Every state change is
// written to the clan's log. Nothing of it runs on a client.
//
// The building's user name ("<season>_<x>_<y>_<server>") carries the home position as its second
// and third parts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/ports/IMerchandiseSkill.h"
#include "characters/ports/IPlayerSkill.h"
#include "core/utils/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

class PlayerBehavior;

class MerchandiseSkill : public platform::Component, public IPlayerSkill, public IMerchandiseSkill {
 public:
  GAME_NESTED_ENUM(State, int32_t, Idle = 0, Moving = 1, Dead = 2, Finish = 3)

  static constexpr float PATH_WAYPOINT_DISTANCE = 0.3f;
  // Waypoints stand this far apart on the straight line home-to-origin.
  static constexpr float kWaypointSpacing = 5;
  // Closer than this to the origin the caravan has arrived.
  static constexpr float kDestinationRadius = 2;
  static constexpr float kReturnDelaySeconds = 1;

  float syncPostionPerSecond = 5;
  float speed = 0;
  State state = State::Idle;
  float timer = 0;
  platform::Vector3 originalPos{};
  float pausedProtectionTime = 0;
  float pausedPreparationSafeTime = 0;
  std::optional<std::vector<platform::Vector2>> path;
  int32_t pathIndex = 0;
  // The building that carries the skill; found on this object or a parent when unset.
  platform::Ref<PlayerBehavior> characterBehavior;
  bool isInitialized = false;

  // ---- IPlayerSkill
  // `speed` = the owner's Speed stat at level 0 for every equipment type.
  void OnUpdateStats() override;

  // ---- IMerchandiseSkill
  bool IsRunning() const override { return state == State::Moving; }
  bool HasReachedDestination() const override;
  void OnDead() override;
  void OnDestroyBuilding() override;
  bool TryStartRun() override;

  // The owner is there, initialised and above 0 health, and the skill has started.
  bool IsAlive() const;
  void SetState(State next);
  platform::Vector3 GetOriginalPos();
  void SetOriginalPos(platform::Vector3 position) { originalPos = position; }
  // The caravan's planar position to each online member of its clan.
  void SyncPostionToMember();
  // The home position taken from a building user name; none (with the reason) when the second or
  // third part is not a finite decimal number.
  struct ParsedHome {
    std::optional<platform::Vector2> position;
    bool xFailed = false;
    bool yFailed = false;
  };
  static ParsedHome ParseHomePosition(std::string_view userName);
  // The waypoints from `from` to the origin, kWaypointSpacing apart, the origin last.
  static std::vector<platform::Vector2> CalculatePath(platform::Vector2 from);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  PlayerBehavior* Owner();
  const PlayerBehavior* Owner() const;
  std::string ClanId() const;
  // The server's per-frame step.
  void Step(float deltaTime);
  void BeginRun(std::string_view logWord, bool save);
  void Move(float deltaTime);
  void OnFinish();
  // Back to Idle at home, the protection back, the building saved.
  void ReturnHome();
  platform::Routine ReturnAfterDeath();
  void NotifyFinishToClanMembers();
  void PauseProtectionForRun();
  void RestorePausedProtection();
  // The building's record gets its position and is queued for storing.
  void SaveDataIsRunning(bool isRunning);
  template <class F>
  void ForEachOnlineMember(F&& send);

  float syncTimer_ = 0;
  bool protectionPaused_ = false;
};
