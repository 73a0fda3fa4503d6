#pragma once
// The update handlers every player object carries: the base counts the server's seconds since the
// player was last saved, and saves it once more than a minute has gone by.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class PlayerBehavior;

class UpdateHandlerBase : public platform::Component {
 public:
  static constexpr float SaveIntervalSeconds = 60.0f;

  platform::Ref<PlayerBehavior> playerBehavior;
  float saveCounter = 0;

  // A missing player is an error and keeps the one held.
  virtual void Init(PlayerBehavior* player);
  virtual void OnUpdate() = 0;
  // With a player: the frame's time joins the counter.
  virtual void OnServerUpdate();
  virtual void OnClientUpdate() = 0;
  virtual void OnReset() { saveCounter = 0; }
  // With a player and more than a minute counted: the counter restarts and the player's record is
  // queued for saving.
  void SaveIfNeeded();
};

// The player object's own handler; it adds nothing of its own yet.
class PlayerUpdateHandler : public UpdateHandlerBase {
 public:
  void OnUpdate() override {}
  void OnServerUpdate() override { UpdateHandlerBase::OnServerUpdate(); }
  void OnClientUpdate() override {}
};
