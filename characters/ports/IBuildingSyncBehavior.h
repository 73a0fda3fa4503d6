#pragma once
// The synchronised state of a clan building (`BuildingSyncBehavior`, clans/), on the building's
// player object. A building without one has nothing to refresh.
class PlayerBehavior;

class IBuildingSyncBehavior {
 public:
  virtual ~IBuildingSyncBehavior() = default;
  // The building's stats changed: its synchronised state follows them.
  virtual void OnUpdateStats(PlayerBehavior* playerBehavior) = 0;
  // Client: the building's body has loaded; its look follows the synchronised state.
  virtual void OnClientInitBody() = 0;
};
