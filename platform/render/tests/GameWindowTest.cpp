// The window's input as SDL events pushed into its queue (SDL's off-screen video driver: no display
// needed), on a canvas of the window's size (canvas points are pixels, (270, 480) its middle): a
// button, an input field and a scroll view. Frames run on the manual clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/GameWindow.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/UIBuilder.h"

namespace game_window_test {

using namespace platform;

constexpr int kWidth = 540, kHeight = 960;
// Where the widgets lie (pixels from the bottom-left).
constexpr Vector2 kButton{270, 780}, kField{270, 580}, kList{270, 230};

class GameWindowTest : public ::testing::Test {
 protected:
  // SDL's dummy driver needs no display and loads no GL library (the offscreen one loads EGL, whose
  // drivers leave allocations behind at unload that the leak check reports).
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  GameWindowTest() {
    std::string error;
    window = GameWindow::Open(GameWindowOptions{"test", kWidth, kHeight}, &error);
    EXPECT_NE(window, nullptr) << error;
    Canvas* canvas = UIBuilder::CreateCanvas("Canvas", Vector2(kWidth, kHeight));
    GameObject* root = &canvas->gameObject();
    button = UIBuilder::CreateButton("Button", root, RectPlacement::At({0, 300}, {200, 100}), "Press");
    button->onClick.AddListener([this] { ++clicks; });
    field = UIBuilder::CreateInputField("Field", root, RectPlacement::At({0, 100}, {300, 80}));
    list = UIBuilder::CreateScrollView("List", root, RectPlacement::At({0, -250}, {400, 300}), 1200).scroll;
    Frames(1);
  }
  ~GameWindowTest() override {
    engine.Shutdown();
    window.reset();
    // Events a case left unread would reach the next case's window.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(window->PumpEvents(engine));
      engine.Tick(1.0f / 60);
      window->Present(engine);
    }
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  SDL_Event Mouse(Uint32 type, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = window->windowId();
      e.motion.x = static_cast<Sint32>(at.x);
      e.motion.y = static_cast<Sint32>(kHeight - at.y);
    } else {
      e.button.windowID = window->windowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(at.x);
      e.button.y = static_cast<Sint32>(kHeight - at.y);
    }
    return e;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID id, Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x / kWidth;
    e.tfinger.y = (kHeight - at.y) / kHeight;
    return e;
  }
  SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = window->windowId();
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  SDL_Event Text(Uint32 type, const char* text) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTEDITING) {
      e.edit.windowID = window->windowId();
      std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
    } else {
      e.text.windowID = window->windowId();
      std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    }
    return e;
  }
  SDL_Event Window(SDL_WindowEventID event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->windowId();
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
  }
  float ListPosition() const { return list->content()->anchoredPosition().y; }

  Engine engine{{.name = "window", .manualClock = true}};
  EngineScope scope{engine};
  std::unique_ptr<GameWindow> window;
  Button* button = nullptr;
  InputField* field = nullptr;
  ScrollRect* list = nullptr;
  int clicks = 0;
};

// A press and a release on the button click it, from the mouse or a finger; a press released off
// it does not; the primary pointer and the touches say
// what the frame saw.
TEST_F(GameWindowTest, PressesAndReleasesClickWhereTheyLandUnlessTheyDragged) {
  ASSERT_NE(window, nullptr);
  const struct {
    const char* name;
    bool finger;
    Vector2 release;
    int clicks;
  } cases[] = {{"a mouse click", false, kButton, 1},
               {"a tap", true, kButton, 1},
               {"a mouse press dragged off", false, kButton + Vector2(0, 120), 0},
               {"a finger dragged off", true, kButton + Vector2(160, 0), 0}};
  for (const auto& c : cases) {
    clicks = 0;
    Push(c.finger ? Finger(SDL_FINGERDOWN, 77, kButton) : Mouse(SDL_MOUSEBUTTONDOWN, kButton));
    Frames(1);
    EXPECT_TRUE(window->primaryDown() && window->primaryHeld()) << c.name;
    EXPECT_EQ(window->pointerPosition(), kButton) << c.name;
    if (c.finger) {
      ASSERT_EQ(window->touches().size(), 1u) << c.name;
      EXPECT_EQ(window->touches()[0].phase, WindowTouch::Phase::Began) << c.name;
      EXPECT_EQ(window->touches()[0].fingerId, 0) << c.name << ": the first finger is pointer 0";
    }
    if (c.release != kButton) {
      Push(c.finger ? Finger(SDL_FINGERMOTION, 77, c.release) : Mouse(SDL_MOUSEMOTION, c.release));
      Frames(1);
      EXPECT_FALSE(window->primaryDown()) << c.name << ": down only in the frame it went down";
      if (c.finger) {
        EXPECT_EQ(window->touches()[0].phase, WindowTouch::Phase::Moved) << c.name;
      }
    }
    Push(c.finger ? Finger(SDL_FINGERUP, 77, c.release) : Mouse(SDL_MOUSEBUTTONUP, c.release));
    Frames(1);
    EXPECT_TRUE(window->primaryUp() && !window->primaryHeld()) << c.name;
    EXPECT_EQ(clicks, c.clicks) << c.name;
    Frames(1);
    EXPECT_TRUE(window->touches().empty()) << c.name << ": an ended touch is gone the frame after";
  }
}

