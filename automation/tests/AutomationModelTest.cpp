// The client's settings copy (first-match look-ups through its index, the cached switches, the
// targets), the kind groups, and the tile and batch rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "automation/AutoFarmSetting.h"
#include "automation/AutomationBatchRules.h"
#include "automation/AutomationKinds.h"
#include "automation/ClientAutomationData.h"
#include "platform/records/Json.h"

namespace automation_model_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;
using BM::RareType;

// The defaults, item -1 and Common, are the key that the short look-ups such as IsEnabled(kind)
// read. An element given another item or rarity is found only by naming that key in full.
BM::AutoSettingElement Element(AutoType type, float value, int32_t item = -1, RareType rarity = RareType::Common) {
  return BM::AutoSettingElement(type, value, item, rarity);
}

// Each element is copied into its own shared_ptr, so one list can hold duplicates of a key as
// separate objects. The time is fixed so that a test can compare it exactly.
BM::AutomationSetting Snapshot(const std::vector<BM::AutoSettingElement>& elements, int32_t version) {
  BM::AutomationSetting setting;
  for (const auto& e : elements) setting.elements.push_back(std::make_shared<BM::AutoSettingElement>(e));
  setting.version = version;
  setting.updateTime = "2026-01-02T03:04:05.000Z";
  return setting;
}

TEST(ClientAutomationData, ASettingIsOnAboveOneHalfAndALookUpOfNothingIsZeroAndOff) {
  ClientAutomationData data;
  // The values sit on both sides of the limit: 0.5 is still off and 0.5001 is on. The pair is
  // given twice, the second time for AutoFarm and AutoMove, whose switches are cached and could
  // drift from the list.
  data.UpdateFromSnapshot(Snapshot({Element(AutoType::AutoAttackMonster, 0.5f), Element(AutoType::AutoUseHp, 0.5001f),
                                    Element(AutoType::AutoFarm, 0.5f), Element(AutoType::AutoMove, 0.5001f)},
                                   7));
  EXPECT_FALSE(data.IsEnabled(AutoType::AutoAttackMonster));
  EXPECT_TRUE(data.IsEnabled(AutoType::AutoUseHp));
  EXPECT_FALSE(data.IsEnabled(AutoType::AutoFarm)) << "the cached flag follows the same rule";
  EXPECT_TRUE(data.IsEnabled(AutoType::AutoMove));
  // AutoShield is not in the snapshot, so it must read as 0 and off without failing. The same
  // holds for the farm target, whose two coordinates are missing too.
  EXPECT_EQ(data.GetValue(AutoType::AutoShield), 0);
  EXPECT_FALSE(data.IsEnabled(AutoType::AutoShield));
  EXPECT_EQ(data.GetTargetFarm(), platform::Vector2{});
  EXPECT_EQ(data.GetVersion(), 7);
  EXPECT_EQ(data.GetUpdateTime(), "2026-01-02T03:04:05.000Z");
}

TEST(ClientAutomationData, ADuplicateKeyAnswersFromTheFirstAndAnUpdateChangesThatOneInPlace) {
  ClientAutomationData data;
  // Both keys come twice with different values, so an index that let the later element win would
  // answer on and 9 instead of off and 3.
  data.UpdateFromSnapshot(Snapshot({Element(AutoType::AutoFarm, 0), Element(AutoType::FarmRadius, 3),
                                    Element(AutoType::AutoFarm, 1), Element(AutoType::FarmRadius, 9)},
                                   1));
  EXPECT_FALSE(data.IsEnabled(AutoType::AutoFarm));
  EXPECT_EQ(data.GetValue(AutoType::FarmRadius), 3);
  EXPECT_EQ(data.GetValueDirect(AutoType::FarmRadius), 3);

  // FarmRadius is known, so the element at index 1 goes from 3 to 6 and the list stays at four.
  // AutoSellHelmet for Epic is a new key and becomes the fifth.
  data.UpdateElement(Element(AutoType::FarmRadius, 6), 2);
  data.UpdateElement(Element(AutoType::AutoSellHelmet, 1, -1, RareType::Epic), 3);
  ASSERT_EQ(data.elements().size(), 5u) << "a known key changes in place, a new one is appended";
  EXPECT_EQ(data.elements()[1].value, 6);
  EXPECT_EQ(data.elements()[3].value, 9) << "the duplicate stays as the snapshot sent it";
  EXPECT_EQ(data.elements()[4].GetAutoType(), AutoType::AutoSellHelmet);
  EXPECT_TRUE(data.IsEnabled(AutoType::AutoSellHelmet, -1, RareType::Epic));
  EXPECT_FALSE(data.IsEnabled(AutoType::AutoSellHelmet, -1, RareType::Rare));
  EXPECT_EQ(data.GetVersion(), 3);
  EXPECT_FALSE(data.GetUpdateTime().empty());
}

