// What the server allows of a setting: the bonus each kind needs, the values each kind may hold,
// the refusal of a whole write, the writing itself, and the farm radius and zone.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "automation/AutomationServerRules.h"
#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Stat.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/Engine.h"

namespace automation_rules_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;
using BM::ErrorCode;
using BM::RareType;
using BM::VipBonusType;
namespace Rules = AutomationServerRules;

// NaN compares false with every number, so a check that only rejects values below a minimum or
// above a maximum would let it through. The cases below that use it hold the rules to an explicit
// refusal.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// These three ids are the whole catalogue of the fixture. An id outside them, such as 999 in the
// value table, stands for a card that does not exist.
constexpr int32_t kIngredientCard = 12;
constexpr int32_t kHelmetCard = 13;
constexpr int32_t kTierOneIngredientCard = 14;  // first stat Damage; kIngredientCard has none

// Members are built in declaration order, so the engine exists and its scope is entered before the
// constructor body fills the catalogue. On the way out the scope leaves before the engine is
// destroyed.
class AutomationRules : public ::testing::Test {
 protected:
  AutomationRules() {
    for (auto [id, type] : {std::pair{kIngredientCard, BM::EquipmentType::Ingredient},
                            std::pair{kHelmetCard, BM::EquipmentType::Helmet}}) {
      auto card = std::make_shared<BM::Card>();
      card->id = id;
      card->equipmentType = type;
      cards.Add(card);
    }
    // Apart from its id, this card differs from kIngredientCard only by its Damage stat. The two
    // therefore isolate the tier-one exception in JudgeSettingWrite: card 14 may be sold without
    // the bonus, card 12 may not.
    auto tierOne = std::make_shared<BM::Card>();
    tierOne->id = kTierOneIngredientCard;
    tierOne->equipmentType = BM::EquipmentType::Ingredient;
    auto damage = std::make_shared<BM::Stat>();
    damage->statType = BM::StatType::Damage;
    tierOne->stats.push_back(damage);
    cards.Add(tierOne);
  }
  // Each listed bonus becomes one entry of the record, in the given order and without removing
  // duplicates. An empty list gives a record that holds no bonus.
  BM::CharacterData WithBonuses(std::initializer_list<VipBonusType> bonuses) {
    BM::CharacterData record;
    for (VipBonusType b : bonuses) record.playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(b, 1, 1));
    return record;
  }

  platform::Engine engine{platform::EngineOptions{"automation-rules", true, -1}};
  platform::EngineScope scope{engine};
  records_test::InMemoryCardCatalog cards;
};

