#include "apps/common/WindowedClient.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "apps/common/AppCommon.h"
#include "backend/notifications/LocalNotificationManager.h"
#include "core/scene/SceneUtilsDevice.h"
#include "events/NoticeViews.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/GameWindow.h"
#include "platform/render/SoundOutput.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "session/ClientManager.h"
#include "session/IntroView.h"
#include "session/LoginView.h"
#include "ui/BaseView.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ViewShown.h"
#include "ui/ports/IHUDView.h"

namespace app {

namespace {

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

bool IsUnder(const platform::GameObject* go, const platform::GameObject* root) {
  for (; go; go = go->parent())
    if (go == root) return true;
  return false;
}

}  // namespace

// ---- the device

std::optional<std::string> WindowDevice::DeviceUniqueIdentifier() const {
  return KDR::Scene::SceneUtils::MachineDeviceId();
}

ScreenOrientation WindowDevice::orientation() const {
  switch (platform::Screen::orientation()) {
    case platform::Screen::Orientation::PortraitUpsideDown: return ScreenOrientation::PortraitUpsideDown;
    case platform::Screen::Orientation::LandscapeLeft: return ScreenOrientation::LandscapeLeft;
    case platform::Screen::Orientation::LandscapeRight: return ScreenOrientation::LandscapeRight;
    default: return ScreenOrientation::Portrait;
  }
}

void WindowDevice::SetNeverSleep() {
  if (window) window->KeepAwake();
}
bool WindowDevice::GetPrimaryDown() const { return window && window->primaryDown(); }
bool WindowDevice::GetPrimaryUp() const { return window && window->primaryUp(); }
platform::Vector2 WindowDevice::pointerPosition() const {
  return window ? window->pointerPosition() : platform::Vector2{};
}
bool WindowDevice::GetPrimaryHeld() const { return window && window->primaryHeld(); }

std::vector<DeviceTouch> WindowDevice::touches() const {
  std::vector<DeviceTouch> out;
  if (!window) return out;
  for (const platform::WindowTouch& t : window->touches())
    out.push_back(DeviceTouch{t.fingerId, t.position, static_cast<TouchPhase>(t.phase)});
  return out;
}

// ---- the keyboard's stick

namespace {

// The keys as the HUD's stick: through the HUD's input gate, as a finger on the stick would be.
platform::Vector2 KeysThroughHud(const platform::GameWindow* window) {
  UIManager* ui = UIManager::instance();
  const BaseView* hud = ui ? ui->FindBaseViewWith<IHudWindow>() : nullptr;
  if (!window || !hud || !hud->IsOpen() || !hud->CanReceiveSessionInput()) return {};
  return window->MoveAxes();
}

}  // namespace

float KeyboardJoystick::Vertical() const { return Clamp1(held_.y + KeysThroughHud(window).y); }
float KeyboardJoystick::Horizontal() const { return Clamp1(held_.x + KeysThroughHud(window).x); }

// ---- focus, back and shortcuts

const std::vector<HudShortcut>& HudShortcuts() {
  static const std::vector<HudShortcut> shortcuts = {
      {"B", UIElementType::Bag},        {"I", UIElementType::Bag},  {"Q", UIElementType::Quest},
      {"C", UIElementType::Craft},      {"G", UIElementType::Clan}, {"M", UIElementType::Minimize},
      {"H", UIElementType::Automation},
  };
  return shortcuts;
}

namespace {

// The windows the back button walks back, oldest first: each window that came on the screen, by a
// tap on the HUD or in a window, a tap on the world or the game's own doing (a trip it offers, a
// notice), as it came.
const platform::ContextLocal<std::vector<platform::Ref<BaseView>>>& BackStack() {
  static const platform::ContextLocal<std::vector<platform::Ref<BaseView>>> opened;
  return opened;
}

// A window the back button closes: not the HUD nor a window that stays beside it (those leave the
// world's taps to the world), not a page inside another window (the window closes, not its page),
// and not the login's own windows (the login view, the naming of a new character), which lead into
// the game. A notice, which shows over the login's windows as over the game's, is answered by it.
bool BacksOut(BaseView& view) {
  if (view.IsDefaultView() || view.isBlockManagerRayscast || dynamic_cast<LoginView*>(&view)) return false;
  if (dynamic_cast<const INotificationView*>(&view)) return true;
  for (const platform::GameObject* up = view.gameObject().parent(); up; up = up->parent())
    if (up->GetComponent<BaseView>()) return false;
  UIManager* ui = UIManager::instance();
  const platform::Canvas* login = ui ? ui->loginCanvas.get() : nullptr;
  return !login || view.gameObject().parent() != &login->gameObject();
}

}  // namespace

std::vector<BaseView*> WindowControls::ShownViews() {
  std::vector<BaseView*> shown;
  if (UIManager* ui = UIManager::instance())
    for (const auto& ref : ui->Views())
      if (BaseView* view = ref.get(); view && IsShown(*view)) shown.push_back(view);
  return shown;
}

void WindowControls::NoteShown(const std::vector<BaseView*>& shownBefore) {
  auto& opened = BackStack().Get();
  for (BaseView* view : ShownViews()) {
    if (std::find(shownBefore.begin(), shownBefore.end(), view) != shownBefore.end() || !BacksOut(*view)) continue;
    const bool known = std::any_of(opened.begin(), opened.end(),
                                   [view](const platform::Ref<BaseView>& ref) { return ref.get() == view; });
    if (!known) opened.emplace_back(view);
  }
}

bool WindowControls::Back() {
  auto& opened = BackStack().Get();
  // Windows closed meanwhile (or gone) are passed over.
  std::erase_if(opened, [](const platform::Ref<BaseView>& ref) { return !ref || !ref->IsOpen(); });
  // The last that came on the screen and shows still; one open and hidden now keeps its place.
  for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
    BaseView* top = it->get();
    if (!IsShown(*top)) continue;
    // A window that takes no input yet (its input gate is shut) does not close either.
    if (!top->CanReceiveSessionInput()) return false;
    opened.erase(std::next(it).base());
    // A notice is answered, not put away: its Cancel where it offers one, else its OK, so that the
    // action its caller bound runs as the tap on that button runs it (and closes the notice).
    if (const auto* notice = dynamic_cast<const INotificationView*>(top)) {
      for (platform::Button* answer : {notice->cancelButton(), notice->okButton()})
        if (answer && answer->IsActive() && answer->IsInteractable()) return answer->Click();
    }
    top->Close();
    UIManager* ui = UIManager::instance();
    if (ui && ui->HaveBackView()) ui->BackView();
    return true;
  }
  return false;
}

