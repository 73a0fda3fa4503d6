// The NPC's wander on the server and its walk shown on a client (with the 0.2 s hold), and the
// pet's catch-up ramp, its jump to a far owner and its draw order, step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "characters/CharacterResourceNames.h"
#include "characters/tests/PlayerTestFakes.h"
#include "data/records/Stat.h"
#include "mobs/NpcBehavior.h"
#include "mobs/NpcTemplates.h"
#include "mobs/PetFollowBehavior.h"
#include "mobs/PetTemplates.h"
#include "mobs/tests/MobTestWorld.h"
#include "platform/media/Animator.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Text.h"
#include "ui/ports/IAnimationHelper.h"
#include "ui/testing/NullAnimationHelper.h"

namespace npc_pet_test {

using namespace mobtest;

// Drives NPCs and pets by calling their step methods directly with a chosen time step, then reads
// position, state, speed and direction after each call. Npc and Pet make bare objects with just
// the fields those steps read, while the template tests go through Build or the pools to see what
// a real start fills in. An NPC has two separate paths, ServerWander for choosing and walking to
// points and ClientAnimate for turning observed movement into a walk. A pet has one, Step, which
// follows its owner and also settles its visibility and draw order.
class NpcAndPet : public MobWorld {
 protected:
  // Sets the speed stat by hand instead of taking it from a card, and does not spawn the object on
  // the server.
  NpcBehavior* Npc(Vector2 at, float speed) {
    GameObject* go = GameObject::Create("npc");
    go->AddComponent<platform::NetworkIdentity>();
    auto* npc = go->AddComponent<NpcBehavior>();
    npc->characterType = BM::CharacterType::Npc;
    npc->statData = std::make_shared<BM::StatData>();
    npc->statData->GetStat(BM::StatType::Speed)->value = speed;
    go->transform().SetPosition({at.x, at.y, 0});
    return npc;
  }
  PetFollowBehavior* Pet(PlayerBehavior* owner, Vector2 at) {
    GameObject* go = GameObject::Create("pet");
    auto* pet = go->AddComponent<PetFollowBehavior>();
    pet->owner = owner;
    pet->isInitialized = true;
    go->transform().SetPosition({at.x, at.y, 0});
    // Target and last position start where the pet stands; left at the origin, they would make the
    // first step see a movement that never happened.
    pet->target = {at.x, at.y, 0};
    pet->lastPosition = {at.x, at.y, 0};
    return pet;
  }
};

TEST_F(NpcAndPet, AStaticNpcWandersWithinItsRadiusOfHome) {
  // The high speed and the short wait let the NPC reach many points in the 100 simulated seconds.
  NpcBehavior* npc = Npc({2, 2}, 50);
  npc->canMove = true;
  npc->isStaticPos = true;
  npc->originalPos = {2, 2, 0};
  npc->radius = 3;
  npc->averageTimeWait = 0.1f;
  npc->maxTimeWait = 0;
  std::vector<Vector3> targets;
  for (int frame = 0; frame < 2000; ++frame) {
    npc->ServerWander(0.05f);
    // A target is recorded only when it differs from the last one, so the list counts choices and
    // not frames.
    if (targets.empty() || !(targets.back() == npc->target)) targets.push_back(npc->target);
  }
  ASSERT_GT(targets.size(), 20u) << "it keeps picking new points";
  for (const Vector3& t : targets) {
    EXPECT_LE(std::abs(t.x - 2), 3.0f);
    EXPECT_LE(std::abs(t.y - 2), 3.0f);
  }
  // The origin is only 2 away from home on each axis, so a target that was never set would pass
  // the radius checks above.
  EXPECT_FALSE(npc->target == Vector3{});

  // A free NPC without speed never leaves its place; a still one does not wander at all.
  NpcBehavior* still = Npc({-3, 0}, 0);
  still->canMove = true;
  for (int frame = 0; frame < 100; ++frame) still->ServerWander(0.05f);
  EXPECT_FLOAT_EQ(still->transform().position().x, -3);
}

TEST_F(NpcAndPet, AnNpcFromItsTemplateStartsWithItsCardsNameStatsAndAFirstPoint) {
  auto card = MobCard(118, "Village Guard", 100, 0, 1.5f);
  card->equipmentType = BM::EquipmentType::Npc;
  cards->Add(card);
  GameObject* go = NpcTemplates::Build(*card);
  // The place is set before the object is activated and spawned, because the first point is chosen
  // around it: from -2 to 7 in x and from -1 to 8 in y.
  go->transform().SetPosition({3, 4, 0});
  go->SetActive(true);
  ASSERT_TRUE(platform::NetworkServer::Spawn(go));
  auto* npc = go->GetComponent<NpcBehavior>();
  ASSERT_NE(npc, nullptr);
  // Build was given no kind here, and the NPC comes out as a shop.
  EXPECT_EQ(npc->GetNpcType(), std::optional<NpcBehavior::NpcType>(NpcBehavior::NpcType::Shop));
  EXPECT_EQ(npc->characterName.Value().str(), "Village Guard");
  EXPECT_EQ(npc->userName.Value().str(), "Village Guard");
  EXPECT_FLOAT_EQ(npc->statData->GetStat(BM::StatType::Speed)->value, 1.5f);
  EXPECT_TRUE(npc->isInitialized);
  for (float offset : {npc->target.x - 3, npc->target.y - 4}) {
    EXPECT_GE(offset, -5);
    // The range is lopsided, -5 to 4, so there are ten possible offsets on each axis and 5 is not
    // one of them.
    EXPECT_LE(offset, 4);
    EXPECT_FLOAT_EQ(offset, std::round(offset)) << "whole-number offsets";
  }
  // Stats are added at each refresh, not replaced.
  npc->OnUpdateStats();
  // The card's 1.5 is added to the 1.5 already there, so calling the refresh once too often
  // changes an NPC's speed.
  EXPECT_FLOAT_EQ(npc->statData->GetStat(BM::StatType::Speed)->value, 3.0f);
}

TEST_F(NpcAndPet, AnNpcsServiceAndWanderComeFromItsKindsRowAndBadRowsAreLeftOut) {
  const auto kinds = NpcTemplates::ParseKinds(R"([
    {"cardId": 118, "npcType": 6, "canMove": true, "isStaticPos": true, "radius": 3},
    {"cardId": 3663, "npcType": 1},
    {"cardId": 0, "npcType": 1},
    {"cardId": 5, "npcType": 24},
    {"cardId": 6, "npcType": -1},
    {"cardId": 7, "npcType": 0, "radius": -1},
    {"cardId": 8, "npcType": 0, "radius": 51}
  ])");
  // Only the first two of the seven rows remain, in their order. A bad row costs itself alone and
  // not the rest of the list.
  ASSERT_EQ(kinds.size(), 2u) << "no card, an unknown service or a radius outside 0..50 leaves a row out";
  EXPECT_EQ(kinds[0].npcType, BM::NpcType::Guard);
  EXPECT_TRUE(kinds[0].canMove);
  EXPECT_FLOAT_EQ(kinds[0].radius, 3);
  EXPECT_EQ(kinds[1].npcType, BM::NpcType::Governor);
  EXPECT_FALSE(kinds[1].canMove) << "a row without a wander stands";
  // Text that is not valid JSON gives an empty list instead of an exception.
  EXPECT_TRUE(NpcTemplates::ParseKinds("[{").empty());

