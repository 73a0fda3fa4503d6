// Overlap queries into a caller's buffer: which colliders the filter lets through, the count
// capped at the buffer's size, and no allocation of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/physics2d/SceneColliders.h"
#include "platform/physics2d/TriggerContacts.h"

namespace contact_filter2d_test {

using namespace platform;

// Builds small scenes of named colliders in a context of its own and puts overlap queries to them.
// The short tests compare the names found with lists written by hand; the long ones compare the
// collider pointers with a scan that asks each collider in turn. Both comparisons include the
// order of the results, so a query that finds the right colliders in the wrong order fails too.
// Most tests change the scene between queries without a tick, so an answer left over from before
// the change shows up as a mismatch.
class OverlapQueries : public ::testing::Test {
 protected:
  // The object is moved into place before the collider is added, while the trigger flag and the
  // layer are written to a collider that already exists. A query has to read those two as they are
  // when it runs, not as they were when the component was added.
  template <class C>
  C* Make(const char* name, Vector2 at, bool trigger, int32_t layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({at.x, at.y, 0});
    C* c = o->AddComponent<C>();
    c->isTrigger = trigger;
    c->layer = layer;
    return c;
  }
  // Reads only the first `count` entries, because the tests reuse one buffer and the slots behind
  // them may still hold pointers from an earlier query, some to colliders destroyed since.
  static std::vector<std::string> Names(std::span<Collider2D* const> found, int32_t count) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.push_back(found[static_cast<std::size_t>(i)]->gameObject().name());
    return names;
  }

  Engine engine_{{.name = "physics", .manualClock = true}};
  // Declared after the engine on purpose: members are built in this order and destroyed in
  // reverse, so the scope ends while the engine it refers to still exists.
  EngineScope scope_{engine_};
};

TEST_F(OverlapQueries, TheFilterDecidesAndTheBufferCaps) {
  auto* sensor = Make<CircleCollider2D>("sensor", {0, 0}, true);
  sensor->SetRadius(2);
  Make<CircleCollider2D>("trigger", {1, 0}, true);
  // The centre lies 2.4 up, outside the sensor's radius of 2, but the unit box reaches down to
  // 1.9. It is found only if its shape is tested and not its centre.
  Make<BoxCollider2D>("solid", {0, 2.4f}, false);
  Make<CircleCollider2D>("layer5", {-1, 0}, true, 5);
  Make<CircleCollider2D>("far", {9, 9}, true);
  // Lies well inside the sensor and is a trigger on layer 0, so being disabled is the one thing
  // that keeps it out of the lists below.
  Make<CircleCollider2D>("off", {0, 1}, true)->SetEnabled(false);

  std::array<Collider2D*, 8> found{};
  struct Case {
    const char* name;
    ContactFilter2D filter;
    std::vector<std::string> expected;
  } cases[] = {
      {"triggers counted", ContactFilter2D::TriggersIncluded(), {"trigger", "solid", "layer5"}},
      {"solid ones only", ContactFilter2D{}, {"solid"}},
      {"layer 5 alone", ContactFilter2D::TriggersIncluded().WithLayerMask(1 << 5), {"layer5"}},
      {"every layer but 5", ContactFilter2D::TriggersIncluded().WithLayerMask(~(1 << 5)), {"trigger", "solid"}},
  };
  for (const Case& c : cases) {
    // The sensor is itself an enabled trigger on layer 0, yet no list names it: a collider's query
    // leaves out the collider that asks.
    const int32_t count = OverlapCollider(*sensor, c.filter, found);
    EXPECT_EQ(Names(found, count), c.expected) << c.name;
  }
  // A circle query has no collider of its own to leave out, so the sensor is found here. The one
  // on layer 5 is 2 away from the centre and the two radii add up to 0.6, so it is not.
  EXPECT_EQ(Names(found, OverlapCircleNonAlloc({1, 0}, 0.1f, ContactFilter2D::TriggersIncluded(), found)),
            (std::vector<std::string>{"sensor", "trigger"}));

  // Three colliders match but two slots exist, so the call returns 2. A result equal to the
  // buffer's size therefore does not say whether anything was cut off.
  std::array<Collider2D*, 2> small{};
  EXPECT_EQ(OverlapCollider(*sensor, ContactFilter2D::TriggersIncluded(), small), 2) << "full: there may be more";
  EXPECT_EQ(OverlapCollider(*sensor, ContactFilter2D::TriggersIncluded(), std::span<Collider2D*>{}), 0);
}

