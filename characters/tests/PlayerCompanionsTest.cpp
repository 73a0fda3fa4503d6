// The player object's small companions: the cosmetic roll counts, the update handler's save, the
// liveness test and the history snapshot of a player.
#include <gtest/gtest.h>

#include <limits>

#include "PlayerTestFakes.h"
#include "characters/CharacterExtension.h"
#include "characters/CharacterHistoryCapture.h"
#include "characters/CosmeticSkinRollInfo.h"
#include "characters/PlayerBehavior.h"
#include "characters/UpdateHandlerBase.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"

namespace player_companions_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

// A part that cannot be rolled is ignored rather than refused: writing to it has no effect and
// reading it gives 0.
TEST(CosmeticRolls, OnlyTheFourRollablePartsCount) {
  CosmeticSkinRollInfo info;
  info.IncreaseRollCount(EquipmentType::Eye);
  info.IncreaseRollCount(EquipmentType::Eye);
  info.SetRollCount(EquipmentType::Hair, 4);
  // Neither way of writing may stick for a helmet: after setting 9 and adding 1 its count still
  // reads 0, not 10.
  info.SetRollCount(EquipmentType::Helmet, 9);
  info.IncreaseRollCount(EquipmentType::Helmet);
  struct Case {
    EquipmentType type;
    int32_t count;
  } cases[] = {{EquipmentType::Eye, 2},
               {EquipmentType::Hair, 4},
               {EquipmentType::FaceHair, 0},
               {EquipmentType::Body, 0},
               {EquipmentType::Helmet, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(info.GetRollCount(c.type), c.count) << KDR::EnumName(c.type);
    // A roll is free exactly while the count is 0, so the helmet, whose count never rises, also
    // reads as free.
    EXPECT_EQ(info.IsFreeRoll(c.type), c.count == 0) << KDR::EnumName(c.type);
  }
}

TEST(CosmeticRolls, ACountAtTheTopOfTheRangeWrapsLikeA32BitInteger) {
  CosmeticSkinRollInfo info;
  info.SetRollCount(EquipmentType::Body, std::numeric_limits<int32_t>::max());
  // 2147483647 plus 1 must come out as -2147483648. A plain increment of a signed integer would be
  // undefined behaviour here, so keep the wrap explicit when changing the count.
  info.IncreaseRollCount(EquipmentType::Body);
  EXPECT_EQ(info.GetRollCount(EquipmentType::Body), std::numeric_limits<int32_t>::min());
}

TEST(CosmeticRolls, CopyingNothingClearsTheDayToo) {
  CosmeticSkinRollInfo source;
  source.cosmeticBodyRollCount = 3;
  source.serverDay = 12;
  CosmeticSkinRollInfo info;
  // The record is filled first, so that the null copy below has a count and a day to clear.
  info.CopyFrom(&source);
  EXPECT_TRUE(platform::RecordEquals(info, source));
  // Null is a valid source and means a reset: the result must equal a newly made record in every
  // field, not keep the old values.
  info.CopyFrom(nullptr);
  EXPECT_TRUE(platform::RecordEquals(info, CosmeticSkinRollInfo()));
}

// Stands in for the data hub and counts saves. It hands out one shared record whatever name is
// asked for, so a save never fails for lack of a record.
class SaveCounter : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::CharacterData> record = std::make_shared<BM::CharacterData>();
  int saves = 0;
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view) override { return record; }
  void SaveCharacterData(BM::CharacterData&) override { ++saves; }

 private:
  // Offers this object as the hub service while it lives. As the last member it is built after the
  // record and the counter and destroyed before them.
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

TEST(UpdateHandler, SavesOnlyAfterMoreThanAMinute) {
  // With a manual clock, time moves only when the test ticks, which makes the sums below exact.
  platform::Engine engine{{.name = "server", .manualClock = true}};
  platform::EngineScope scope(engine);
  SaveCounter hub;
  platform::GameObject* go = platform::GameObject::Create("Player");
  go->AddComponent<platform::NetworkIdentity>();
  auto* player = go->AddComponent<PlayerBehavior>();
  auto* handler = go->AddComponent<PlayerUpdateHandler>();

  platform::LogCapture log;
  handler->Init(nullptr);
  EXPECT_TRUE(log.Contains("CharacterUpdateBase: characterBehavior is null"));
  // 100 is far above the limit, so the missing player is the only thing that can hold the save
  // back.
  handler->saveCounter = 100;
  handler->SaveIfNeeded();
  EXPECT_EQ(hub.saves, 0) << "no player yet";

  handler->Init(player);
  handler->saveCounter = 60;
  handler->SaveIfNeeded();
  EXPECT_EQ(hub.saves, 0) << "exactly a minute is not more than one";
  // The tick sets the length of the frame, and OnServerUpdate adds it to the counter: 60 + 0.25 =
  // 60.25, just past the limit.
  engine.Tick(0.25f);
  handler->OnServerUpdate();
  EXPECT_FLOAT_EQ(handler->saveCounter, 60.25f);
  handler->SaveIfNeeded();
  EXPECT_EQ(hub.saves, 1);
  // A save sets the counter back to 0; the 0.25 s beyond the minute is dropped, not carried over.
  EXPECT_FLOAT_EQ(handler->saveCounter, 0);
}

