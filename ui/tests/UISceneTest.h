#pragma once
// A game scene for the UI tests: a fresh engine context with an empty data folder and a settings
// password, the fake services, a main, a gate and a login canvas, views built on demand and a UI
// manager whose real-time clock is the fixture's `clockMs`.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/engine/Debug.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/testing/FakeUIServices.h"

namespace uitest {

// A view that writes its lifecycle to the call log and may cost fake milliseconds or frames.
class RecordingView : public BaseView {
 public:
  uitesting::CallLog* log = nullptr;
  double* clock = nullptr;
  double initCost = 0;
  int initFrames = 0;
  bool runBaseInit = false;
  int cached = 0, updates = 0;
  uint64_t initFrame = 0;

 protected:
  platform::Routine OnInitialize() override {
    initFrame = static_cast<uint64_t>(platform::Time::frameCount());
    Write("init " + gameObject().name());
    if (clock) *clock += initCost;
    for (int i = 0; i < initFrames; ++i) co_yield nullptr;
    if (runBaseInit) co_yield BaseView::OnInitialize();
  }
  void CachingUIElementType() override { ++cached; }
  void OnLoadDataUI(BaseViewParamRef param) override {
    BaseView::OnLoadDataUI(std::move(param));
    Write("open " + gameObject().name());
  }
  void OnUpdate() override { ++updates; }
  void OnClosed() override {
    BaseView::OnClosed();
    Write("close " + gameObject().name());
  }
  void ChangeLanguage() override {
    BaseView::ChangeLanguage();
    Write("language " + gameObject().name());
  }
  void Write(std::string s) {
    if (log) log->push_back(std::move(s));
  }
};

// Stand-ins for the core windows, known to the UI manager by their class names.
class LoginView : public RecordingView {
 public:
  bool RequiresPlayerForInput() const override { return false; }
};
class CharacterView : public RecordingView {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
};
class HUDView : public RecordingView, public IHudWindow {
 public:
  HUDView() { SetIsDefaultView(true); }
  bool CanLoadBeforePlayer() const override { return true; }
  bool minimize = false, menuOpen = false;
  bool IsMinimizeMode() const override { return minimize; }
  void ApplyLayoutMode(int mode) override { Write("hud.layout " + std::to_string(mode)); }
  bool IsMenuPanelOpen() const override { return menuOpen; }
};
class ChangeNameView : public RecordingView {};
class ColosseumView : public RecordingView {};

class UISceneTest : public platform::testing::DataFolderTest {
 protected:
  UISceneTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ");
    env().SetVariable("LANGUAGE", "en");
    mainCanvas = platform::UIBuilder::CreateCanvas("Main");
    gate = platform::UIBuilder::CreateCanvas("Gate");
    login = platform::UIBuilder::CreateCanvas("Login");
  }
  void TearDown() override { engine_.Shutdown(); }

  template <class V>
  V* AddView(const std::string& name, platform::Canvas* canvas = nullptr) {
    auto* rect = platform::UIBuilder::CreateRect(name, &(canvas ? canvas : gate)->gameObject(),
                                                 platform::RectPlacement::Stretch());
    platform::GameObject& go = rect->gameObject();
    auto* host = go.AddComponent<UIElementHost>();
    auto* view = go.AddComponent<V>();
    view->uiElementHost = host;
    view->FadeGroup = go.AddComponent<platform::CanvasGroup>();
    if constexpr (std::is_base_of_v<RecordingView, V>) {
      view->log = &fakes.log;
      view->clock = &clockMs;
    }
    return view;
  }

  // The manager, set up before its first hook runs; the boot starts at once.
  UIManager* StartManager() {
    platform::GameObject* go = platform::GameObject::Create("UIManager");
    go->SetActive(false);
    manager = go->AddComponent<UIManager>();
    manager->mainCanvas = mainCanvas;
    manager->gateCanvas = gate;
    manager->loginCanvas = login;
    manager->SetClock([this] { return clockMs; });
    go->SetActive(true);
    return manager;
  }
  void Frame(float dt = 1.0f / 60.0f) { engine_.Tick(dt); }
  // Ticks until the boot completes; false when it did not within `maxFrames`.
  bool Boot(int maxFrames = 300) {
    if (!manager) StartManager();
    for (int i = 0; i < maxFrames && !manager->InitializedComplete(); ++i) Frame();
    return manager->InitializedComplete();
  }
  bool Logged(const std::string& entry) const {
    return std::find(fakes.log.begin(), fakes.log.end(), entry) != fakes.log.end();
  }

  uitesting::FakeUIServices fakes;
  double clockMs = 0;
  platform::Canvas* mainCanvas = nullptr;
  platform::Canvas* gate = nullptr;
  platform::Canvas* login = nullptr;
  UIManager* manager = nullptr;
};

}  // namespace uitest