TEST_F(OverlapQueries, EveryLayerCollidesWithEveryOther) {
  EXPECT_EQ(GetLayerCollisionMask(0), Physics2D::AllLayers);
  EXPECT_EQ(GetLayerCollisionMask(31), Physics2D::AllLayers);
  // Layers are the bits 0 to 31 of a 32-bit mask. A number on either side of that range gets an
  // empty mask, and no shift by an invalid amount may be made for it.
  EXPECT_EQ(GetLayerCollisionMask(32), 0);
  EXPECT_EQ(GetLayerCollisionMask(-1), 0);
}

// Queries one after another while colliders come and go between them, in one frame and across two
// contexts: each sees the scene as it is at that moment.
TEST_F(OverlapQueries, EachQuerySeesTheCollidersOfTheMoment) {
  std::array<Collider2D*, 8> found{};
  const auto near = [&] {
    // The order in which the two arguments are evaluated does not matter: the first is only a view
    // of `found`, and Names reads the elements after the query has filled them.
    return Names(found, OverlapCircleNonAlloc({0, 0}, 1, ContactFilter2D::TriggersIncluded(), found));
  };
  auto* first = Make<CircleCollider2D>("first", {0, 0}, true);
  Make<BoxCollider2D>("second", {0.5f, 0}, false);
  EXPECT_EQ(near(), (std::vector<std::string>{"first", "second"}));

  // Takes the collider along with its object, so `first` dangles from here on and is not used
  // again.
  ObjectOps::DestroyImmediate(&first->gameObject());
  EXPECT_EQ(near(), (std::vector<std::string>{"second"})) << "a destroyed one is gone";
  auto* third = Make<CircleCollider2D>("third", {0, 0.5f}, true);
  EXPECT_EQ(near(), (std::vector<std::string>{"second", "third"})) << "a new one is found at once";
  // The newest one replaced by another: the same number of components as before.
  GameObject& thirdObject = third->gameObject();
  // Only the component goes. The object stays with its name and position, which is why a reference
  // to it was taken beforehand and why the replacement is found as "third" again. A kept list that
  // noticed changes by its length alone would still hold the dead collider.
  ObjectOps::DestroyImmediate(third);
  third = thirdObject.AddComponent<CircleCollider2D>();
  third->isTrigger = true;
  EXPECT_EQ(near(), (std::vector<std::string>{"second", "third"})) << "one put in the place of another";
  third->SetEnabled(false);
  EXPECT_EQ(near(), (std::vector<std::string>{"second"})) << "a disabled one";

  Engine other{{.name = "other", .manualClock = true}};
  {
    // Makes the other context current until the block closes, so both Make and `near` work on its
    // scene. The collider at the same origin in the first context must not show up.
    EngineScope scope(other);
    Make<CircleCollider2D>("elsewhere", {0, 0}, true);
    EXPECT_EQ(near(), (std::vector<std::string>{"elsewhere"})) << "another context's scene";
  }
  // "third" is still disabled in the first context, so "second" stands alone, as before the
  // switch.
  EXPECT_EQ(near(), (std::vector<std::string>{"second"})) << "and back";
}