// One player on a server engine, with a health the tests can set. Liveness and HistoryCapture are
// aliases of this class, which gives each group of tests its own suite name over the same setup.
class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture() : scope_(engine_) {
    go = platform::GameObject::Create("Player");
    go->AddComponent<platform::NetworkIdentity>();
    player = go->AddComponent<PlayerBehavior>();
    health = go->AddComponent<chartest::FakeHealth>();
  }
  // Must stay declared before scope_, since members are built in the order of declaration and the
  // scope takes this engine. The constructor's body then creates its objects inside that scope.
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  platform::GameObject* go = nullptr;
  PlayerBehavior* player = nullptr;
  chartest::FakeHealth* health = nullptr;
};

using Liveness = PlayerFixture;

TEST_F(Liveness, AliveIsNotDeadWithHealthLeft) {
  // Both conditions have to hold. Health 100 does not help a player in the Dead state, and an Idle
  // one with 0 or less is not alive either; 1 is the lowest living health.
  struct Case {
    CharacterState state;
    int32_t health;
    bool alive;
  } cases[] = {{CharacterState::Idle, 100, true}, {CharacterState::Run, 1, true},     {CharacterState::Idle, 0, false},
               {CharacterState::Idle, -5, false}, {CharacterState::Dead, 100, false}, {CharacterState::Dead, 0, false}};
  for (const Case& c : cases) {
    player->characterState = c.state;
    health->value = c.health;
    EXPECT_EQ(CharacterExtension::IsAlive(player), c.alive) << KDR::EnumName(c.state) << " " << c.health;
    EXPECT_EQ(player->IsAlive(), c.alive) << "the player object answers the same";
  }
  // Null is allowed and counts as not alive, so callers need no check of their own.
  EXPECT_FALSE(CharacterExtension::IsAlive(nullptr));
}

using HistoryCapture = PlayerFixture;

TEST_F(HistoryCapture, APlayerIsCapturedWithACopyOfItsLook) {
  player->NetworkcharacterName(platform::Str("Ann"));
  auto hair = std::make_shared<BM::EquipmentVisual>();
  hair->equipmentType = EquipmentType::Hair;
  hair->itemId = 5;
  hair->level = 3;
  // The look sits on a child object, not on the player itself, so the capture has to search below
  // the player to find it.
  auto* look = platform::GameObject::Create("Look", go)->AddComponent<chartest::FakeLook>();
  // The empty second slot must be skipped, which is why one piece of equipment is expected and not
  // two.
  look->worn = {hair, nullptr};

  const auto context = CharacterHistoryCapture::Capture(player);
  ASSERT_TRUE(context);
  EXPECT_EQ(context->characterName, platform::Str("Ann"));
  ASSERT_EQ(context->equipments.size(), 1u);
  EXPECT_NE(context->equipments[0].get(), hair.get()) << "a snapshot, not the look's own visual";
  EXPECT_TRUE(platform::RecordEquals(*context->equipments[0], *hair));
  // Changing the original after the capture shows that the copy is deep: the snapshot keeps item 5
  // while the look now wears 6.
  hair->itemId = 6;
  EXPECT_EQ(context->equipments[0]->itemId, 5);
}

TEST_F(HistoryCapture, OnlyPlayersAreCapturedAndALooklessOneHasAnEmptyList) {
  EXPECT_EQ(CharacterHistoryCapture::Capture(nullptr), nullptr);
  player->NetworkcharacterName(platform::Str("Ann"));
  const auto context = CharacterHistoryCapture::Capture(player);
  ASSERT_TRUE(context);
  EXPECT_TRUE(context->equipments.empty());
  // The list type tells null from empty. A player without a look gets a real list with nothing in
  // it, so readers can loop over it at once.
  EXPECT_FALSE(context->equipments.IsNull());
  for (BM::CharacterType type : {BM::CharacterType::Building, BM::CharacterType::Bot, BM::CharacterType::Mob}) {
    // Only the type changes on a player that was captured a moment ago, so the type alone causes
    // the null result.
    player->characterType = type;
    EXPECT_EQ(CharacterHistoryCapture::Capture(player), nullptr) << KDR::EnumName(type);
  }
}

}  // namespace player_companions_test
