// A real server (the data hub on a file store) and a client over the loopback transport: a stored
// character with a bag, worn items, ingredients, a collection, titles and counters logs in; the
// login initialisation finishes with every container's first state played through; the server's
// later changes reach the client in order and are in the store after a restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "data/records/CharacterData.h"
#include "server/tests/LoginTestWorld.h"

namespace container_login_test {

using namespace login_test;
using BM::CurrencyID;
using BM::EquipmentState;
using BM::EquipmentType;
using itemstest::EquipmentPtr;
using itemstest::Heard;

// The order is kept on the item itself, so a list can be stored in one sequence and carry another
// display order; that lets a test tell sorting from plain storage order.
EquipmentPtr Stored(const std::string& id, float order, EquipmentType type, EquipmentState state) {
  EquipmentPtr e = itemstest::Item(id, 1, type, state);
  e->sortingOrder = order;
  return e;
}

// For the live lists: entries are dereferenced unchecked, so a null must not get here.
std::vector<std::string> Ids(const std::vector<EquipmentPtr>& items) {
  std::vector<std::string> ids;
  for (const auto& e : items) ids.push_back(e->id.str());
  return ids;
}
// For the record's lists, where an entry can be null: it shows as "-", so a hole makes a
// comparison differ instead of ending the test program.
std::vector<std::string> Ids(const BM::EquipmentList& items) {
  std::vector<std::string> ids;
  for (const auto& e : items) ids.push_back(e ? e->id.str() : "-");
  return ids;
}

// The login has merely been started when a test body begins, so both tests tick the world until
// InitDone before they read the client's containers.
class ContainerLogin : public ::testing::Test {
 protected:
  ContainerLogin() {
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      auto record = AddCharacter(*world.hub, "ann_s1", 4);
      record->characterName = "ann";
      // Stored as potion 2, key 0, scroll 1, so the sequence in the record differs from the
      // display order; sorted by order it must come out as key, scroll, potion.
      record->inventory = {Stored("potion", 2, EquipmentType::Item, EquipmentState::Inventory),
                           Stored("key", 0, EquipmentType::Key, EquipmentState::Inventory),
                           Stored("scroll", 1, EquipmentType::Scroll, EquipmentState::Inventory)};
      // "run" is worn and of a collection type, "sword" is worn but a weapon, so the client's
      // collectionsIds must end up with "run" alone.
      record->equipments = {Stored("sword", 0, EquipmentType::Weapons, EquipmentState::Character),
                            Stored("run", 1, EquipmentType::SkinRun, EquipmentState::Character)};
      record->ingredients = {Stored("herb", 0, EquipmentType::Ingredient, EquipmentState::Ingredient)};
      record->collections = {Stored("book", 0, EquipmentType::SkinRun, EquipmentState::Collection)};
      record->titleEquipment = {Stored("title", 0, EquipmentType::SkinTitle, EquipmentState::Title)};
      record->gold = 1200;
      record->diamond = 30;
      record->shard = 4;
      record->adSkipNumber = 6;
      record->changeNameNumber = 2;
      auto buff = std::make_shared<BM::Buff>();
      buff->buffId = 759;
      buff->remaninngTime = 600;
      record->buffs.push_back(buff);
    });
    // The record is complete before the client exists, so everything in it belongs to the first
    // state the client receives.
    c = &world.AddClient();
    world.Login(*c, "ann", "secret", BM::LoginType::Register);
  }
  // Failure counts as done too: a failed login ends the wait at once, and the test can print the
  // reason instead of running into the tick limit.
  bool InitDone() {
    return LogicWorld::In(*c->context,
                          [&] { return c->session->IsLoginInitCompleted() || c->session->IsLoginInitFailed(); });
  }
  // The local player and its component are dereferenced unchecked, so the client must have joined
  // with a player that has this component.
  template <class C>
  C& ClientPart() {
    PlayerBehavior* local = LoginWorld::LocalPlayer(*c);
    return *local->GetComponent<C>();
  }
  // Takes the first live character in the hub that has the component, which is unambiguous here
  // because the fixture logs in one character. Just the lookup runs in the server's world; callers
  // have to enter that world again to change anything through the reference.
  template <class C>
  C& ServerPart() {
    return *LogicWorld::In(*world.server, [&]() -> C* {
      for (const auto& [id, object] : world.hub->characters)
        if (object)
          if (C* part = object->template GetComponent<C>()) return part;
      return nullptr;
    });
  }

  // Declared before the world, so it is constructed first and destroyed last and covers what the
  // world logs from start to shutdown.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* c = nullptr;
};

