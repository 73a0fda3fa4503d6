/*
 * The fakes keep their answers in public fields, so a test writes a field and the code under test
 * sees the new value on its next call through the port. The builders create engine objects and
 * hand out raw pointers that stay usable until TearDown shuts the engine down. A HUD is put
 * together in the order MakeSystem, Initialize, RegisterPanel, and time passes only when a test
 * calls Frame or Run. Nothing is initialised by the fixture itself, which lets a test watch each
 * stage.
 */
#pragma once
// A fresh engine context with an empty data folder and a settings password, a fake session with its
// local player and a fake data hub bound in it, and builders for HUD elements, panels and the HUD
// system. Console lines are captured in `console`.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/records/WorldTypes.h"
#include "data/testing/NullDataHub.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "hud/framework/HUDElement.h"
#include "hud/framework/HUDElementRegistry.h"
#include "hud/framework/HUDLogger.h"
#include "hud/framework/HUDPanel.h"
#include "hud/framework/HUDSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/testing/DataFolderTest.h"

namespace hudtest {

namespace BM = KDR::DataModels::BaseModels;

class FakePlayer : public NullLocalPlayer {
 public:
  std::string name = "hero";
  float protection = 0, quitTime = 0;
  bool quitting = false, beginnerLand = false, inventory = true;
  LandKind landKind = LandKind::Center;
  std::set<BM::RuntimeAreaType> areas;
  std::string nextSkill;
  std::shared_ptr<BM::Equipment> artifact;
  std::map<BM::CurrencyID, int32_t> currencies;

  std::string userName() const override { return name; }
  LandKind land() const override { return landKind; }
  bool IsInBeginnerLand() const override { return beginnerLand; }
  bool IsStandingOn(BM::RuntimeAreaType type) const override { return areas.contains(type); }
  float protectionTime() const override { return protection; }
  bool isQuiting() const override { return quitting; }
  float timeQuit() const override { return quitTime; }
  std::string nextTimeUseSkill() const override { return nextSkill; }
  bool HasCharacterInventory() const override { return inventory; }
  // Only the artifact slot can hold something; any other type answers null, as does the artifact
  // slot until a test fills it.
  std::shared_ptr<BM::Equipment> GetWornEquipment(BM::EquipmentType type) const override {
    return type == BM::EquipmentType::Artifact ? artifact : nullptr;
  }
  int32_t GetCurrency(BM::CurrencyID id) const override {
    // find keeps this const method from adding entries, and a currency that was not set counts as
    // 0.
    auto it = currencies.find(id);
    return it == currencies.end() ? 0 : it->second;
  }
};

class FakeSession : public NullSession {
 public:
  // Not owned. It is null until the fixture's constructor points it at its player.
  ILocalPlayer* player = nullptr;
  std::string region;
  platform::Vector2 bodyPosition;
  bool autoFarm = false;
  int32_t token = 0;

  ILocalPlayer* myCharacter() override { return player; }
  int32_t GetApiToken() const override { return token; }
  std::string activeRegionId() const override { return region; }
  platform::Vector2 GetPlayerBodyPosition() const override { return bodyPosition; }
  bool IsRunningAutoFarm() const override { return autoFarm; }
  std::vector<std::pair<std::string, int32_t>> chats;
  void SendChat(const std::string& text, int32_t chatId) override { chats.emplace_back(text, chatId); }
};

class FakeHub : public BM::NullDataHub {
 public:
  // The clock stands still unless a test moves it, so results that depend on the time are the same
  // on each run.
  platform::DateTime now{platform::DateTime(2024, 3, 5, 12, 0, 0)};
  int32_t offsetHours = 0;
  // Both configurations start null, so the code under test sees a hub without configuration until
  // a test supplies one.
  std::shared_ptr<BM::GameDataConfig> config;
  std::shared_ptr<BM::ServerConfig> serverConfig;

  platform::DateTime CurrentTime() const override { return now; }
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return serverConfig; }
  int32_t serverOffsetTime() const override { return offsetHours; }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
};

// An element that counts its hooks.
class ProbeElement : public HUDElement {
 public:
  int initialized = 0, refreshed = 0, clicked = 0;
  // Each entry is the state before and after one change, in the order the hook ran.
  std::vector<std::pair<HUDElementState, HUDElementState>> changes;

 protected:
  void OnInitialize() override { ++initialized; }
  void OnRefresh() override { ++refreshed; }
  void OnStateChanged(HUDElementState from, HUDElementState to) override { changes.emplace_back(from, to); }
  void OnClicked() override { ++clicked; }
};

class HUDTest : public platform::testing::DataFolderTest {
 protected:
  // Set in the constructor, before the test body creates a system, so the password is in place by
  // the time the first layout is loaded or saved.
  HUDTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ");
    session.player = &player;
  }
  // Googletest runs TearDown before the fixture is destroyed, so components that shut down here
  // can still reach the fakes through their bindings.
  void TearDown() override { engine_.Shutdown(); }
  void Frame(float dt = 1.0f / 60.0f) { engine_.Tick(dt); }
  void Run(float seconds, float dt = 1.0f / 60.0f) {
    // The slack of 1e-4 absorbs float rounding. For 0.05 s at 1/60 the frames start at 0, 0.0167
    // and 0.0333; the next sum may land just under 0.05, and without the slack it would cost a
    // fourth frame.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }

  template <class T = ProbeElement>
  T* MakeElement(HUDElementId id, platform::GameObject* parent = nullptr) {
    auto* go = platform::GameObject::Create(std::string(KDR::EnumName(id)), parent);
    T* element = go->AddComponent<T>();
    // The id must be set before the element's panel is registered, since the system finds elements
    // by it.
    element->elementId = id;
    return element;
  }
  HUDPanel* MakePanel(HUDPanelPosition position, std::vector<HUDElement*> elements) {
    auto* panel = platform::GameObject::Create("Panel")->AddComponent<HUDPanel>();
    panel->panelPosition = position;
    // The panel is only filled here; the caller still has to pass it to RegisterPanel.
    for (HUDElement* e : elements) panel->elements.emplace_back(e);
    return panel;
  }
  // A HUD system with its registry configured, not initialised yet.
  HUDSystem* MakeSystem() {
    auto* go = platform::GameObject::Create("HUDSystem");
    auto* registry = go->AddComponent<HUDElementRegistry>();
    auto* system = go->AddComponent<HUDSystem>();
    system->registry = registry;
    return system;
  }
  std::size_t Logged(std::string_view fragment) const { return console.Count(fragment); }

  // Members are constructed in this order and destroyed in reverse, so the fakes exist before the
  // bindings that point at them and outlive them. Keep the bindings below the fakes.
  FakePlayer player;
  FakeSession session;
  FakeHub hub;
  platform::ServiceBinding<ISession> sessionBinding{&session};
  platform::ServiceBinding<BM::IDataHub> hubBinding{&hub};
  platform::LogCapture console;
};

}  // namespace hudtest