// The wheel scrolls the list under the pointer; a flick of it goes on moving after the release.
TEST_F(GameWindowTest, TheWheelScrollsAndAFlickCarriesOn) {
  ASSERT_NE(window, nullptr);
  Push(Mouse(SDL_MOUSEMOTION, kList));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = window->windowId();
  wheel.wheel.y = -1;
  wheel.wheel.preciseY = -1;
  Push(wheel);
  const float top = ListPosition();
  Frames(1);
  EXPECT_NE(ListPosition(), top) << "the wheel moved the list";

  Push(Mouse(SDL_MOUSEBUTTONDOWN, kList));
  Frames(1);
  for (int i = 1; i <= 4; ++i) {
    Push(Mouse(SDL_MOUSEMOTION, kList + Vector2(0, 25.0f * static_cast<float>(i))));
    Frames(1);
  }
  Push(Mouse(SDL_MOUSEBUTTONUP, kList + Vector2(0, 100)));
  Frames(1);
  const float released = ListPosition();
  EXPECT_GT(released, top) << "the drag moved the list up";
  Frames(5);
  EXPECT_GT(ListPosition(), released) << "and it carried on after the release";
}

// Typing goes to the focused field, composing first where an input method gives its text; the
// field keeps its editing keys, and the movement keys move nobody while it has them.
TEST_F(GameWindowTest, TypedTextGoesToTheFocusedFieldWhichKeepsItsKeys) {
  ASSERT_NE(window, nullptr);
  Push(Text(SDL_TEXTINPUT, "lost"));
  Frames(1);
  EXPECT_EQ(field->text(), "") << "no field has the keys yet";
  Push(Mouse(SDL_MOUSEBUTTONDOWN, kField));
  Push(Mouse(SDL_MOUSEBUTTONUP, kField));
  Frames(1);
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(SDL_IsTextInputActive()) << "the keyboard gives text while a field has it";
  Push(Text(SDL_TEXTEDITING, "nihon"));
  Frames(1);
  EXPECT_EQ(window->composition(), "nihon");
  EXPECT_EQ(field->text(), "") << "a composition is not typed yet";
  Push(Text(SDL_TEXTINPUT, "日本"));
  Push(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
  Push(Key(SDL_KEYDOWN, SDLK_RIGHT));
  Push(Key(SDL_KEYDOWN, SDLK_b));
  Frames(1);
  EXPECT_EQ(window->composition(), "");
  EXPECT_EQ(field->text(), "日");
  EXPECT_EQ(window->MoveAxes(), Vector2()) << "the arrows are the field's";
  EXPECT_TRUE(window->keysPressed().empty()) << "its keys are no shortcuts";
  Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Frames(1);
  EXPECT_EQ(field->text(), "") << "Escape undoes the edit";
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(window->keysPressed().empty()) << "and is not the back button";
  Frames(1);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(window->MoveAxes(), Vector2(1, 0)) << "the arrow held since is the stick's now";
}

// Without a field the arrows and WASD are the stick and the other keys are pressed once each
// (repeats are not); focus lost and regained is told in order, and a key held while the window
// is away is let go.
TEST_F(GameWindowTest, KeysAreTheStickAndShortcutsAndFocusIsToldInOrder) {
  ASSERT_NE(window, nullptr);
  const struct {
    SDL_Keycode key;
    Vector2 axes;
  } sticks[] = {{SDLK_LEFT, {-1, 0}}, {SDLK_a, {-1, 0}}, {SDLK_RIGHT, {1, 0}}, {SDLK_d, {1, 0}},
                {SDLK_UP, {0, 1}},    {SDLK_w, {0, 1}},  {SDLK_DOWN, {0, -1}}, {SDLK_s, {0, -1}}};
  for (const auto& s : sticks) {
    Push(Key(SDL_KEYDOWN, s.key));
    Frames(1);
    EXPECT_EQ(window->MoveAxes(), s.axes) << SDL_GetKeyName(s.key);
    Push(Key(SDL_KEYUP, s.key));
    Frames(1);
    EXPECT_EQ(window->MoveAxes(), Vector2()) << SDL_GetKeyName(s.key);
  }
  Push(Key(SDL_KEYDOWN, SDLK_UP));
  Push(Key(SDL_KEYDOWN, SDLK_RIGHT));
  EXPECT_EQ(window->MoveAxes(), Vector2()) << "nothing held before the pump";
  Push(Key(SDL_KEYDOWN, SDLK_b));
  Push(Key(SDL_KEYDOWN, SDLK_b, true));
  Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Frames(1);
  EXPECT_EQ(window->MoveAxes(), Vector2(1, 1)) << "two keys, a diagonal";
  EXPECT_EQ(window->keysPressed(), (std::vector<std::string>{"Up", "Right", "B", "Escape"}));

  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // told once
  Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Frames(1);
  EXPECT_EQ(window->focusChanges(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(window->hasFocus());
  EXPECT_EQ(window->MoveAxes(), Vector2()) << "the keys held before the window went away";
  Frames(1);
  EXPECT_TRUE(window->focusChanges().empty());
}

// The context's screen follows the window's size, and the orientation its shape.
TEST_F(GameWindowTest, TheScreenFollowsTheWindow) {
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Screen::width(), kWidth);
  EXPECT_EQ(Screen::height(), kHeight);
  EXPECT_EQ(Screen::orientation(), Screen::Orientation::Portrait);
  Push(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720));
  Frames(1);
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::orientation(), Screen::Orientation::LandscapeLeft);
  EXPECT_EQ(window->width(), 1280);
  Push(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_FALSE(window->PumpEvents(engine)) << "closing the window ends the loop";
}

}  // namespace game_window_test
