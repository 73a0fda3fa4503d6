// The bytes a mob's synchronised pieces put on the wire: the mob's level after the character base,
// the shield's two variables, one stat synchroniser, each of a trap's seven variables; each read
// back into a fresh copy, and values no mob or trap can have refused on reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "mobs/MobBehavior.h"
#include "mobs/MobProtectionSync.h"
#include "mobs/StatSyncBehavior.h"
#include "mobs/TrapBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"

namespace mob_state_wire_test {

using Bytes = std::vector<uint8_t>;
using platform::GameObject;

// Lowest byte first: 0x220 gives 20 02 and then six zero bytes. The expected bytes are built by
// hand here, so a change of byte order in the writer would be caught.
Bytes U64(uint64_t v) {
  Bytes b;
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return b;
}
// The cast to unsigned comes before the shift, so a negative number is cut into its two's
// complement bytes: -3 gives FD FF FF FF.
Bytes I32(int32_t v) {
  Bytes b;
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  return b;
}
// Copies the bit pattern and does not convert the value: 2.5 has the bits 0x40200000 and gives 00
// 00 20 40. NaN and the infinities pass through the same way, which the refusal test needs.
Bytes F32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return I32(static_cast<int32_t>(bits));
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes F64(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  return U64(bits);
}
Bytes I64(int64_t v) { return U64(static_cast<uint64_t>(v)); }
// Uses the real writer, unlike the number helpers, so the tests check where a string stands in the
// state but not how it is encoded.
Bytes Text(const char* v) {
  platform::NetworkWriter w;
  w.Write(platform::Str(v));
  return w.ToArray();
}
// A trap's own part of a full state: its seven variables in order.
struct TrapValues {
  // The defaults are what a fresh trap is expected to write, so a case names just the variables it
  // changes.
  int32_t state = 0;
  const char* owner = "";
  double armed = 0, expires = 0;
  int32_t repairs = 0;
  int64_t deadline = 0;
  float radius = 0;
  // A full state has no mask before these values, so their order is all that tells them apart. It
  // is the order of the bits from 0x20 to 0x800; a new variable has to be added in the same place
  // here and in the trap.
  Bytes Full() const {
    return Cat({I32(state), Text(owner), F64(armed), F64(expires), I32(repairs), I64(deadline), F32(radius)});
  }
};

// Serialises components directly, with no transport or connection, so a failure points at the
// component's own reading or writing.
class MobStateWire : public ::testing::Test {
 public:
  // Each call makes a new object, so a reader never shares state with the sender. The identity is
  // added first, before the networked component that belongs to it.
  template <class T>
  T* Make() {
    GameObject* go = GameObject::Create("Wire");
    go->AddComponent<platform::NetworkIdentity>();
    return go->AddComponent<T>();
  }
  // With initial set, the component writes its full state; otherwise it writes a delta, a 64-bit
  // mask of the changed variables followed by their values.
  static Bytes Write(platform::NetworkBehaviour& b, bool initial) {
    platform::NetworkWriter w;
    b.OnSerialize(w, initial);
    return w.ToArray();
  }
  // Leftover bytes would be taken as the start of the next component's data when several share a
  // message, so each read must end exactly at the end.
  static void Read(platform::NetworkBehaviour& b, const Bytes& bytes, bool initial) {
    platform::NetworkReader r(bytes);
    b.OnDeserialize(r, initial);
    EXPECT_EQ(r.Remaining(), 0u) << "a component reads exactly its own bytes";
  }

