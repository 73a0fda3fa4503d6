/*
 * Checks how worn items and a character's state select an animation hash, and how blessing effect
 * ids and stat types map to each other. The fixture fills a small card table, and the helper under
 * test reads it through a lambda, so each case is a list of item ids whose cards decide the
 * outcome. Most cases probe a fallback: a skin that doesn't fit, a name without a usable
 * animation, a missing card or an id out of range.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/media/Animator.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/AnimationHelper.h"
#include "ui/manager/BlessingBuffHelper.h"

namespace animation_helper_test {

using namespace KDR::DataModels::BaseModels;
using platform::Animator;
using Visuals = AnimationHelper::Visuals;

class AnimationHelperTest : public ::testing::Test {
 protected:
  // Cards by id: a horse (5), a bare-foot attack skin (40), a rider attack skin listing the horse
  // second (41), a run skin naming no table entry (42), pet skins (50..52) and a pet (60).
  AnimationHelperTest() {
    Add(5, EquipmentType::Horse, "Brown Horse", {});
    Add(40, EquipmentType::SkinAttack, "Fire Attack_3", {31});
    Add(41, EquipmentType::SkinAttack, "Ice Attack_5", {7, 5});
    Add(42, EquipmentType::SkinRun, "Odd Sprint", {31});
    Add(43, EquipmentType::SkinIdle, "Calm Idle_2", {});
    Add(50, EquipmentType::SkinRunPet, "Pet Gallop", {60});
    Add(51, EquipmentType::SkinIdlePet, "Blank", {60});
    Add(52, EquipmentType::SkinIdlePet, "Trailing ", {60});
    Add(60, EquipmentType::Pet, "Cat", {});
  }
  // `outputs` becomes the card's craft outputs, which is where the helper finds the mounts or pets
  // a skin fits. An id added twice keeps the later card.
  void Add(int id, EquipmentType type, const char* name, std::vector<int32_t> outputs) {
    auto card = std::make_shared<Card>();
    card->id = id;
    card->equipmentType = type;
    auto item = std::make_shared<LanguageItem>();
    item->Name = name;
    card->languageItem.push_back(item);
    card->craftOutputIds = platform::List<int32_t>(std::move(outputs));
    cards[id] = card;
  }
  // `ownType` is the type the visual itself carries. The tests give skins the type Weapons here
  // while their cards say SkinAttack or the like, so a skin is recognized only if the helper goes
  // by the card.
  static EquipmentVisual V(int itemId, EquipmentType ownType) {
    EquipmentVisual v;
    v.itemId = itemId;
    v.equipmentType = ownType;
    return v;
  }
  std::map<int, std::shared_ptr<Card>> cards;
  // Searches the map on each call, so cards added after the helper was built are found too. An
  // unknown id gives null.
  AnimationHelper helper{[this](int32_t id) -> std::shared_ptr<Card> {
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : it->second;
  }};
};

TEST_F(AnimationHelperTest, StatesWithoutAVisualUseTheDefaults) {
  // The value 9 stands for a state without a default animation and must give -1.
  const std::pair<CharacterState, int32_t> cases[] = {
      {CharacterState::Idle, AnimationHelper::HashIdle},           {CharacterState::Run, AnimationHelper::HashRun},
      {CharacterState::Attack, AnimationHelper::HashAttack},       {CharacterState::Dead, AnimationHelper::HashDead},
      {CharacterState::OpenChest, AnimationHelper::HashOpenChest}, {static_cast<CharacterState>(9), -1}};
  for (const auto& [state, hash] : cases) EXPECT_EQ(helper.GetAnimation(nullptr, state), hash);
  EXPECT_EQ(AnimationHelper::HashAttack3, Animator::StringToHash("attack3"));
  EXPECT_EQ(AnimationHelper::HashPetDefault, Animator::StringToHash(AnimationHelper::PetCollectionDefaultState));
}

TEST_F(AnimationHelperTest, SkinsApplyOnlyWhenTheyFitTheMount) {
  const EquipmentVisual horse = V(5, EquipmentType::Horse);
  // A skin has to match the mount. Card 41 lists {7, 5}: with horse 5 worn, the second entry
  // matches and "Ice Attack_5" gives attack 5, while without a horse it falls back to the plain
  // attack. Card 40 lists {31}: it gives attack 3 on foot and the default on the horse. In the
  // last case a fitting attack skin leaves the dead state alone.
  struct Case {
    Visuals worn;
    CharacterState state;
    int32_t hash;
  } cases[] = {
      {{horse}, CharacterState::Attack, AnimationHelper::HashAttack},
      {{horse, V(41, EquipmentType::Weapons)}, CharacterState::Attack, AnimationHelper::HashAttack5},
      {{V(40, EquipmentType::Weapons)}, CharacterState::Attack, AnimationHelper::HashAttack3},
      {{horse, V(40, EquipmentType::Weapons)}, CharacterState::Attack, AnimationHelper::HashAttack},
      {{V(41, EquipmentType::Weapons)}, CharacterState::Attack, AnimationHelper::HashAttack},
      {{V(42, EquipmentType::Weapons)}, CharacterState::Run, AnimationHelper::HashRun},    // name outside the table
      {{V(43, EquipmentType::Weapons)}, CharacterState::Idle, AnimationHelper::HashIdle},  // no craft outputs
      {{V(40, EquipmentType::Weapons)}, CharacterState::Dead, AnimationHelper::HashDead},
  };
  for (const Case& c : cases) EXPECT_EQ(helper.GetAnimation(&c.worn, c.state), c.hash);

  // The overload for equipment lists must agree with the one for visuals, given nothing but the
  // item id.
  auto skin = std::make_shared<Equipment>();
  skin->itemId = 40;
  EXPECT_EQ(helper.GetAnimation(std::vector<std::shared_ptr<Equipment>>{skin}, CharacterState::Attack),
            AnimationHelper::HashAttack3);
  // Item 999 has no card, and the answer is then Weapons, not the visual's own type Hair.
  EXPECT_EQ(helper.GetVisualEquipmentType(V(999, EquipmentType::Hair)), EquipmentType::Weapons);
}

TEST_F(AnimationHelperTest, PetSkinsFitTheirPetAndNeedANamedLastWord) {
  const EquipmentVisual pet = V(60, EquipmentType::Pet);
  // Skin 50 is called "Pet Gallop" and lists pet 60, so its last word, "Gallop", names the state
  // to play. Being a run skin, it leaves idle at the pet default, and for attack the result is -1,
  // not the default.
  const Visuals running{pet, V(50, EquipmentType::Weapons)};
  EXPECT_EQ(helper.GetAnimationPetCollection(&running, CharacterState::Run), Animator::StringToHash("Gallop"));
  EXPECT_EQ(helper.GetAnimationPetCollection(&running, CharacterState::Idle), AnimationHelper::HashPetDefault);
  EXPECT_EQ(helper.GetAnimationPetCollection(&running, CharacterState::Attack), -1);
  EXPECT_EQ(helper.GetAnimationPetCollection(static_cast<const Visuals*>(nullptr), CharacterState::Run),
            AnimationHelper::HashPetDefault);
  // "Blank" has no space to split at, and "Trailing " has nothing after its space; neither yields
  // a last word, so both fall back.
  const Visuals noBlank{pet, V(51, EquipmentType::Weapons)};
  const Visuals trailing{pet, V(52, EquipmentType::Weapons)};
  EXPECT_EQ(helper.GetAnimationPetCollection(&noBlank, CharacterState::Idle), AnimationHelper::HashPetDefault);
  EXPECT_EQ(helper.GetAnimationPetCollection(&trailing, CharacterState::Idle), AnimationHelper::HashPetDefault);
  // Skin 50 lists only pet 60, so next to pet 61 it does not apply.
  const Visuals otherPet{V(61, EquipmentType::Pet), V(50, EquipmentType::Weapons)};
  EXPECT_EQ(helper.GetAnimationPetCollection(&otherPet, CharacterState::Run), AnimationHelper::HashPetDefault);
  EXPECT_EQ(helper.GetAnimationPetCollection(platform::List<std::shared_ptr<Equipment>>(nullptr), CharacterState::Run),
            AnimationHelper::HashPetDefault);

  // Without a card lookup the helper can't learn what skin 50 is, so it has to fall back instead
  // of calling the empty function.
  AnimationHelper headless{nullptr};
  EXPECT_EQ(headless.GetAnimationPetCollection(&running, CharacterState::Run), AnimationHelper::HashPetDefault);
}

class AnimatorTest : public uitest::UITest {};

TEST_F(AnimatorTest, TheAnimatorMustHaveThePetState) {
  Animator* animator = platform::GameObject::Create("pet")->AddComponent<Animator>();
  // The same hash is tried before and after the animator gets the state: it is replaced by the
  // default at first and passed through once "Gallop" exists. A hash of -1 and a null animator
  // also end at the default.
  const int32_t gallop = Animator::StringToHash("Gallop");
  EXPECT_EQ(AnimationHelper::ResolvePetCollectionAnimation(nullptr, gallop), AnimationHelper::HashPetDefault);
  EXPECT_EQ(AnimationHelper::ResolvePetCollectionAnimation(animator, gallop), AnimationHelper::HashPetDefault);
  animator->AddState("Gallop", 1);
  EXPECT_EQ(AnimationHelper::ResolvePetCollectionAnimation(animator, gallop), gallop);
  EXPECT_EQ(AnimationHelper::ResolvePetCollectionAnimation(animator, -1), AnimationHelper::HashPetDefault);
}

TEST(BlessingBuffHelperTest, EffectIdsMapBackForTheBlessedStatTypesOnly) {
  StatType stat = StatType::Damage;
  // Valid ids run from 223300 for Health to 223336 for Invincible, so the cases sit on both edges
  // and just beyond them. The last one is the smallest int32_t, where subtracting the base would
  // overflow; it is written as a difference because 2147483648 does not fit an int.
  const std::tuple<int32_t, bool, StatType> cases[] = {
      {223300, true, StatType::Health},  {223336, true, StatType::Invincible},      {223337, false, StatType::Health},
      {223338, false, StatType::Health}, {223339, false, StatType::Health},         {223340, false, StatType::Health},
      {223299, false, StatType::Health}, {-2147483647 - 1, false, StatType::Health}};
  for (const auto& [id, ok, expected] : cases) {
    // Set to a value no case expects, so a call that fails without writing its output is caught: a
    // failure must store Health.
    stat = StatType::Damage;
    EXPECT_EQ(BlessingBuffHelper::TryGetStatType(id, stat), ok) << id;
    EXPECT_EQ(stat, expected) << id;
  }
  // Round trip over the whole enum: types up to Invincible come back unchanged, and later ones are
  // refused although GetEffectId() gives them an id.
  for (StatType s : KDR::EnumValues<StatType>()) {
    const bool blessed = static_cast<int32_t>(s) <= static_cast<int32_t>(StatType::Invincible);
    EXPECT_EQ(BlessingBuffHelper::TryGetStatType(BlessingBuffHelper::GetEffectId(s), stat), blessed)
        << KDR::EnumName(s);
    EXPECT_EQ(stat, blessed ? s : StatType::Health) << KDR::EnumName(s);
  }
}

TEST(BlessingBuffHelperTest, TheFlatStatNamesTheBuff) {
  // The Add stat wins although the Max stat comes first in the list; with no Add stat the Max one
  // is used, and a null list gives Health.
  Stat maxLuck{StatType::Luck, 1, 0, 0, StatDataType::Normal, StatValueType::Max};
  Stat addSpeed{StatType::Speed, 1, 0, 0, StatDataType::Normal, StatValueType::Add};
  EXPECT_EQ(BlessingBuffHelper::GetStatType(platform::List<Stat>(nullptr)), StatType::Health);
  EXPECT_EQ(BlessingBuffHelper::GetStatType(platform::List<Stat>{maxLuck, addSpeed}), StatType::Speed);
  EXPECT_EQ(BlessingBuffHelper::GetStatType(platform::List<Stat>{maxLuck}), StatType::Luck);
}

}  // namespace animation_helper_test
