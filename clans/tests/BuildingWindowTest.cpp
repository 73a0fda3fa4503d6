// The building window's rules: which tabs a building offers by its mob id, which values and
// controls each clan role sees on the general tab, the protection's price and clan level, and the
// general tab's load time-out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "clans/BuildingTemplates.h"
#include "clans/tests/BuildingWindowFakes.h"
#include "clans/ui/BuildingGeneralTabUI.h"
#include "clans/ui/BuildingInfoUI.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/ErrorCode.h"
#include "data/records/GameDataConfig.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"

namespace building_window_test {

namespace BM = KDR::DataModels::BaseModels;
namespace DU = KDR::DataModel::Utils::DataUtils;
using Situation = BuildingGeneralTabUI::Situation;

// Runs one table of buildings through IsTabAvailable, first for tab indexes 0 to 3 and then for
// the two indexes just outside that range. Tab 0 is expected in each row, even the one without a
// target.
TEST(BuildingTabs, EachKindOffersItsOwnTabAndAnAreaClashBuildingOnlyTheGeneralOne) {
  struct Case {
    const char* what;
    bool hasTarget;
    const char* id;
    int32_t mobId;
    std::vector<bool> tabs;  // 0..3
  };
  // Mob id 171 opens tab 1 under the id "b2" but not under "area_clash_pool_7", so the id prefix
  // outranks the mob id. The row "area_clash_pool_" shows that the bare prefix, with no number
  // after it, is enough.
  for (const Case& c : std::vector<Case>{
           {"main building", true, "b1", 126, {true, false, false, false}},
           {"storage", true, "b2", 171, {true, true, false, false}},
           {"pet stable", true, "b3", 2368, {true, false, true, false}},
           {"forge", true, "b4", 3653, {true, false, false, true}},
           {"area-clash storage", true, "area_clash_pool_7", 171, {true, false, false, false}},
           {"area-clash forge", true, "area_clash_pool_", 3653, {true, false, false, false}},
           {"no target", false, "", 171, {true, false, false, false}},
       }) {
    for (int32_t tab = 0; tab < 4; ++tab)
      EXPECT_EQ(BuildingInfoUI::IsTabAvailable(tab, c.hasTarget, c.id, c.mobId), c.tabs[tab])
          << c.what << " tab " << tab;
    // An index past either end has to be answered with false. These two calls stay outside the
    // loop because c.tabs holds four entries and has nothing to compare them with.
    EXPECT_FALSE(BuildingInfoUI::IsTabAvailable(4, c.hasTarget, c.id, c.mobId)) << c.what;
    EXPECT_FALSE(BuildingInfoUI::IsTabAvailable(-1, c.hasTarget, c.id, c.mobId)) << c.what;
  }
}

// The rules tested here are static functions of clan, user, situation and time, so plain records
// are enough and no building object or bound service is needed.
class GeneralTabRules : public ::testing::Test {
 protected:
  // The leader is entered twice, as the clan's leader name and as a member with the Leader role.
  // The user "stranger" in the table below is in neither place.
  GeneralTabRules() {
    clan.leader = "lead";
    clan.AddClanMember(std::make_shared<BM::ClanMember>("lead", BM::MemberRole::Leader));
    clan.AddClanMember(std::make_shared<BM::ClanMember>("co", BM::MemberRole::Coleader));
    clan.AddClanMember(std::make_shared<BM::ClanMember>("member", BM::MemberRole::Member));
  }
  BM::ClanData clan;
  // A fixed clock keeps the protection checks independent of the time at which the test runs.
  const platform::DateTime now{2026, 3, 5, 9, 0, 0, 0, platform::DateTimeKind::Utc};
};

TEST_F(GeneralTabRules, EachRoleSeesItsOwnControls) {
  struct Case {
    const char* user;
    Situation building;
    bool destroy, repair, upgrade, protect;
  };
  const Situation standing{"b", 171, true, 100, false};
  const Situation fallen{"b", 171, true, 0, false};
  // At health 0 the leader gets the repair control for mob id 171 but not for 126, the main
  // building.
  const Situation fallenMain{"m", 126, true, 0, false};
  const Situation mainInTournament{"m", 126, true, 100, true};
  const Situation areaClash{"area_clash_pool_1", 171, true, 100, false};
  // Destroy and repair swap on health: the leader sees destroy at 100 and repair at 0. The
  // tournament takes away the protection but leaves the part upgrades, while the area-clash id
  // takes away all four controls even from the leader.
  for (const Case& c : std::vector<Case>{
           {"member", standing, false, false, false, false},
           {"co", standing, false, false, true, true},
           {"lead", standing, true, false, true, true},
           {"lead", fallen, false, true, true, true},
           {"co", fallen, false, false, true, true},
           {"lead", fallenMain, false, false, true, true},
           {"lead", mainInTournament, false, false, true, false},
           {"lead", areaClash, false, false, false, false},
           {"stranger", standing, false, false, false, false},
       }) {
    const std::string what = std::string(c.user) + " on " + c.building.buildingId + " hp " +
                             std::to_string(c.building.health) + (c.building.tournament ? " (tournament)" : "");
    EXPECT_EQ(BuildingGeneralTabUI::DestroyShown(clan, c.user, c.building), c.destroy) << what;
    EXPECT_EQ(BuildingGeneralTabUI::RepairShown(clan, c.user, c.building), c.repair) << what;
    EXPECT_EQ(BuildingGeneralTabUI::MayUpgradeParts(clan, c.user, c.building), c.upgrade) << what;
    const auto p = BuildingGeneralTabUI::Protection(clan, c.user, c.building, now);
    // Protection answers with two flags, one to buy and one to end. The table asks whether either
    // is offered; the next test tells them apart.
    EXPECT_EQ(p.protect || p.endProtection, c.protect) << what;
  }
}

TEST_F(GeneralTabRules, ProtectionCostsFiveThousandMoreForEachOneBoughtAndEndsWhileItRuns) {
  const Situation standing{"b", 171, true, 100, false};
  for (int32_t bought : {0, 1, 4}) {
    clan.protectionNumber = bought;
    const auto p = BuildingGeneralTabUI::Protection(clan, "lead", standing, now);
    EXPECT_TRUE(p.protect);
    EXPECT_FALSE(p.endProtection);
    // With 0, 1 and 4 bought before, the price is 5000, 10000 and 25000.
    EXPECT_EQ(p.cost, 5000 * bought + 5000);
  }
  // The end of the protection is stored as text, so the time goes through TimeToString. Three
  // hours after the fixed clock means it is still running, and the offer turns from buying to
  // ending.
  clan.protectionTime = DU::TimeToString(now.AddHours(3));
  const auto running = BuildingGeneralTabUI::Protection(clan, "co", standing, now);
  EXPECT_FALSE(running.protect);
  EXPECT_TRUE(running.endProtection);
}

// The tab on a real building object, with the notices and the clan manager bound.
class GeneralTab : public records_test::RecordServicesTest, public building_window_fakes::BuildingWindowFakes {
 protected:
  // Base classes are constructed before this body runs, so the fakes are already bound as services
  // when the tab is initialized.
  GeneralTab() {
    clan->leader = "lead";
    clan->AddClanMember(std::make_shared<BM::ClanMember>("lead", BM::MemberRole::Leader));
    tab = platform::GameObject::Create("General")->AddComponent<BuildingGeneralTabUI>();
    tab->Initialize();
    card = AddCard(171, BM::EquipmentType::Building);
    building = BuildingTemplates::Build(*card)->GetComponent<PlayerBehavior>();
    // The parts made below carry kPart as their item id, so that number needs a card too.
    AddCard(kPart, BM::EquipmentType::BuildingPart);
    auto config = std::make_shared<BM::GameDataConfig>();
    config->maxLevelBuilding = 9;
    hub->gameDataConfig = config;
  }
  // Makes one part for each level, in the given order, with the ids "p1", "p2" and so on.
  EquipmentRefList Parts(std::initializer_list<int32_t> levels) {
    EquipmentRefList parts;
    int n = 0;
    for (int32_t level : levels) {
      auto part = std::make_shared<BM::Equipment>();
      part->id = "p" + std::to_string(++n);
      part->itemId = kPart;
      part->level = level;
      parts.push_back(part);
    }
    return parts;
  }

