// The premium-currency policy: the walk over a reward tree, its paths, the allowed sources, and a
// box given to a player's records from each kind of source, with the audit of a refusal.
#include <gtest/gtest.h>

#include "server/datahub/RewardCurrencyPolicy.h"
#include "server/services/ServerPlayerServices.h"
#include "server/tests/EconomyTestSupport.h"

namespace reward_currency_policy_test {

using namespace economy_test;
using BM::BoxSourceType;
using BM::CurrencyID;
using BM::RandomType;
using Corvane::Testing::RewardContentEntry;
using Corvane::Testing::RewardCurrencyPolicy;
using Corvane::Testing::RewardEntries;

// Walks reward trees in search of the premium currency, then gives boxes to a player to check that
// the currency is paid only for an allowed source. Tests put boxes and bundles in the shared
// registry first, because both the inspection and the gives look nested rewards up there by id.
// The inspection answers with a find, a validity flag and a path. The giving tests queue scripted
// draws, then compare the wallet, the record, the reload count and the audits. A refusal has to
// leave all of the player's holdings as they were.
constexpr int32_t kQm = static_cast<int32_t>(CurrencyID::QMCoin);
constexpr int32_t kGold = static_cast<int32_t>(CurrencyID::Gold);

class RewardPolicyTest : public EconomyTest {
 protected:
  // Both tables are installed even when a test names no bundles, so the Bundle table is then given
  // an empty list.
  void Install(std::vector<std::shared_ptr<BM::Box>> boxes, std::vector<std::shared_ptr<BM::Bundle>> bundles = {}) {
    InstallTable<BM::Box>("Box", boxes);
    InstallTable<BM::Bundle>("Bundle", bundles);
  }
  // A check box tries its packs independently. With the chance of 100 that P sets, each pack
  // lands, so a test can work out the whole content from the table alone.
  static std::shared_ptr<BM::Box> Box(int32_t id, std::vector<std::shared_ptr<BM::RandomPack>> packs) {
    return MakeBox(id, RandomType::CheckBox, std::move(packs));
  }
  // Minimum and maximum are the same number, so the count is fixed and takes no draw from the
  // script.
  static std::shared_ptr<BM::RandomPack> P(ItemClass itemClass, int32_t id, int32_t number = 1) {
    return Pack(itemClass, id, 100, number, number);
  }
  // The shared pointer that GetData returns is a temporary that lives until the end of the full
  // expression, so the raw pointer holds for the length of the call.
  BattleManager::RewardInspection InspectRegistryBox(int32_t id) {
    return BattleManager::InspectBoxForCurrency(BM::DataHolder::Instance().GetData<BM::Box>(id).get(),
                                                CurrencyID::QMCoin);
  }
};

// ---- the walk

TEST_F(RewardPolicyTest, TheWalkAnswersWithThePathToAFindOrToTheFirstFault) {
  // Box 7 and bundle 7 share an id, so the walk has to tell the two kinds apart. Bundle 99 and box
  // 98 are not installed. Bundle 5 is reached twice from box 13, directly and through box 14,
  // which is sharing and not a loop.
  Install({Box(120, {P(ItemClass::Card, 1), P(ItemClass::Bundle, 7)}), Box(7, {P(ItemClass::Box, 7)}),
           Box(10, {P(ItemClass::Bundle, 99), P(ItemClass::Currency, kQm)}),
           Box(11, {P(ItemClass::Bundle, 99), P(ItemClass::Box, 98)}),
           Box(12, {P(ItemClass::Currency, kGold), P(ItemClass::Card, 1), P(ItemClass::Currency, kQm + 1)}),
           Box(13, {P(ItemClass::Bundle, 5), P(ItemClass::Box, 14)}), Box(14, {P(ItemClass::Bundle, 5)})},
          {MakeBundle(7, {Items(ItemClass::Currency, kGold, 10), Items(ItemClass::Currency, kQm, 50)}),
           MakeBundle(5, {Items(ItemClass::Currency, kGold, 1)})});
  // A find outranks a fault: box 10 meets the missing bundle 99 first, yet answers valid with the
  // path to the currency behind it. Without a find, the first fault gives the path, so box 11
  // names bundle 99 and not box 98. With neither, the path is the root alone.
  const struct {
    int32_t box;
    bool contains, valid;
    const char* path;
  } cases[] = {{120, true, true, "Box:120 -> Bundle:7 -> Currency:4"},
               {7, false, false, "Box:7 -> Box:7 -> Box:7"},
               {10, true, true, "Box:10 -> Currency:4"},
               {11, false, false, "Box:11 -> Bundle:99"},
               {12, false, true, "Box:12"},
               {13, false, true, "Box:13"}};
  for (const auto& c : cases) {
    const auto result = InspectRegistryBox(c.box);
    EXPECT_EQ(result.ContainsCurrency, c.contains) << c.box;
    EXPECT_EQ(result.IsValid, c.valid) << c.box;
    EXPECT_EQ(result.Path, c.path) << c.box;
  }
}

TEST_F(RewardPolicyTest, MissingRootsAndPacksAreInvalidAnswers) {
  EXPECT_EQ(BattleManager::InspectBoxForCurrency(nullptr, CurrencyID::QMCoin).Path, "Box:null");
  BM::Box bare;
  bare.id = 3;
  // A Null list stands for packs that are absent, and the answer is invalid with the box itself as
  // the path.
  bare.randomPacks = platform::List<std::shared_ptr<BM::RandomPack>>::Null();
  const auto noPacks = BattleManager::InspectBoxForCurrency(&bare, CurrencyID::QMCoin);
  EXPECT_FALSE(noPacks.IsValid);
  EXPECT_EQ(noPacks.Path, "Box:3");
  // Item packs have no id of their own, so the caller supplies the root label, and it comes back
  // as the path of a fault.
  const auto noItems = BattleManager::InspectItemPacksForCurrency(nullptr, CurrencyID::QMCoin, "Mail:9");
  EXPECT_FALSE(noItems.IsValid || noItems.ContainsCurrency);
  EXPECT_EQ(noItems.Path, "Mail:9");
  const BattleManager::ItemPacks mail = {Items(ItemClass::Currency, kQm, 1)};
  EXPECT_TRUE(BattleManager::InspectItemPacksForCurrency(&mail, CurrencyID::QMCoin, "Mail:9").ContainsCurrency);
  // After the entries come the currency id, then the item classes of currency (4), box (6) and
  // bundle (5). Without resolvers the answer is invalid even though the entry list is empty.
  const auto noResolver = RewardCurrencyPolicy::Inspect(RewardEntries{}, kQm, 4, 6, 5, nullptr, nullptr, "Box:1");
  EXPECT_FALSE(noResolver.IsValid);
  EXPECT_EQ(noResolver.Path, "Box:1");
}

TEST(RewardPolicyWalk, ATreeThatSharesItsNodesIsWalkedOncePerNode) {
  // Each box names the next one twice: 2^40 paths, 41 nodes.
  const auto resolve = [](int32_t id) -> std::optional<RewardEntries> {
    // The walk starts at box 0 and this is the last box, so ids 0 to 40 make the 41 nodes.
    if (id == 40) return RewardEntries{RewardContentEntry(4, kGold)};
    // Each level doubles the paths, so a walk that did not remember finished boxes would in
    // practice never end.
    return RewardEntries{RewardContentEntry(6, id + 1), RewardContentEntry(6, id + 1)};
  };
  // No entry here has class 5. A bundle lookup would find nothing and turn the answer invalid.
  const auto none = [](int32_t) -> std::optional<RewardEntries> { return std::nullopt; };
  const auto result =
      RewardCurrencyPolicy::Inspect(RewardEntries{RewardContentEntry(6, 0)}, kQm, 4, 6, 5, resolve, none, "Box:root");
  EXPECT_FALSE(result.ContainsCurrency);
  EXPECT_TRUE(result.IsValid);
  // Naming the same box twice side by side is not a cycle; only a box met again below itself is.
  EXPECT_FALSE(RewardCurrencyPolicy::FindCycle(RewardEntries{RewardContentEntry(6, 0)}, 6, 5, resolve, none, ""));
}

TEST(RewardPolicyWalk, PathsJoinWithArrows) {
  // An empty last part adds no arrow, and an empty list of parents puts none in front.
  EXPECT_EQ(RewardCurrencyPolicy::JoinPath({"Box:1", "Bundle:2"}, "Currency:4"), "Box:1 -> Bundle:2 -> Currency:4");
  EXPECT_EQ(RewardCurrencyPolicy::JoinPath({"Box:1"}, ""), "Box:1");
  EXPECT_EQ(RewardCurrencyPolicy::JoinPath({}, "Box:1"), "Box:1");
  EXPECT_EQ(RewardCurrencyPolicy::JoinPath({}, ""), "");
}

TEST(RewardPolicySources, OnlyAPurchaseOrAnActivationCodeMayPayThePremiumCurrency) {
  // Plain numbers are cast so that the rule is checked for the whole run from 0 to 32, and a
  // source added within it stays refused until this test is changed.
  for (int32_t source = 0; source <= 32; ++source)
    EXPECT_EQ(BattleManager::IsQMRewardSourceAllowed(static_cast<BoxSourceType>(source)), source == 1 || source == 6)
        << source;
}

// ---- giving a box

TEST_F(RewardPolicyTest, APremiumBoxFromAnyOtherSourceIsRefusedAndAudited) {
  auto* audits = RecordAudits();
  // The premium currency is counted in the wallet's token, while gold and items are on the
  // character record, so a refusal has to be checked in both places.
  auto wallet = AddWallet("bob", 0);
  Install({Box(120, {P(ItemClass::Card, kSword), P(ItemClass::Bundle, 7)})},
          {MakeBundle(7, {Items(ItemClass::Currency, kGold, 10), Items(ItemClass::Currency, kQm, 50)})});
  const auto box = BM::DataHolder::Instance().GetData<BM::Box>(120);
  auto record = hub->GetCharacterData("bob");
  // Zero is the lowest draw and passes the chance of 100, so both packs land in each of the two
  // gives below.
  random->ints.assign(10, 0);

  for (BoxSourceType source :
       {BoxSourceType::Quest, BoxSourceType::Admin, BoxSourceType::WatchAd, static_cast<BoxSourceType>(29)})
    EXPECT_FALSE(hub->GiveBox("bob", *box, source, false)) << KDR::EnumName(source);
  // The audit carries the source, the box and the full path to the currency, so the text depends
  // on the walk's path format.
  EXPECT_EQ(
      audits->Count(BM::LogAction::SuspiciousActivity,
                    "Reason:QMSourceNotAllowed|Context:BattleManager.GiveBox|Source:Quest|BoxId:120|RewardPath:Box:120 "
                    "-> Bundle:7 -> Currency:4"),
      1u);
  EXPECT_EQ(audits->Count(BM::LogAction::SuspiciousActivity, "Reason:QMSourceNotAllowed"), 4u);
  // The refusal covers the whole box: the sword and the 10 gold are held back together with the 50
  // premium coins.
  EXPECT_EQ(wallet->token, 0);
  EXPECT_EQ(record->gold, 0);
  EXPECT_TRUE(record->inventory.empty());

  FakePlayer* player = Connect("bob");
  // The same box object is now accepted, so the source alone decided the refusals above.
  ASSERT_TRUE(hub->GiveBox("bob", *box, BattleManager::kIapSource, false));
  EXPECT_EQ(wallet->token, 50);
  EXPECT_EQ(record->gold, 10);
  EXPECT_EQ(record->inventory.size(), 1u);
  EXPECT_EQ(player->reloads, 1) << "the online player object loads its record again";
  ASSERT_TRUE(hub->GiveBox("bob", *box, BoxSourceType::ActivationCode, false));
  // The second give adds another 50 to the 50 already there.
  EXPECT_EQ(wallet->token, 100);
}

TEST_F(RewardPolicyTest, AnOrdinaryBoxIsGivenFromAnySourceAndASelfContainingOneFromNone) {
  auto* audits = RecordAudits();
  AddWallet("bob", 0);
  Install(
      {Box(1, {P(ItemClass::Currency, kGold, 25)}), Box(2, {P(ItemClass::Currency, kGold, 5), P(ItemClass::Box, 2)})});
  auto& data = BM::DataHolder::Instance();
  ASSERT_TRUE(hub->GiveBox("bob", *data.GetData<BM::Box>(1), BoxSourceType::Quest, false));
  EXPECT_EQ(hub->GetCharacterData("bob")->gold, 25);
  // The purchase source may pay premium currency, so the refusal can only come from the loop.
  EXPECT_FALSE(hub->GiveBox("bob", *data.GetData<BM::Box>(2), BattleManager::kIapSource, false));
  // Box 2 lists 5 gold ahead of itself, and that gold is not given either: 25 stays 25.
  EXPECT_EQ(hub->GetCharacterData("bob")->gold, 25);
  EXPECT_TRUE(log.Contains("box 2 contains itself: Box:2 -> Box:2"));
  EXPECT_FALSE(hub->GiveBox("nobody", *data.GetData<BM::Box>(1), BoxSourceType::Quest, false));
  // Neither a looping box nor an unknown user counts as suspicious activity.
  EXPECT_EQ(audits->Count(BM::LogAction::SuspiciousActivity), 0u);
}

TEST_F(RewardPolicyTest, OpeningABoxForAUserAnswersWhatItGaveAndNothingForARefusal) {
  auto wallet = AddWallet("bob", 0);
  Install({Box(1, {P(ItemClass::Currency, kGold, 25), P(ItemClass::Card, kSword)}),
           Box(120, {P(ItemClass::Currency, kQm, 50)})});
  random->ints.assign(10, 0);
  auto& data = BM::DataHolder::Instance();
  FakePlayer* player = Connect("bob");

  // The 7 is the id of the source and shows up in the log line as "Quest 7".
  const auto [items, currencies] =
      PlayerService::OpenBox("bob", *data.GetData<BM::Box>(1), BoxSourceType::Quest, 7, false);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->itemId, kSword);
  ASSERT_EQ(currencies.size(), 1u);
  EXPECT_EQ(currencies[0]->value, 25);
  EXPECT_EQ(currencies[0]->GetCurrencyType(), CurrencyID::Gold);
  EXPECT_EQ(hub->GetCharacterData("bob")->gold, 25);
  EXPECT_EQ(player->reloads, 1);
  EXPECT_TRUE(log.Contains("[PlayerService] OpenBox 1 for bob from Quest 7: 1 items, 1 currencies"));

