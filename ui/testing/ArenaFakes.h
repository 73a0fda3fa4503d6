#pragma once
// More test providers for the UI manager, beside those of UIFakes and writing to
// its call log: the legacy arenas' client objects. The session's character and account are
// UIFakes' own; this fixture makes the character the session's.
#include <map>
#include <memory>
#include <string>

#include "net/ports/IEventManager.h"
#include "net/testing/NullArenaLocal.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Service.h"
#include "ui/testing/UIFakes.h"

namespace uitesting {

class FakeArena : public NullArenaLocal {
 public:
  int32_t type = 1, state = 3;
  platform::Vector2 at{10, 20};
  float size = 15;
  int32_t arenaType() const override { return type; }
  platform::Vector2 position() const override { return at; }
  float cameraSize() const override { return size; }
  int32_t ClientGetState() const override { return state; }
};

// The event manager's legacy arenas.
class FakeArenaClient : public NullEventManager {
 public:
  std::map<int32_t, FakeArena> arenas;
  void SetGameSynDataBehavior(GameSynDataBehavior*) override {}
  void SetEventRunning(GameEventId, bool) override {}
  void SetEventDuration(GameEventId, float) override {}
  IArenaLocal* GetArenaBehaviorLocal(int32_t arenaId) override {
    auto it = arenas.find(arenaId);
    return it == arenas.end() ? nullptr : &it->second;
  }
};

struct ArenaFakes {
  UIFakes& fakes;
  FakeSession& account;
  FakeLocalPlayer& localPlayer;
  FakeCharacterCamera& characterCamera;
  FakeArenaClient arenas;

  explicit ArenaFakes(UIFakes& services)
      : fakes(services), account(services.session), localPlayer(services.player), characterCamera(services.camera) {
    fakes.session.player = &fakes.player;
    fakes.camera.logModes = true;
    fakes.battle.config = std::make_shared<KDR::DataModels::BaseModels::GameDataConfig>();
  }
  ArenaFakes(const ArenaFakes&) = delete;
  ArenaFakes& operator=(const ArenaFakes&) = delete;
  // The session has no character.
  void NoLocalPlayer() { fakes.session.player = nullptr; }

 private:
  platform::ServiceBinding<IEventManager> arenasBinding_{&arenas};
};

}  // namespace uitesting
