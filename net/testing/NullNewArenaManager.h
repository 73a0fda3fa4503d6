#pragma once
// A provider of INewArenaManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "net/ports/INewArenaManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullNewArenaManager : public INewArenaManager {
 public:
  void Server_PreInstantiateAllNewArenas() override {}
  void Server_LoadNewArenas() override {}
  bool Server_TryGetArena(int32_t arenaId) const override { return {}; }
  void Server_OnKill(CharacterBehavior* killer, CharacterBehavior* victim, int32_t arenaId) override {
    (void)killer, (void)victim, (void)arenaId;
  }
  void Server_OnDead(std::string_view username, int32_t arenaId) override { (void)username, (void)arenaId; }
};

#pragma GCC diagnostic pop
