// The festival decorations: lantern alpha by depth and its flicker, spawning inside the area with
// the template's or a listed colour, no motion before the render starts, rebirth at the far edge;
// and the clouds that wrap around at the border in the frame they reach it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "quests/events/MoonchaseFestival.h"
#include "quests/events/ThanksGiving.h"

namespace festival_effects_test {

using platform::Color;
using platform::RectTransform;
using platform::Vector2;

// Builds the lantern and cloud effects from bare game objects and steps time by hand, so that a
// position after one frame can be computed. A test sets up the effect, starts its render, ticks a
// frame and then calls OnUpdateRender itself, which moves the objects by that frame's delta. A
// lantern's depth ties its checks together, since scale, base alpha and speed all follow from it.
// Depths and places are not known beforehand, so they are compared with ranges, the stored depth
// or the earlier position.
class FestivalTest : public platform::testing::DataFolderTest {
 protected:
  void Frame(float dt = 1.0f / 60.0f) { engine_.Tick(dt); }

  // A lantern effect whose area is 200 x 400 around its pivot, woken with `count` lanterns.
  MoonchaseFestival* Lanterns(int count, std::vector<Color> colors, bool despawnAtTop) {
    auto* go = platform::GameObject::Create("Festival");
    // The object stays inactive until its fields are set, because the lanterns are made when it
    // wakes. Activating it earlier would spawn them without the template, area and count given
    // below.
    go->SetActive(false);
    auto* area = platform::GameObject::Create("Area", go)->AddComponent<RectTransform>();
    area->SetSizeDelta({200, 400});
    auto* lantern = platform::GameObject::Create("Lantern", go);
    lantern->AddComponent<RectTransform>();
    // Red, so that a lantern which keeps the template's colour can be told from one coloured by
    // the blue list.
    lantern->AddComponent<platform::Image>()->SetColor(Color(1, 0, 0, 1));
    auto* effect = go->AddComponent<MoonchaseFestival>();
    effect->lanternTemplate = lantern->GetComponent<RectTransform>();
    effect->spawnArea = area;
    effect->nummber = count;
    effect->colors = std::move(colors);
    effect->isDespawnWhenReachTop = despawnAtTop;
    go->SetActive(true);
    return effect;
  }
  static float Alpha(const MoonchaseFestival::LanternData& d) {
    return d.lantern->gameObject().GetComponent<platform::Image>()->color().a;
  }
};

TEST(LanternAlpha, FollowsDepthAndFlickersDownToThreeQuarters) {
  struct Case {
    float depth, base;
  };
  // The base alpha is half the depth, held between 0.5 and 1: depth 1.5 gives 0.75, depth 0.5
  // would give 0.25 and is raised to 0.5, and depth 3 is cut to 1.
  for (const Case& c : std::vector<Case>{{0.5f, 0.5f}, {1, 0.5f}, {1.5f, 0.75f}, {1.8f, 0.9f}, {2, 1}, {3, 1}})
    EXPECT_FLOAT_EQ(MoonchaseFestival::BaseAlphaOf(c.depth), c.base) << c.depth;
  // The second argument moves the factor from 3/4 at 0 to 1 at 1: 0.75 x 0.75 is 0.5625, and
  // halfway 0.75 x 0.875 is 0.65625.
  EXPECT_FLOAT_EQ(MoonchaseFestival::FlickerAlpha(0.75f, 0), 0.5625f);
  EXPECT_FLOAT_EQ(MoonchaseFestival::FlickerAlpha(0.75f, 1), 0.75f);
  EXPECT_FLOAT_EQ(MoonchaseFestival::FlickerAlpha(0.75f, 0.5f), 0.65625f);
}

TEST_F(FestivalTest, LanternsSpawnInsideTheAreaWithTheTemplatesOrAListedColour) {
  MoonchaseFestival* plain = Lanterns(6, {}, false);
  ASSERT_EQ(plain->lanternDataArray.size(), 6u);
  const platform::Rect area = plain->spawnArea->rect();
  for (const auto& d : plain->lanternDataArray) {
    ASSERT_TRUE(d.lantern);
    EXPECT_TRUE(d.lantern->gameObject().activeSelf());
    EXPECT_GE(d.depth, 0.5f);
    EXPECT_LE(d.depth, 3.0f);
    EXPECT_FLOAT_EQ(d.lantern->transform().localScale().x, d.depth);
    EXPECT_FLOAT_EQ(d.baseAlpha, MoonchaseFestival::BaseAlphaOf(d.depth));
    // The lantern's alpha comes from its depth and not from the template, so it is set to 1 for
    // the colour comparison and checked separately.
    const Color c = d.lantern->gameObject().GetComponent<platform::Image>()->color();
    EXPECT_EQ(Color(c.r, c.g, c.b, 1), Color(1, 0, 0, 1)) << "no list: the template's colour";
    EXPECT_FLOAT_EQ(c.a, d.baseAlpha);
    const Vector2 at = d.lantern->anchoredPosition();
    EXPECT_TRUE(at.x >= area.xMin() && at.x <= area.xMax() && at.y >= area.yMin() && at.y <= area.yMax());
  }
  MoonchaseFestival* listed = Lanterns(4, {Color(0, 0, 1, 1)}, false);
  for (const auto& d : listed->lanternDataArray) {
    const Color c = d.lantern->gameObject().GetComponent<platform::Image>()->color();
    EXPECT_EQ(Color(c.r, c.g, c.b, 1), Color(0, 0, 1, 1));
  }
}

TEST_F(FestivalTest, LanternsMoveOnlyWhileRenderingFlickerInStepAndAreRebornAtTheBottom) {
  MoonchaseFestival* effect = Lanterns(3, {}, true);
  std::vector<Vector2> before;
  for (const auto& d : effect->lanternDataArray) before.push_back(d.lantern->anchoredPosition());
  // A frame has gone by, so a lack of elapsed time cannot be why the lanterns stay put; only the
  // missing StartRender can.
  Frame();
  effect->OnUpdateRender();
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(effect->lanternDataArray[i].lantern->anchoredPosition().y, before[i].y) << "not started yet";

  int started = 0, ended = 0;
  effect->onStartRender.AddListener([&] { ++started; });
  effect->onEndRender.AddListener([&] { ++ended; });
  effect->StartRender();
  EXPECT_EQ(started, 1);
  Frame();
  effect->OnUpdateRender();
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto& d = effect->lanternDataArray[i];
    // The base speed is 50 units a second, multiplied by the depth: at depth 2 a lantern rises 100
    // / 60, about 1.67, in this frame.
    EXPECT_NEAR(d.lantern->anchoredPosition().y, before[i].y + 50 * d.depth / 60, 1e-3f) << i;
    EXPECT_GE(Alpha(d), 0.75f * d.baseAlpha - 1e-6f);
    EXPECT_LE(Alpha(d), d.baseAlpha + 1e-6f);
  }