// Geometry changed between two queries of one frame, by each way the game changes it: the second
// query sees the change. A cache of bounds that missed any of them would answer from the old place.
TEST_F(OverlapQueries, EachQuerySeesWhereTheCollidersAreNow) {
  std::array<Collider2D*, 8> found{};
  // The probe is only 0.1 in radius, so what it returns is what covers that point.
  const auto at = [&](Vector2 centre) {
    return Names(found, OverlapCircleNonAlloc(centre, 0.1f, ContactFilter2D::TriggersIncluded(), found));
  };
  struct Scene {
    GameObject& parent;
    CircleCollider2D& child;
    BoxCollider2D& box;
    CircleCollider2D& circle;
  };
  auto* parent = GameObject::Create("parent");
  auto* child = Make<CircleCollider2D>("child", {0, 0}, true);
  child->gameObject().SetParent(parent, false);
  // Elements of a braced list are evaluated from left to right, so the box is created before the
  // circle, and both after the child. The expected order "child", "box", "circle" rests on this;
  // creating them as plain function arguments would leave it open.
  Scene scene{*parent, *child, *Make<BoxCollider2D>("box", {0, 0}, false),
              *Make<CircleCollider2D>("circle", {0, 0}, true)};
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so each change reaches the
    // objects through the Scene it is given.
    void (*change)(Scene&);
    Vector2 centre;
    std::vector<std::string> expected;
  } cases[] = {
      {"a position set",
       [](Scene& s) {
         s.box.transform().SetPosition({20, 0, 0});
       },
       {20, 0},
       {"box"}},
      {"a local position written",
       [](Scene& s) {
         s.box.transform().SetLocalPosition({30, 0, 0});
       },
       {30, 0},
       {"box"}},
      {"one coordinate written",
       [](Scene& s) { s.box.transform().SetLocalPosition(s.box.transform().localPosition().WithY(10)); },
       {30, 10},
       {"box"}},
      {"the parent moved",
       [](Scene& s) {
         // The child's own transform is not written here. Its local position stays at zero and its
         // place in the world goes from the origin to (0, 40), so a change has to reach the
         // colliders below the object that was moved.
         s.parent.transform().SetLocalPosition({0, 40, 0});
       },
       {0, 40},
       {"child"}},
      {"the parent scaled",
       [](Scene& s) {
         // The child's radius of 0.5 becomes 2 under the scale, so it reaches from 40 up to 42 and
         // covers the probe at 41.8. Before, it ended at 40.5.
         s.parent.transform().SetLocalScale({4, 4, 1});
       },
       {0, 41.8f},
       {"child"}},
      {"taken from its parent",
       [](Scene& s) { s.child.gameObject().SetParent(nullptr, false); },
       {0, 0.4f},
       {"child", "circle"}},
      {"a radius grown", [](Scene& s) { s.circle.SetRadius(6); }, {5, 0}, {"circle"}},
      {"an offset",
       [](Scene& s) {
         // Moves the shape while the transform stays put, so watching transforms alone would miss
         // it.
         s.circle.SetOffset({0, -50});
       },
       {0, -50},
       {"circle"}},
      {"a box grown",
       [](Scene& s) {
         // The box stands at (30, 10) from the earlier cases. With a height of 30 it spans -5 to
         // 25 and takes in the probe at y 20; with a height of 1 it ended at 10.5.
         s.box.SetSize({1, 30});
       },
       {30, 20},
       {"box"}},
  };
  EXPECT_EQ(at({0, 0}), (std::vector<std::string>{"child", "box", "circle"})) << "all at the origin";
  // The cases build on each other: each starts from the scene the one before left, so reordering
  // or removing one changes what later ones find.
  for (const Case& c : cases) {
    // Querying before the change does two jobs: it gives any cache the chance to store the old
    // geometry, and it shows that the old scene answers differently at this point.
    const std::vector<std::string> before = at(c.centre);
    c.change(scene);
    EXPECT_NE(at(c.centre), before) << c.name << ": the case would not tell";
    EXPECT_EQ(at(c.centre), c.expected) << c.name;
  }
}

