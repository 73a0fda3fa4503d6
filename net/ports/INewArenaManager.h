#pragma once
// The configuration-driven arenas (`NewArenaManager_Server`, arenas/) as the server's start-up asks them:
// their objects made up front, their stored state loaded, and whether an arena of an id is one of
// them. Reached through platform::Service<INewArenaManager>::Get(); null while no arena runs, and
// then no character stands in one.
#include <cstdint>
#include <string_view>

class CharacterBehavior;

class INewArenaManager {
 public:
  virtual ~INewArenaManager() = default;
  // Makes the object of every configured arena before any is loaded.
  virtual void Server_PreInstantiateAllNewArenas() = 0;
  // Loads the stored state of the configured arenas.
  virtual void Server_LoadNewArenas() = 0;
  // An arena of that id is known.
  virtual bool Server_TryGetArena(int32_t arenaId) const = 0;
  // A kill whose victim stands in that arena (the killer as credited: a mob's summoner); the arena
  // scores it by its own rules. Nothing for an arena id without an arena.
  virtual void Server_OnKill(CharacterBehavior* killer, CharacterBehavior* victim, int32_t arenaId) = 0;
  // The player of that user name died standing in that arena.
  virtual void Server_OnDead(std::string_view username, int32_t arenaId) = 0;
};