TEST_F(ContainerLogin, AStoredCharacterLogsInWithEveryContainerFilledBeforePlayBegins) {
  ASSERT_TRUE(world.JoinedAs(*c, "ann_s1"));
  // Checked at the first frame the login counts as finished.
  ASSERT_TRUE(world.TickUntil([&] { return InitDone(); }, 90 * 60));
  // InitDone accepts a failure as well, so success is asserted on its own, with the session's
  // reason as the message.
  ASSERT_TRUE(LogicWorld::In(*c->context, [&] { return c->session->IsLoginInitCompleted(); }))
      << LogicWorld::In(*c->context, [&] { return c->session->LoginInitFailReason(); });
  LogicWorld::In(*c->context, [&] {
    EXPECT_EQ(Ids(ClientPart<CharacterInventory>().GetLocalEquipments()),
              (std::vector<std::string>{"key", "scroll", "potion"}))
        << "in the stored display order";
    EXPECT_EQ(Ids(ClientPart<CharacterEquipments>().GetLocalEquipments()), (std::vector<std::string>{"sword", "run"}));
    EXPECT_EQ(ClientPart<CharacterEquipments>().collectionsIds, (std::vector<std::string>{"run"}))
        << "the replay registered the worn collection item";
    EXPECT_EQ(Ids(ClientPart<CharacterIngredient>().GetLocalEquipments()), (std::vector<std::string>{"herb"}));
    EXPECT_EQ(Ids(ClientPart<CharacterCollection>().GetLocalEquipments()), (std::vector<std::string>{"book"}));
    EXPECT_EQ(Ids(ClientPart<CharacterTitleEquipment>().GetLocalEquipments()), (std::vector<std::string>{"title"}));
    // Asks through the shared interface, so a container type added to the player later is checked
    // as well.
    for (const ICharacterItems* items : LoginWorld::LocalPlayer(*c)->gameObject().GetComponents<ICharacterItems>())
      EXPECT_TRUE(items->IsInitialSyncCompleted());
    CharacterInventory& bag = ClientPart<CharacterInventory>();
    EXPECT_EQ(bag.gold.Value(), 1200);
    EXPECT_EQ(bag.diamond.Value(), 30);
    EXPECT_EQ(bag.shard.Value(), 4);
    EXPECT_EQ(c->session->myCharacter()->GetCurrency(CurrencyID::SkipAd), 6);
    EXPECT_TRUE(ClientPart<CharacterBuffs>().HaveFood());
  });
  // The game logic's currency notice reaches the local player's inventory, which raises it.
  Heard heard;
  LogicWorld::In(*c->context, [&] {
    heard.Listen();
    auto* logic = GameLogicBehavior::Template().create()->GetComponent<GameLogicBehavior>();
    // The handlers are called directly, without a trip over the transport. The new total comes
    // first and the amount with its currency second: 1300 and 100 gold become "received 1300 +100
    // #1".
    logic->UserCode_TargetReceiveCurrencyData(1300, std::make_shared<BM::CurrencyData>(100, CurrencyID::Gold));
    // No amount object: this call adds no line for the listener, just the log message checked
    // below, so three calls give two lines.
    logic->UserCode_TargetReceiveCurrencyData(1300, nullptr);
    logic->UserCode_TargetReceiveCurrencyValues(35, 5, static_cast<int32_t>(CurrencyID::Diamond));
  });
  EXPECT_EQ(heard.lines, (itemstest::CallLog{"received 1300 +100 #1", "received 35 +5 #2"}));
  EXPECT_TRUE(log.Contains("[GameLogicBehavior] a currency notice without its amount was dropped"));
  // What the session reads of the inventory: the ad skips; the rename price from the rename count.
  EXPECT_EQ(LogicWorld::In(*c->context, [&] { return platform::Service<ISession>::Get()->myAdSkipNumber(); }), 6);
  EXPECT_EQ(ClientPart<CharacterInventory>().GetChangeNameNumber(), 2);
}

