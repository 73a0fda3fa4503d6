// The state layout of networked components, read and written without a network.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/InsertionOrderedSyncDictionary.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SyncDictionary.h"
#include "platform/replication/SyncList.h"
#include "platform/replication/SyncVar.h"

namespace sync_state_test {

using namespace platform;
using Bytes = std::vector<uint8_t>;

// Variables only, like a world-event state holder.
class Timers : public NetworkBehaviour {
 public:
  // Declaration order fixes the bits: pos0 is 0x1, time0 0x2, pos1 0x4 and bonus 0x8. Moving a
  // field changes the masks and the payload order that the tests below spell out as literals.
  SyncVar<Vector2> pos0{this};
  SyncVar<int32_t> time0{this};
  SyncVar<Vector2> pos1{this};
  SyncVar<float> bonus{this};
};

// Here items is bit 0x1 of the delta mask, which the hand-built deltas in the collection test rely
// on.
class Bag : public NetworkBehaviour {
 public:
  SyncList<int32_t> items{this};
  SyncDictionary<int32_t, Str> names{this};
};

// Keys() walks the dictionary with its own iterator, so the returned vector shows the enumeration
// order, which a lookup by key could not.
class Roster : public NetworkBehaviour {
 public:
  InsertionOrderedSyncDictionary<int32_t, Str> names{this};
  std::vector<int32_t> Keys() const {
    std::vector<int32_t> keys;
    for (const auto& [key, name] : names) keys.push_back(key);
    return keys;
  }
};

class SyncState : public ::testing::Test {
 protected:
  // The engine is declared before the scope that refers to it, so it is built first and destroyed
  // last.
  Engine engine{EngineOptions{"sync", true, -1}};
  EngineScope scope{engine};
  LogCapture log;