  auto card = MobCard(3663, "Village Governor", 100, 0, 1);
  card->equipmentType = BM::EquipmentType::Npc;
  cards->Add(card);
  GameObject* go = NpcTemplates::Build(*card, kinds[1]);
  auto* npc = go->GetComponent<NpcBehavior>();
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->GetNpcType(), std::optional<NpcBehavior::NpcType>(NpcBehavior::NpcType::Governor));
  EXPECT_FALSE(npc->canMove);
  // The same card with the other row now wanders, so the movement settings come from the kind
  // passed in. Build goes by that kind even though its cardId is 118 and the card's is 3663. The
  // fields are readable without a spawn, as Build itself writes them.
  GameObject* guard = NpcTemplates::Build(*card, kinds[0]);
  EXPECT_TRUE(guard->GetComponent<NpcBehavior>()->canMove);
  EXPECT_TRUE(guard->GetComponent<NpcBehavior>()->isStaticPos);
}

TEST_F(NpcAndPet, AnNpcKeepsWalkingForAFifthOfASecondAfterItStops) {
  NpcBehavior* npc = Npc({0, 0}, 0);
  npc->lastPosition = {0, 0, 0};
  npc->transform().SetPosition({0.3f, 0, 0});
  npc->ClientAnimate(0.05f);
  EXPECT_EQ(npc->characterState, CharacterState::Run);
  // The move is reduced to unit length first, so a step of 0.3 gives the full 0.5 + 0.5 = 1 and
  // not 0.65.
  EXPECT_FLOAT_EQ(npc->animatorSpeed, 1.0f) << "0.5 + 0.5 x the planar length of a unit move";
  EXPECT_EQ(npc->direction, Direction::R);
  // Brings the last position up to the present one, so that the calls below see no movement.
  npc->lastPosition = npc->transform().position();
  // Standing still: the walk holds while timeRun has not passed 0.2 s.
  const std::vector<CharacterState> expected{CharacterState::Run, CharacterState::Run, CharacterState::Run,
                                             CharacterState::Run, CharacterState::Run, CharacterState::Idle};
  // The hold is compared with the time gathered before the call: the fifth still frame starts at 4
  // x 0.05 = 0.2, not yet past the limit, and the sixth at 0.25, which ends the walk.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    npc->ClientAnimate(0.05f);
    EXPECT_EQ(npc->characterState, expected[i]);
  }
  EXPECT_FLOAT_EQ(npc->animatorSpeed, 1);
  npc->transform().SetPosition({-1, 0, 0});
  npc->ClientAnimate(0.05f);
  EXPECT_EQ(npc->direction, Direction::L);
  // A new movement starts the hold afresh.
  EXPECT_EQ(npc->timeRun, 0);
}

