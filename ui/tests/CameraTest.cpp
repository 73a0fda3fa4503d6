/*
 * Checks an orthographic camera's conversion between world units and pixels in both directions,
 * its visible rectangle, and that Camera::main gives the enabled camera or null.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/tests/UITestSupport.h"

namespace camera_test {

class CameraTest : public uitest::UITest {};

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
  EXPECT_EQ(platform::Camera::main(), nullptr);
  auto* go = platform::GameObject::Create("Main Camera");
  go->transform().SetLocalPosition(platform::Vector3{10, 20, -10});
  auto* cam = go->AddComponent<platform::Camera>();
  cam->SetPixelSize(1000, 500);
  // The size is half the height, so 10 units cover 500 pixels, 50 pixels each. World x 15 lies 5
  // right of the camera at 10 and lands on 500 + 5 * 50 = 750.
  cam->orthographicSize = 5;  // 10 high, 20 wide
  EXPECT_EQ(platform::Camera::main(), cam);

  const struct {
    platform::Vector3 world;
    platform::Vector2 screen;
  } cases[] = {{{10, 20, 0}, {500, 250}}, {{0, 15, 0}, {0, 0}}, {{20, 25, 0}, {1000, 500}}, {{15, 20, 0}, {750, 250}}};
  for (const auto& c : cases) {
    const platform::Vector3 s = cam->WorldToScreenPoint(c.world);
    uitest::ExpectVec(s, c.screen);
    const platform::Vector3 back = cam->ScreenToWorldPoint(s);
    uitest::ExpectVec(back, platform::Vector2{c.world.x, c.world.y});
  }
  const platform::Rect r = cam->WorldRect();
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.height, 10);

  // Zero and negative sizes are raised to 1, so the camera keeps a usable pixel size.
  cam->SetPixelSize(0, -3);
  EXPECT_EQ(cam->pixelWidth(), 1);
  EXPECT_EQ(cam->pixelHeight(), 1);
  cam->SetEnabled(false);
  EXPECT_EQ(platform::Camera::main(), nullptr);
}

}  // namespace camera_test