  // Past the area's height a lantern is reborn on the bottom edge.
  effect->baseLanternSpeed = 100000;
  // Even the smallest depth, 0.5, now climbs 50000 / 60, about 833, which is more than the area's
  // height of 400. One frame therefore takes each lantern past the top wherever it was.
  Frame();
  effect->OnUpdateRender();
  const float bottom = effect->spawnArea->rect().yMin();
  for (const auto& d : effect->lanternDataArray) {
    EXPECT_TRUE(d.lantern->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(d.lantern->anchoredPosition().y, bottom);
  }
  effect->EndRender();
  EXPECT_EQ(ended, 1);
  // Clearing switches the lanterns off but keeps their entries, so the array can still be walked
  // afterwards.
  effect->ClearLanterns();
  for (const auto& d : effect->lanternDataArray) EXPECT_FALSE(d.lantern->gameObject().activeSelf());
}

TEST_F(FestivalTest, CloudsWrapAroundInTheFrameTheyReachTheBorder) {
  auto* go = platform::GameObject::Create("Thanks");
  auto* effect = go->AddComponent<ThanksGiving>();
  auto* border = platform::GameObject::Create("Border", go)->AddComponent<RectTransform>();
  // A width of 300 around the pivot puts the two edges at -150 and 150.
  border->SetSizeDelta({300, 50});
  effect->cloudBorder = border;
  auto cloud = [&](float y) {
    auto* t = platform::GameObject::Create("Cloud", go)->AddComponent<RectTransform>();
    t->SetAnchoredPosition({0, y});
    return t;
  };
  RectTransform* left = cloud(10);
  RectTransform* right = cloud(20);
  // Each entry pairs a cloud with its speed in units a second. The left row starts at the left
  // edge and moves right; the right row does the opposite.
  effect->cloudLoopLeft = {{left, 60}};
  effect->cloudLoopRight = {{right, 120}};
  effect->StartRender();
  EXPECT_EQ(left->anchoredPosition(), Vector2(-150, 10)) << "the rows start at their own edge, y kept";
  EXPECT_EQ(right->anchoredPosition(), Vector2(150, 20));

  Frame(0.5f);
  effect->OnUpdateRender();
  // Half a second at each speed: -150 + 60 x 0.5 is -120, and 150 - 120 x 0.5 is 90.
  EXPECT_FLOAT_EQ(left->anchoredPosition().x, -120);
  EXPECT_FLOAT_EQ(right->anchoredPosition().x, 90);

  // No new frame is ticked, so the step is still half a second: 149 + 30 passes 150, and -149 - 60
  // passes -150. The overshoot is not carried over to the other side.
  left->SetAnchoredPosition({149, 10});
  right->SetAnchoredPosition({-149, 20});
  effect->OnUpdateRender();
  EXPECT_FLOAT_EQ(left->anchoredPosition().x, -150) << "reached the right border: back on the left";
  EXPECT_FLOAT_EQ(right->anchoredPosition().x, 150);

  // From the middle no border is reached, so the return to -150 is EndRender's own doing.
  left->SetAnchoredPosition({0, 10});
  effect->EndRender();
  EXPECT_FLOAT_EQ(left->anchoredPosition().x, -150);
}

}  // namespace festival_effects_test