TEST_F(ContainerLogin, ServerChangesReachTheClientInOrderAndSurviveARestart) {
  ASSERT_TRUE(world.TickUntil([&] { return InitDone(); }, 90 * 60));
  Heard heard;
  LogicWorld::In(*c->context, [&] { heard.Listen(); });
  // One change a frame, so the order the client sees is the server's whatever container holds it.
  CharacterInventory& bag = ServerPart<CharacterInventory>();
  const std::vector<std::function<void()>> changes = {
      [&] { bag.AddEquipment(itemstest::Item("gem")); },
      [&] { bag.RemoveEquipment("potion"); },
      [&] { ServerPart<CharacterEquipments>().RemoveEquipment("sword"); },
      [&] { bag.AddGold(-200); },
      [&] { bag.AddEquipment(itemstest::Item("ring")); },
      [&] {
        ServerPart<CharacterIngredient>().AddEquipment(
            itemstest::Item("seed", 1, EquipmentType::Ingredient, EquipmentState::Ingredient));
      },
  };
  for (const auto& change : changes) {
    LogicWorld::In(*world.server, change);
    world.Tick(2);
  }
  LogicWorld::In(*c->context, [&] {
    // After the stored orders 0, 1 and 2, "gem" gets 3 and "ring" 4; with "potion" (2) gone the
    // list reads key 0, scroll 1, gem 3, ring 4.
    EXPECT_EQ(Ids(ClientPart<CharacterInventory>().GetLocalEquipments()),
              (std::vector<std::string>{"key", "scroll", "gem", "ring"}));
    EXPECT_EQ(Ids(ClientPart<CharacterEquipments>().GetLocalEquipments()), (std::vector<std::string>{"run"}));
    EXPECT_EQ(Ids(ClientPart<CharacterIngredient>().GetLocalEquipments()), (std::vector<std::string>{"herb", "seed"}));
  });
  // Taking "potion" out of the bag gives two lines, a quest and an item notice, while taking off
  // "sword" gives the quest line alone. The gold line carries the new value, 1200 - 200 = 1000,
  // not the change.
  EXPECT_EQ(heard.lines, (itemstest::CallLog{"quest gem", "quest potion", "item 0 potion 2", "quest sword",
                                             "currency 1 1000", "quest ring", "quest seed"}));

  // Written out, then read by a fresh hub over the same folder.
  world.WithRestartedHub([](BattleManager& hub) {
    auto record = hub.GetCharacterData("ann_s1");
    // A fatal assertion returns from this lambda alone, which is enough to keep a null record from
    // being dereferenced below.
    ASSERT_TRUE(record);
    EXPECT_EQ(Ids(record->inventory), (std::vector<std::string>{"key", "scroll", "gem", "ring"}));
    EXPECT_EQ(Ids(record->equipments), (std::vector<std::string>{"run"}));
    EXPECT_EQ(Ids(record->ingredients), (std::vector<std::string>{"herb", "seed"}));
    EXPECT_EQ(record->gold, 1000);
    // Index 2 is "gem": it keeps 3 although "potion" with order 2 is gone, so a removal leaves a
    // gap in the orders and saving does not close it.
    EXPECT_EQ(record->inventory[2]->sortingOrder, 3) << "the order the server handed out is kept";
  });
}

}  // namespace container_login_test