TEST_F(NpcAndPet, AnOwnerAwayPutsThePetIntoACatchUpRampingFromTwoToTen) {
  PlayerBehavior* owner = Player("owner", {0, 0});
  PetFollowBehavior* near = Pet(owner, {6, 0});
  near->Step(0.1f, 1);
  EXPECT_TRUE(near->isCatchUp) << "6 away is more than the catch-up distance of 5";
  // The speed climbs from its resting 2 by 2 for each step of 0.1 s, a rate of 20 a second, until
  // it reaches 10.
  EXPECT_FLOAT_EQ(near->speed, 4);
  // Far enough to watch the whole ramp.
  PetFollowBehavior* pet = Pet(owner, {14, 0});
  const float expected[] = {4, 6, 8, 10, 10};
  for (float speed : expected) {
    pet->Step(0.1f, 1);
    EXPECT_TRUE(pet->isCatchUp);
    EXPECT_FLOAT_EQ(pet->speed, speed);
  }
  // Each step moves at the speed it has just reached: the first covers 4 x 0.1 = 0.4, not 2 x 0.1.
  EXPECT_NEAR(pet->transform().position().x, 14 - 0.4f - 0.6f - 0.8f - 1 - 1, 0.05f) << "it runs toward its owner";
  EXPECT_EQ(pet->characterState, CharacterState::Run);
  EXPECT_EQ(pet->direction, Direction::L);
  // Beside its owner again, the speed falls back at the same rate.
  for (int frame = 0; frame < 20; ++frame) pet->Step(0.1f, 2);
  // Twenty steps are enough: closing 10.2 units at up to 1 a step takes about ten, and falling
  // from 10 to 2 takes four.
  EXPECT_FALSE(pet->isCatchUp);
  EXPECT_FLOAT_EQ(pet->speed, 2);
}