  // Declared before the scope that refers to it: members are built in this order and destroyed in
  // reverse, so the engine outlives its scope.
  platform::Engine engine_{{.name = "wire", .manualClock = true}};
  platform::EngineScope scope_{engine_};
};

TEST_F(MobStateWire, FullStatesAndDeltasWithARoundTrip) {
  struct Case {
    const char* what;
    std::function<platform::NetworkBehaviour*(MobStateWire&)> make;
    std::function<void(platform::NetworkBehaviour&)> change;
    // The state's own part: a delta after the change, and the full state (the mob's after its base's).
    Bytes delta, full;
    // Returns whether a fresh copy holds the changed value after reading; it is run once for the
    // delta and once for the full state.
    std::function<bool(platform::NetworkBehaviour&)> readBack;
  };
  // The casts are unchecked. They hold because each case's make returns the type that its change
  // and readBack cast to.
  const auto mob = [](platform::NetworkBehaviour& b) -> MobBehavior& { return static_cast<MobBehavior&>(b); };
  const auto shield = [](platform::NetworkBehaviour& b) -> MobProtectionSync& {
    return static_cast<MobProtectionSync&>(b);
  };
  const auto trap = [](platform::NetworkBehaviour& b) -> TrapBehavior& { return static_cast<TrapBehavior&>(b); };
  const auto stat = [](platform::NetworkBehaviour& b) -> StatSyncBehavior& {
    return static_cast<StatSyncBehavior&>(b);
  };
  // A delta shows how deep a class sits: the shield and the stat synchroniser write one mask,
  // while mob and trap write their base's mask first and then their own. A mob's level delta is
  // therefore 8 + 8 + 4 = 20 bytes, and the shield's protection time 8 + 4 = 12.
  const Case cases[] = {
      {"the mob's level (0x20)", [](MobStateWire& t) { return t.Make<MobBehavior>(); },
       [&](platform::NetworkBehaviour& b) { mob(b).level = 7; },
       // The base's part (its mask, no variable of its own), then the mob's mask and the level.
       Cat({U64(0x20), U64(0x20), I32(7)}), I32(7), [&](platform::NetworkBehaviour& b) { return mob(b).level == 7; }},
      {"the shield's protection time (bit 1)", [](MobStateWire& t) { return t.Make<MobProtectionSync>(); },
       [&](platform::NetworkBehaviour& b) { shield(b).protectionTime = 2.5f; }, Cat({U64(0x1), F32(2.5f)}),
       Cat({F32(2.5f), Bytes{0}}), [&](platform::NetworkBehaviour& b) { return shield(b).protectionTime == 2.5f; }},
      {"the shield's auto shield (bit 2)", [](MobStateWire& t) { return t.Make<MobProtectionSync>(); },
       [&](platform::NetworkBehaviour& b) { shield(b).autoShieldActive = true; }, Cat({U64(0x2), Bytes{1}}),
       Cat({F32(0), Bytes{1}}), [&](platform::NetworkBehaviour& b) { return shield(b).autoShieldActive.Value(); }},
      {"both of the shield", [](MobStateWire& t) { return t.Make<MobProtectionSync>(); },
       [&](platform::NetworkBehaviour& b) {
         // Two changes in one delta share a mask, 0x1 | 0x2 = 0x3, and the values follow in bit
         // order.
         shield(b).protectionTime = 1;
         shield(b).autoShieldActive = true;
       },
       Cat({U64(0x3), F32(1), Bytes{1}}), Cat({F32(1), Bytes{1}}),
       [&](platform::NetworkBehaviour& b) { return shield(b).protectionTime == 1 && shield(b).autoShieldActive; }},
      // A trap: the base's mask, the trap's mask, then the one variable whose bit is set.
      {"the trap's state (0x20)", [](MobStateWire& t) { return t.Make<TrapBehavior>(); },
       [&](platform::NetworkBehaviour& b) { trap(b).state = TrapBehavior::TrapState::AwaitingRepair; },
       Cat({U64(0x20), U64(0x20), I32(5)}), TrapValues{.state = 5}.Full(),
       [&](platform::NetworkBehaviour& b) { return trap(b).State() == TrapBehavior::TrapState::AwaitingRepair; }},
      {"the trap's owner (0x40)", [](MobStateWire& t) { return t.Make<TrapBehavior>(); },
       [&](platform::NetworkBehaviour& b) { trap(b).ownerCharacterId = platform::Str("ann"); },
       Cat({U64(0x40), U64(0x40), Text("ann")}), TrapValues{.owner = "ann"}.Full(),
       [&](platform::NetworkBehaviour& b) { return trap(b).OwnerCharacterId() == "ann"; }},
      {"the trap's arming time (0x80)", [](MobStateWire& t) { return t.Make<TrapBehavior>(); },
       [&](platform::NetworkBehaviour& b) { trap(b).armedAtNetworkTime = 12.5; },
       Cat({U64(0x80), U64(0x80), F64(12.5)}), TrapValues{.armed = 12.5}.Full(),
       [&](platform::NetworkBehaviour& b) { return trap(b).armedAtNetworkTime == 12.5; }},
      {"the trap's expiry (0x100)", [](MobStateWire& t) { return t.Make<TrapBehavior>(); },
       [&](platform::NetworkBehaviour& b) { trap(b).expiresAtNetworkTime = 72.25; },
       Cat({U64(0x100), U64(0x100), F64(72.25)}), TrapValues{.expires = 72.25}.Full(),
       [&](platform::NetworkBehaviour& b) { return trap(b).expiresAtNetworkTime == 72.25; }},
      {"the trap's repair count (0x200)", [](MobStateWire& t) { return t.Make<TrapBehavior>(); },
       [&](platform::NetworkBehaviour& b) { trap(b).repairCount = 2; }, Cat({U64(0x200), U64(0x200), I32(2)}),
       TrapValues{.repairs = 2}.Full(), [&](platform::NetworkBehaviour& b) { return trap(b).RepairCount() == 2; }},
      {"the trap's repair deadline (0x400)", [](MobStateWire& t) { return t.Make<TrapBehavior>(); },
       [&](platform::NetworkBehaviour& b) { trap(b).repairDeadlineUnixSeconds = 1'780'021'600; },
       Cat({U64(0x400), U64(0x400), I64(1'780'021'600)}), TrapValues{.deadline = 1'780'021'600}.Full(),
       [&](platform::NetworkBehaviour& b) { return trap(b).RepairDeadlineUnixSeconds() == 1'780'021'600; }},
      {"the trap's repair radius (0x800)", [](MobStateWire& t) { return t.Make<TrapBehavior>(); },
       [&](platform::NetworkBehaviour& b) { trap(b).repairInteractionRadius = 1.5f; },
       Cat({U64(0x800), U64(0x800), F32(1.5f)}), TrapValues{.radius = 1.5f}.Full(),
       [&](platform::NetworkBehaviour& b) { return trap(b).repairInteractionRadius == 1.5f; }},
      {"two of the trap's", [](MobStateWire& t) { return t.Make<TrapBehavior>(); },
       [&](platform::NetworkBehaviour& b) {
         // 0x20 | 0x200 = 0x220. The variables between these two bits are unchanged, so the delta
         // goes straight from the state to the repair count.
         trap(b).state = TrapBehavior::TrapState::Armed;
         trap(b).repairCount = 1;
       },
       Cat({U64(0x220), U64(0x220), I32(1), I32(1)}), TrapValues{.state = 1, .repairs = 1}.Full(),
       [&](platform::NetworkBehaviour& b) {
         return trap(b).State() == TrapBehavior::TrapState::Armed && trap(b).RepairCount() == 1;
       }},
      {"a stat synchroniser (bit 1)", [](MobStateWire& t) { return t.Make<StatRangeSyncBehavior>(); },
       [&](platform::NetworkBehaviour& b) { stat(b).value = 3.25f; }, Cat({U64(0x1), F32(3.25f)}), F32(3.25f),
       [&](platform::NetworkBehaviour& b) { return stat(b).Value() == 3.25f; }},
  };
  for (const Case& c : cases) {
    platform::NetworkBehaviour* sender = c.make(*this);
    // Clears whatever creation left marked, so the delta holds the case's change and nothing else.
    sender->ClearAllDirtyBits(0);
    c.change(*sender);
    const Bytes delta = Write(*sender, false);
    EXPECT_EQ(delta, c.delta) << c.what;
    const Bytes full = Write(*sender, true);
    // Keeps the subtraction below from going before the start of the buffer when the state is too
    // short.
    ASSERT_GE(full.size(), c.full.size()) << c.what;
    // Compares the tail, since a mob's or trap's full state begins with its base's part, which the
    // cases do not spell out. For the mob's level that tail is its last four bytes.
    EXPECT_EQ(Bytes(full.end() - static_cast<long>(c.full.size()), full.end()), c.full) << c.what;

    // The bytes come from the sender and not from the expected values, so this checks that writing
    // and reading agree with each other.
    platform::NetworkBehaviour* fromDelta = c.make(*this);
    Read(*fromDelta, delta, false);
    EXPECT_TRUE(c.readBack(*fromDelta)) << c.what << " from the delta";
    platform::NetworkBehaviour* fromFull = c.make(*this);
    Read(*fromFull, full, true);
    EXPECT_TRUE(c.readBack(*fromFull)) << c.what << " from the full state";
  }
}

// Assigning an equal value must not mark the variable as changed. The first assignment sets the
// bit, the clear removes it, and the second has to leave the mask at 0.
TEST_F(MobStateWire, AnUnchangedCopySendsNothing) {
  auto* sync = Make<StatHealSyncBehavior>();
  sync->value = 4;
  sync->ClearAllDirtyBits(0);
  sync->value = 4;
  EXPECT_EQ(sync->syncVarDirtyBits(), 0u);
}

TEST_F(MobStateWire, ValuesNoMobCanHaveAreRefused) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (float v : bad) {
    auto* sync = Make<StatHitSpeedSyncBehavior>();
    // A value other than zero, so that keeping the old one can be told from falling back to a
    // default.
    sync->value = 1.5f;
    Read(*sync, Cat({U64(0x1), F32(v)}), false);
    EXPECT_EQ(sync->Value(), 1.5f) << v;
    auto* shield = Make<MobProtectionSync>();
    shield->protectionTime = 3;
    // A full state, so there is no mask: four bytes of time and one of flag. The reader has to
    // consume the refused time as well, or the flag would be read from the wrong byte.
    Read(*shield, Cat({F32(v), Bytes{1}}), true);
    EXPECT_EQ(shield->protectionTime.Value(), 3) << v;
    EXPECT_TRUE(shield->autoShieldActive.Value()) << "the rest of the state still reads";
  }
  auto* mob = Make<MobBehavior>();
  mob->level = 4;
  // The base's mask is 0 because nothing of the base changed, but it is still on the wire and has
  // to be read before the mob's own.
  Read(*mob, Cat({U64(0), U64(0x20), I32(-3)}), false);
  EXPECT_EQ(mob->level.Value(), 4) << "a negative level is refused";

  // A trap keeps what it held for a state no trap has, a time that is not a number and a negative
  // repair count, and reads the rest of the delta.
  auto* trap = Make<TrapBehavior>();
  // Set to values other than zero, so that a refused variable is seen to keep its old value and
  // not to be reset.
  trap->repairCount = 1;
  trap->armedAtNetworkTime = 3;
  // 0x6a0 = 0x20 + 0x80 + 0x200 + 0x400: state, arming time, repair count and deadline, in that
  // order. The first three are refused and the last is good, so reading 77 shows that each refused
  // value was still taken off the stream.
  Read(*trap, Cat({U64(0), U64(0x6a0), I32(9), F64(std::nan("")), I32(-2), I64(77)}), false);
  // The state was never set here, so this is the one a new trap starts in.
  EXPECT_EQ(trap->State(), TrapBehavior::TrapState::Deploying);
  EXPECT_EQ(trap->armedAtNetworkTime.Value(), 3);
  EXPECT_EQ(trap->RepairCount(), 1);
  EXPECT_EQ(trap->RepairDeadlineUnixSeconds(), 77);
}

}  // namespace mob_state_wire_test