// The table goes by kind: ranges with both ends included, whole levels, switches, a fraction for
// the potion, card ids, and kinds that take any finite number. Only the value is judged here, so
// no bonus or record is involved.
TEST_F(AutomationRules, ValuesEachKindMayHold) {
  struct Case {
    AutoType kind;
    float value;
    bool allowed;
  };
  // TargetIngredient accepts -1 or the id of an ingredient card. 12.4 passes as card 12, while 13
  // is a helmet and 999 is not in the catalogue. 3e30 does not fit an int32_t, and converting it
  // would be undefined behaviour, so it has to be refused before any cast. The AutoFarm value
  // 1.0000001f is the next float above 1, which shows that switches are compared with a tolerance.
  for (const Case& c : std::vector<Case>{
           {AutoType::FarmRadius, 2, true},
           {AutoType::FarmRadius, 10, true},
           {AutoType::FarmRadius, 1.99f, false},
           {AutoType::FarmRadius, 10.01f, false},
           {AutoType::GoldPreferMergeLevel, 3, true},
           {AutoType::AutoMergeAllowedIngredientLevel, 3.5f, false},
           {AutoType::DiamondPreferMergeLevel, 0, false},
           {AutoType::AutoMergeAllowedEventItemLevel, 11, false},
           {AutoType::TargetIngredient, -1, true},
           {AutoType::TargetIngredient, -1.5f, false},
           {AutoType::TargetIngredient, kIngredientCard, true},
           {AutoType::TargetIngredient, kIngredientCard + 0.4f, true},
           {AutoType::TargetIngredient, kHelmetCard, false},
           {AutoType::TargetIngredient, 999, false},
           {AutoType::TargetIngredient, 3e30f, false},
           {AutoType::AutoFarm, 1.0000001f, true},
           {AutoType::AutoSellPet, 0, true},
           {AutoType::AutoSellPet, 0.5f, false},
           {AutoType::AutoMove, 2, false},
           {AutoType::UsePotionAtHP, 0, true},
           {AutoType::UsePotionAtHP, 1, true},
           {AutoType::UsePotionAtHP, 1.2f, false},
           {AutoType::TargetFarmX, -123456, true},
           {AutoType::MixRarity, 42, true},
           // Not a number is refused everywhere, also where any value passes.
           {AutoType::AutoFarm, kNaN, false},
           {AutoType::FarmRadius, kNaN, false},
           {AutoType::TargetMoveY, kNaN, false},
           {AutoType::TargetFarmX, kInf, false},
           {AutoType::TargetMoveX, -kInf, false},
           {AutoType::MixIngredient, kNaN, false},
           {AutoType::UsePotionAtHP, kInf, false},
           {AutoType::TargetIngredient, kNaN, false},
       }) {
    EXPECT_EQ(Rules::ValidateAutomationValue(c.kind, c.value, &cards), c.allowed)
        << static_cast<int>(c.kind) << " = " << c.value;
  }
}

// Some kinds need no bonus, some need one, and TargetIngredient needs two at once: AutoMove alone
// and IngredientMap alone both fail, the pair passes. Each case builds a fresh holder, so no bonus
// carries over to the next one.
TEST_F(AutomationRules, TheBonusEachKindNeeds) {
  struct Case {
    AutoType kind;
    std::vector<VipBonusType> bonuses;
    bool allowed;
  };
  for (const Case& c : std::vector<Case>{
           {AutoType::AutoFarm, {}, false},
           {AutoType::AutoFarm, {VipBonusType::AutoMove}, true},
           {AutoType::TargetMoveX, {VipBonusType::AutoMove}, true},
           {AutoType::TargetIngredient, {VipBonusType::AutoMove}, false},
           {AutoType::TargetIngredient, {VipBonusType::IngredientMap}, false},
           {AutoType::TargetIngredient, {VipBonusType::IngredientMap, VipBonusType::AutoMove}, true},
           {AutoType::AutoShield, {VipBonusType::AutoMove}, false},
           {AutoType::AutoShield, {VipBonusType::ShieldAuto}, true},
           {AutoType::AutoWatchAd, {}, false},
           {AutoType::AutoWatchAd, {VipBonusType::AutoUseSkipAd}, true},
           {AutoType::AutoSellHelmet, {}, true},
           {AutoType::AutoSellEventItem, {}, false},
           {AutoType::AutoSellEventItem, {VipBonusType::AutoSellIngredient}, true},
           {AutoType::AutoMergeAllowedIngredient, {VipBonusType::AutoMerge}, true},
           {AutoType::BackToMainVillage, {VipBonusType::AutoMerge}, false},
           {AutoType::MixEventItem, {}, true},
           // The server's own flag and numbers naming no kind, whatever the player holds.
           {AutoType::AutoShieldActivated, {VipBonusType::ShieldAuto}, false},
           {static_cast<AutoType>(43), {}, false},
           {static_cast<AutoType>(-1), {}, false},
       }) {
    BM::CharacterData holder;
    for (VipBonusType b : c.bonuses) holder.playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(b, 1, 1));
    EXPECT_EQ(Rules::HasAutomationPermission(&holder, c.kind), c.allowed) << static_cast<int>(c.kind);
  }
  // AutoSellHelmet passes above with an empty bonus list, so the missing record is the only reason
  // for refusal here.
  EXPECT_FALSE(Rules::HasAutomationPermission(nullptr, AutoType::AutoSellHelmet));
}