// The animation helper's choice ("Gallop" for a run, a state no animator has otherwise), and the
// states it was asked about.
class FakeAnimations : public NullAnimationHelper {
 public:
  // The pet's look is expected to ask the collection method below, so this one has no state to
  // offer.
  int32_t GetAnimation(const AnimationHelper::Visuals*, CharacterState) const override { return -1; }
  int32_t GetAnimationPetCollection(const platform::Animator*, const AnimationHelper::Visuals*,
                                    CharacterState state) const override {
    asked.push_back(state);
    return platform::Animator::StringToHash(state == CharacterState::Run ? "Gallop" : "NoSuchState");
  }
  // Mutable because the query that fills it is const.
  mutable std::vector<CharacterState> asked;
  platform::ServiceBinding<IAnimationHelper> binding{this};
};

TEST_F(NpcAndPet, ThePetsCollectionLookPlaysTheStateTheHelperChoosesWhileItIsShown) {
  PlayerBehavior* owner = Player("owner", {0, 0});
  PetFollowBehavior* pet = Pet(owner, {14, 0});
  auto* collection = GameObject::Create("Collection", &pet->gameObject())->AddComponent<platform::Animator>();
  collection->AddState("Default", 1);
  collection->AddState("Gallop", 1);
  pet->collectionAnimator = collection;
  const int32_t defaultState = platform::Animator::StringToHash("Default");
  // No helper is bound yet at this point; the fake below is created only afterwards.
  pet->SetPetCollectionAnim(PetAnimationState::Run);
  collection->Update(0);
  EXPECT_EQ(collection->currentStateHash(), defaultState) << "no helper: the look is left as it is";

  // From here to the end of the test the pet's requests reach this fake, which binds itself as the
  // helper on construction.
  FakeAnimations looks;
  // At 14 away the step begins a catch-up, and the change to running is what asks for an
  // animation.
  pet->Step(0.1f, 1);
  collection->Update(0);
  EXPECT_EQ(looks.asked, std::vector<CharacterState>{CharacterState::Run}) << "the walk starts running";
  EXPECT_EQ(collection->currentStateHash(), platform::Animator::StringToHash("Gallop"));
  pet->SetPetCollectionAnim(PetAnimationState::Idle);
  collection->Update(0);
  EXPECT_EQ(collection->currentStateHash(), platform::Animator::StringToHash("Gallop"))
      << "a state the look does not have is not played";
  collection->gameObject().SetActive(false);
  pet->SetPetCollectionAnim(PetAnimationState::Run);
  // The two are the Run from the step and the Idle after it. The look is checked for being active
  // before the helper is asked, so the last Run adds nothing.
  EXPECT_EQ(looks.asked.size(), 2u) << "a hidden look is not asked for";
}

TEST_F(NpcAndPet, APetJumpsToAFarOwner) {
  PlayerBehavior* owner = Player("owner", {0, 0});
  PetFollowBehavior* pet = Pet(owner, {22, 1});
  // Even at the top speed of 10 a step of 0.02 s covers only 0.2 units, so ending within 2 of the
  // owner takes a jump.
  pet->Step(0.02f, 1);
  const Vector3 at = pet->transform().position();
  EXPECT_LE(std::abs(at.x), 2.0f);
  EXPECT_LE(std::abs(at.y), 2.0f);
  EXPECT_FALSE(pet->isCatchUp) << "the jump ends the catch-up";
  EXPECT_FLOAT_EQ(pet->speed, 2);
}