TEST(ClientAutomationData, TheCachedSwitchesAnswerForNoItemAndCommonOnly) {
  ClientAutomationData data;
  // The element is for item 7, not for -1. A cache that looked at the kind alone would wrongly
  // switch plain AutoFarm on here.
  data.UpdateElement(Element(AutoType::AutoFarm, 1, 7), 1);
  EXPECT_FALSE(data.IsEnabled(AutoType::AutoFarm));
  EXPECT_TRUE(data.IsEnabled(AutoType::AutoFarm, 7, RareType::Common)) << "other keys answer from the list";

  data.UpdateElement(Element(AutoType::AutoMove, 1), 2);
  EXPECT_TRUE(data.IsEnabled(AutoType::AutoMove));
  data.Clear();
  EXPECT_FALSE(data.IsEnabled(AutoType::AutoMove));
  EXPECT_EQ(data.GetVersion(), 0);
  EXPECT_TRUE(data.GetUpdateTime().empty());
  EXPECT_TRUE(data.elements().empty());
  // The clear has emptied the list, so this update must append again. An index or cached flag left
  // over from before the clear would show up here.
  data.UpdateElement(Element(AutoType::AutoMove, 1), 1);
  EXPECT_TRUE(data.IsEnabled(AutoType::AutoMove)) << "on at once after a clear";
}

TEST(ClientAutomationData, TargetsAndTheTargetIngredient) {
  ClientAutomationData data;
  EXPECT_FALSE(data.HasTargetMove()) << "no element";
  // A target at the origin counts as no target, even when both elements exist. One axis other than
  // zero is enough, as the -4.5 below shows.
  data.UpdateElement(Element(AutoType::TargetMoveX, 0), 1);
  data.UpdateElement(Element(AutoType::TargetMoveY, 0), 2);
  EXPECT_FALSE(data.HasTargetMove()) << "elements holding (0, 0)";
  data.UpdateElement(Element(AutoType::TargetMoveY, -4.5f), 3);
  EXPECT_TRUE(data.HasTargetMove());
  EXPECT_EQ(data.GetTargetMove(), (platform::Vector2{0, -4.5f}));

  // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14, while -1.5 gives -2. Plain
  // truncation would give 13 and -1. Every pass reuses version 4 and must still change the value,
  // so an equal version does not block an update.
  for (auto [stored, expected] : {std::pair{12.5f, 12}, {13.5f, 14}, {-1.5f, -2}, {2.5f, 2}, {-1.0f, -1}}) {
    data.UpdateElement(Element(AutoType::TargetIngredient, stored), 4);
    EXPECT_EQ(data.GetTargetIngredient(), expected) << stored;
  }
}

TEST(ClientAutomationData, ByTypeAndRarityKeepTheListOrder) {
  ClientAutomationData data;
  data.UpdateFromSnapshot(
      Snapshot({Element(AutoType::AutoSellCloth, 1, -1, RareType::Rare), Element(AutoType::AutoFarm, 1),
                Element(AutoType::AutoSellCloth, 0, -1, RareType::Common),
                Element(AutoType::AutoSellCloth, 1, 5, RareType::Rare)},
               1));
  const auto cloth = data.GetByType(AutoType::AutoSellCloth);
  ASSERT_EQ(cloth.size(), 3u);
  // Index 1 of the result is the third element of the snapshot: AutoFarm is left out and the rest
  // keep their order.
  EXPECT_EQ(cloth[1].GetRareType(), RareType::Common);
  const auto rare = data.GetByTypeAndRarity(AutoType::AutoSellCloth, RareType::Rare);
  ASSERT_EQ(rare.size(), 2u);
  // The item id takes no part in this filter, so the elements for -1 and for 5 both come back, in
  // list order.
  EXPECT_EQ(rare[1].GetItemId(), 5);
}