// The code depends on why the write fails. A kind reserved to the server gives
// DontHavePermissionToDoAction, a number that names no kind or a bad value, card or rarity gives
// InvalidParams, and a missing bonus gives VipRequire. One record with only AutoMove serves the
// whole table.
TEST_F(AutomationRules, AWriteIsRefusedWithTheCodeTheClientShows) {
  BM::CharacterData record = WithBonuses({VipBonusType::AutoMove});
  struct Case {
    Rules::SettingWrite write;
    std::optional<ErrorCode> refusal;
  };
  // A zero is not free for every kind. For a switch it means off and passes without the bonus, but
  // for UsePotionAtHP it is a threshold like any other, so the bonus is still required.
  for (const Case& c : std::vector<Case>{
           {{AutoType::AutoFarm, 1}, std::nullopt},
           {{AutoType::AutoShieldActivated, 1}, ErrorCode::DontHavePermissionToDoAction},
           {{static_cast<AutoType>(50), 1}, ErrorCode::InvalidParams},
           {{AutoType::AutoShield, 1}, ErrorCode::VipRequire},
           {{AutoType::TargetFarmX, kNaN}, ErrorCode::InvalidParams},
           {{AutoType::AutoSellHelmet, 1, -1, static_cast<RareType>(4)}, ErrorCode::InvalidParams},
           {{AutoType::AutoSellHelmet, 1, -2, RareType::Rare}, ErrorCode::InvalidParams},
           // Tier-one ingredients sell without the auto-sell bonus, the others need it.
           {{AutoType::AutoSellIngredient, 1, kTierOneIngredientCard, RareType::Epic}, std::nullopt},
           {{AutoType::AutoSellIngredient, 1, kIngredientCard, RareType::Epic}, ErrorCode::VipRequire},
           // Switching off needs no bonus (a saved draft writes every row); a value still does.
           {{AutoType::AutoShield, 0}, std::nullopt},
           {{AutoType::AutoSellHorse, 0}, std::nullopt},
           {{AutoType::AutoSellIngredient, 0, kIngredientCard, RareType::Epic}, std::nullopt},
           {{AutoType::UsePotionAtHP, 0}, ErrorCode::VipRequire},
       }) {
    const auto refusal = Rules::JudgeSettingWrite(record, c.write, &cards);
    // Presence is asserted first, because the comparison below dereferences the expected code. An
    // empty result means the write is allowed; otherwise the pair holds the code and its text.
    ASSERT_EQ(refusal.has_value(), c.refusal.has_value()) << static_cast<int>(c.write.autoType);
    if (refusal) {
      EXPECT_EQ(refusal->first, *c.refusal) << refusal->second;
    }
  }

  // On the way back to the village without tiles the farm settings stay, the switches do not.
  record.automationSetting->SetValue(AutoType::AutoFarm, 1);
  // The lock needs both this switch and a tile count of zero, as the last check shows by changing
  // only the count.
  record.automationSetting->SetValue(AutoType::BackToMainVillage, 1);
  record.automationTile = 0;
  // A radius of 4 lies within 2 to 10 and the record holds AutoMove, so nothing but the lock can
  // refuse this write.
  const auto locked = Rules::JudgeSettingWrite(record, {AutoType::FarmRadius, 4}, &cards);
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->first, ErrorCode::InvalidState);
  // Switching the farm off must stay possible while the lock holds, or the player could not stop
  // it.
  EXPECT_FALSE(Rules::JudgeSettingWrite(record, {AutoType::AutoFarm, 0}, &cards));
  // One tile is enough to lift the lock, although BackToMainVillage is still on.
  record.automationTile = 1;
  EXPECT_FALSE(Rules::JudgeSettingWrite(record, {AutoType::FarmRadius, 4}, &cards));
}