TEST_F(NpcAndPet, APetIsDrawnByItsHeightRoundedHalfToEven) {
  PlayerBehavior* owner = Player("owner", {0, 0});
  // The order is the height times ten, rounded and negated, so a higher pet is drawn behind a
  // lower one. Ties go to the even number: 0.25 gives 2.5, then 2, then -2, while 0.75 gives 7.5,
  // then 8, then -8.
  const std::pair<float, int32_t> rows[] = {{0.25f, -2}, {0.75f, -8}, {-0.25f, 2}, {-1.25f, 12}, {1.0f, -10}, {0, 0}};
  for (const auto& [y, order] : rows) {
    SCOPED_TRACE(y);
    PetFollowBehavior* pet = Pet(owner, {1, y});
    pet->Step(0.02f, 1);
    EXPECT_FLOAT_EQ(pet->transform().position().y, y) << "it rests where it stands";
    EXPECT_EQ(pet->sortingOrder, order);
  }
}

TEST_F(NpcAndPet, PetsArePooledPerCardAndForgetTheirOwnerInThePool) {
  auto card = MobCard(60, "Pup", 1, 0, 0);
  card->equipmentType = BM::EquipmentType::Pet;
  cards->Add(card);
  // The fixture's slime and werewolf cards are of the Mob type and get no pet pool, which leaves
  // the one for this card.
  EXPECT_EQ(PetTemplates::CreatePools(), 1);
  GameObject* object = CharacterResourceNames::Spawn(PetTemplates::kPool, "Pup");
  ASSERT_NE(object, nullptr);
  object->SetActive(true);
  // The component is looked up by its base type, and the cast then shows that the pool built the
  // following kind.
  auto* pet = dynamic_cast<PetFollowBehavior*>(object->GetComponent<PetBehavior>());
  ASSERT_NE(pet, nullptr) << "the look's pet walks by itself";
  ASSERT_NE(pet->collectionAnimator.get(), nullptr);
  EXPECT_TRUE(pet->collectionAnimator->HasState(platform::Animator::StringToHash("Default")));
  pet->owner = Player("owner", {0, 0});
  pet->isInitialized = true;
  ASSERT_TRUE(CharacterResourceNames::Return(PetTemplates::kPool, "Pup", object));
  EXPECT_FALSE(pet->isInitialized);
  EXPECT_EQ(pet->owner.get(), nullptr) << "a preview that takes it next does not walk it after the old owner";
}

TEST_F(NpcAndPet, APetHidesWithItsOwnersBodyNameIncludedAndComesBackInItsColour) {
  PlayerBehavior* owner = Player("owner", {0, 0});
  chartest::FakeBody* body = chartest::AddBody(&owner->gameObject());
  PetFollowBehavior* pet = Pet(owner, {1, 0});
  // The pet from the helper has no visible parts, so the test gives it the three that the step
  // hides and shows.
  pet->body = GameObject::Create("PetBody", &pet->gameObject());
  pet->shadow = GameObject::Create("PetShadow", &pet->gameObject());
  pet->nameText = GameObject::Create("PetName", &pet->gameObject())->AddComponent<platform::Text>();
  pet->currentColor = platform::Color(0.2f, 0.4f, 0.8f, 1);
  body->active = false;
  pet->Step(0.02f, 1);
  EXPECT_FALSE(pet->body->activeSelf());
  EXPECT_FALSE(pet->shadow->activeSelf());
  // The name is hidden by clearing its colour, which overwrites the text's own. That is why
  // currentColor keeps the colour to restore.
  EXPECT_TRUE(pet->nameText->color() == platform::Color::clear());
  body->active = true;
  pet->Step(0.02f, 2);
  EXPECT_TRUE(pet->body->activeSelf());
  EXPECT_TRUE(pet->shadow->activeSelf());
  EXPECT_TRUE(pet->nameText->color() == pet->currentColor);
}

TEST_F(NpcAndPet, APetWhoseOwnerIsGoneLeavesAndStops) {
  PlayerBehavior* owner = Player("owner", {0, 0});
  PetFollowBehavior* pet = Pet(owner, {1, 0});
  // The owner object still exists and the pet still refers to it; being inactive is enough to
  // count as gone.
  owner->gameObject().SetActive(false);
  pet->Step(0.02f, 1);
  EXPECT_FALSE(pet->gameObject().activeSelf());
}

}  // namespace npc_pet_test