TEST(AutomationKinds, GroupsAndSwitches) {
  struct Case {
    AutoType kind;
    bool farm, move, merge, sell, binary;
  };
  // The groups and the binary column are independent. TargetIngredient is a farm kind but holds an
  // id, so it is not binary; AutoShieldActivated is binary but in no group; MergeByRarity is not
  // in the merge group despite its name. The cast number at the end must answer false to all five
  // questions.
  for (const Case& c : std::vector<Case>{
           {AutoType::AutoFarm, true, false, false, false, true},
           {AutoType::TargetIngredient, true, false, false, false, false},
           {AutoType::TargetMoveY, false, true, false, false, false},
           {AutoType::AutoShieldActivated, false, false, false, false, true},
           {AutoType::FarmRadius, false, false, false, false, false},
           {AutoType::AutoSellHelmet, false, false, false, true, true},
           {AutoType::AutoSellScroll, false, false, false, true, true},
           {AutoType::AutoSellEventWeapons, false, false, false, true, true},
           {AutoType::AutoMergeIngredient, false, false, true, false, true},
           {AutoType::MergeByRarity, false, false, false, false, false},
           {AutoType::AutoMergeAllowedEventItemLevel, false, false, true, false, false},
           {AutoType::BackToMainVillage, false, false, false, false, true},
           {static_cast<AutoType>(43), false, false, false, false, false},
       }) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(AutomationKinds::IsAutoFarmType(c.kind), c.farm);
    EXPECT_EQ(AutomationKinds::IsAutoMoveType(c.kind), c.move);
    EXPECT_EQ(AutomationKinds::IsAutoMergeType(c.kind), c.merge);
    EXPECT_EQ(AutomationKinds::IsAutoSellType(c.kind), c.sell);
    EXPECT_EQ(AutomationKinds::IsBinaryAutoType(c.kind), c.binary);
  }
}

TEST(AutomationBatchRules, TheShapeOfABatch) {
  // Every id is the same 7, so the valid batch of 1024 also shows that repeated ids are allowed.
  // The rarities run through 0 to 3 in turn.
  const auto ids = [](std::size_t n) { return platform::List<int32_t>(n, 7); };
  const auto rarities = [](std::size_t n) {
    platform::List<RareType> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<RareType>(i % 4));
    return out;
  };
  // A batch holds 1 to 1024 entries, with both lists of equal length. A null list is refused like
  // an empty one.
  EXPECT_FALSE(AutomationBatchRules::IsPayloadShapeValid(ids(0), rarities(0)));
  EXPECT_TRUE(AutomationBatchRules::IsPayloadShapeValid(ids(1024), rarities(1024)));
  EXPECT_FALSE(AutomationBatchRules::IsPayloadShapeValid(ids(1025), rarities(1025)));
  EXPECT_FALSE(AutomationBatchRules::IsPayloadShapeValid(ids(3), rarities(2)));
  EXPECT_FALSE(AutomationBatchRules::IsPayloadShapeValid(platform::List<int32_t>::Null(), rarities(1)));
  // Both values lie just outside the range 0 to 3. The bad one sits in the middle, so a check of
  // the first or last entry alone would miss it.
  for (int bad : {4, -1}) {
    auto r = rarities(3);
    r[1] = static_cast<RareType>(bad);
    EXPECT_FALSE(AutomationBatchRules::IsPayloadShapeValid(ids(3), r)) << bad;
  }
}

// The grouped auto-farm record: what a stored text leaves out keeps its default, and the nested
// merge record travels with it.
TEST(AutoFarmSettingRecord, MissingFieldsKeepTheirDefaultsAndTheMergeSettingTravels) {
  const auto empty = platform::FromJsonText<AutoFarmSetting>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->distanceCenter, 5);
  EXPECT_EQ(empty->ingredientSelect, -1);
  EXPECT_EQ(empty->center, platform::Vector2(0, 0));
  // The nested record stays null when the text has none, so a reader must test it before use.
  EXPECT_FALSE(empty->mergeSetting);

  AutoFarmSetting farm;
  farm.center = {3, -2};
  farm.usePoition = true;
  farm.usePotionAt = 0.4f;
  farm.mergeSetting = std::make_shared<MergeSetting>();
  farm.mergeSetting->upgradeRareLv = 4;
  const auto back = platform::FromJsonText<AutoFarmSetting>(platform::ToJsonText(farm));
  // Both pointers are tested here because the checks below go through them; a failed read ends the
  // test instead of crashing it.
  ASSERT_TRUE(back && back->mergeSetting);
  EXPECT_EQ(back->center, platform::Vector2(3, -2));
  EXPECT_TRUE(back->usePoition);
  EXPECT_FLOAT_EQ(back->usePotionAt, 0.4f);
  EXPECT_EQ(back->mergeSetting->upgradeRareLv, 4);
  // This level was not set before writing, so it must come back as its default and not pick up its
  // neighbour's 4.
  EXPECT_EQ(back->mergeSetting->upgradeEpicLv, 0);
}

}  // namespace automation_model_test
