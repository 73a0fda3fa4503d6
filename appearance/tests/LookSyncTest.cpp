// The looks between a server and its clients: the server's list follows the worn items; each
// client applies the list's changes once per type at the end of the frame to the paper doll, the
// mount and the hide switches.
#include <gtest/gtest.h>

#include "LookTestSupport.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"

namespace look_sync_test {

using namespace looktest;
using Op = platform::SyncListOperation;

// The tests pack a look into one number that starts from these ids, times 10 or 100, which leaves
// the low digits free for rarity and level: the cap gives 1000 or 10000.
constexpr int32_t kCap = 100, kPony = 200, kRobe = 300, kKey = 500;

// Runs a server and two clients in one process. A peer's objects are reached through its In,
// because lookups such as NetworkClient::localPlayer are static and answer for the peer that is
// running. Client a owns the first player, client b watches it, and index 0 of `uis_` and
// `sources_` belongs to a, index 1 to b.
class LookWorld : public ::testing::Test {
 protected:
  LookWorld() : world_([] { return std::make_shared<LoopbackTransport>(); }) {
    // All three peers get the same player template here, before Join starts the server and the
    // clients that need it.
    for (Peer* p : {&world_.server, &world_.a, &world_.b}) p->manager->playerPrefab = PlayerLookParts::PlayerTemplate();
    for (Peer* p : {&world_.a, &world_.b})
      p->In([&] {
        auto ui = std::make_unique<LookUi>();
        ui->Add(NamedCard(kCap, EquipmentType::Helmet, "Cap"));
        auto pony = NamedCard(kPony, EquipmentType::Horse, "Pony");
        pony->heightOfMount = 1.5f;
        ui->Add(pony);
        ui->Add(NamedCard(kRobe, EquipmentType::Cloth, "Robe"));
        ui->Add(NamedCard(kKey, EquipmentType::Key, "Key"));
        auto sheets = std::make_unique<SheetSource>();
        // Each path gets two sprites, and a drawn layer is recognised by the first, "<path>#0".
        // The horse's path carries its rarity but the cap's does not, so an Epic cap is still
        // drawn from the same sheet.
        for (const char* path : {"Icons/Items/Helmet/Cap", "Icons/Items/Horse/Pony_Common", "Icons/Items/Cloth/Robe",
                                 "Icons/Items/Eye/Eye_0", "Icons/Items/Body/Body_0"})
          sheets->sheets[path] = 2;
        PoolFigures({"Unit", "Pony"});
        uis_.push_back(std::move(ui));
        sources_.push_back(std::move(sheets));
      });
  }
  ~LookWorld() override {
    world_.a.In([&] { uis_[0].reset(), sources_[0].reset(); });
    world_.b.In([&] { uis_[1].reset(), sources_[1].reset(); });
  }

