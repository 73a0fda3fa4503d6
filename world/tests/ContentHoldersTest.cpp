// The authored content holders: help pages, mob information, pet icons and gates, found by their
// look-ups.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "ui/assets/FAQDataSO.h"
#include "world/records/FAQData.h"
#include "world/records/GateElementSO.h"
#include "world/records/MobInfoDatas.h"
#include "world/records/PetCollectionDatas.h"

namespace content_holders_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;

// Sets only the fields the tests search by or compare. The dialog id stays at -1 unless a tutorial
// page brings its own.
FAQDataSORef Page(std::string name, int32_t dialogId = -1, platform::SpriteRef icon = nullptr) {
  auto page = std::make_shared<FAQDataSO>();
  page->name = std::move(name);
  page->dialogId = dialogId;
  page->icon = std::move(icon);
  return page;
}

// Makes a new sprite on each call, so two icons of one name are different objects and a match
// between them can come only from the name.
platform::SpriteRef Icon(std::string name) { return platform::Sprite::CreateEmpty(std::move(name), {8, 8}); }

// Turns a missing page into a text of its own, so a look-up that finds nothing can be compared and
// printed without reading through a null pointer.
std::string NameOf(const FAQDataSORef& page) { return page ? page->name : "(none)"; }

// Fills the lists with entries that could mislead a search: nulls, repeated keys and a page
// without an icon.
class FAQHolderTest : public ::testing::Test {
 protected:
  FAQHolderTest() {
    holder.currency = {Page("gold"), Page("diamond"), nullptr};
    // The page without an icon comes first, so a search by icon has to step over it to reach the
    // others.
    holder.info = {Page("no icon"), Page("map info", -1, Icon("map")), Page("map again", -1, Icon("map")),
                   Page("chest info", -1, Icon("chest"))};
    holder.beginnerQuest = {Page("level 0"), Page("level 1")};
    // The null stands ahead of both pages with id 12, so the search must pass it and then stop at
    // the first match.
    holder.tutorialQuest = {nullptr, Page("tutorial 12", 12), Page("tutorial 12 again", 12)};
  }
  FAQDataHolder holder;
};

// The list index is the currency's number less one: Gold reads entry 0 and Shard reads the null in
// entry 2. Numbers that land before or after the list give no page instead of reading outside it.
TEST_F(FAQHolderTest, CurrencyPagesSitOneBelowTheirCurrency) {
  struct Case {
    CurrencyID currency;
    std::string page;
  };
  const Case cases[] = {
      {CurrencyID::Gold, "gold"},
      {CurrencyID::Diamond, "diamond"},
      {CurrencyID::Shard, "(none)"},            // a null entry
      {CurrencyID::QMCoin, "(none)"},           // past the list
      {static_cast<CurrencyID>(-4), "(none)"},  // a number that names no currency
  };
  for (const Case& c : cases)
    EXPECT_EQ(NameOf(holder.GetCurrencyData(c.currency)), c.page) << KDR::EnumName(c.currency);
}

TEST_F(FAQHolderTest, RealMoneyHasNoPageAndSaysSo) {
  // Opened before the look-up, since it has to be listening when the message is written.
  platform::LogCapture log;
  EXPECT_EQ(holder.GetCurrencyData(CurrencyID::RealMoney), nullptr);
  EXPECT_TRUE(log.Contains("No FAQ data for RealMoney currency."));
}