// Queries whose edge just meets a shape's, near the origin, on the borders of the index's cells and
// far out where a float's last place is large: a query finds each shape the exact test finds, once,
// in the scene's order, whatever the rounding of a box kept for the shape.
TEST_F(OverlapQueries, ShapesJustTouchingAQueryAreFoundAsTheExactTestFindsThem) {
  std::array<Collider2D*, 16> found{};
  int hits = 0;
  // The large values make rounding coarse: near 4 million, neighbouring floats are 0.25 apart, so
  // a small step added to the base can vanish altogether.
  std::vector<float> bases{0.0f, 3.999f, 8.0f, -4.0f, 1000.3f, 123456.7f, -4.0e6f};
  uint32_t seed = 777;
  for (int i = 0; i < 60; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly, so the quotient is at least 0 and
    // below 1 and the base lies between minus and plus one million. The seed is fixed and unsigned
    // arithmetic wraps, so each run gets the same bases.
    bases.push_back((static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f) * 2.0e6f);
  }
  for (const float base : bases) {
    std::vector<Collider2D*> shapes;
    auto* circle = Make<CircleCollider2D>("circle", {base, base}, true);
    circle->SetRadius(0.5f);
    auto* box = Make<BoxCollider2D>("box", {base + 3, base}, false);
    box->SetSize({2, 1});
    auto* wide = Make<BoxCollider2D>("across cells", {base, base + 2}, true);
    wide->SetSize({9, 0.5f});
    shapes = {circle, box, wide};
    for (const float radius : {0.25f, 1.0f}) {
      // The distance between centres at which the query just touches the circle, for example 0.75
      // for a radius of 0.25. The spots below lie one float under it, on it, one float over it and
      // slightly further out.
      const float edge = 0.5f + radius;
      const float spot[] = {std::nextafter(edge, 0.0f), edge, std::nextafter(edge, 9.0f), edge * 1.0001f};
      for (const float d : spot) {
        // The first three centres approach the circle from the right, the left and below. The
        // fourth touches the box's left side at base + 2, and the fifth the right end of the wide
        // box at base + 4.5; these two do not depend on `d`.
        const Vector2 centres[] = {{base + d, base},
                                   {base - d, base},
                                   {base, base - d},
                                   {base + 2 - radius, base},
                                   {base + 4.5f + radius, base + 2}};
        for (const Vector2 centre : centres) {
          std::vector<Collider2D*> expected;
          for (Collider2D* shape : shapes)
            if (shape->OverlapCircle(centre, radius)) expected.push_back(shape);
          const int32_t count = OverlapCircleNonAlloc(centre, radius, ContactFilter2D::TriggersIncluded(), found);
          // Comparing whole lists of pointers catches a shape that is missing, out of order or
          // reported twice, as one lying across several cells could be.
          ASSERT_EQ(std::vector<Collider2D*>(found.begin(), found.begin() + count), expected)
              << "base " << base << ", radius " << radius << ", at (" << centre.x << ", " << centre.y << ")";
          hits += count;
        }
      }
    }
    // The next base expects only its own three shapes, so these must be gone before it starts.
    for (Collider2D* shape : shapes) ObjectOps::DestroyImmediate(&shape->gameObject());
  }
  // Guards against passing on empty lists: 67 bases with 40 queries each make 2680 queries, and
  // they must find more than 500 shapes between them.
  EXPECT_GT(hits, 500) << "the queries found too little to tell";
}

