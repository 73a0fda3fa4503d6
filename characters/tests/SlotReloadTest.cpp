// The local player's bag windows: many reload requests in a frame make one reload, an unforced one
// waits out the throttle after the last reload, and the stat refresh reaches the body.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>

#include "PlayerLoopback.h"
#include "ui/ports/IIngredientWindow.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/testing/NullIngredientWindow.h"
#include "ui/testing/NullInventoryWindow.h"

namespace slot_reload_test {

using namespace rt;

class InventoryWindow : public platform::Component, public NullInventoryWindow {
 public:
  int reloads = 0;
  void OnCharacterSet() override {}
  void SetDragDropEnabled(bool) override {}
  void ReloadSlot() override { ++reloads; }
};

class IngredientWindow : public platform::Component, public NullIngredientWindow {
 public:
  int reloads = 0;
  void SetOwner(ILocalPlayer*) override {}
  void OnIngredientSlotChange() override { ++reloads; }
};

// The fake UI with the two bag windows open.
class BagUi : public chartest::FakeUi {
 public:
  BagUi(chartest::CallLog& log, InventoryWindow* inventory, IngredientWindow* ingredients)
      : FakeUi(log), inventory_(inventory), ingredients_(ingredients) {}

 protected:
  void* FindViewAs(std::type_index, Cast as, std::string_view) override {
    for (platform::Component* view :
         {static_cast<platform::Component*>(inventory_.get()), static_cast<platform::Component*>(ingredients_.get())})
      if (view)
        if (void* found = as(*view)) return found;
    return nullptr;
  }

 private:
  platform::Ref<InventoryWindow> inventory_;
  platform::Ref<IngredientWindow> ingredients_;
};

// Counts the body's stat refreshes.
class StatBody : public chartest::FakeBody {
 public:
  std::vector<PlayerBehavior*> refreshed;
  void OnUpdateStat(PlayerBehavior* player) override { refreshed.push_back(player); }
};

class SlotReload : public chartest::PlayerLoopback {
 protected:
  void SetUp() override {
    PlayerLoopback::SetUp();
    world_.a.In([&] {
      ui_.reset();
      GameObject* windows = GameObject::Create("Windows");
      inventory_ = windows->AddComponent<InventoryWindow>();
      ingredients_ = windows->AddComponent<IngredientWindow>();
      ui_ = std::make_unique<BagUi>(log_, inventory_, ingredients_);
    });
  }
  // One client frame of `dt` seconds.
  void Frame(float dt = World::kDt) { world_.a.engine->Tick(dt); }

  // The two windows, each with its own request.
  struct Bag {
    const char* name;
    bool inventory;
  };
  static constexpr Bag kBags[] = {{"inventory", true}, {"ingredients", false}};
  static void Ask(PlayerBehavior& player, const Bag& bag, bool force) {
    if (bag.inventory)
      player.RequestInventorySlotReload(force);
    else
      player.RequestIngredientSlotReload(force);
  }
  int Reloads(const Bag& bag) const { return bag.inventory ? inventory_->reloads : ingredients_->reloads; }
  void Request(const Bag& bag, bool force, int times = 1) {
    world_.a.In([&] {
      for (int i = 0; i < times; ++i) Ask(*client_, bag, force);
    });
  }

  InventoryWindow* inventory_ = nullptr;
  IngredientWindow* ingredients_ = nullptr;
};

TEST_F(SlotReload, ManyRequestsInAFrameMakeOneReloadAtItsEnd) {
  for (const Bag& bag : kBags) {
    const int before = Reloads(bag);
    Frame(0.2f);  // the last reload lies further back than the throttle
    Request(bag, false, 5);
    EXPECT_EQ(Reloads(bag), before) << bag.name << ": nothing before the frame ends";
    Frame();
    EXPECT_EQ(Reloads(bag), before + 1) << bag.name;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Reloads(bag), before + 1) << bag.name << ": the requests were all served";
  }
}

TEST_F(SlotReload, AnUnforcedRequestWaitsOutTheThrottleAndAForcedOneDoesNot) {
  for (const Bag& bag : kBags) {
    Frame(0.2f);
    Request(bag, true);
    Frame();
    const int reloaded = Reloads(bag);

    // 0.01 s after that reload: an unforced request waits until 0.075 s have passed.
    Frame(0.01f);
    Request(bag, false);
    Frame(0.01f);
    EXPECT_EQ(Reloads(bag), reloaded) << bag.name;
    Frame(0.03f);
    EXPECT_EQ(Reloads(bag), reloaded) << bag.name << ": 0.05 s since the reload";
    Frame(0.03f);
    Frame(0.01f);
    EXPECT_EQ(Reloads(bag), reloaded + 1) << bag.name << ": the throttle has passed";

    // A forced request 0.01 s after a reload is served at the end of the frame.
    Frame(0.01f);
    Request(bag, true);
    Frame(0.01f);
    EXPECT_EQ(Reloads(bag), reloaded + 2) << bag.name << ": no throttle for a forced request";
  }
}

TEST_F(SlotReload, RequestsMadeWhileAReloadWaitsJoinIt) {
  for (const Bag& bag : kBags) {
    Frame(0.2f);
    Request(bag, true);
    Frame();
    const int reloaded = Reloads(bag);
    Request(bag, false);  // waits for the throttle
    Frame(0.02f);
    Request(bag, false, 3);
    Request(bag, true);  // a force cannot cut short a wait already begun, nor add a reload
    for (int i = 0; i < 10; ++i) Frame(0.02f);
    EXPECT_EQ(Reloads(bag), reloaded + 1) << bag.name;
    // A later request gets a reload of its own.
    Request(bag, true);
    Frame();
    EXPECT_EQ(Reloads(bag), reloaded + 2) << bag.name;
  }
}

TEST_F(SlotReload, OnlyTheLocalPlayerWithAUiReloads) {
  PlayerBehavior* other = world_.a.In([] { return chartest::MakePlayer()->GetComponent<PlayerBehavior>(); });
  for (const Bag& bag : kBags) {
    const int before = Reloads(bag);
    world_.a.In([&] { Ask(*other, bag, true); });
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(Reloads(bag), before) << bag.name << ": another player's object";
  }
  world_.a.In([&] { ui_.reset(); });
  for (const Bag& bag : kBags) {
    const int before = Reloads(bag);
    Request(bag, true);
    world_.a.In([&] { ui_ = std::make_unique<BagUi>(log_, inventory_, ingredients_); });
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_EQ(Reloads(bag), before) << bag.name << ": a request before the UI exists is dropped";
    world_.a.In([&] { ui_.reset(); });
  }
}

TEST_F(SlotReload, TheStatRefreshReachesTheBodyOnTheClient) {
  StatBody* body = world_.a.In([&] {
    GameObject* go = GameObject::Create("Body", &client_->gameObject());
    return go->AddComponent<StatBody>();
  });
  world_.a.In([&] { client_->OnUpdateStats(); });
  EXPECT_EQ(body->refreshed, std::vector<PlayerBehavior*>{client_});
}

}  // namespace slot_reload_test
