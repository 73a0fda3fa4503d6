#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"

namespace instantiate_test {

using namespace platform;

// A component that can be copied: a value, a reference (into its tree or outside it) and the order
// of its hooks, with the reference it saw when it woke.
class Marker : public Component {
 public:
  int value = 0;
  Ref<GameObject> target;
  std::vector<std::string> hooks;
  GameObject* targetAtAwake = nullptr;

  static Component* Copy(const Component& original, GameObject& on, CloneMap& map) {
    const auto& from = static_cast<const Marker&>(original);
    auto* copy = on.AddComponent<Marker>();
    copy->value = from.value;
    copy->target = from.target;
    map.AfterCopy([copy = Ref<Marker>(copy)](const CloneMap& copies) {
      if (Marker* m = copy.get()) m->target = copies.CopyOrSelf(m->target.get());
    });
    return copy;
  }

 protected:
  void Awake() override {
    hooks.push_back("Awake");
    targetAtAwake = target.get();
  }
  void OnEnable() override { hooks.push_back("OnEnable"); }
};

[[maybe_unused]] const bool kMarkerCopies = ComponentCopies::Register(typeid(Marker), &Marker::Copy);

// One that cannot.
class Plain : public Component {};

class InstantiateTest : public ::testing::Test {
 protected:
  InstantiateTest() : engine(EngineOptions{"test", true, -1}), scope(engine) {}
  void TearDown() override { engine.Shutdown(); }

  // "Raid" with a Marker pointing at its child "Icon", a hidden child "Badge" and a Plain part.
  GameObject* MakeTemplate() {
    holder = GameObject::Create("Column");
    GameObject* raid = GameObject::Create("Raid", holder);
    raid->transform().SetLocalPosition({4, 5, 0});
    raid->SetLayer(5);
    GameObject* icon = GameObject::Create("Icon", raid);
    icon->AddComponent<Marker>()->value = 7;
    GameObject* badge = GameObject::Create("Badge", raid);
    badge->SetActive(false);
    auto* m = raid->AddComponent<Marker>();
    m->value = 3;
    m->target = icon;
    raid->AddComponent<Plain>();
    return raid;
  }

  Engine engine;
  EngineScope scope;
  GameObject* holder = nullptr;
};

TEST_F(InstantiateTest, TheCopyHasItsOwnTreeAndComponents) {
  GameObject* raid = MakeTemplate();
  LogCapture logs;
  GameObject* copy = Instantiate(raid, holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Raid(Clone)");
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 4);
  ASSERT_EQ(copy->transform().childCount(), 2);
  GameObject* icon = copy->FindInChildren("Icon");
  GameObject* badge = copy->FindInChildren("Badge");
  ASSERT_TRUE(icon && badge);
  EXPECT_NE(icon, raid->FindInChildren("Icon"));
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_TRUE(icon->activeInHierarchy());

  auto* mine = copy->GetComponent<Marker>();
  auto* theirs = raid->GetComponent<Marker>();
  ASSERT_TRUE(mine && theirs);
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(mine->value, 3);
  EXPECT_EQ(icon->GetComponent<Marker>()->value, 7);
  // The reference into the tree moved to the copy's child, before the copy woke.
  EXPECT_EQ(mine->target.get(), icon);
  EXPECT_EQ(mine->targetAtAwake, icon);
  EXPECT_EQ(mine->hooks, (std::vector<std::string>{"Awake", "OnEnable"}));
  // A part that cannot be copied is left out, and said so.
  EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
  EXPECT_TRUE(logs.Contains("cannot be copied"));

  // Changing or destroying the copy leaves the original as it was.
  mine->value = 99;
  copy->SetName("VikingRush");
  EXPECT_EQ(theirs->value, 3);
  EXPECT_EQ(raid->name(), "Raid");
  EXPECT_EQ(theirs->target.get(), raid->FindInChildren("Icon"));
  DestroyImmediate(copy);
  EXPECT_EQ(holder->transform().childCount(), 1);
  EXPECT_EQ(raid->GetComponent<Marker>()->value, 3);
  EXPECT_NE(raid->GetComponent<Plain>(), nullptr);
}

TEST_F(InstantiateTest, ReferencesOutsideTheTreeStayAndInactiveOriginalsGiveInactiveCopies) {
  GameObject* raid = MakeTemplate();
  GameObject* outside = GameObject::Create("Elsewhere");
  raid->GetComponent<Marker>()->target = outside;
  raid->SetActive(false);
  GameObject* copy = Instantiate(raid);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), nullptr);  // a root of the active scene
  EXPECT_FALSE(copy->activeSelf());
  auto* mine = copy->GetComponent<Marker>();
  EXPECT_EQ(mine->target.get(), outside);
  EXPECT_TRUE(mine->hooks.empty());  // asleep until shown
  copy->SetActive(true);
  EXPECT_EQ(mine->hooks, (std::vector<std::string>{"Awake", "OnEnable"}));
}

TEST_F(InstantiateTest, NullGivesNullAndACopyCanBeCopiedAgain) {
  GameObject* raid = MakeTemplate();
  EXPECT_EQ(Instantiate(nullptr), nullptr);
  GameObject* copy = Instantiate(raid, holder);
  copy->GetComponent<Marker>()->value = 11;
  GameObject* again = Instantiate(copy, holder);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->name(), "Raid(Clone)(Clone)");
  EXPECT_EQ(again->GetComponent<Marker>()->value, 11);
  EXPECT_EQ(again->GetComponent<Marker>()->target.get(), again->FindInChildren("Icon"));
  EXPECT_EQ(holder->transform().childCount(), 3);

  // Copying by one of its components answers that component's copy.
  auto* marker = raid->GetComponent<Marker>();
  Marker* copied = Instantiate(marker, holder);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, marker);
  EXPECT_EQ(copied->value, 3);
  EXPECT_EQ(Instantiate(raid->GetComponent<Plain>(), holder), nullptr);  // its type cannot be copied
  EXPECT_EQ(holder->transform().childCount(), 4);
  EXPECT_EQ(Instantiate(static_cast<const Marker*>(nullptr), holder), nullptr);
}

}  // namespace instantiate_test
