/*
 * Pins the bytes that a player's replicated state has on the wire. Each test builds the expected
 * bytes by hand and compares them with what OnSerialize writes for PlayerBehavior or PlayerMap, or
 * feeds written bytes to a second object and compares the fields. A full state lists the fields in
 * a fixed order without any names or mask, while a delta starts each class part with the mask of
 * changed fields. Writer and reader must therefore agree on order, width and bit numbers, and a
 * changed expectation here means a changed protocol.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"

namespace character_state_wire_test {

using Bytes = std::vector<uint8_t>;
using platform::Str;
using BM = KDR::DataModels::BaseModels::MemberRole;
using Auto = KDR::DataModels::BaseModels::AutomationState;

// Byte helpers in the layer's little-endian forms.
void Append(Bytes& b, std::initializer_list<uint8_t> bytes) { b.insert(b.end(), bytes); }
// Lowest byte first, so 3 becomes 03 00 00 00. The cast to unsigned makes the shift of a negative
// value plain: -1 becomes four bytes FF.
void I32(Bytes& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
// Used for the masks: 0x10000 becomes 00 00 01 00 00 00 00 00.
void U64(Bytes& b, uint64_t v) {
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// A text starts with its length plus one in two bytes, so an empty text is 1 and 0 is left free to
// mean null.
const std::initializer_list<uint8_t> kEmptyText = {0x01, 0x00};
const std::initializer_list<uint8_t> kNullText = {0x00, 0x00};
const std::initializer_list<uint8_t> kZeroFloat = {0, 0, 0, 0};
// The bits of -999.0 are C08F380000000000, written here from the lowest byte up.
const std::initializer_list<uint8_t> kMinus999Double = {0x00, 0x00, 0x00, 0x00, 0x00, 0x38, 0x8F, 0xC0};

class CharacterStateWire : public ::testing::Test {
 protected:
  CharacterStateWire() : scope_(engine_) {
    platform::GameObject* go = platform::GameObject::Create("Player");
    go->AddComponent<platform::NetworkIdentity>();
    player_ = go->AddComponent<PlayerBehavior>();
    map_ = go->AddComponent<PlayerMap>();
  }

  // Calls the component's own serializer, so the result holds no bytes of the identity or of other
  // components.
  template <class B>
  static Bytes Write(B& behaviour, bool initialState) {
    platform::NetworkWriter w;
    behaviour.OnSerialize(w, initialState);
    return w.ToArray();
  }
  // Forgets the changes so far, so that the next delta carries just what is set afterwards.
  static void Clear(platform::NetworkBehaviour& b) { b.ClearAllDirtyBits(0); }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  PlayerBehavior* player_ = nullptr;
  PlayerMap* map_ = nullptr;
};

// The part that comes from the base class, 12 bytes for a new object. The name is null while the
// other texts are empty, so the two forms must not be mixed up.
Bytes FreshCharacterBase() {
  Bytes b;
  Append(b, kEmptyText);  // userName
  Append(b, kNullText);   // characterName
  Append(b, kEmptyText);  // teamId
  Append(b, kEmptyText);  // clanId
  I32(b, -1);             // arenaId
  return b;
}

// The base part comes first, then the player's own fields. With no mask in between, a new object
// takes 58 bytes, and one field moved or widened shifts all that follow.
TEST_F(CharacterStateWire, FullStateOfANewPlayerObject) {
  Bytes want = FreshCharacterBase();
  Append(want, kZeroFloat);       // protectionTime
  Append(want, kZeroFloat);       // preparationSafeTime
  I32(want, 0);                   // trophy
  I32(want, -1);                  // jailId
  Append(want, {0});              // arenaWinner
  Append(want, kZeroFloat);       // speed
  Append(want, {0});              // isWatchingAd
  Append(want, kMinus999Double);  // lastHitTimeForAd
  I32(want, 2);                   // memberRole Member
  I32(want, 0);                   // characterRole Player
  I32(want, 0);                   // automationState None
  I32(want, -1);                  // shieldCooldownSeconds, last
  EXPECT_EQ(Write(*player_, true), want);
  EXPECT_EQ(player_->maxDelayHeal, 60.0f);
  EXPECT_EQ(player_->jailId.Value(), -1);
}

TEST_F(CharacterStateWire, FullStateCarriesSetValues) {
  player_->NetworkuserName(Str("ann_1"));
  player_->NetworkcharacterName(Str("Ann"));
  player_->NetworkarenaId(7);
  player_->Networkspeed(1.5f);
  player_->NetworkmemberRole(BM::Leader);
  Bytes want;
  // Five letters, so the length field holds 6.
  Append(want, {0x06, 0x00, 'a', 'n', 'n', '_', '1'});
  Append(want, {0x04, 0x00, 'A', 'n', 'n'});
  Append(want, kEmptyText);
  Append(want, kEmptyText);
  I32(want, 7);
  const Bytes got = Write(*player_, true);
  // Stops the test if the state is too short, since the range built on the next line would
  // otherwise run past its end.
  ASSERT_GE(got.size(), want.size());
  EXPECT_EQ(Bytes(got.begin(), got.begin() + static_cast<long>(want.size())), want);
  // speed sits after protection, preparation, trophy, jail and the win mark: 4+4+4+4+1 bytes on.
  const std::size_t speedAt = want.size() + 17;
  // The float 1.5 is 3FC00000, read here from its lowest byte.
  EXPECT_EQ(Bytes(got.begin() + static_cast<long>(speedAt), got.begin() + static_cast<long>(speedAt) + 4),
            (Bytes{0x00, 0x00, 0xC0, 0x3F}));
}

// A delta is the mask, the changed base fields, the same mask again and the changed player fields.
// Each class part reads its own copy of the mask.
TEST_F(CharacterStateWire, DeltasRepeatTheMaskForEachClassPart) {
  struct Case {
    const char* what;
    std::function<void(PlayerBehavior&)> change;
    uint64_t mask;
    Bytes basePart, ownPart;
  };
  auto i32 = [](int32_t v) {
    Bytes b;
    I32(b, v);
    return b;
  };
  // Bits follow the field order of the full state, and the player's fields carry on where the base
  // ends: arenaId is the fifth field and has 0x10, trophy the eighth and has 0x80. Clan and trophy
  // together give 0x88, with one value in each part. With no change at all, two zero masks remain.
  const Case cases[] = {
      {"nothing", [](PlayerBehavior&) {}, 0, {}, {}},
      {"arena only", [](PlayerBehavior& p) { p.NetworkarenaId(3); }, 0x10, i32(3), {}},
      {"shield cooldown only", [](PlayerBehavior& p) { p.NetworkshieldCooldownSeconds(5); }, 0x10000, {}, i32(5)},
      {"clan and trophy",
       [](PlayerBehavior& p) {
         p.NetworkclanId(Str("C"));
         p.Networktrophy(9);
       },
       0x8 | 0x80,
       {0x02, 0x00, 'C'},
       i32(9)},
      {"automation state", [](PlayerBehavior& p) { p.NetworkautomationState(Auto::AutoMove); }, 0x8000, {}, i32(3)},
      {"hit time for ads",
       [](PlayerBehavior& p) { p.NetworklastHitTimeForAd(2.0); },
       0x1000,
       {},
       {0, 0, 0, 0, 0, 0, 0x00, 0x40}},
  };
  for (const Case& c : cases) {
    // The rows share one player, so without this the arena bit of one row would still be set in
    // the next.
    Clear(*player_);
    c.change(*player_);
    Bytes want;
    U64(want, c.mask);
    want.insert(want.end(), c.basePart.begin(), c.basePart.end());
    U64(want, c.mask);
    want.insert(want.end(), c.ownPart.begin(), c.ownPart.end());
    EXPECT_EQ(Write(*player_, false), want) << c.what;
  }
}

TEST_F(CharacterStateWire, AnUnchangedValueMarksNothing) {
  Clear(*player_);
  // Each of these three values equals the one a new object starts with, so setting it must not
  // cause a send.
  player_->NetworkclanId(Str(""));
  player_->NetworkarenaId(-1);
  player_->NetworkjailId(-1);
  EXPECT_EQ(player_->syncVarDirtyBits(), 0u);
  // A null name and an empty one differ.
  player_->NetworkcharacterName(Str(""));
  EXPECT_EQ(player_->syncVarDirtyBits(), 0x2u);
}

// PlayerMap writes in two parts as well. In the full state nothing marks where one ends and the
// next begins.
TEST_F(CharacterStateWire, MapCountersFullAndDelta) {
  Bytes want;
  I32(want, 0);                               // landType
  for (int i = 0; i < 16; ++i) I32(want, 0);  // the sixteen counters up to syncTeamBattleArenaScore
  Append(want, kEmptyText);                   // leaveClanTime
  Append(want, kZeroFloat);                   // timeWaitRoom
  Append(want, kNullText);                    // landId
  Append(want, kNullText);                    // areaId
  I32(want, 0);                               // killMobFireCraftNumber
  I32(want, 0);                               // progress
  EXPECT_EQ(Write(*map_, true), want);

  Clear(*map_);
  map_->Networkprogress(12);
  Bytes delta;
  // Progress is the last of 23 fields, hence bit 22. It belongs to the second part, so nothing
  // stands between the two masks.
  U64(delta, 0x400000);
  U64(delta, 0x400000);
  I32(delta, 12);
  EXPECT_EQ(Write(*map_, false), delta);

  Clear(*map_);
  map_->NetworklandType(KDR::DataModels::BaseModels::LandType::UndeadLand);
  // Assigns the field itself and not through a Network setter, and its bit is still expected in
  // the mask.
  map_->landId = Str("L1");
  Bytes both;
  // One field from each part: landType has bit 0 and stands between the masks, landId has bit 19
  // and follows the second.
  U64(both, 0x1 | 0x80000);
  I32(both, 2);
  U64(both, 0x1 | 0x80000);
  Append(both, {0x03, 0x00, 'L', '1'});
  EXPECT_EQ(Write(*map_, false), both);
}

// A client copy reads what the server wrote, field for field, and hooks see (old, new).
TEST_F(CharacterStateWire, ReadingBackRestoresTheState) {
  player_->NetworkuserName(Str("bob_2"));
  player_->NetworkclanId(Str("Wolves"));
  player_->NetworkshieldCooldownSeconds(40);
  map_->Networkprogress(8);
  map_->leaveClanTime = Str("2024-01-02T03:04:05.000Z");
  const Bytes full = Write(*player_, true);
  const Bytes mapFull = Write(*map_, true);

  platform::GameObject* go = platform::GameObject::Create("Copy");
  go->AddComponent<platform::NetworkIdentity>();
  auto* copy = go->AddComponent<PlayerBehavior>();
  auto* copyMap = go->AddComponent<PlayerMap>();
  platform::NetworkReader r(full);
  copy->OnDeserialize(r, true);
  // The reader has to use up exactly what was written. A byte left over would mean that the two
  // sides disagree on the layout.
  EXPECT_EQ(r.Remaining(), 0u);
  platform::NetworkReader rm(mapFull);
  copyMap->OnDeserialize(rm, true);
  EXPECT_EQ(rm.Remaining(), 0u);
  EXPECT_EQ(copy->userName.Value(), Str("bob_2"));
  EXPECT_EQ(copy->clanId.Value(), Str("Wolves"));
  // Nobody set the name, so null has to survive the trip and not turn into an empty text.
  EXPECT_TRUE(copy->characterName->IsNull());
  EXPECT_EQ(copy->shieldCooldownSeconds.Value(), 40);
  EXPECT_EQ(copyMap->progress.Value(), 8);
  EXPECT_EQ(copyMap->leaveClanTime.Value(), Str("2024-01-02T03:04:05.000Z"));

  // A delta carries only the flagged fields.
  Clear(*player_);
  player_->Networktrophy(4);
  const Bytes delta = Write(*player_, false);
  platform::NetworkReader rd(delta);
  copy->OnDeserialize(rd, false);
  EXPECT_EQ(rd.Remaining(), 0u);
  EXPECT_EQ(copy->trophy.Value(), 4);
  // Not part of this delta, so the value from the full state has to stay.
  EXPECT_EQ(copy->userName.Value(), Str("bob_2"));
}

TEST_F(CharacterStateWire, ATruncatedStateFailsToRead) {
  player_->NetworkuserName(Str("someone"));
  Bytes full = Write(*player_, true);
  // The last field takes four bytes, so one of them is left: the fields before it can still be
  // read, and the failure comes at the very end.
  full.resize(full.size() - 3);
  platform::GameObject* go = platform::GameObject::Create("Copy");
  go->AddComponent<platform::NetworkIdentity>();
  auto* copy = go->AddComponent<PlayerBehavior>();
  platform::NetworkReader r(full);
  EXPECT_THROW(copy->OnDeserialize(r, true), platform::WireReadError);
}

}  // namespace character_state_wire_test