TEST_F(FAQHolderTest, InfoPagesAreFoundByTheIconsName) {
  struct Case {
    platform::SpriteRef icon;
    std::string page;
  };
  // The null icon must find nothing although the first info page has a null icon too: two missing
  // icons are not a match.
  const Case cases[] = {
      {Icon("map"), "map info"},  // another sprite of the same name: the first page
      {Icon("chest"), "chest info"},
      {Icon("unknown"), "(none)"},
      {nullptr, "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameOf(holder.GetInfo(c.icon)), c.page) << (c.icon ? c.icon->name : "null");
}

TEST_F(FAQHolderTest, QuestPagesByLevelAndTutorialPagesById) {
  struct Case {
    // A position in the beginner list in the first loop, a dialog id in the second.
    int32_t level;
    std::string page;
  };
  for (const Case& c : {Case{0, "level 0"}, Case{1, "level 1"}, Case{2, "(none)"}, Case{-1, "(none)"}})
    EXPECT_EQ(NameOf(holder.GetQuest(c.level)), c.page) << c.level;
  for (const Case& c : {Case{12, "tutorial 12"}, Case{13, "(none)"}, Case{-1, "(none)"}})
    EXPECT_EQ(NameOf(holder.GetTutorialQuest(c.level)), c.page) << c.level;
}

TEST(MobInfoDatasTest, EntriesAreFoundByMobId) {
  MobInfoDatas mobs;
  // Id 33 is there twice under different names, which shows that the earlier entry wins.
  mobs.mobInfos = {{33, "Slime", Icon("slime"), "101"}, {34, "Wolf", nullptr, "102"}, {33, "Slime copy", nullptr, ""}};
  struct Case {
    int32_t mobId;
    std::optional<std::string> name;
  };
  const Case cases[] = {{33, "Slime"}, {34, "Wolf"}, {35, std::nullopt}, {-1, std::nullopt}};
  for (const Case& c : cases) {
    const MobInfo* info = mobs.GetMobInfo(c.mobId);
    // The optional keeps a mob that is not found apart from one whose name is empty.
    EXPECT_EQ(info ? std::optional<std::string>(info->mobName) : std::nullopt, c.name) << c.mobId;
  }
  EXPECT_EQ(MobInfoDatas{}.GetMobInfo(33), nullptr) << "an empty list";
}

// Comparing ids alone would return this entry, so the null shows that a negative id is refused
// whatever the list holds.
TEST(MobInfoDatasTest, ANegativeIdFindsNothingEvenWhenAnEntryCarriesIt) {
  MobInfoDatas mobs;
  mobs.mobInfos = {{-1, "Nobody", nullptr, ""}};
  EXPECT_EQ(mobs.GetMobInfo(-1), nullptr);
}

TEST(PetCollectionDatasTest, AddedIconsAreFoundByCard) {
  PetCollectionDatas pets;
  EXPECT_TRUE(pets.datas.empty());
  pets.Add({501, "pet_cat"});
  pets.Add({502, "pet_dog"});
  pets.Add({501, "pet_cat_later"});
  // Add appends without replacing: card 501 now has two entries, and the look-up below returns the
  // older one.
  ASSERT_EQ(pets.datas.size(), 3u);
  struct Case {
    int32_t cardId;
    std::string icon;
  };
  // A card without an entry gives an empty name.
  for (const Case& c : {Case{501, "pet_cat"}, Case{502, "pet_dog"}, Case{503, ""}, Case{-1, ""}})
    EXPECT_EQ(pets.GetIconName(c.cardId), c.icon) << c.cardId;
}

TEST(SmallContentRecordsTest, DefaultsAndGateFlags) {
  const FAQData row;
  EXPECT_FALSE(row.isExpanded);
  EXPECT_EQ(row.dialogId, -1);
  EXPECT_EQ(row.expandedCellSize, -1.0f);

  const GateElementSO gate;
  EXPECT_EQ(gate.MapZoneType, GateCondition::None);
  EXPECT_EQ(gate.level, 0);
  EXPECT_TRUE(gate.datas.empty());

  struct Case {
    GateCondition set;
    bool grass, undead, white;
  };
  // The value 2 | 4 joins two flags, so undead and white are both found while grass is not.
  const Case cases[] = {
      {GateCondition::None, false, false, false},
      {GateCondition::Grass, true, false, false},
      {static_cast<GateCondition>(2 | 4), false, true, true},
      {GateCondition::All, true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasGateCondition(c.set, GateCondition::Grass), c.grass) << static_cast<int32_t>(c.set);
    EXPECT_EQ(HasGateCondition(c.set, GateCondition::Undead), c.undead) << static_cast<int32_t>(c.set);
    EXPECT_EQ(HasGateCondition(c.set, GateCondition::White), c.white) << static_cast<int32_t>(c.set);
  }
  // In two's complement -1 has every bit set, which is why All matches each single flag.
  EXPECT_EQ(static_cast<int32_t>(GateCondition::All), -1);
}

}  // namespace content_holders_test