  static constexpr int32_t kPart = 900;
  std::shared_ptr<BM::Card> card;
  BuildingGeneralTabUI* tab = nullptr;
  PlayerBehavior* building = nullptr;
};

TEST_F(GeneralTab, ALoadWithoutABuildingOrClanSaysWhichIsMissing) {
  tab->Load(nullptr, clan, "lead", "b");
  // Comparing the whole list also proves that the missing building raised a single notice.
  EXPECT_EQ(notices, std::vector<std::string>{"[Building General Tab UI] Building target is null"});
  tab->Load(building, nullptr, "lead", "b");
  EXPECT_EQ(notices.back(), "[Building General Tab UI] ClanData is null");
  EXPECT_FALSE(tab->shown);
}

TEST_F(GeneralTab, APartAtTheLastLevelHasNoUpgradeButtonAndSpareRowsClose) {
  tab->Load(building, clan, "lead", "b");
  EXPECT_TRUE(tab->isLoading) << "nothing cached yet";
  tab->LoadEquipment(*clan, "lead", Parts({1, 2, 3, 8, 9}));
  EXPECT_FALSE(tab->isLoading);
  // The row count stays at eight whatever the number of parts. Five parts open rows 0 to 4, and
  // level 9 in row 4 equals maxLevelBuilding, so that row has no button while level 8 in row 3
  // still has one.
  ASSERT_EQ(tab->rows.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(tab->rows[i].open, i < 5) << "row " << i;
    EXPECT_EQ(tab->rows[i].upgradeShown, i < 4) << "row " << i;
  }
  tab->LoadEquipment(*clan, "member", Parts({1}));
  EXPECT_TRUE(tab->rows[0].open);
  EXPECT_FALSE(tab->rows[0].upgradeShown) << "a plain member sees the part, not its button";
}

TEST_F(GeneralTab, LoadingGivesUpAfterFiveSecondsWithItsNotice) {
  tab->Load(building, clan, "lead", "b");
  ASSERT_TRUE(tab->isLoading);
  // Five steps of 1.0 add up to exactly 5, which must not end the loading; the sixth step passes
  // the limit.
  for (int i = 0; i < 5; ++i) tab->OnUpdate(1.0f);
  EXPECT_TRUE(tab->isLoading) << "5 s is not yet beyond the time-out";
  EXPECT_TRUE(notices.empty());
  tab->OnUpdate(1.0f);
  EXPECT_FALSE(tab->isLoading);
  EXPECT_EQ(notices, std::vector<std::string>{"Time out, try again"});
}

TEST_F(GeneralTab, ProtectionNeedsClanLevelTenThenTheClansDiamonds) {
  tab->Load(building, clan, "lead", "b");
  // The clan given to Load is the same object that clanData() returns, so changes made after the
  // load still reach the tab.
  clan->score = 0;
  tab->OnConfirmProtection();
  EXPECT_EQ(notices, std::vector<std::string>{"d441"});
  clan->score = 100000;
  ASSERT_GE(clan->GetClanLevel(), 10);
  // One diamond below the price is the largest balance that must still be refused. The fake writes
  // the error code as "error 34".
  clan->diamond = clan->GetProtectionCost() - 1;
  tab->OnConfirmProtection();
  EXPECT_EQ(notices.back(), "error 34");
}

}  // namespace building_window_test