// A collider turned off, or on an object turned off (itself or one above it), is found by no query,
// and is found by the next one once turned on again; so is one added while its object is off.
TEST_F(OverlapQueries, ACollidersTurnedOnAgainIsFoundByTheNextQuery) {
  // Solid, like the others here, because `near` asks with the default filter, which leaves
  // triggers out.
  auto* own = Make<CircleCollider2D>("own", {0, 0}, false);
  GameObject* parent = GameObject::Create("parent");
  auto* child = Make<CircleCollider2D>("child", {0.5f, 0}, false);
  child->gameObject().SetParent(parent);
  GameObject* late = GameObject::Create("late");
  late->SetActive(false);
  std::array<Collider2D*, 8> found{};
  const auto near = [&] { return Names(found, OverlapCircleNonAlloc({0, 0}, 1, ContactFilter2D{}, found)); };
  using List = std::vector<std::string>;
  ASSERT_EQ(near(), (List{"own", "child"}));
  late->AddComponent<CircleCollider2D>();
  EXPECT_EQ(near(), (List{"own", "child"})) << "added while its object is off";

  struct Step {
    const char* what;
    std::function<void()> change;
    List expected;
  };
  // The steps run in order on one scene. A collider that returns takes its old place in the list,
  // so "own" is again ahead of "child": the order is that of creation, not of switching on. The
  // child has two switches above its own, its object and the parent, and comes back only when both
  // are on.
  const Step steps[] = {
      {"own disabled", [&] { own->SetEnabled(false); }, {"child"}},
      {"own moved while disabled",
       [&] {
         // Both the old and the new place lie within the query's circle, so only being disabled
         // keeps it out.
         own->transform().SetPosition({0.1f, 0, 0});
       },
       {"child"}},
      {"own enabled", [&] { own->SetEnabled(true); }, {"own", "child"}},
      {"own's object off", [&] { own->gameObject().SetActive(false); }, {"child"}},
      {"own moved while off",
       [&] {
         own->transform().SetPosition({0, 0, 0});
       },
       {"child"}},
      {"own's object on", [&] { own->gameObject().SetActive(true); }, {"own", "child"}},
      {"the parent off", [&] { parent->SetActive(false); }, {"own"}},
      {"the child off under it", [&] { child->gameObject().SetActive(false); }, {"own"}},
      {"the parent on, the child still off", [&] { parent->SetActive(true); }, {"own"}},
      {"the child on", [&] { child->gameObject().SetActive(true); }, {"own", "child"}},
      {"the late one's object on", [&] { late->SetActive(true); }, {"own", "child", "late"}},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(near(), step.expected) << step.what;
  }
}

