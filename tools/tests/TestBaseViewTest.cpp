// A window initialised by itself, without the UI manager: its own initialisation runs to the end
// over frames, and it is not registered for per-frame updates.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tools/e2e/TestBaseView.h"
#include "ui/BaseView.h"

namespace test_base_view_test {

// Takes two frames to initialise.
class SlowView : public BaseView {
 public:
  int stage = 0;
  UIManager* managerSeen = reinterpret_cast<UIManager*>(1);

 protected:
  platform::Routine OnInitialize() override {
    managerSeen = uiManager.get();
    stage = 1;
    co_yield nullptr;
    stage = 2;
  }
};

TEST(TestBaseViewTest, InitialisesItsWindowWithoutAManager) {
  platform::Engine engine({.name = "client", .manualClock = true});
  platform::EngineScope scope(engine);
  auto* view = platform::GameObject::Create("View")->AddComponent<SlowView>();
  auto* harness = platform::GameObject::Create("Harness")->AddComponent<Corvane::Testing::TestBaseView>();
  harness->baseView = platform::Ref<BaseView>(view);
  for (int i = 0; i < 4; ++i) engine.Tick(1.0f / 60);
  EXPECT_EQ(view->stage, 2);
  EXPECT_EQ(view->managerSeen, nullptr);
  EXPECT_EQ(view->GetState(), ViewState::Open);

  // Without a window nothing happens.
  platform::GameObject::Create("Empty")->AddComponent<Corvane::Testing::TestBaseView>();
  engine.Tick(1.0f / 60);
  engine.Shutdown();
}

}  // namespace test_base_view_test