bool WindowControls::PressHudButton(UIElementType button) {
  UIManager* ui = UIManager::instance();
  platform::EventSystem* events = platform::EventSystem::Instance();
  BaseView* hud = ui ? ui->FindBaseViewWith<IHudWindow>() : nullptr;
  UIElementHost* host = hud ? hud->uiElementHost.get() : nullptr;
  TabButtonUI* tab = host ? host->FindButtonUI(button) : nullptr;
  platform::Button* press = tab ? tab->uiButton.get() : nullptr;
  if (!events || !press || !hud->IsOpen() || !press->gameObject().activeInHierarchy()) return false;
  const auto* rect = press->gameObject().GetComponent<platform::RectTransform>();
  if (!rect) return false;
  const auto corners = rect->GetWorldCorners();
  const platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  // Where it shows, it is tapped as a finger would: the event system's hit test and the HUD's
  // input gate decide.
  const std::vector<platform::RaycastResult> hits = events->RaycastAll(centre);
  platform::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
  if (top && IsUnder(top, &press->gameObject())) {
    events->Tap(centre);
    return true;
  }
  // Another window over it takes the key as it would take the tap.
  if (top && !IsUnder(top, &hud->gameObject())) return false;
  // Under a neighbour of its own HUD it is still the HUD's button: pressed when it takes input,
  // which the input gate decides through the button's canvas groups.
  return press->Click();
}

void WindowControls::Dispatch(const platform::GameWindow& window) {
  for (bool focused : window.focusChanges()) {
    if (ClientManager* session = ClientManager::Instance()) session->OnApplicationFocus(focused);
    if (LocalNotificationManager* reminders = LocalNotificationManager::Instance())
      reminders->OnApplicationFocus(focused);
  }
  for (const std::string& key : window.keysPressed()) {
    if (key == "Escape") {
      Back();
      continue;
    }
    for (const HudShortcut& shortcut : HudShortcuts())
      if (key == shortcut.key) {
        PressHudButton(shortcut.button);
        break;
      }
  }
}

// ---- composition and frames