// The queries against every collider of the scene tested one by one, through random changes of
// every kind between them: the same colliders in the same order, and the same cut at the buffer's
// size. Shapes far off, huge or not finite, parents moved, scaled and swapped, colliders resized,
// switched off (themselves or their objects), destroyed and added.
TEST_F(OverlapQueries, QueriesAnswerAsAScanOfEveryColliderWould) {
  uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  // `n` must not be zero, as the remainder would be undefined. That holds for `colliders` because
  // each removal below is followed by an add, so the list never gets shorter.
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(next() * static_cast<float>(n)) % n; };
  std::vector<GameObject*> parents;
  for (int i = 0; i < 6; ++i) {
    parents.push_back(GameObject::Create("parent" + std::to_string(i)));
    parents.back()->transform().SetPosition({next() * 40 - 20, next() * 40 - 20, 0});
  }
  std::vector<Collider2D*> colliders;
  int made = 0;
  const auto add = [&] {
    const std::string name = "c" + std::to_string(made++);
    const Vector2 at{next() * 60 - 30, next() * 60 - 30};
    Collider2D* c = next() < 0.5f ? static_cast<Collider2D*>(Make<CircleCollider2D>(name.c_str(), at, next() < 0.7f))
                                  : Make<BoxCollider2D>(name.c_str(), at, next() < 0.7f);
    if (next() < 0.4f) c->gameObject().SetParent(parents[pick(parents.size())], next() < 0.5f);
    colliders.push_back(c);
  };
  for (int i = 0; i < 80; ++i) add();

  // One random number picks the kind of change, each threshold ending the share that began at the
  // last: 0.4, for example, falls between 0.35 and 0.42 and scales a parent. A new kind needs its
  // own slice, or it takes from the share of its neighbour.
  const auto change = [&] {
    const float what = next();
    Collider2D* c = colliders[pick(colliders.size())];
    Transform& t = c->transform();
    if (what < 0.25f) {
      t.SetLocalPosition({next() * 60 - 30, next() * 60 - 30, 0});
    } else if (what < 0.35f) {
      parents[pick(parents.size())]->transform().SetLocalPosition({next() * 40 - 20, next() * 40 - 20, 0});
    } else if (what < 0.42f) {
      // The scale runs from 0 to just under 3, and one time in five its y is negated, so parents
      // that shrink their children to almost nothing or mirror them are covered as well.
      const float k = next() * 3;
      parents[pick(parents.size())]->transform().SetLocalScale({k, next() < 0.2f ? -k : k, 1});
    } else if (what < 0.5f) {
      c->gameObject().SetParent(next() < 0.3f ? nullptr : parents[pick(parents.size())], next() < 0.5f);
    } else if (what < 0.55f) {
      parents[pick(parents.size())]->SetParent(next() < 0.5f ? nullptr : parents[pick(parents.size())], false);
    } else if (what < 0.65f) {
      if (auto* circle = dynamic_cast<CircleCollider2D*>(c))
        circle->SetRadius(next() < 0.1f ? 200 : next() * 4);
      else if (auto* box = dynamic_cast<BoxCollider2D*>(c))
        box->SetSize({next() < 0.1f ? 300 : next() * 6, next() * 6});
    } else if (what < 0.7f) {
      c->SetOffset({next() * 8 - 4, next() * 8 - 4});
    } else if (what < 0.74f) {
      // The last value is finite but beyond what a 32-bit int can hold, so code that turns a
      // position into a whole cell number has to cope with it as well as with NaN and infinity.
      const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e9f};
      t.SetLocalPosition({odd[pick(3)], 0, 0});
    } else if (what < 0.77f) {
      c->SetEnabled(!c->enabled());
    } else if (what < 0.79f) {
      c->gameObject().SetActive(!c->gameObject().activeSelf());
    } else if (what < 0.8f) {
      GameObject* parent = parents[pick(parents.size())];
      parent->SetActive(!parent->activeSelf());
    } else if (what < 0.87f) {
      ObjectOps::DestroyImmediate(&c->gameObject());
      colliders.erase(std::find(colliders.begin(), colliders.end(), c));
      add();
    } else if (what < 0.9f) {
      // Still listed, and destroying, until the frame ends; this test touches it no more.
      ObjectOps::Destroy(&c->gameObject());
      colliders.erase(std::find(colliders.begin(), colliders.end(), c));
      add();
    } else {
      add();
    }
  };

  std::array<Collider2D*, 64> found{};
  std::vector<Collider2D*> expected, inScene, listed;
  int compared = 0;
  for (int round = 0; round < 600; ++round) {
    for (int k = 1 + static_cast<int>(pick(4)); k > 0; --k) change();
    // In about a third of the rounds the buffer has only one to three slots, so the cut at its
    // size is tested along with the order: the ones kept must be the first in the scene.
    const std::size_t cap = next() < 0.3f ? 1 + pick(3) : found.size();
    const std::span<Collider2D*> buffer{found.data(), cap};
    const ContactFilter2D filter = next() < 0.5f ? ContactFilter2D::TriggersIncluded() : ContactFilter2D{};
    const bool circle = next() < 0.7f;
    const Vector2 centre{next() * 70 - 35, next() * 70 - 35};
    const float radius = next() < 0.05f ? 500 : next() * 5;
    // Any collider may be the probe, even one that is switched off. The scan below checks
    // participation for the others only, so a probe that is off must still find its neighbours.
    Collider2D* probe = colliders[pick(colliders.size())];
    const int32_t count =
        circle ? OverlapCircleNonAlloc(centre, radius, filter, buffer) : OverlapCollider(*probe, filter, buffer);
    // The scene's colliders, read off every component: what the kept list must match.
    inScene.clear();
    for (Component* component : engine_.components())
      if (auto* c = dynamic_cast<Collider2D*>(component)) inScene.push_back(c);
    listed.clear();
    // An entry may refer to nothing any more, so empty ones are skipped; the live ones must match
    // the engine's components one for one and in order.
    for (const Ref<Collider2D>& entry : SceneColliders())
      if (Collider2D* c = entry.get()) listed.push_back(c);
    ASSERT_EQ(listed, inScene) << "round " << round;
    expected.clear();
    for (Collider2D* other : inScene) {
      if (expected.size() == cap) continue;
      // The probe is left out only when it is the one asking; in a circle query it counts like any
      // other. An object waiting for the frame's end is still among the components, so it has to
      // be turned away here.
      if ((!circle && other == probe) || other->gameObject().IsDestroyed() || !other->Participates() ||
          !filter.Accepts(*other))
        continue;
      const bool hit = circle ? other->OverlapCircle(centre, radius) : TriggerContacts::Overlaps(*probe, *other);
      if (hit) expected.push_back(other);
    }
    ASSERT_EQ(std::vector<Collider2D*>(found.begin(), found.begin() + count), expected) << "round " << round;
    compared += count;
    // Ticks after rounds 49, 99 and so on. In between, objects destroyed with a delay stay in the
    // scene for up to 50 rounds, and each query has to pass over them.
    if (round % 50 == 49) engine_.Tick(0.016f);  // the frame ends: destroyed objects go
  }
  EXPECT_GT(compared, 300) << "the queries found too little to tell";
}

