/*
 * Exercises the map's decorative components on a client engine whose clock moves only when a test
 * calls Tick. Components start on a tick, so fields that matter at the start are set between
 * AddComponent and the first Tick, and later ticks stand for frames. Results are read from the
 * objects themselves: active flags, sorting orders, property blocks, positions and scales. Where
 * random choices are involved, the test seeds the generator first and checks ranges or relations
 * instead of exact picks.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/media/SpriteRenderer.h"
#include "world/view/DistanceChecker.h"
#include "world/view/DistanceManager.h"
#include "world/view/LampAnimation.h"
#include "world/view/LocalObjectMovement.h"
#include "world/view/MapObject.h"
#include "world/view/OutlineAble.h"
#include "world/view/SortingObject.h"

namespace map_decoration_test {

using platform::GameObject;
using platform::SpriteRenderer;
using platform::Vector2;
using platform::Vector3;

class Decoration : public ::testing::Test {
 protected:
  static GameObject* At(const char* name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    return go;
  }
  // The distance is set before the tick so that the checker starts, and registers, with the test's
  // own values.
  DistanceChecker* Checker(Vector3 position, float distance) {
    DistanceChecker* checker = At("checker", position)->AddComponent<DistanceChecker>();
    checker->distance = distance;
    engine_.Tick(kFrame);  // starts, so registers
    return checker;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  platform::Engine engine_{{.name = "client", .manualClock = true}};
  // Built after engine_ and closed before it, so objects are created and the static managers used
  // inside this engine's scope.
  platform::EngineScope scope_{engine_};
};

TEST_F(Decoration, DistanceChecksReachAsFarAsTheLargestDistanceEverSeen) {
  // Zones are 32 units wide and round down: -0.1 falls in zone -1, and 31.9 is still in zone 0.
  EXPECT_EQ(DistanceManager::GetZone({-0.1f, 31.9f}), platform::Vector2Int(-1, 0));
  DistanceChecker* big = Checker({0, 0, 0}, 100);
  // At x = 165 and 197 these two lie in zones 5 and 6, the last one visited from the origin and
  // the first one missed.
  DistanceChecker* ring5 = Checker({5 * 32 + 5, 0, 0}, 10);
  DistanceChecker* ring6 = Checker({6 * 32 + 5, 0, 0}, 10);
  // Even with the largest checker gone, the maximum stays at 100 and keeps the search wide.
  platform::Destroy(&big->gameObject());
  engine_.Tick(kFrame);
  EXPECT_EQ(DistanceManager::maxDistance(), 100);

  DistanceManager::CheckDisable({0, 0});
  // Five rings around the centre zone make 2 x 5 + 1 = 11 zones a side.
  EXPECT_EQ(DistanceManager::LastVisitedZoneCount(), 11u * 11u) << "ceiling(100 / 32) = 4, plus one ring";
  EXPECT_FALSE(ring5->gameObject().activeSelf());
  EXPECT_TRUE(ring6->gameObject().activeSelf()) << "beyond the rings: left as it is";

  // Zone 5 is now the centre, so zones 0 to 10 are visited on x. The checker at 165 is 5 away and
  // comes back on, which needs switched-off checkers to stay registered.
  DistanceManager::CheckDisable({160, 0});
  EXPECT_TRUE(ring5->gameObject().activeSelf());
  EXPECT_FALSE(ring6->gameObject().activeSelf()) << "37 away, within the rings now";
}

TEST_F(Decoration, ACheckerExactlyAtItsDistanceIsOutOfRange) {
  // (3, 4) is exactly 5 from the origin, while (3, 3.9) is about 4.92 away: the distance itself
  // already counts as outside.
  DistanceChecker* edge = Checker({3, 4, 0}, 5);
  DistanceChecker* inside = Checker({3, 3.9f, 0}, 5);
  DistanceManager::CheckDisable({0, 0});
  EXPECT_FALSE(edge->gameObject().activeSelf());
  EXPECT_TRUE(inside->gameObject().activeSelf());
}

TEST_F(Decoration, CheckersRegisterOnceAndLeaveWithTheirObject) {
  DistanceChecker* a = Checker({40, 0, 0}, 5);
  // The helper's tick has already registered it, so this is a duplicate. A single removal below
  // must be enough to empty the zone.
  DistanceManager::AddChecker(a);
  DistanceManager::AddChecker(nullptr);
  EXPECT_EQ(DistanceManager::ZoneCount(), 1u);
  // It keeps the zone it started in, wherever it goes.
  a->transform().SetPosition({-100, 0, 0});
  // It started in zone 1 (40 / 32) and now stands in zone -4. A removal that went by the current
  // position would miss it; a repeated removal does nothing.
  DistanceManager::RemoveChecker(a);
  DistanceManager::RemoveChecker(a);
  EXPECT_EQ(DistanceManager::ZoneCount(), 0u);
  DistanceManager::CheckDisable();  // no camera: nothing
  DistanceManager::CheckDisable({0, 0});
  EXPECT_EQ(DistanceManager::LastVisitedZoneCount(), 0u) << "no checker: no zone visited";
}

TEST_F(Decoration, SortingObjectsFollowTheTileRule) {
  GameObject* root = At("lamp post", {-1, 0.25f, 0});
  auto* own = root->AddComponent<SpriteRenderer>();
  auto* child = GameObject::Create("glow", root)->AddComponent<SpriteRenderer>();
  GameObject* hidden = GameObject::Create("hidden", root);
  auto* hiddenRenderer = hidden->AddComponent<SpriteRenderer>();
  // Must come before Load, which gathers the renderers.
  hidden->SetActive(false);
  auto* tile = GameObject::Create("tile")->AddComponent<MapObject>();
  auto* sorting = root->AddComponent<SortingObject>();
  sorting->offset = 3;
  sorting->mapObject = tile;
  sorting->Load();
  // -1 (the column), minus the offset, minus 0.25 x 10 = 2.5, which rounds to 2.
  EXPECT_EQ(own->sortingOrder, -6);
  EXPECT_EQ(child->sortingOrder, -6);
  EXPECT_EQ(tile->currentSortOrder, -6);
  EXPECT_EQ(hiddenRenderer->sortingOrder, 0) << "collected from the active children only";
  // The column term is not x itself: x = 3 counts as 1 and x = -3.5 as -1. Halves in the row term
  // round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
  EXPECT_EQ(SortingObject::OrderAt({3, 2}), 1 - 20);
  EXPECT_EQ(SortingObject::OrderAt({-3.5f, 0.35f}), -1 - 4);  // 3.5 rounds to 4

  GameObject* other = At("auto", {2, -1, 0});
  auto* renderer = other->AddComponent<SpriteRenderer>();
  // With this set, the first tick does the work of Load. Taking off -1 x 10 gives +10, so objects
  // lower on the map are drawn in front.
  other->AddComponent<SortingObject>()->isAutoLoad = true;
  engine_.Tick(kFrame);
  EXPECT_EQ(renderer->sortingOrder, 10);
}

TEST_F(Decoration, OutlinesGoThroughPropertyBlocks) {
  auto* outline = At("enemy", {})->AddComponent<OutlineAble>();
  auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
  GameObject* gone = GameObject::Create("gone");
  outline->spriteRenderer = {a, b, gone->AddComponent<SpriteRenderer>()};
  // Leaves an entry in the list whose renderer is destroyed; switching the outline on and off has
  // to step over it.
  platform::DestroyImmediate(gone);
  platform::MaterialPropertyBlock tint;
  tint.SetColor("_Tint", platform::Color(1, 0, 0));
  // The outline must add its value to the block already on the renderer. Writing a fresh block
  // would lose this tint.
  a->SetPropertyBlock(tint);

  outline->EnableOutline();
  EXPECT_EQ(a->GetFloat(OutlineAble::kOutlineAlpha), 1);
  EXPECT_EQ(b->GetFloat(OutlineAble::kOutlineAlpha), 1);
  platform::MaterialPropertyBlock kept;
  a->GetPropertyBlock(kept);
  EXPECT_EQ(kept.GetColor(platform::Shader::PropertyToID("_Tint")), platform::Color(1, 0, 0));
  outline->DisableOutline();
  EXPECT_EQ(b->GetFloat(OutlineAble::kOutlineAlpha), 0);
  EXPECT_EQ(b->sharedMaterial, nullptr) << "the material stays shared";
}

TEST_F(Decoration, TheHealFlashFadesFrameByFrame) {
  auto* outline = At("friend", {})->AddComponent<OutlineAble>();
  auto* r = GameObject::Create("r")->AddComponent<SpriteRenderer>();
  outline->spriteRenderer = {r};
  outline->TriggerHealOutline();
  EXPECT_FLOAT_EQ(r->GetFloat(OutlineAble::kInnerOutlineAlpha), 0.8f);
  std::vector<float> seen;
  // Each tick takes off the elapsed time: 0.8, then 0.55, 0.3, 0.05 and -0.2, where the flash ends
  // without resetting the value to 0. The cap of 6 keeps a flash that never ends from hanging the
  // test.
  for (int i = 0; i < 6 && outline->IsHealFlashRunning(); ++i) {
    engine_.Tick(0.25f);
    seen.push_back(r->GetFloat(OutlineAble::kInnerOutlineAlpha));
  }
  ASSERT_EQ(seen.size(), 4u) << "ends after the first value not above 0";
  EXPECT_FLOAT_EQ(seen[0], 0.55f);
  EXPECT_FLOAT_EQ(seen[3], -0.2f);
  EXPECT_FALSE(outline->IsHealFlashRunning());

  outline->TriggerHealOutline();
  engine_.Tick(0.25f);
  outline->TriggerHealOutline();  // restarts
  EXPECT_FLOAT_EQ(r->GetFloat(OutlineAble::kInnerOutlineAlpha), 0.8f);
}

TEST_F(Decoration, LanternsAreMadeOnceAndRespawnedInPlace) {
  platform::Random::InitState(7);
  GameObject* centre = At("centre", {10, 20, 0});
  auto* lamps = At("lamps", {})->AddComponent<LampAnimation>();
  lamps->spawnAreaCenter = centre;
  lamps->number = 6;
  // The template pairs a name with a function that builds one lantern; the sprite renderer is
  // needed because the fade is read from its colour.
  lamps->lanternTemplate = {"Lantern", [] {
                              GameObject* go = GameObject::Create("Lantern");
                              go->AddComponent<SpriteRenderer>();
                              return go;
                            }};
  engine_.Tick(kFrame);
  ASSERT_EQ(lamps->lanternPool.size(), 6u);
  std::vector<int> ids;
  for (const auto& data : lamps->lanternDataArray) {
    ASSERT_TRUE(data.lantern);
    EXPECT_EQ(data.lantern->transform().parent(), &centre->transform());
    EXPECT_GE(data.depth, 2);
    EXPECT_LE(data.depth, 3);
    EXPECT_EQ(data.lantern->transform().localScale(), Vector3(data.depth, data.depth, data.depth));
    ids.push_back(data.lantern->GetInstanceID());
  }

  // The pool was filled by the tick above with run still off; only the movement waits for this
  // flag.
  lamps->run = true;
  for (int i = 0; i < 120; ++i) engine_.Tick(kFrame);  // 50 x 2.5 units a second: each rises out and back
  for (std::size_t i = 0; i < 6; ++i) {
    const auto& data = lamps->lanternDataArray[i];
    // Unchanged ids show that a lantern at the end of its rise is moved back and used again, not
    // replaced.
    EXPECT_EQ(data.lantern->GetInstanceID(), ids[i]);
    EXPECT_LE(data.lantern->transform().position().y, 20 + 10.0f);
    const float alpha = data.lantern->GetComponent<SpriteRenderer>()->color.a;
    EXPECT_GE(alpha, 0.75f);
    EXPECT_LE(alpha, 1.0f);
  }
  lamps->ClearLanterns();
  for (const auto& ref : lamps->lanternPool) EXPECT_FALSE(ref->activeSelf());
}

TEST_F(Decoration, PointsAroundTheCircleFoldBelowHalfTheRadius) {
  platform::Random::InitState(3);
  for (int32_t i = 0; i < 12; ++i) {
    const Vector2 p = LampAnimation::GetDistributedPositionInCircle({0, 0}, 4, i, 12);
    // Points stay on the circle of radius 4, yet none lies above y = 2, so the upper part is
    // folded down along the circle, not squashed.
    EXPECT_LE(p.y, 2.0f);
    EXPECT_NEAR(p.magnitude(), 4, 1e-4);
  }
  auto* none = At("none", {})->AddComponent<LampAnimation>();
  // A negative number makes no lanterns and must not be taken as a huge unsigned size.
  none->number = -3;
  engine_.Tick(kFrame);
  EXPECT_TRUE(none->lanternPool.empty());
}

TEST_F(Decoration, AWandererThatDriftedTooFarWalksStraightBack) {
  platform::Random::InitState(11);
  GameObject* deer = At("deer", {0, 0, 0});
  auto* walk = deer->AddComponent<LocalObjectMovement>();
  walk->speed = 6;
  engine_.Tick(kFrame);  // starts at the origin
  EXPECT_EQ(walk->original, Vector3(0, 0, 0));
  EXPECT_LE(std::abs(walk->targetMovement.x), 5);

  deer->transform().SetPosition({30, 0, 0});  // pushed away
  // Making its own position the target counts as arrival, and the wait is set high enough to be
  // over, so the next tick has to choose a new target. Being 30 away from its start, it gets the
  // start itself and no random point.
  walk->targetMovement = {30, 0, 0};
  walk->timeWait = 5;
  engine_.Tick(kFrame);
  EXPECT_EQ(walk->targetMovement, Vector3(0, 0, 0));
  engine_.Tick(kFrame);
  EXPECT_LT(deer->transform().position().x, 30);
  EXPECT_EQ(deer->transform().position().y, 0);
  // Facing left is the unrotated pose; facing right, checked in the next test, is half a turn
  // about y.
  EXPECT_EQ(walk->direction, LocalObjectMovement::Direction::L);
  EXPECT_EQ(deer->transform().localRotation, platform::Quaternion::identity());
}

TEST_F(Decoration, AWandererWithAnIdleAnimationMovesOnAtOnce) {
  platform::Random::InitState(5);
  GameObject* cat = At("cat", {0, 0, 0});
  auto* walk = cat->AddComponent<LocalObjectMovement>();
  walk->haveIdleAnim = true;
  walk->speed = 1;
  engine_.Tick(kFrame);
  walk->targetMovement = {0, 0, 0};  // arrived
  walk->timeWait = 5;
  engine_.Tick(kFrame);  // picks the next target; no wait from now on
  EXPECT_EQ(walk->maxTimeWait, 0);
  // Only 0.1 from the start, which is near enough to count as arrived without an exact match.
  const Vector3 next{0.1f, 0, 0};
  walk->targetMovement = next;  // arrived again
  engine_.Tick(kFrame);         // one frame's wait
  EXPECT_EQ(walk->targetMovement, next);
  engine_.Tick(kFrame);
  EXPECT_NE(walk->targetMovement, next);

  walk->targetMovement = {10, 0, 0};
  engine_.Tick(kFrame);
  EXPECT_EQ(walk->direction, LocalObjectMovement::Direction::R);
  EXPECT_EQ(cat->transform().localRotation, (platform::Quaternion{0, 1, 0, 0}));
}

}  // namespace map_decoration_test