  template <class T>
  T* Make() {
    GameObject* go = GameObject::Create("obj");
    go->AddComponent<NetworkIdentity>();
    return go->AddComponent<T>();
  }
  static Bytes Serialize(NetworkBehaviour* b, bool initial) {
    NetworkWriter w;
    b->OnSerialize(w, initial);
    return w.ToArray();
  }
  // The whole input must be consumed, so a reader that stops early fails here. Reads that are
  // expected to throw use their own NetworkReader instead.
  static void Deserialize(NetworkBehaviour* b, const Bytes& bytes, bool initial) {
    NetworkReader r(bytes);
    b->OnDeserialize(r, initial);
    EXPECT_EQ(r.Remaining(), 0u);
  }
};

TEST_F(SyncState, VariablesTakeBitsInDeclarationOrder) {
  Timers* t = Make<Timers>();
  EXPECT_EQ(t->pos0.dirtyBit(), 0x1u);
  EXPECT_EQ(t->bonus.dirtyBit(), 0x8u);
  // Initial: every value, no mask: 8 + 4 + 8 + 4 bytes.
  EXPECT_EQ(Serialize(t, true).size(), 24u);

  // pos0 and pos1 give 0x1 | 0x4 = 0x5. The delta is the 8-byte mask followed by the two changed
  // vectors in declaration order, skipping time0 between them.
  t->pos0 = Vector2{1, 2};
  t->pos1 = Vector2{3, 4};
  EXPECT_EQ(t->syncVarDirtyBits(), 0x5u);
  NetworkWriter expected;
  expected.WriteULong(0x5);
  expected.Write(Vector2{1, 2});
  expected.Write(Vector2{3, 4});
  EXPECT_EQ(Serialize(t, false), expected.ToArray()) << "mask 0x5: the mask and two vectors, 24 bytes";

  // The same value again sets nothing.
  t->ClearAllDirtyBits(0);
  // time0 still holds its default 0, so this assignment changes nothing and its bit stays clear.
  t->time0 = 0;
  EXPECT_EQ(t->syncVarDirtyBits(), 0u);
}

TEST_F(SyncState, ReadingADeltaAssignsTheSetBitsOnly) {
  Timers* t = Make<Timers>();
  NetworkWriter w;
  // 0x2 announces time0 and 0x8 announces bonus, so an int and a float follow. Bit 40 has no
  // payload, and the helper's check for leftover bytes confirms that the reader still ends exactly
  // at the float.
  w.WriteULong(0x2 | 0x8 | (uint64_t{1} << 40));  // a bit past the last variable carries nothing
  w.WriteInt(30);
  w.WriteFloat(0.5f);
  Deserialize(t, w.ToArray(), false);
  EXPECT_EQ(t->time0.Value(), 30);
  EXPECT_EQ(t->bonus.Value(), 0.5f);
  EXPECT_EQ(t->pos0.Value(), (Vector2{0, 0}));

  // The mask 0x1 announces pos0, which needs 8 bytes, but two are left after the mask.
  const Bytes cut{0x01, 0, 0, 0, 0, 0, 0, 0, 1, 2};
  NetworkReader r(cut);
  EXPECT_THROW(t->OnDeserialize(r, false), WireReadError);
}

TEST_F(SyncState, CollectionsRoundTripAndRefuseHostileInput) {
  Bag* server = Make<Bag>();
  server->items.Add(5);
  server->items.Add(6);
  server->names.Set(1, Str("one"));
  // With the initial flag there is no mask. The list comes first, then the dictionary, both
  // written as a count, the entries and a count of pending operations.
  const Bytes full = Serialize(server, true);
  NetworkWriter expected;
  expected.WriteUInt(2);
  expected.WriteInt(5);
  expected.WriteInt(6);
  expected.WriteUInt(0);  // no operations pending (nothing observes it)
  expected.WriteUInt(1);
  expected.WriteInt(1);
  expected.WriteString(Str("one"));
  expected.WriteUInt(0);
  EXPECT_EQ(full, expected.ToArray());

  Bag* copy = Make<Bag>();
  int callbacks = 0;
  // The callback is attached before the read, so a call made while the contents load would be
  // counted.
  copy->items.Callback = [&](SyncListOperation, int, const int32_t&, const int32_t&) { ++callbacks; };
  Deserialize(copy, full, true);
  EXPECT_EQ(copy->items.items(), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(copy->names.at(1), "one");
  EXPECT_EQ(callbacks, 0) << "the initial contents arrive without callbacks";

  // Builds a delta for the list alone: the 8-byte mask, a 4-byte operation count, then whatever
  // the given writers add.
  auto delta = [](std::initializer_list<std::function<void(NetworkWriter&)>> ops) {
    NetworkWriter w;
    w.WriteULong(0x1);  // the list
    w.WriteUInt(static_cast<uint32_t>(ops.size()));
    for (const auto& op : ops) op(w);
    return w.ToArray();
  };
  // An index out of range, an unknown operation, a count that cannot fit: errors, no crash.
  const Bytes badIndex = delta({[](NetworkWriter& w) {
    w.WriteByte(3);  // RemoveAt
    w.WriteUInt(7);
  }});
  const Bytes badOp = delta({[](NetworkWriter& w) { w.WriteByte(9); }});
  // Operation 2 carries an index and a value. The list holds two items, so index 2 would append
  // and 3 is already out of range.
  const Bytes badInsert = delta({[](NetworkWriter& w) {
    w.WriteByte(2);
    w.WriteUInt(3);
    w.WriteInt(1);
  }});
  for (const Bytes* b : {&badIndex, &badOp, &badInsert}) {
    NetworkReader r(*b);
    EXPECT_THROW(copy->OnDeserialize(r, false), WireReadError);
  }
  // The three refused deltas must leave the list as the full state set it.
  EXPECT_EQ(copy->items.items(), (std::vector<int32_t>{5, 6}));

  // The first four bytes are the little-endian count 0x00F42400, or 16,000,000, with four bytes
  // behind it. The collections are read directly here, so there is no component mask in front.
  const Bytes hostileFull{0x00, 0x24, 0xF4, 0x00, 1, 2, 3, 4};
  NetworkReader r(hostileFull);
  EXPECT_THROW(copy->items.OnDeserializeAll(r), WireReadError);
  NetworkReader r2(hostileFull);
  EXPECT_THROW(copy->names.OnDeserializeAll(r2), WireReadError);
}

TEST_F(SyncState, TheInsertionOrderedDictionaryEnumeratesAsEntriesCameOnBothSides) {
  Roster* server = Make<Roster>();
  // The keys go in as 3, 1, 2, which is not sorted order, so a dictionary that sorted its keys
  // would fail the comparisons below.
  for (int32_t key : {3, 1, 2}) server->names.Set(key, Str("n" + std::to_string(key)));
  // Its wire form is SyncDictionary's, in enumeration order.
  const Bytes full = Serialize(server, true);
  NetworkWriter expected;
  expected.WriteUInt(3);
  for (int32_t key : {3, 1, 2}) {
    expected.WriteInt(key);
    expected.WriteString(Str("n" + std::to_string(key)));
  }
  expected.WriteUInt(0);
  EXPECT_EQ(full, expected.ToArray());
  Roster* copy = Make<Roster>();
  Deserialize(copy, full, true);
  EXPECT_EQ(copy->Keys(), (std::vector<int32_t>{3, 1, 2}));

  // Deltas: a set keeps the key's place, a key removed and added again goes last.
  RemoteClient observer(1, "observer", nullptr);
  // The server object needs an observer before the changes below, because operations are not
  // queued while nothing observes it. The full state above ended in a zero operation count for
  // that reason.
  server->netIdentity()->SetServerSpawned(1, nullptr);
  server->netIdentity()->AddObserver(&observer);
  std::vector<std::string> heard;
  copy->names.Callback = [&](SyncDictionaryOperation op, const int32_t& key, const Str& item) {
    heard.push_back(std::to_string(static_cast<int>(op)) + ":" + std::to_string(key) + ":" + item.str());
  };
  // The order goes from 3, 1, 2 to 1, 2 after the removal, then to 1, 2, 3 once key 3 returns.
  // Setting key 1 changes its text but not its place.
  server->names.Set(1, Str("one"));
  server->names.Remove(3);
  server->names.Set(3, Str("back"));
  Deserialize(copy, Serialize(server, false), false);
  // The observer is a local and the engine belongs to the fixture, which outlives the test body,
  // so the identity drops its pointer first.
  server->netIdentity()->RemoveObserver(&observer);
  for (const Roster* side : {server, copy}) {
    EXPECT_EQ(side->Keys(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(side->names.at(1), "one");
  }
  // Setting an existing key arrives as operation 3, the removal as 2 with the text that was
  // removed, and the new entry as 0, in the order the server made the changes.
  EXPECT_EQ(heard, (std::vector<std::string>{"3:1:one", "2:3:n3", "0:3:back"}));

  // A hostile full state or an unknown operation is refused and leaves the entries.
  const Bytes hostileFull{0x00, 0x24, 0xF4, 0x00, 1, 2, 3, 4};
  NetworkReader r(hostileFull);
  EXPECT_THROW(copy->names.OnDeserializeAll(r), WireReadError);
  // OnDeserializeDelta on the dictionary itself starts at the operation count, so this input has
  // no mask.
  NetworkWriter badOp;
  badOp.WriteUInt(1);
  badOp.WriteByte(9);
  NetworkReader r2(badOp.ToSpan());
  EXPECT_THROW(copy->names.OnDeserializeDelta(r2), WireReadError);
  EXPECT_EQ(copy->Keys(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(SyncState, ComponentStatesAreBoundedByTheirLengths) {
  GameObject* go = GameObject::Create("two");
  auto* identity = go->AddComponent<NetworkIdentity>();
  auto* timers = go->AddComponent<Timers>();
  go->AddComponent<Bag>();
  // The components get their indices here: Timers is 0 and Bag is 1, so they own bits 0x1 and 0x2
  // of the object's mask.
  identity->InitializeNetworkBehaviours();
  ASSERT_EQ(identity->NetworkBehaviours().size(), 2u);
  EXPECT_EQ(timers->ComponentIndex(), 0);

  timers->bonus = 2.0f;
  NetworkWriter owner, observers;
  auto masks = identity->SerializeState(false, owner, observers);
  EXPECT_EQ(masks.owner, 0x1u);
  EXPECT_EQ(timers->syncVarDirtyBits(), 0u) << "a delta that went out clears the bits";

  // The inputs start with the 8-byte component mask, then a length and the component's bytes. Mask
  // 0x04 names index 2, which is absent. Length 50 has two bytes behind it. In the last case,
  // length 10 covers an 8-byte zero variable mask plus two bytes that nothing reads.
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"a component the object does not have", {0x04, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a length past the end", {0x01, 0, 0, 0, 0, 0, 0, 0, 50, 1, 2}},
      {"bytes the component leaves unread", {0x01, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9}},
  };
  for (const auto& c : cases) {
    NetworkReader r(c.bytes);
    EXPECT_THROW(identity->DeserializeState(r, false), WireReadError) << c.what;
  }
  NetworkReader good(owner.ToSpan());
  identity->DeserializeState(good, false);
  EXPECT_EQ(timers->bonus.Value(), 2.0f);
}

TEST_F(SyncState, ObjectReferencesTravelAsNetIds) {
  NetworkWriter w;
  w.Write<NetworkIdentity*>(nullptr);
  // An id that matches no spawned object reads as null instead of failing. Both references take
  // four bytes, which gives the total of 8.
  w.WriteUInt(4242);  // spawned nowhere here
  NetworkReader r(w.ToSpan());
  EXPECT_EQ(r.Read<NetworkIdentity*>(), nullptr);
  EXPECT_EQ(r.Read<NetworkIdentity*>(), nullptr);
  EXPECT_EQ(w.ToArray().size(), 8u);
}

}  // namespace sync_state_test
