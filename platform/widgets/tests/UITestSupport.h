#pragma once
// A fresh engine context with one 1080x1920 canvas (scale 1, so world = screen pixels) per test.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/TextMetrics.h"
#include "platform/widgets/UIBuilder.h"

namespace uitest {

class UITest : public ::testing::Test {
 protected:
  UITest() : engine(platform::EngineOptions{"ui-test", true, -1}), scope(engine) {
    canvas = platform::UIBuilder::CreateCanvas("Canvas");
    root = &canvas->gameObject();
  }
  // Before the fixtures' own members go: shutting down runs OnDisable hooks that may reach them.
  void TearDown() override { engine.Shutdown(); }
  void Frame(float dt = 1.0f / 60.0f) { engine.Tick(dt); }

  platform::Engine engine;
  platform::EngineScope scope;
  platform::Canvas* canvas = nullptr;
  platform::GameObject* root = nullptr;
};

inline void ExpectVec(platform::Vector2 actual, platform::Vector2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}
inline void ExpectVec(platform::Vector3 actual, platform::Vector2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

// The width of one unwrapped line of `utf8` in the text model, at a line height of `fontSize`.
inline float ModelWidth(std::string_view utf8, float fontSize, bool bold = false) {
  platform::TextSettings settings{fontSize, 1, false, 0};
  settings.bold = bold;
  return platform::TextMetrics::Layout(platform::TextMetrics::Decode(utf8), settings).width;
}

}  // namespace uitest