ClientParts ComposeWindowedClient(platform::GameWindow& window, const ClientOptions& options) {
  auto* device = platform::GameObject::Create("Device")->AddComponent<WindowDevice>();
  device->window = &window;
  ClientParts parts = ComposeClient(options);
  // The stick has an object of its own: the UI shows and hides its sticks by their objects.
  auto* stick = platform::GameObject::Create("KeyboardJoystick")->AddComponent<KeyboardJoystick>();
  stick->window = &window;
  if (parts.ui) {
    const platform::Ref<platform::Component> asComponent(stick);
    parts.ui->fixedJoystick = asComponent;
    parts.ui->floatingJoystick = asComponent;
    parts.ui->dynamicJoystick = asComponent;
  }
  return parts;
}

void ComposeIntro(const std::string& nextScene) {
  using platform::UIBuilder;
  using At = platform::RectPlacement;
  // Over the game scene's canvases while their windows start.
  platform::Canvas* canvas = UIBuilder::CreateCanvas("IntroView");
  canvas->SetSortingOrder(1000);
  platform::GameObject* root = &canvas->gameObject();
  UIBuilder::CreateImage("Background", root, At::Stretch())->SetColor(platform::Color(0.08f, 0.09f, 0.11f, 1));
  platform::Image* bar = UIBuilder::CreateImage("Progress", root, At::At({0, -200}, {800, 40}));
  bar->SetType(platform::Image::Type::Filled);
  bar->SetFillMethod(platform::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0);
  platform::Text* phase = UIBuilder::CreateText("Phase", root, "", At::At({0, -120}, {800, 60}), 36);
  platform::Text* step = UIBuilder::CreateText("Step", root, "", At::At({0, -280}, {800, 60}), 28);
  auto* intro = root->AddComponent<IntroView>();
  intro->nextscene = nextScene;
  intro->progress = bar;
  intro->phaseText = phase;
  intro->stepText = step;
  // The services the boot starts live on past it.
  CreateWebServices();
}

void StartWindowedScenes(platform::Engine& engine, platform::GameWindow& window, const ClientOptions& options,
                         std::function<void(const ClientParts&)> composed) {
  engine.scenes().RegisterScene("Intro", [](platform::Scene&) { ComposeIntro("Client"); });
  engine.scenes().RegisterScene("Client", [&window, options, composed](platform::Scene&) {
    // SIGINT and SIGTERM end the run as closing the window does.
    platform::GameObject::Create("ClientLifetime")->AddComponent<RunLifetime>()->tag = "GameClient";
    const ClientParts parts = ComposeWindowedClient(window, options);
    if (composed) composed(parts);
  });
  engine.scenes().LoadScene("Intro");
}

bool WindowFrame(platform::Engine& engine, platform::GameWindow& window, float dt, platform::SoundOutput* sound) {
  std::vector<BaseView*> shownBefore;
  {
    platform::EngineScope scope(engine);
    shownBefore = WindowControls::ShownViews();
  }
  if (!window.PumpEvents(engine)) return false;
  // What the input showed (a tap on a button, a key), then what the frame did (a tap on the world,
  // a server's answer, the game's own windows): each window in the order it came on the screen.
  {
    platform::EngineScope scope(engine);
    WindowControls::Dispatch(window);
    WindowControls::NoteShown(shownBefore);
    shownBefore = WindowControls::ShownViews();
  }
  engine.Tick(dt);
  {
    platform::EngineScope scope(engine);
    WindowControls::NoteShown(shownBefore);
  }
  window.Present(engine);
  if (sound) sound->Mix(engine, dt);
  return true;
}

int RunWindowed(platform::Engine& engine, platform::GameWindow& window) {
  std::string error;
  std::unique_ptr<platform::SoundOutput> sound = platform::SoundOutput::Open(&error);
  if (!sound) {
    platform::EngineScope scope(engine);
    platform::Debug::LogWarning("[GameClient] The game is silent: " + error);
  }
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (!engine.quitRequested()) {
    const auto frameStart = clock::now();
    float dt = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    dt = std::min(dt, 1.0f / 3.0f);  // a stall does not make game time leap
    if (!WindowFrame(engine, window, dt, sound.get())) {
      platform::Debug::Log("[GameClient] The window was closed");
      engine.Quit(0);
      break;
    }
    const int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : 60;
    std::this_thread::sleep_until(
        frameStart + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps)));
  }
  // Run ticks no frame once a quit was asked for: it answers the code Quit was given.
  return engine.Run();
}

}  // namespace app
