#pragma once
// The configuration-driven arenas (`NewArenaManager`, arenas/) as the server's start-up asks them:
// their objects made up front, their stored state loaded, and whether an arena of an id is one of
// them. Reached through platform::Service<INewArenaManager>::Get(); null while no arena runs, and
// then no character stands in one.
#include <cstdint>

class INewArenaManager {
 public:
  virtual ~INewArenaManager() = default;
  // Makes the object of every configured arena before any is loaded.
  virtual void Server_PreInstantiateAllNewArenas() = 0;
  // Loads the stored state of the configured arenas.
  virtual void Server_LoadNewArenas() = 0;
  // An arena of that id is known.
  virtual bool Server_TryGetArena(int32_t arenaId) const = 0;
};
