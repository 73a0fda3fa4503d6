#pragma once
// A fixture for the settings, jail, captcha, help and clan windows: a UI that finds the views a test
// adds by their interfaces, notices that keep their actions, a session with a wallet PIN switch
// and a local player that records its requests as text. Views are started as the UI manager
// starts them (initialised, then closed) and opened with Open().
#include <map>
#include <string>
#include <vector>

#include "ActionNotices.h"
#include "HUDWindowTestSupport.h"
#include "ui/BaseView.h"
#include "ui/ports/IPinWindow.h"
#include "ui/testing/NullPinWindow.h"

namespace hudtest {

class ViewsUI : public FakeUI {
 public:
  std::vector<platform::Ref<platform::Component>> views;

 protected:
  void* FindViewAs(std::type_index, Cast as, std::string_view) override {
    for (const auto& ref : views)
      if (platform::Component* view = ref.get())
        if (void* found = as(*view)) return found;
    return nullptr;
  }
};

class WindowSession : public FakeSession {
 public:
  bool hasPin = false, connected = true;
  std::string passCode;
  std::string quickAccount;
  bool isHaveDataWalletPassCode() const override { return hasPin; }
  std::string walletPassCode() const override { return passCode; }
  bool IsClientConnected() const override { return connected; }
};

class WindowPlayer : public FakePlayer {
 public:
  std::vector<std::string> requests;
  bool jailed = false;
  std::string clan;
  bool isInitialized() const override { return true; }
  bool HasCharacterMap() const override { return true; }
  bool IsInJail() const override { return jailed; }
  std::string clanId() const override { return clan; }
  void RequestUnLockJail(int32_t apiToken, const std::string& passcode, int32_t hours, int32_t expectedCost) override {
    requests.push_back("unlock " + std::to_string(apiToken) + " '" + passcode + "' " + std::to_string(hours) + " " +
                       std::to_string(expectedCost));
  }
  void RequestGetPlayerInfo(const std::string& userName, int32_t apiToken) override {
    requests.push_back("info " + userName + " " + std::to_string(apiToken));
  }
  void RequestDeletePlayerData(int32_t apiToken) override { requests.push_back("delete " + std::to_string(apiToken)); }
  void RequestDeletePlayerData(int32_t apiToken, const std::string& passCode) override {
    requests.push_back("delete " + std::to_string(apiToken) + " '" + passCode + "'");
  }
  void RequestJoinClan(const std::string& clanId, const std::string& sender, int32_t apiToken) override {
    requests.push_back("join '" + clanId + "' " + sender + " " + std::to_string(apiToken));
  }
  void RequestLeaveClan(int32_t apiToken) override { requests.push_back("leave " + std::to_string(apiToken)); }
};

// The wallet PIN window: holds the success callback until the test enters the PIN.
class FakePinView : public BaseView, public NullPinWindow {
 public:
  std::function<void()> pending;
  int opened = 0;
  bool CanLoadBeforePlayer() const override { return true; }
  void SetPendingSuccess(std::function<void()> onSuccess) override {
    pending = std::move(onSuccess);
    ++opened;
  }
  // The player enters the right PIN.
  void Accept() {
    std::function<void()> run = std::move(pending);
    pending = nullptr;
    if (run) run();
  }
};

class ViewTest : public HUDTest {
 protected:
  ViewTest() {
    windowSession.player = &me;
    windowSession.token = 77;
    pin = platform::GameObject::Create("Pin")->AddComponent<FakePinView>();
    ui.views.emplace_back(pin);
  }
  UIElementHost* HostOf(BaseView* view) {
    if (!view->uiElementHost) view->uiElementHost = view->gameObject().AddComponent<UIElementHost>();
    return view->uiElementHost.get();
  }
  platform::Text* AddText(BaseView* view, UIElementType type) {
    auto* t = platform::GameObject::Create("Text", &view->gameObject())->AddComponent<platform::Text>();
    HostOf(view)->AddText(t, type);
    return t;
  }
  platform::Button* AddButton(BaseView* view, UIElementType type) {
    auto* b = platform::GameObject::Create("Button", &view->gameObject())->AddComponent<platform::Button>();
    HostOf(view)->AddButton(b, type);
    return b;
  }
  platform::GameObject* AddObject(BaseView* view, UIElementType type) {
    auto* go = platform::GameObject::Create("Object", &view->gameObject());
    HostOf(view)->AddSceneObject(go, type);
    return go;
  }
  // Initialised as the UI manager does at start, then closed; found by the UI from then on.
  template <class V>
  void Start(V* view, float seconds = 0.5f) {
    ui.views.emplace_back(view);
    view->StartCoroutine(view->InitializeInternal(nullptr));
    Run(seconds);
    view->Close();
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : notices.shown) out.push_back(n.text);
    return out;
  }

  WindowPlayer me;
  WindowSession windowSession;
  ViewsUI ui;
  ActionNotices notices;
  FakePinView* pin = nullptr;
  platform::ServiceBinding<ISession> windowSessionBinding{&windowSession};
  platform::ServiceBinding<IUIManager> uiBinding{&ui};
  platform::ServiceBinding<INoticeManager> noticeBinding{&notices};
};

}  // namespace hudtest
