// The batch session's taps: a control is pressed only where the event system's hit test reaches
// it, a field takes what is typed only once a tap focused it, and a way through windows waits for
// each control in turn and names the one that never took its tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/UIBuilder.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/BaseView.h"

namespace {

using namespace Corvane::Testing::StepSupport;
using platform::RectPlacement;
using platform::UIBuilder;

// A canvas with a button and a field apart from it.
struct TapScene {
  TapScene() : engine(platform::EngineOptions{"step-support-test", true, -1}), scope(engine) {
    root = &UIBuilder::CreateCanvas("Canvas")->gameObject();
    button = UIBuilder::CreateButton("Press", root, RectPlacement::At({0, 0}, {200, 80}));
    button->onClick.AddListener([this] { ++presses; });
    field = UIBuilder::CreateInputField("Field", root, RectPlacement::At({0, 300}, {400, 80}));
  }
  ~TapScene() { engine.Shutdown(); }

  platform::Engine engine;
  platform::EngineScope scope;
  platform::GameObject* root = nullptr;
  platform::Button* button = nullptr;
  platform::InputField* field = nullptr;
  int presses = 0;
};

TEST(BatchStepSupportTest, AButtonIsPressedOnlyWhereATapReachesIt) {
  const struct {
    const char* name;
    void (*arrange)(TapScene&);
    bool pressed;
  } cases[] = {
      {"shown", [](TapScene&) {}, true},
      // Covered in its middle: a side still takes the tap, as a finger would find it.
      {"half covered",
       [](TapScene& s) {
         UIBuilder::CreateImage("Cover", s.root, RectPlacement::At({-20, 0}, {100, 80}));
       },
       true},
      {"covered whole",
       [](TapScene& s) {
         UIBuilder::CreateImage("Cover", s.root, RectPlacement::At({0, 0}, {300, 200}));
       },
       false},
      {"hidden", [](TapScene& s) { s.button->gameObject().SetActive(false); }, false},
      {"not interactable", [](TapScene& s) { s.button->SetInteractable(false); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TapScene scene;
    c.arrange(scene);
    EXPECT_EQ(TapButton(scene.button), c.pressed);
    EXPECT_EQ(scene.presses, c.pressed ? 1 : 0);
    EXPECT_FALSE(TapButton(nullptr));
  }
}

TEST(BatchStepSupportTest, TypingReplacesTheFieldsTextOnlyAfterATapFocusedIt) {
  TapScene scene;
  scene.field->SetText("old text");
  EXPECT_TRUE(TypeInto(scene.field, "1234"));
  EXPECT_EQ(scene.field->text(), "1234");
  // Covered, the field takes no focus and keeps its text.
  scene.field->DeactivateInputField();
  UIBuilder::CreateImage("Cover", scene.root, RectPlacement::At({0, 300}, {600, 200}));
  EXPECT_FALSE(TypeInto(scene.field, "5678"));
  EXPECT_EQ(scene.field->text(), "1234");
}

TEST(BatchStepSupportTest, AWayWaitsForEachControlInTurnAndNamesTheOneThatTookNoTap) {
  const struct {
    const char* name;
    std::vector<int> framesUntilTaken;  // per action; -1 never
    TapSequence::State end;
    const char* failure;
  } cases[] = {
      {"nothing to do", {}, TapSequence::State::Done, ""},
      {"each at once", {0, 0, 0}, TapSequence::State::Done, ""},
      // Each action's seconds count from the one before it: three slow ones fit where one would not.
      {"slow ones in turn", {50, 50, 50}, TapSequence::State::Done, ""},
      {"the second never", {0, -1, 0}, TapSequence::State::Failed, "step 1 took no tap within 1 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> tries(c.framesUntilTaken.size(), 0);
    std::vector<TapSequence::Action> actions;
    for (std::size_t i = 0; i < c.framesUntilTaken.size(); ++i)
      actions.push_back({"step " + std::to_string(i), [&, i] {
                           const int until = c.framesUntilTaken[i];
                           return until >= 0 && tries[i]++ >= until;
                         }});
    TapSequence taps;
    taps.Start(std::move(actions), 1);
    TapSequence::State state = taps.state();
    for (int frame = 0; frame < 600 && state == TapSequence::State::Running; ++frame) state = taps.Update(1.0f / 60);
    EXPECT_EQ(state, c.end);
    EXPECT_EQ(taps.failure(), c.failure);
    // A later action is never tried before the one ahead of it took.
    if (c.end == TapSequence::State::Failed) {
      EXPECT_EQ(tries.back(), 0);
    }
  }
}

// A window is put away only by a tap on its own Close button; one that has none, or whose Close
// lies under another part, stays open and the miss says why.
TEST(BatchStepSupportTest, AWindowClosesOnlyThroughItsCloseButtonsTap) {
  const struct {
    const char* name;
    bool open;
    bool hasClose;
    bool covered;
    bool closed;
    const char* miss;
  } cases[] = {
      {"open with its Close", true, true, false, true, ""},
      {"closed already", false, true, false, true, ""},
      {"without a Close", true, false, false, false, "Window has no Close button"},
      {"its Close covered", true, true, true, false, "Close lies under Cover"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TapScene scene;
    platform::GameObject* go = &UIBuilder::CreateRect("Window", scene.root, RectPlacement::Stretch())->gameObject();
    auto* window = go->AddComponent<BaseView>();
    window->viewState = c.open ? ViewState::Open : ViewState::Ready;
    if (c.hasClose)
      UIBuilder::CreateButton("Close", go, RectPlacement::At({300, -300}, {120, 80}))->onClick.AddListener([window] {
        window->viewState = ViewState::Ready;
      });
    if (c.covered) UIBuilder::CreateImage("Cover", scene.root, RectPlacement::At({300, -300}, {300, 200}));
    EXPECT_EQ(TapClose(window), c.closed);
    EXPECT_EQ(window->IsOpen(), !c.closed);
    EXPECT_NE(LastMiss().find(c.miss), std::string::npos) << LastMiss();
    EXPECT_EQ(scene.presses, 0) << "no other control took the tap";
  }
  EXPECT_FALSE(TapClose(nullptr));
  EXPECT_EQ(LastMiss(), "no such window");
}

}  // namespace