// A crowd that moves all at once (its shapes measured on threads) and the many queries of a frame
// asked together, on threads or not: each answers as a scan of every collider would, in creation
// order, capped at its share of the buffer, without those a keep turns away.
TEST_F(OverlapQueries, ACrowdMovingAtOnceAndManyQueriesTogetherAnswerAsAScanWould) {
  uint32_t seed = 4242;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<GameObject*> parents;
  for (int i = 0; i < 4; ++i) parents.push_back(GameObject::Create("parent" + std::to_string(i)));
  std::vector<Collider2D*> crowd;
  std::map<const Collider2D*, std::size_t> made;
  for (int i = 0; i < 1500; ++i) {
    auto* c = Make<CircleCollider2D>(("c" + std::to_string(i)).c_str(), {next() * 80 - 40, next() * 80 - 40}, true);
    c->SetRadius(0.3f + next() * 0.5f);
    // Remembers the place in creation order for the keep function below. The map is not written
    // after this loop, which matters once queries run on threads, since std::map allows only reads
    // to overlap.
    made[c] = static_cast<std::size_t>(i);
    if (i % 10 == 0) c->gameObject().SetParent(parents[static_cast<std::size_t>(i / 10) % parents.size()], true);
    crowd.push_back(c);
  }
  // Keeps, for odd queries, the colliders made in odd places, and the even ones for even queries.
  const KeepFound matching = [&](std::size_t q, const Collider2D& c) { return made.at(&c) % 2 == q % 2; };
  // The plain answer to compare with: walks the components in order and stops adding at `cap`. An
  // empty `keep` lets everything through, and a collider that is turned away does not use up a
  // slot.
  const auto scan = [&](Vector2 centre, float radius, std::size_t cap, const KeepFound& keep, std::size_t q) {
    std::vector<Collider2D*> expected;
    for (Component* component : engine_.components())
      if (auto* c = dynamic_cast<Collider2D*>(component))
        if (expected.size() < cap && !c->gameObject().IsDestroyed() && c->Participates() &&
            c->OverlapCircle(centre, radius) && (!keep || keep(q, *c)))
          expected.push_back(c);
    return expected;
  };

  struct Case {
    const char* what;
    unsigned threads;
    std::size_t perQuery;
    KeepFound keep;
  } cases[] = {{"one thread", 1, 16, {}},
               {"four threads", 4, 16, {}},
               {"all threads, two each", 0, 2, {}},
               {"four threads, half kept", 4, 16, matching},
               {"all threads, half kept, two each", 0, 2, matching}};
  int compared = 0;
  for (const Case& test : cases)
    for (int round = 0; round < 4; ++round) {
      // Everyone takes a step, a parent carries its children, a few turn off or leave.
      for (std::size_t i = 0; i < crowd.size(); ++i) {
        // Children are moved only by their parent, so a change that fails to pass down shows up.
        // The crowd loses colliders only at its end, so index `i` still means the collider made as
        // number `i`, and this test still picks out the children.
        if (i % 10 == 0) continue;  // a child
        const Vector3 at = crowd[i]->transform().localPosition();
        crowd[i]->transform().SetLocalPosition({at.x + next() * 6 - 3, at.y + next() * 6 - 3, 0});
      }
      parents[static_cast<std::size_t>(round) % parents.size()]->transform().SetPosition(
          {next() * 20 - 10, next() * 20 - 10, 0});
      for (int k = 0; k < 20; ++k) {
        Collider2D* c = crowd[static_cast<std::size_t>(next() * static_cast<float>(crowd.size())) % crowd.size()];
        if (k % 2)
          c->SetEnabled(!c->enabled());
        else
          c->gameObject().SetActive(!c->gameObject().activeSelf());
      }
      ObjectOps::DestroyImmediate(&crowd.back()->gameObject());
      crowd.pop_back();

      std::vector<CircleQuery> queries;
      for (int q = 0; q < 300; ++q) queries.push_back({{next() * 90 - 45, next() * 90 - 45}, 0.5f + next() * 2});
      // One buffer shared by all queries in equal parts: with 300 queries and 16 slots each it has
      // 4800, and the function gets no other word of the share than the sizes.
      std::vector<Collider2D*> found(queries.size() * test.perQuery);
      std::vector<int32_t> counts(queries.size(), -1);
      OverlapCirclesNonAlloc(queries, ContactFilter2D::TriggersIncluded(), found, counts, test.threads, test.keep);
      for (std::size_t q = 0; q < queries.size(); ++q) {
        // The results of query `q` start at its own block, 48 for the fourth query with 16 slots
        // each, whether or not the blocks before it were filled.
        const auto begin = found.begin() + static_cast<std::ptrdiff_t>(q * test.perQuery);
        ASSERT_EQ(std::vector<Collider2D*>(begin, begin + counts[q]),
                  scan(queries[q].center, queries[q].radius, test.perQuery, test.keep, q))
            << test.what << ", round " << round << ", query " << q;
        compared += counts[q];
      }
      // A single query after the crowd moved again places it the same way.
      for (Collider2D* c : crowd) {
        const Vector3 at = c->transform().localPosition();
        c->transform().SetLocalPosition({at.x + 1, at.y, 0});
      }
      std::array<Collider2D*, 64> one{};
      const int32_t count = OverlapCircleNonAlloc({0, 0}, 6, ContactFilter2D::TriggersIncluded(), one);
      ASSERT_EQ(std::vector<Collider2D*>(one.begin(), one.begin() + count), scan({0, 0}, 6, one.size(), {}, 0))
          << test.what << ", round " << round;
    }
  EXPECT_GT(compared, 1000) << "the queries found too little to tell";

  // A buffer too small for one each finds nothing, and writes every count.
  std::vector<CircleQuery> two{{{0, 0}, 5}, {{1, 1}, 5}};
  std::array<Collider2D*, 1> tiny{};
  std::array<int32_t, 2> counts{-1, -1};
  // One slot divided among two queries gives each a share of 0. The counts start at -1, so one
  // that was left unwritten would differ from the expected 0.
  OverlapCirclesNonAlloc(two, ContactFilter2D::TriggersIncluded(), tiny, counts, 2);
  EXPECT_EQ(counts, (std::array<int32_t, 2>{0, 0}));
}

}  // namespace contact_filter2d_test