  // Client a joins first and must have its player before b starts, since FirstId reads a's local
  // player. The second wait lasts until b has both its own player and its copy of a's, and the
  // last ticks let the first looks settle.
  void Join() {
    ASSERT_TRUE(world_.StartServer());
    world_.StartClient(world_.a);
    ASSERT_TRUE(world_.TickUntil([&] { return Local(world_.a) != nullptr; }));
    world_.StartClient(world_.b);
    ASSERT_TRUE(world_.TickUntil([&] { return Local(world_.b) != nullptr && FirstOnB() != nullptr; }));
    world_.Tick(5);
  }
  static PlayerBehavior* Local(Peer& p) {
    return p.In([]() -> PlayerBehavior* {
      NetworkIdentity* local = NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  // The net id is the one name for the player that all peers share, so it links a's player to the
  // server's object and to b's copy. Join must have succeeded, as the local player is
  // dereferenced.
  uint32_t FirstId() {
    return world_.a.In([&] { return Local(world_.a)->netId(); });
  }
  // Looks the player up again on each call instead of keeping a pointer. Tests call it inside
  // Server, so In is entered again from within In, first for client a and then for the server.
  PlayerBehavior* OnServer() {
    const uint32_t id = FirstId();
    return world_.server.In([id]() -> PlayerBehavior* {
      NetworkIdentity* found = NetworkServer::FindSpawned(id);
      return found ? found->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  // Client b's copy of the first player.
  PlayerBehavior* FirstOnB() {
    const uint32_t id = FirstId();
    return world_.b.In([id]() -> PlayerBehavior* {
      NetworkIdentity* found = NetworkClient::FindSpawned(id);
      return found ? found->GetComponent<PlayerBehavior>() : nullptr;
    });
  }
  CharacterVisual& LookOnB() { return *FirstOnB()->GetComponent<CharacterVisual>(); }
  CharacterVisual& OwnLook() { return *Local(world_.a)->GetComponent<CharacterVisual>(); }
  template <class F>
  void Server(F f) {
    // The change runs on the server, then four ticks give it time to cross and to be applied at
    // the end of a client's frame. Checks placed after this call can read the clients directly.
    world_.server.In(f);
    world_.Tick(4);
  }
  void Wear(const std::string& id, int32_t card, EquipmentType type) {
    Server([&] {
      OnServer()->GetComponent<CharacterEquipments>()->AddEquipment(Item(id, card, type, EquipmentState::Character));
    });
  }
  void TakeOff(const std::string& id) {
    Server([&] { OnServer()->GetComponent<CharacterEquipments>()->RemoveEquipment(id); });
  }
  // Changes arriving at client a's own look within one frame, then that frame ends.
  void Arrive(const std::vector<std::tuple<Op, VisualPtr, VisualPtr>>& changes) {
    world_.a.In([&] {
      // Calls the look's change handler directly, without the wire and without touching
      // equipmentVisuals. All changes are handed over before the tick, which is what puts them
      // into the same frame; the index is 0 throughout.
      for (const auto& [op, oldItem, newItem] : changes) OwnLook().OnEquipmentChange(op, 0, oldItem, newItem);
    });
    world_.Tick(1);
  }
  std::string LayerOnA(EquipmentType type) {
    return world_.a.In([&] { return LayerOf(OwnLook(), type); });
  }
  std::vector<int32_t> AppliedOnA() {
    std::vector<int32_t> ids;
    world_.a.In([&] {
      // Packs the applied look as card times 10 plus rarity: a Common cap is 1000, an Epic one 100
      // * 10 + 2 = 1002. The order of the list is kept, and some tests depend on it.
      for (const auto& v : OwnLook().GetEquipments()) ids.push_back(v->itemId * 10 + static_cast<int>(v->rareType));
    });
    return ids;
  }

  World world_;
  std::vector<std::unique_ptr<LookUi>> uis_;
  std::vector<std::unique_ptr<SheetSource>> sources_;
};

TEST_F(LookWorld, TheSecondClientSeesWornItemsTheMountAndTheHiddenHelmetComeAndGo) {
  Join();
  EXPECT_EQ(world_.b.In([&] { return LookOnB().playerBody ? LookOnB().playerBody->figureTemplate() : "none"; }), "Unit")
      << "an unmounted player stands as the Unit figure";

  Wear("cap", kCap, EquipmentType::Helmet);
  EXPECT_EQ(world_.server.In([&] { return OnServer()->GetComponent<CharacterVisual>()->equipmentVisuals.Count(); }), 1);
  EXPECT_EQ(world_.b.In([&] { return LayerOf(LookOnB(), EquipmentType::Helmet); }), "Icons/Items/Helmet/Cap#0");

  Wear("pony", kPony, EquipmentType::Horse);
  // Three more ticks follow the four inside Server before the new figure is examined, since a
  // mount exchanges the whole body and not just a layer.
  world_.Tick(3);
  world_.b.In([&] {
    const PlayerBody* body = LookOnB().playerBody.get();
    // A failed ASSERT_TRUE leaves this lambda, not the test, and compiles here because the lambda
    // returns void.
    ASSERT_TRUE(body);
    EXPECT_EQ(body->bodyId, kPony);
    EXPECT_EQ(body->figureTemplate(), "Pony");
    EXPECT_FLOAT_EQ(body->nameAnchor->transform().localPosition().y, 1.5f) << "the mount's height lifts the name";
    EXPECT_EQ(LayerOf(LookOnB(), EquipmentType::Horse), "Icons/Items/Horse/Pony_Common#0");
    EXPECT_EQ(LayerOf(LookOnB(), EquipmentType::Helmet), "Icons/Items/Helmet/Cap#0")
        << "the new figure is dressed again";
  });

  // The helmet stays worn while hidden; showing it again must bring the sprite back without
  // another change of the equipment.
  Server([&] { OnServer()->GetComponent<CharacterVisual>()->ServerSetHidden(EquipmentType::Helmet, true); });
  EXPECT_EQ(world_.b.In([&] { return LayerOf(LookOnB(), EquipmentType::Helmet); }), "-");
  Server([&] { OnServer()->GetComponent<CharacterVisual>()->ServerSetHidden(EquipmentType::Helmet, false); });
  EXPECT_EQ(world_.b.In([&] { return LayerOf(LookOnB(), EquipmentType::Helmet); }), "Icons/Items/Helmet/Cap#0");

  TakeOff("cap");
  EXPECT_EQ(world_.b.In([&] { return LayerOf(LookOnB(), EquipmentType::Helmet); }), "-");
  TakeOff("pony");
  world_.Tick(3);
  world_.b.In([&] {
    // Taking the mount off has to undo all three signs of it: the body id, the figure template and
    // the mount card, which goes back to -1.
    EXPECT_EQ(LookOnB().playerBody->bodyId, CharacterBody::kUnmounted);
    EXPECT_EQ(LookOnB().playerBody->figureTemplate(), "Unit");
    EXPECT_EQ(LookOnB().GetMountCard(), -1);
  });
  EXPECT_EQ(world_.a.In([&] { return LayerOf(OwnLook(), EquipmentType::Horse); }), "-")
      << "the owner's client follows as well";
}

// The server builds its list again only after a change, so each kind of change must reach it.
TEST_F(LookWorld, TheServersListFollowsEveryKindOfChangeOfTheWornItemsAndOfItself) {
  Join();
  // Reads the server's list as card * 100 + rarity * 10 + level. The digits stay apart as long as
  // rarity and level are below 10, as they are here.
  const auto serverList = [&] {
    return world_.server.In([&] {
      std::vector<int32_t> ids;
      for (const auto& v : OnServer()->GetComponent<CharacterVisual>()->equipmentVisuals)
        ids.push_back(v->itemId * 100 + static_cast<int>(v->rareType) * 10 + v->level);
      return ids;
    });
  };
  const auto worn = [&] { return OnServer()->GetComponent<CharacterEquipments>(); };
  Wear("cap", kCap, EquipmentType::Helmet);
  Wear("robe", kRobe, EquipmentType::Cloth);
  ASSERT_EQ(serverList(), (std::vector<int32_t>{10000, 30000}));
  world_.Tick(3);
  EXPECT_EQ(serverList(), (std::vector<int32_t>{10000, 30000})) << "quiet frames leave it as it is";

  Server([&] {
    // The same id "cap" makes this a replacement, so the entry keeps its first place and becomes
    // 100 * 100 + 2 * 10 + 4 = 10024.
    auto better = Item("cap", kCap, EquipmentType::Helmet, EquipmentState::Character);
    better->rareType = BM::RareType::Epic;
    better->level = 4;
    worn()->ResetEquipment(better);
  });
  EXPECT_EQ(serverList(), (std::vector<int32_t>{10024, 30000})) << "an item replaced under its id";
  EXPECT_EQ(world_.b.In([&] { return LookOnB().GetEquipment(EquipmentType::Helmet)->level; }), 4);

  // Empties the server's list while both items are still worn. No worn item has changed, so the
  // list's own change must be enough to have it built again.
  Server([&] { OnServer()->GetComponent<CharacterVisual>()->Reset(); });
  EXPECT_EQ(serverList(), (std::vector<int32_t>{10024, 30000})) << "the list emptied on its own is built again";

  TakeOff("robe");
  EXPECT_EQ(serverList(), (std::vector<int32_t>{10024}));
  // Without an argument ResetEquipment empties the container; with an item, as above, it replaces
  // that item.
  Server([&] { worn()->ResetEquipment(); });
  EXPECT_TRUE(serverList().empty()) << "a container emptied whole";
}

// Between changes the server's look sleeps: the player's two flags still reach every client,
// both ways, and a worn item after a quiet spell still does.
TEST_F(LookWorld, ThePlayersFlagsAndALateWornItemReachTheClientsWhileTheServersLookSleeps) {
  Join();
  // Reads the flags from b's CharacterVisual although the test sets them on the server's
  // PlayerBehavior, so a match shows that they crossed from one component to the other as well as
  // over the network.
  const auto flagsOnB = [&] {
    return world_.b.In([&] { return std::pair<bool, bool>(LookOnB().isWatchingAd, LookOnB().isTired); });
  };
  // Quiet frames come first, so that the flag is raised on a look with nothing else to send. Right
  // after the join it could have travelled along with other changes.
  world_.Tick(10);
  Server([&] { OnServer()->isWatchingAd = true; });
  EXPECT_EQ(flagsOnB(), (std::pair<bool, bool>(true, false)));
  Server([&] { OnServer()->isTired = true; });
  EXPECT_EQ(flagsOnB(), (std::pair<bool, bool>(true, true)));
  Server([&] {
    // Both flags fall in the same frame, and neither may be lost behind the other.
    OnServer()->isWatchingAd = false;
    OnServer()->isTired = false;
  });
  EXPECT_EQ(flagsOnB(), (std::pair<bool, bool>(false, false)));
  world_.Tick(10);
  Wear("cap", kCap, EquipmentType::Helmet);
  EXPECT_EQ(world_.b.In([&] { return LookOnB().GetEquipment(EquipmentType::Helmet) != nullptr; }), true);
}

TEST_F(LookWorld, ChangesOfOneTypeInOneFrameApplyOnceAsTheirLastForm) {
  Join();
  const VisualPtr robe = Visual(kRobe, EquipmentType::Cloth);
  const VisualPtr cap = Visual(kCap, EquipmentType::Helmet);

  // Add then Remove: only the Remove runs, and it resets the layer although nothing was drawn.
  world_.a.In([&] {
    // Plants a sprite in the cloth layer, index 3. Without it the layer would show "-" from the
    // start, and the check could not tell whether the Remove had run.
    DollOf(OwnLook())->spriteLists[3].itemList[0]->sprite = platform::Sprite::CreateEmpty("stale", {1, 1});
  });
  Arrive({{Op::Add, nullptr, robe}, {Op::RemoveAt, robe, nullptr}});
  EXPECT_EQ(LayerOnA(EquipmentType::Cloth), "-");
  EXPECT_TRUE(AppliedOnA().empty());
  // The source counts a path when it is first asked for, so a missing entry means that the added
  // robe was never even looked up.
  EXPECT_EQ(world_.a.In([&] { return sources_[0]->loads.count("Icons/Items/Cloth/Robe"); }), 0u)
      << "the robe's sheet was never needed";

  // Remove then Add of a type already applied: a Set in place, so the applied order stays.
  Arrive({{Op::Add, nullptr, cap}, {Op::Add, nullptr, robe}});
  ASSERT_EQ(AppliedOnA(), (std::vector<int32_t>{1000, 3000}));
  const VisualPtr epicCap = Visual(kCap, EquipmentType::Helmet, BM::RareType::Epic);
  Arrive({{Op::RemoveAt, cap, nullptr}, {Op::Add, nullptr, epicCap}});
  // The cap keeps its place ahead of the robe. Had the Remove and the Add been applied one after
  // the other, the cap would have gone to the end and the list would read 3000, 1002.
  EXPECT_EQ(AppliedOnA(), (std::vector<int32_t>{1002, 3000}));
  EXPECT_EQ(LayerOnA(EquipmentType::Helmet), "Icons/Items/Helmet/Cap#0");

  // An identical Set draws nothing again.
  world_.a.In([&] { DollOf(OwnLook())->spriteLists[2].itemList[0]->sprite = nullptr; });
  // The sprite was blanked by hand as a probe: a redraw would bring "Cap#0" back. The new look is
  // another object with equal values, so the comparison has to go by content and not by pointer.
  Arrive({{Op::Set, epicCap, Visual(kCap, EquipmentType::Helmet, BM::RareType::Epic)}});
  EXPECT_EQ(LayerOnA(EquipmentType::Helmet), "-");

  // A Clear then an Add: the applied list holds only the Add; other layers keep their sprites.
  Arrive({{Op::Clear, nullptr, nullptr}, {Op::Add, nullptr, robe}});
  // Before this frame the list held 1002 and 3000. The Clear drops both and the Add brings back
  // the robe alone, although the robe had been applied before.
  EXPECT_EQ(AppliedOnA(), (std::vector<int32_t>{3000}));
  EXPECT_EQ(LayerOnA(EquipmentType::Cloth), "Icons/Items/Cloth/Robe#0");
}

TEST_F(LookWorld, LooksFromTheWireWithoutARecordOrOfAnUnknownTypeAreSkipped) {
  Join();
  // One change carries no record, the other a type far beyond the paper doll's ten layers. Neither
  // may reach the applied list or index a layer.
  Arrive({{Op::Add, nullptr, nullptr}, {Op::Add, nullptr, Visual(kCap, static_cast<EquipmentType>(777))}});
  EXPECT_TRUE(AppliedOnA().empty());
  // Skipped changes must leave the queue as well, or they would still be waiting in later frames.
  world_.a.In([&] { EXPECT_TRUE(OwnLook().pendingVisualDeltas.empty()); });
}

TEST_F(LookWorld, AKeyIsNeverDrawnAndTheSkinHorseNeedsItsOwnHorseAtItsRarity) {
  Join();
  world_.a.In([&] {
    // The skin's card names the horse it belongs to through craftOutputIds, here the pony's card
    // 200.
    auto skin = NamedCard(600, EquipmentType::SkinHorse, "Zebra");
    skin->craftOutputIds.push_back(kPony);
    uis_[0]->Add(skin);
  });
  Arrive({{Op::Add, nullptr, Visual(kKey, EquipmentType::Key)}});
  EXPECT_EQ(world_.a.In([&] { return sources_[0]->loads.count("Icons/Items/Key/Key"); }), 0u);

  struct Case {
    BM::RareType horseRarity;
    bool valid;
  };
  // The skin is built with the default rarity, Common, so a Common pony matches it and an Epic one
  // does not, though the card is right in both cases.
  for (const Case& c : {Case{BM::RareType::Common, true}, Case{BM::RareType::Epic, false}}) {
    SCOPED_TRACE(c.valid ? "same rarity" : "other rarity");
    world_.a.In([&] {
      CharacterVisual& look = OwnLook();
      // The server's list as the client holds it.
      auto horse = Visual(kPony, EquipmentType::Horse, c.horseRarity);
      auto skin = Visual(600, EquipmentType::SkinHorse);
      platform::NetworkWriter w;
      // The count must equal the number of records written after it; the list is read back from
      // these bytes as if they had come from the server.
      w.WriteUInt(2);
      w.Write(horse);
      w.Write(skin);
      w.WriteUInt(0);
      platform::NetworkReader r(w.ToSpan());
      look.equipmentVisuals.OnDeserializeAll(r);
      EXPECT_EQ(look.IsSkinHorseValid(), c.valid);
    });
  }
}

TEST(LookRecord, TheLevelKeepsItsLowEightBitsAndARecordTakesFourteenBytes) {
  struct Case {
    int32_t level;
    uint8_t kept;
  };
  // The record keeps the level in one byte: 300 - 256 = 44, 256 wraps to 0, and 7 fits unchanged.
  for (const Case& c : {Case{300, 44}, Case{256, 0}, Case{7, 7}}) {
    BM::Equipment e;
    e.level = c.level;
    EXPECT_EQ(BM::EquipmentVisual(e).level, c.kept) << c.level;
  }

  // The values are picked to strain the format: a negative card id shows the sign and the byte
  // order, and level 200 shows that the last byte is unsigned.
  const VisualPtr look = Visual(-5, EquipmentType::SkinHorse, BM::RareType::Legendary, 200);
  platform::NetworkWriter w;
  w.Write(look);
  ASSERT_EQ(w.Position(), 14u);
  const std::vector<uint8_t> bytes(w.ToSpan().begin(), w.ToSpan().end());
  // One presence byte, three four-byte fields and the level byte make 1 + 4 + 4 + 4 + 1 = 14. Low
  // bytes come first, so -5 is FB FF FF FF. Rarity 3 stands before type 35, so swapping these two
  // fields in the writer or the reader would change the format.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0xFB, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 35, 0, 0, 0, 200}));
  // The reader works on the writer's own bytes, so `w` has to outlive it. The record read back is
  // a new object and is compared by value.
  platform::NetworkReader r(w.ToSpan());
  const VisualPtr back = r.Read<VisualPtr>();
  ASSERT_TRUE(back);
  EXPECT_TRUE(CharacterVisual::IsSameVisual(back.get(), look.get()));

  platform::NetworkWriter none;
  none.Write(VisualPtr{});
  EXPECT_EQ(none.Position(), 1u) << "a null record is its presence flag alone";
}

}  // namespace look_sync_test
