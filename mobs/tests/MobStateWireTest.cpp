// The bytes a mob's synchronised pieces put on the wire: the mob's level after the character base,
// the shield's two variables, one stat synchroniser; each read back into a fresh copy, and values
// no mob can have refused on reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "mobs/MobBehavior.h"
#include "mobs/MobProtectionSync.h"
#include "mobs/StatSyncBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"

namespace mob_state_wire_test {

using Bytes = std::vector<uint8_t>;
using platform::GameObject;

Bytes U64(uint64_t v) {
  Bytes b;
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return b;
}
Bytes I32(int32_t v) {
  Bytes b;
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  return b;
}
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

class MobStateWire : public ::testing::Test {
 public:
  template <class T>
  T* Make() {
    GameObject* go = GameObject::Create("Wire");
    go->AddComponent<platform::NetworkIdentity>();
    return go->AddComponent<T>();
  }
  static Bytes Write(platform::NetworkBehaviour& b, bool initial) {
    platform::NetworkWriter w;
    b.OnSerialize(w, initial);
    return w.ToArray();
  }
  static void Read(platform::NetworkBehaviour& b, const Bytes& bytes, bool initial) {
    platform::NetworkReader r(bytes);
    b.OnDeserialize(r, initial);
    EXPECT_EQ(r.Remaining(), 0u) << "a component reads exactly its own bytes";
  }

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
    std::function<bool(platform::NetworkBehaviour&)> readBack;
  };
  const auto mob = [](platform::NetworkBehaviour& b) -> MobBehavior& { return static_cast<MobBehavior&>(b); };
  const auto shield = [](platform::NetworkBehaviour& b) -> MobProtectionSync& {
    return static_cast<MobProtectionSync&>(b);
  };
  const auto stat = [](platform::NetworkBehaviour& b) -> StatSyncBehavior& {
    return static_cast<StatSyncBehavior&>(b);
  };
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
         shield(b).protectionTime = 1;
         shield(b).autoShieldActive = true;
       },
       Cat({U64(0x3), F32(1), Bytes{1}}), Cat({F32(1), Bytes{1}}),
       [&](platform::NetworkBehaviour& b) { return shield(b).protectionTime == 1 && shield(b).autoShieldActive; }},
      {"a stat synchroniser (bit 1)", [](MobStateWire& t) { return t.Make<StatRangeSyncBehavior>(); },
       [&](platform::NetworkBehaviour& b) { stat(b).value = 3.25f; }, Cat({U64(0x1), F32(3.25f)}), F32(3.25f),
       [&](platform::NetworkBehaviour& b) { return stat(b).Value() == 3.25f; }},
  };
  for (const Case& c : cases) {
    platform::NetworkBehaviour* sender = c.make(*this);
    sender->ClearAllDirtyBits(0);
    c.change(*sender);
    const Bytes delta = Write(*sender, false);
    EXPECT_EQ(delta, c.delta) << c.what;
    const Bytes full = Write(*sender, true);
    ASSERT_GE(full.size(), c.full.size()) << c.what;
    EXPECT_EQ(Bytes(full.end() - static_cast<long>(c.full.size()), full.end()), c.full) << c.what;

    platform::NetworkBehaviour* fromDelta = c.make(*this);
    Read(*fromDelta, delta, false);
    EXPECT_TRUE(c.readBack(*fromDelta)) << c.what << " from the delta";
    platform::NetworkBehaviour* fromFull = c.make(*this);
    Read(*fromFull, full, true);
    EXPECT_TRUE(c.readBack(*fromFull)) << c.what << " from the full state";
  }
}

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
    sync->value = 1.5f;
    Read(*sync, Cat({U64(0x1), F32(v)}), false);
    EXPECT_EQ(sync->Value(), 1.5f) << v;
    auto* shield = Make<MobProtectionSync>();
    shield->protectionTime = 3;
    Read(*shield, Cat({F32(v), Bytes{1}}), true);
    EXPECT_EQ(shield->protectionTime.Value(), 3) << v;
    EXPECT_TRUE(shield->autoShieldActive.Value()) << "the rest of the state still reads";
  }
  auto* mob = Make<MobBehavior>();
  mob->level = 4;
  Read(*mob, Cat({U64(0), U64(0x20), I32(-3)}), false);
  EXPECT_EQ(mob->level.Value(), 4) << "a negative level is refused";
}

}  // namespace mob_state_wire_test
