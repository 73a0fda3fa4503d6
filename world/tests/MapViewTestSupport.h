#pragma once
// A client engine context for the map view: a portrait screen and its camera (half-height 11), a
// session and a data hub whose answers are fields, the world manager, and a map manager set up the
// way the scene sets it up (fields first, then the object switched on).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/testing/NullDataHub.h"
#include "events/EventDispatcher.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/widgets/Screen.h"
#include "world/generation/WorldHelper.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"
#include "world/view/MapManager.h"

namespace world_test {

using KDR::DataModels::BaseModels::IDataHub;

using platform::GameObject;
using platform::Vector3;

class HubStub : public KDR::DataModels::BaseModels::NullDataHub {
 public:
  bool gameLogic = true;
  std::shared_ptr<BM::GameDataConfig> config;
  std::function<int32_t(float, float)> ingredient = [](float, float) { return -1; };

  bool HasGameLogic() const override { return gameLogic; }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
  int32_t GetIngredientId(float x, float y, const RuntimeLandData&) const override { return ingredient(x, y); }
  std::string GetBuildingId(const BM::VillageBuilding& building) const override { return "7_" + building.id + "_1"; }
};

// The broken-tile events raised in the running context while it lives.
class BrokenTiles {
 public:
  BrokenTiles() { EventDispatcher::Register(GAME_EVENT_HANDLER(this, &BrokenTiles::On)); }
  ~BrokenTiles() { EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &BrokenTiles::On)); }
  BrokenTiles(const BrokenTiles&) = delete;
  BrokenTiles& operator=(const BrokenTiles&) = delete;
  std::vector<Vector3> at;

 private:
  void On(const OnSendMapObject& e) { at.push_back(e.position); }
};

// A template of a named object with a sprite renderer.
inline ObjectTemplate SpriteTemplate(std::string name, int sortingOrder = 0) {
  return {name, [name, sortingOrder] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<platform::SpriteRenderer>()->sortingOrder = sortingOrder;
            return go;
          }};
}

class MapViewTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  MapViewTest() {
    platform::Screen::SetResolution(1080, 1920);
    camera_ = GameObject::Create("Main Camera")->AddComponent<platform::Camera>();
    camera_->orthographicSize = 11;
    world_ = WorldManager::Instance();
  }

  // The map manager, with `setUp` run on it before it wakes.
  MapManager* MakeManager(const std::function<void(MapManager&)>& setUp = {}) {
    GameObject* go = GameObject::Create("MapManager");
    go->SetActive(false);
    MapManager* manager = go->AddComponent<MapManager>();
    if (setUp) setUp(*manager);
    go->SetActive(true);
    return manager;
  }

  void BuildWorld(std::vector<BM::LandConfigStruct> lands, int32_t season = 3) {
    world_->SetDefaultWorldConfig(World(std::move(lands)));
    world_->InitializeMapData(true, season);
  }

  // The map view started the way a new local player starts it: the pool made and laid out.
  MapManager* StartedManager(const std::function<void(MapManager&)>& setUp = {}) {
    MapManager* manager = MakeManager(setUp);
    manager->LoadMapTile();
    Frame();
    return manager;
  }

  void MoveCamera(Vector2 to) { camera_->transform().SetPosition({to.x, to.y, -10}); }
  Vector2 CameraAt() const { return camera_->transform().position(); }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Tick(kFrame);
  }

  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_{engine_};
  SessionStub session_;
  platform::ServiceBinding<ISession> sessionBinding_{&session_};
  HubStub hub_;
  platform::ServiceBinding<IDataHub> hubBinding_{&hub_};
  platform::Camera* camera_ = nullptr;
  WorldManager* world_ = nullptr;
};

}  // namespace world_test
