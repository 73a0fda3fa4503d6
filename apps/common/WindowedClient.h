#pragma once
// The client a person plays in a window: the scene every client gets (ClientComposition.h), with
// the window as its device, the keyboard as its joystick, and the window's focus, Escape and a
// few HUD shortcuts handed to the game. Every pointer, including a shortcut's press, reaches the
// UI through the event system's hit test, so a window's input gate decides as it does for a tap.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/common/ClientComposition.h"
#include "core/ports/IDevice.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "ui/UIElementType.h"
#include "ui/ports/IJoystick.h"

class BaseView;
namespace platform {
class GameWindow;
class Engine;
class SoundOutput;
}  // namespace platform

namespace app {

// The screen, pointer and touches of the window. Bound as the context's IDevice for as long as
// its object lives.
class WindowDevice : public platform::Component, public IDevice {
 public:
  platform::GameWindow* window = nullptr;

  std::optional<std::string> DeviceUniqueIdentifier() const override;
  ScreenOrientation orientation() const override;
  bool IsNetworkReachable() const override { return true; }
  void SetNeverSleep() override;
  bool GetPrimaryDown() const override;
  bool GetPrimaryUp() const override;
  platform::Vector2 pointerPosition() const override;
  bool GetPrimaryHeld() const override;
  std::vector<DeviceTouch> touches() const override;

 private:
  platform::ServiceBinding<IDevice> binding_{this};
};

// The arrows and WASD as the on-screen stick, while the HUD that holds the stick is open and its
// input gate lets input through; a value the game holds (the quest guide's walk) adds to them.
class KeyboardJoystick : public platform::Component, public IJoystick {
 public:
  platform::GameWindow* window = nullptr;
  float Vertical() const override;
  float Horizontal() const override;
  void SetInput(float horizontal, float vertical) override { held_ = {horizontal, vertical}; }

 private:
  platform::Vector2 held_;
};

// The keys a keyboard player presses for the HUD's buttons.
struct HudShortcut {
  const char* key;  // SDL's key name
  UIElementType button;
};
const std::vector<HudShortcut>& HudShortcuts();

// What the window hands the game before each frame, as a device's events come before the frame
// that reads the network: focus lost and regained (the session's relogin and the reminders),
// Escape as the back button, the HUD shortcuts.
struct WindowControls {
  // Call with the window's context current, after its events were pumped.
  static void Dispatch(const platform::GameWindow& window);
  // The windows open and on the screen now.
  static std::vector<BaseView*> ShownViews();
  // Notes the windows that came on the screen since `shownBefore` for the back button, whoever
  // opened them (the player's tap, the world's, the game).
  static void NoteShown(const std::vector<BaseView*>& shownBefore);
  // The back button: closes the last window that came on the screen and still shows, when it
  // takes input, and goes back to the one it came from. Answers whether a window closed.
  static bool Back();
  // Presses the HUD's button of that role where it shows: false when it is hidden, when another
  // window covers it or when it takes no input (its input gate is shut).
  static bool PressHudButton(UIElementType button);
};

// The client's scene with the window as its device.
ClientParts ComposeWindowedClient(platform::GameWindow& window, const ClientOptions& options);

// The start-up scene: the boot view over its own canvas (its progress bar and texts), which
// starts the web services, the push messages and the ads, loads the data and then the game scene
// named `nextScene`, and goes once the UI has started.
void ComposeIntro(const std::string& nextScene);

// A person's run: the start-up scene "Intro", then the game scene "Client" composed with the
// window as its device; `composed` (when set) gets the game scene's parts as it is made. Loads
// the start-up scene.
void StartWindowedScenes(platform::Engine& engine, platform::GameWindow& window, const ClientOptions& options,
                         std::function<void(const ClientParts&)> composed = {});

// One frame: the window's input, the engine's frame of `dt` seconds, the picture and, with an
// audio device, the sound. False once the player closed the window.
bool WindowFrame(platform::Engine& engine, platform::GameWindow& window, float dt,
                 platform::SoundOutput* sound = nullptr);

// Frames paced at the frame rate the session sets until the window closes or the engine quits,
// heard through the audio device when one opens (silent otherwise); answers the engine's exit code.
int RunWindowed(platform::Engine& engine, platform::GameWindow& window);

}  // namespace app