  // The three refusals have different causes: premium currency from a quest, a user without a
  // record, and an empty user name.
  const struct {
    const char* user;
    int32_t box;
    BoxSourceType source;
  } refusals[] = {
      {"bob", 120, BoxSourceType::Quest}, {"nobody", 1, BoxSourceType::Quest}, {"", 1, BoxSourceType::Quest}};
  for (const auto& r : refusals) {
    const auto opened = PlayerService::OpenBox(r.user, *data.GetData<BM::Box>(r.box), r.source, 0, false);
    // A refusal is told to the caller only by two empty lists.
    EXPECT_TRUE(opened.first.empty() && opened.second.empty()) << r.user << " " << r.box;
  }
  EXPECT_EQ(wallet->token, 0) << "a premium box from a quest gives nothing";
  EXPECT_EQ(hub->GetCharacterData("bob")->gold, 25);
  EXPECT_EQ(player->reloads, 1);
}

TEST_F(RewardPolicyTest, ABoxThatLandsNothingOnTheRecordIsRefusedSoAPayingCallerCanRefund) {
  AddWallet("bob", 0);
  constexpr int32_t kNoSuchCard = 9999;
  Install({Box(40, {P(ItemClass::Card, kNoSuchCard)}), Box(41, {P(ItemClass::Card, kMob)}), Box(42, {}),
           Box(43, {P(ItemClass::VipBonusStat, static_cast<int32_t>(BM::VipBonusType::GoldRate))}),
           Box(44, {P(ItemClass::Card, kNoSuchCard), P(ItemClass::Currency, kGold, 3)})});
  random->ints.assign(20, 0);
  auto& data = BM::DataHolder::Instance();
  FakePlayer* player = Connect("bob");
  auto record = hub->GetCharacterData("bob");
  // Gold and VIP stats are running totals on one record, so box 44 still shows the stat that box
  // 43 gave. Box 44 also shows that one pack that lands is enough: its unknown card is dropped and
  // its 3 gold are given.
  const struct {
    int32_t box;
    bool given;
    int32_t gold;
    std::size_t vipStats;
  } cases[] = {{40, false, 0, 0}, {41, false, 0, 0}, {42, false, 0, 0}, {43, true, 0, 1}, {44, true, 3, 1}};
  int reloads = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(hub->GiveBox("bob", *data.GetData<BM::Box>(c.box), BoxSourceType::Quest, false), c.given) << c.box;
    if (c.given) ++reloads;
    EXPECT_EQ(record->gold, c.gold) << c.box;
    EXPECT_EQ(record->playerVipStats.size(), c.vipStats) << c.box;
    EXPECT_TRUE(record->inventory.empty()) << c.box;
    EXPECT_EQ(player->reloads, reloads) << "only a box that gave something reloads the player; box " << c.box;
  }
  EXPECT_TRUE(log.Contains("GiveBox: box 40 gives bob nothing; refused"));
  // OpenBox turns the same refusal into two empty lists.
  const auto opened = PlayerService::OpenBox("bob", *data.GetData<BM::Box>(40), BoxSourceType::Quest, 0, false);
  EXPECT_TRUE(opened.first.empty() && opened.second.empty());
}

}  // namespace reward_currency_policy_test