// Two elements share the AutoFarm key from the start. The three writes set the first of them to 1,
// append the boot row as the third element, and set the first back to 0, while the version goes
// from 4 through 5 and 6 to 7.
TEST_F(AutomationRules, WritingChangesTheFirstOfAKeyAndGrowsTheVersionByOneEach) {
  BM::AutomationSetting setting;
  setting.version = 4;
  setting.elements.push_back(std::make_shared<BM::AutoSettingElement>(AutoType::AutoFarm, 0, -1, RareType::Common));
  setting.elements.push_back(std::make_shared<BM::AutoSettingElement>(AutoType::AutoFarm, 1, -1, RareType::Common));
  const auto written = Rules::WriteSettings(
      setting, {{AutoType::AutoFarm, 1}, {AutoType::AutoSellBoot, 1, -1, RareType::Epic}, {AutoType::AutoFarm, 0}});
  // The result has one entry per write, not per key, and each carries the version its own write
  // reached. The two AutoFarm writes are thus reported separately, with 5 and 7.
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0].second, 5);
  EXPECT_EQ(written[2].second, 7);
  EXPECT_EQ(setting.version, 7);
  ASSERT_EQ(setting.elements.size(), 3u);
  EXPECT_EQ(setting.elements[0]->value, 0) << "the last write of the key holds";
  EXPECT_EQ(setting.elements[1]->value, 1) << "the duplicate is left alone";
  // The lookup uses the full key of kind, card and rarity, so this also shows that the appended
  // element kept the Epic rarity it was written with.
  EXPECT_TRUE(setting.IsEnabled(AutoType::AutoSellBoot, -1, RareType::Epic));
}

// The fallback radius of 5 applies to a missing setting, to one without a FarmRadius and to a
// stored negative number. Readers thus get a usable radius even from data that never passed the
// value check.
TEST_F(AutomationRules, TheFarmRadiusAndZone) {
  EXPECT_EQ(Rules::GetFarmRadius(nullptr), 5);
  BM::AutomationSetting setting;
  EXPECT_EQ(Rules::GetFarmRadius(&setting), 5);
  setting.SetValue(AutoType::FarmRadius, -2);
  EXPECT_EQ(Rules::GetFarmRadius(&setting), 5);
  setting.SetValue(AutoType::FarmRadius, 3);
  EXPECT_EQ(Rules::GetFarmRadius(&setting), 3);

  const platform::Vector2 player{1, 1};
  // With radius 3 and the player at x 1, a target at x 4 is exactly 3 away and still inside; at
  // 4.01 it is outside. The border belongs to the zone.
  EXPECT_TRUE(Rules::IsInFarmTargetZone(&setting, player, {4, 1}));
  EXPECT_FALSE(Rules::IsInFarmTargetZone(&setting, player, {4.01f, 1}));
  // The origin stands for "no target". Its distance to the player is 0 here, so a plain distance
  // test would wrongly say yes.
  EXPECT_FALSE(Rules::IsInFarmTargetZone(&setting, {0, 0}, {0, 0})) << "no target";
  // The target is the player's own position, so distance cannot be the reason. A missing setting
  // refuses the zone, even though GetFarmRadius answers 5 for it.
  EXPECT_FALSE(Rules::IsInFarmTargetZone(nullptr, player, {1, 1}));
  // The first target is about 0.316 away (offsets 0.3 and 0.1) and counts as reached, the second
  // about 0.361 (0.3 and 0.2) and does not. The origin is again no target, even for a player
  // standing on it.
  EXPECT_TRUE(Rules::HasReachedFarmNavigationTarget(player, {1.3f, 1.1f}));
  EXPECT_FALSE(Rules::HasReachedFarmNavigationTarget(player, {1.3f, 1.2f}));
  EXPECT_FALSE(Rules::HasReachedFarmNavigationTarget({0, 0}, {0, 0}));
}

}  // namespace automation_rules_test
