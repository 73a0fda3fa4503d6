/*
 * Checks what decides how renderers draw: sorting by layer and order, material values with their
 * overrides, the rectangle a sprite covers, and the points of a trail. Layer lists belong to the
 * current engine context, so the fixture keeps an engine and its scope for each case. The trail
 * case also relies on the manual clock, since its points are laid and dropped during Tick.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/SortingLayer.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/Texture2D.h"
#include "platform/media/TrailRenderer.h"

namespace renderer_test {

using namespace platform;

class RendererState : public ::testing::Test {
 protected:
  Engine engine_{{.name = "renderers", .manualClock = true}};
  EngineScope scope_{engine_};

  // Gives each renderer an object of its own, so that scaling or moving one leaves the others
  // alone.
  static SpriteRenderer* Make(std::string layer, int order) {
    auto* r = GameObject::Create("r")->AddComponent<SpriteRenderer>();
    r->sortingLayerName = std::move(layer);
    r->sortingOrder = order;
    return r;
  }
};

TEST_F(RendererState, LayersOrderBeforeSortingOrders) {
  // The second "Sea" and the empty name are dropped. "Default" takes place 0, which puts "Flower"
  // at 3.
  SortingLayer::SetLayers({"Sea", "MapObject", "Flower", "Sea", ""});  // "Default" goes first
  EXPECT_EQ(SortingLayer::layers(), (std::vector<std::string>{"Default", "Sea", "MapObject", "Flower"}));
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Flower"), 3);
  EXPECT_FALSE(SortingLayer::IsValid("Nowhere"));

  struct Case {
    const char* aLayer;
    int aOrder;
    const char* bLayer;
    int bOrder;
    bool aFirst;
  };
  const Case cases[] = {
      {"Sea", 100, "MapObject", -100, true},  // the layer wins over the order
      {"MapObject", -19, "MapObject", -18, true}, {"MapObject", -18, "MapObject", -18, false},
      {"Nowhere", 5, "Default", 6, true},  // an unknown layer draws on "Default"
      {"Nowhere", 0, "Sea", -50, true},
  };
  // The comparison is strict: two renderers with equal layer and order do not draw before each
  // other. An unknown layer counts as "Default", so it comes before "Sea" whatever the orders.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.aLayer) + " " + std::to_string(c.aOrder));
    EXPECT_EQ(Renderer::DrawsBefore(*Make(c.aLayer, c.aOrder), *Make(c.bLayer, c.bOrder)), c.aFirst);
  }
}

TEST_F(RendererState, LayerListsBelongToTheirContext) {
  SortingLayer::SetLayers({"Sea"});
  Engine other{{.name = "other", .manualClock = true}};
  EngineScope otherScope(other);
  // The inner scope makes the other engine current, and its list does not contain the "Sea" set in
  // the first.
  EXPECT_EQ(SortingLayer::layers(), std::vector<std::string>{"Default"});
}

TEST_F(RendererState, PropertyBlocksOverrideWithoutTouchingTheSharedMaterial) {
  const MaterialRef shared = Material::Create("Sprites/Outline");
  shared->SetFloat("_OutlineAlpha", 0.5f);
  SpriteRenderer* a = Make("Default", 0);
  SpriteRenderer* b = Make("Default", 0);
  a->sharedMaterial = b->sharedMaterial = shared;

  const int32_t outline = Shader::PropertyToID("_OutlineAlpha");
  // A name keeps its id from call to call, so an id can be looked up once and reused.
  EXPECT_EQ(outline, Shader::PropertyToID("_OutlineAlpha"));
  EXPECT_NE(outline, Shader::PropertyToID("_InnerOutlineAlpha"));

  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat(outline, 1);
  a->SetPropertyBlock(block);
  // A later change to the block needs another SetPropertyBlock to reach the renderer.
  block.SetFloat(outline, 0.25f);  // the renderer took a copy
  EXPECT_EQ(a->GetFloat("_OutlineAlpha"), 1);
  // A value is looked up in the renderer's block first and then in its material, so b, which has
  // no block, still reads the shared 0.5.
  EXPECT_EQ(b->GetFloat("_OutlineAlpha"), 0.5f);
  EXPECT_EQ(shared->GetFloat("_OutlineAlpha"), 0.5f);
  EXPECT_EQ(a->sharedMaterial, b->sharedMaterial);

  // Setting an empty block removes the override, and the material's value shows again.
  a->SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_FALSE(a->HasPropertyBlock());
  EXPECT_EQ(a->GetFloat("_OutlineAlpha"), 0.5f);
  EXPECT_EQ(a->GetFloat("_Missing"), 0);
}

TEST_F(RendererState, OwnMaterialIsACopyMadeOnce) {
  const MaterialRef shared = Material::Create("Sprites/Default");
  SpriteRenderer* a = Make("Default", 0);
  a->sharedMaterial = shared;
  // The first call copies the shared material and puts the copy in sharedMaterial, so later calls
  // return the same one. Changes through it no longer reach other users of the original.
  const MaterialRef own = a->material();
  ASSERT_NE(own, shared);
  own->SetFloat("_Glow", 2);
  EXPECT_EQ(shared->GetFloat("_Glow"), 0);
  EXPECT_EQ(a->material(), own);
  EXPECT_EQ(a->sharedMaterial, own);

  SpriteRenderer* bare = Make("Default", 0);
  // A renderer without a material still gets one to write to, so callers need no null check here.
  EXPECT_NE(bare->material(), nullptr);
}

TEST_F(RendererState, SpriteSizeFollowsTheScale) {
  SpriteRenderer* r = Make("Default", 0);
  EXPECT_EQ(r->WorldSize(), Vector2(0, 0));
  r->sprite = Sprite::CreateEmpty("Tree0", {100, 200});
  r->transform().SetLocalScale({-1.25f, 1.25f, 1});  // mirrored
  // At 100 pixels a unit the sprite is 1 by 2 units; times 1.25 that is 1.25 by 2.5. The negative
  // scale mirrors the sprite but does not make its size negative.
  EXPECT_EQ(r->WorldSize(), Vector2(1.25f, 2.5f));
}

TEST_F(RendererState, TheDrawnRectangleSitsOnThePivotAndTakesPointsOnItsEdges) {
  SpriteRenderer* r = Make("Default", 0);
  r->transform().SetLocalPosition({10, 20, 0});
  EXPECT_FALSE(r->BoundsContain({10, 20})) << "no sprite, nothing drawn";
  auto bottomLeft = Sprite::Create(Texture2D::Create(100, 200), {0, 0, 100, 200}, {0, 0});
  ASSERT_NE(bottomLeft, nullptr);
  r->sprite = bottomLeft;
  // The pivot is the bottom left corner, so the rectangle starts at the object's position and is
  // 100 / 100 by 200 / 100 units.
  EXPECT_EQ(r->WorldBounds(), (Rect{10, 20, 1, 2}));
  r->transform().SetLocalScale({-2, 1, 1});  // mirrored: the pivot moves to the other edge
  // Scaled by -2 the sprite is 2 wide and reaches left from the pivot at x = 10, so it starts at
  // 8.
  EXPECT_EQ(r->WorldBounds(), (Rect{8, 20, 2, 2}));
  struct Case {
    Vector2 point;
    bool inside;
  } cases[] = {{{8, 20}, true}, {{10, 22}, true}, {{10.01f, 21}, false}, {{9, 19.99f}, false}};
  for (const Case& c : cases) EXPECT_EQ(r->BoundsContain(c.point), c.inside) << c.point.x << "," << c.point.y;
}

// A trail lays a point each time its object has moved minVertexDistance from the last one, drops
// points older than its time, lays none while it does not emit and forgets them all on Clear.
TEST_F(RendererState, TrailsLayPointsThatLiveTheirTime) {
  auto* trail = GameObject::Create("Bolt")->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.25f;
  for (int frame = 0; frame < 10; ++frame) {  // 0.1 a frame: a point every third frame
    // The object is moved before the tick, so the trail sees the new place in the late update of
    // the same frame.
    trail->transform().SetPosition({frame * 0.1f, 0, 0});
    engine_.Tick(0.1f);
  }
  ASSERT_FALSE(trail->points().empty());
  // The small allowance covers float rounding in the positions.
  for (std::size_t i = 1; i < trail->points().size(); ++i)
    EXPECT_GE(trail->points()[i].position.x - trail->points()[i - 1].position.x, 0.25f - 1e-4f);
  // Points are laid at 0, 0.3, 0.6 and 0.9. By the last tick the one at 0.3 is about 0.6 seconds
  // old and gone, which leaves those at 0.6 and 0.9.
  EXPECT_NEAR(trail->points().back().position.x, 0.9f, 1e-4f);
  EXPECT_LE(trail->points().size(), 2u) << "points older than half a second are gone";

  trail->emitting = false;
  // Ten ticks make a second, twice the points' lifetime; old points go on expiring while emitting
  // is off.
  for (int frame = 0; frame < 10; ++frame) engine_.Tick(0.1f);
  EXPECT_TRUE(trail->points().empty()) << "none laid while it does not emit";
  trail->emitting = true;
  engine_.Tick(0.1f);
  // With no last point to measure from, one is laid at once although the object has not moved.
  EXPECT_EQ(trail->points().size(), 1u);
  trail->Clear();
  EXPECT_TRUE(trail->points().empty());
  EXPECT_EQ(trail->clearCount(), 1);
}

}  // namespace renderer_test
