// Currencies on the server: the server's view of balances, the balance checks, the clan check,
// the credit and what the online player object hears of it, display sums and item prices.
#include <gtest/gtest.h>

#include "data/ports/IClientClanManager.h"
#include "data/records/Clan.h"
#include "data/records/Item.h"
#include "data/records/OrderData.h"
#include "data/testing/NullClientClanManager.h"
#include "events/ClientCurrencyManager.h"
#include "events/ClientQuestManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "platform/engine/GameObject.h"
#include "server/tests/EconomyTestSupport.h"

namespace currencies_test {

using namespace economy_test;
using BM::CurrencyData;
using BM::CurrencyID;

// Fixture for one player in one clan: bob holds 40 premium coins and 500 gold, and his record
// names Wolves as his clan. The starting balances all differ, so a look-up that reads the wrong
// field returns a number the test does not expect. The tests change these records directly and
// read the hub's credits back from them.
class CurrenciesTest : public EconomyTest {
 protected:
  CurrenciesTest() {
    bob = AddWallet("bob", 40);
    record = hub->GetCharacterData("bob");
    record->gold = 500;
    clan = std::make_shared<BM::ClanData>();
    clan->clanName = "Wolves";
    clan->trophy = 8;
    clan->score = 10;
    clan->diamond = 15;
    clan->clanDailyQuestPoint = 29;
    // The map key and the record's clanId must be the same name. Clan balances are asked for by
    // user name, so the hub has to get from "bob" through his record to this entry.
    hub->clanDatas["Wolves"] = clan;
    record->clanId = "Wolves";
  }
  std::shared_ptr<BM::WalletData> bob;
  std::shared_ptr<BM::CharacterData> record;
  std::shared_ptr<BM::ClanData> clan;
};

// A balance of zero and a missing balance are different answers: PlayerTrophy comes back as an
// amount of 0, while MerchandisePoint, an unknown user and TrexPoint come back empty.
TEST_F(CurrenciesTest, TheServersViewReadsTheWalletTheClanAndTheRecord) {
  const struct {
    CurrencyID id;
    int32_t balance;
  } cases[] = {{CurrencyID::QMCoin, 40},      {CurrencyID::Gold, 500},     {CurrencyID::ClanTrophy, 8},
               {CurrencyID::ClanDiamond, 15}, {CurrencyID::ClanScore, 10}, {CurrencyID::ClanDailyQuestPoint, 29},
               {CurrencyID::PlayerTrophy, 0}};
  for (const auto& c : cases) {
    const auto amount = hub->GetPlayerCurrencyDataServer("bob", c.id);
    // An empty result must end the test here, because the next lines dereference it.
    ASSERT_TRUE(amount) << KDR::EnumName(c.id);
    EXPECT_EQ(amount->value, c.balance) << KDR::EnumName(c.id);
    EXPECT_EQ(amount->GetCurrencyType(), c.id);
  }
  EXPECT_FALSE(hub->GetPlayerCurrencyDataServer("bob", CurrencyID::MerchandisePoint)) << "a clan currency not kept";
  EXPECT_FALSE(hub->GetPlayerCurrencyDataServer("nobody", CurrencyID::Gold));
  EXPECT_FALSE(hub->GetPlayerCurrencyDataServer("bob", CurrencyID::TrexPoint));
  // The message joins its text and the currency name without a space, so the expected string has
  // to run them together too.
  EXPECT_TRUE(log.Contains("[GetPlayerCurrencyDataServer] Currency not supportTrexPoint"));
}

// Without allowNegative the size of the amount counts, not its sign: against 500 gold, both 500
// and -500 pass and -501 fails. With allowNegative a negative amount passes whatever the balance,
// as -9999 does, but a positive 9999 is still compared and fails. INT32_MIN has no positive
// counterpart in 32 bits, so a plain negation would overflow; it must count as too much. An
// unknown user can cover 0 but not 1, and an empty name is refused even for 0.
TEST_F(CurrenciesTest, ABalanceCheckComparesTheAmountWhateverItsSign) {
  const struct {
    const char* user;
    CurrencyData amount;
    bool allowNegative;
    bool enough;
  } cases[] = {{"nobody", CurrencyData(0, CurrencyID::Gold), false, true},
               {"bob", CurrencyData(-500, CurrencyID::Gold), false, true},
               {"bob", CurrencyData(500, CurrencyID::Gold), false, true},
               {"bob", CurrencyData(-501, CurrencyID::Gold), false, false},
               {"bob", CurrencyData(-9999, CurrencyID::Gold), true, true},
               {"bob", CurrencyData(9999, CurrencyID::Gold), true, false},
               {"bob", CurrencyData(40, CurrencyID::QMCoin), false, true},
               {"bob", CurrencyData(41, CurrencyID::QMCoin), false, false},
               {"bob", CurrencyData(INT32_MIN, CurrencyID::QMCoin), false, false},
               {"nobody", CurrencyData(1, CurrencyID::Gold), false, false},
               {"", CurrencyData(0, CurrencyID::Gold), false, false}};
  for (const auto& c : cases)
    EXPECT_EQ(hub->HaveEnoughCurrencyData(c.user, &c.amount, c.allowNegative), c.enough)
        << c.user << " " << c.amount.Log() << (c.allowNegative ? " (may go below)" : "");
  // A null amount is refused, unlike a null list of costs, which passes as nothing to pay.
  EXPECT_FALSE(hub->HaveEnoughCurrencyData("bob", nullptr, false));
}

// The order of the list matters: 100 gold is covered by 500, 41 coins exceed the 40 held, and the
// unsupported TrexPoint behind them would leave a log line if it were reached.
TEST_F(CurrenciesTest, AListCheckStopsAtTheFirstShortfall) {
  BattleManager::CurrencyList costs = {std::make_shared<CurrencyData>(100, CurrencyID::Gold),
                                       std::make_shared<CurrencyData>(41, CurrencyID::QMCoin),
                                       std::make_shared<CurrencyData>(1, CurrencyID::TrexPoint)};
  EXPECT_FALSE(hub->HaveEnoughCurrencyDatas("bob", &costs));
  EXPECT_FALSE(log.Contains("Currency not support")) << "the entry after the shortfall was not read";
  // Cutting the list to its first entry leaves the 100 gold, which shows that the coins alone
  // caused the refusal.
  costs.resize(1);
  EXPECT_TRUE(hub->HaveEnoughCurrencyDatas("bob", &costs));
  BattleManager::CurrencyList none;
  EXPECT_TRUE(hub->HaveEnoughCurrencyDatas("bob", &none));
  EXPECT_TRUE(hub->HaveEnoughCurrencyDatas("bob", nullptr));
}

TEST_F(CurrenciesTest, AClanPaysFromItsFourBalancesAndNeverInLegacyDiamond) {
  // Raised from 15 so that the refusal of 1 legacy Diamond below cannot come from a clan that is
  // short of diamonds. The same 1000 is accepted in full as ClanDiamond, and a legacy amount of 0
  // still passes.
  clan->diamond = 1000;
  const struct {
    CurrencyData amount;
    bool enough;
  } cases[] = {{CurrencyData(8, CurrencyID::ClanTrophy), true},
               {CurrencyData(-9, CurrencyID::ClanTrophy), false},
               {CurrencyData(10, CurrencyID::ClanScore), true},
               {CurrencyData(1000, CurrencyID::ClanDiamond), true},
               {CurrencyData(30, CurrencyID::ClanDailyQuestPoint), false},
               {CurrencyData(1, CurrencyID::MerchandisePoint), false},
               {CurrencyData(0, CurrencyID::Diamond), true},
               {CurrencyData(1, CurrencyID::Diamond), false}};
  for (const auto& c : cases)
    EXPECT_EQ(hub->HaveEnoughClanCurrencyData(clan.get(), &c.amount), c.enough) << c.amount.Log();
  EXPECT_TRUE(log.Contains(
      "[TryAddClanCurrencyData] Legacy Diamond(id=2) detected for clan 'Wolves'. Is this should be ClanDiamond?(id=15)"));
  const CurrencyData one(1, CurrencyID::ClanScore);
  EXPECT_FALSE(hub->HaveEnoughClanCurrencyData(nullptr, &one));
  EXPECT_FALSE(hub->HaveEnoughClanCurrencyData(clan.get(), nullptr));
}

// Three credits reach an online player but two are reported, since the last one leaves the balance
// at 0. What is reported is the new balance, not the difference: 500 + 25 gives 525, and 40 - 40
// gives 0.
TEST_F(CurrenciesTest, ACreditLandsOnTheRecordAndTheOnlinePlayerHearsOfIt) {
  // The player has to be connected before the credits, or there is no object to record the
  // changes.
  FakePlayer* player = Connect("bob");
  hub->AddCurrencyData("bob", CurrencyData(25, CurrencyID::Gold), false, true);
  hub->AddCurrencyData("bob", CurrencyData(-40, CurrencyID::QMCoin), false, true);
  hub->AddCurrencyData("bob", CurrencyData(-1, CurrencyID::QMCoin), true, true);
  EXPECT_EQ(record->gold, 525);
  EXPECT_EQ(bob->token, 0) << "the premium balance never goes below 0, whatever the caller allows";
  ASSERT_EQ(player->currencyChanges.size(), 2u);
  EXPECT_EQ(player->currencyChanges[0].second, 525);
  EXPECT_EQ(player->currencyChanges[1].second, 0);

  // Set straight on the record so that a credit of 1 is enough to reach the limit; the balance
  // stays at the top instead of turning negative.
  record->gold = INT32_MAX;
  hub->AddCurrencyData("bob", CurrencyData(1, CurrencyID::Gold), false, true);
  EXPECT_EQ(record->gold, INT32_MAX) << "no wrap past the top";
  // The null entry in the middle is skipped and the one after it is still credited. ClanScore
  // given to a user lands on his clan, 10 + 5 = 15, while Shard lands on his own record.
  hub->AddCurrencyDatas("bob", {std::make_shared<CurrencyData>(5, CurrencyID::ClanScore), nullptr,
                                std::make_shared<CurrencyData>(2, CurrencyID::Shard)});
  EXPECT_EQ(clan->score, 15);
  EXPECT_EQ(record->shard, 2);
}

TEST_F(CurrenciesTest, AClanCreditTakesOnlyItsOwnCurrencies) {
  // Spending exactly what the clan has is allowed, 15 - 15 = 0. One more is refused and leaves the
  // balance at 0, and legacy Diamond is refused rather than added to the clan's diamonds.
  EXPECT_TRUE(hub->AddClanCurrencyData(*clan, CurrencyData(-15, CurrencyID::ClanDiamond)));
  EXPECT_EQ(clan->diamond, 0);
  EXPECT_FALSE(hub->AddClanCurrencyData(*clan, CurrencyData(-1, CurrencyID::ClanDiamond)));
  EXPECT_FALSE(hub->AddClanCurrencyData(*clan, CurrencyData(5, CurrencyID::Diamond)));
  EXPECT_EQ(clan->diamond, 0);
  // The accepted change must also queue the clan for saving, or it would exist in memory alone.
  EXPECT_TRUE(hub->saveClanDatas.Contains(clan.get()));
}

// The sums need no hub or player, so this runs without the fixture. QMCoin is skipped and not
// counted as diamond, which is why diamond stays 0 after the first call.
TEST(CurrencySums, TheHeadlineAmountsAddUpAndOtherCurrenciesAreSkipped) {
  int32_t gold = 0, diamond = 0, shard = 0;
  BattleManager::CalculateCurrency(
      gold, diamond, shard,
      {std::make_shared<CurrencyData>(100, CurrencyID::Gold), std::make_shared<CurrencyData>(5, CurrencyID::QMCoin),
       std::make_shared<CurrencyData>(20, CurrencyID::Gold), std::make_shared<CurrencyData>(3, CurrencyID::Shard)});
  EXPECT_EQ(gold, 120);
  EXPECT_EQ(diamond, 0);
  EXPECT_EQ(shard, 3);
  // The three counters are passed in and added to, not reset, so a caller has to start them at 0
  // itself. Gold therefore keeps its 120 from the first call.
  BattleManager::CalculateCurrency(gold, diamond, shard, {std::make_shared<CurrencyData>(7, CurrencyID::Diamond)});
  EXPECT_EQ(gold, 120) << "the counters are added to";
  EXPECT_EQ(diamond, 7);
}

TEST_F(CurrenciesTest, AnItemWithoutAPriceIsNeverAffordable) {
  auto potion = std::make_shared<BM::Item>();
  potion->id = 1;
  potion->cost = {std::make_shared<CurrencyData>(30, CurrencyID::Diamond)};
  InstallTable<BM::Item>("Item", {potion});
  EXPECT_EQ(hub->GetPriceItem(1), 30);
  // A missing price is reported as the largest amount, not as 0, because 0 would pass the balance
  // check and make the item free.
  EXPECT_EQ(hub->GetPriceItem(0), INT32_MAX) << "an item without costs";
  EXPECT_EQ(hub->GetPriceItem(-4), INT32_MAX);
  // Item 77 is not in the installed table, so its cost becomes INT32_MAX gold, far above bob's
  // 500.
  const CurrencyData cost(hub->GetPriceItem(77), CurrencyID::Gold);
  EXPECT_FALSE(hub->HaveEnoughCurrencyData("bob", &cost, false));
}

TEST_F(CurrenciesTest, TransactionRecordsAreWrittenAndTheLatestKept) {
  // Amounts 0 to -1004 are written, 1005 records in all. The list keeps 1000, so the five oldest,
  // 0 to -4, drop off the front and -5 becomes the first.
  for (int i = 0; i < 1005; ++i) hub->AddTransaction("bob", -1, -i, "Upgrade/Craft/CreateClan");
  ASSERT_EQ(hub->transactionDatas.size(), 1000u);
  EXPECT_EQ(hub->transactionDatas.front()->diamond, -5);
  EXPECT_EQ(hub->transactionDatas.back()->diamond, -1004);
  EXPECT_TRUE(log.Contains("Upgrade/Craft/CreateClan"));
}

// Starts with no clan, so one object serves both for a bound manager that has no record yet and,
// once clan is set, for one that has.
class HeldClientClan : public NullClientClanManager {
 public:
  std::shared_ptr<const BM::ClanData> clanData() const override { return clan; }
  std::shared_ptr<BM::ClanData> clan;
};

TEST_F(CurrenciesTest, TheClientsViewOfAClanBalanceIsItsOwnClanOnly) {
  EXPECT_FALSE(hub->GetClanCurrencyDataClient("Wolves", CurrencyID::ClanTrophy)) << "no client clan manager";
  HeldClientClan held;
  // Bound after the first check, which needs no manager to be present. The held object is declared
  // before the binding and so outlives it.
  platform::ServiceBinding<IClientClanManager> binding(&held);
  EXPECT_FALSE(hub->GetClanCurrencyDataClient("Wolves", CurrencyID::ClanTrophy)) << "no record held";
  held.clan = clan;
  const struct {
    CurrencyID id;
    int32_t value;
  } cases[] = {{CurrencyID::ClanTrophy, 8},
               {CurrencyID::ClanScore, 10},
               {CurrencyID::ClanDiamond, 15},
               {CurrencyID::ClanDailyQuestPoint, 29}};
  for (const auto& c : cases) {
    const auto amount = hub->GetClanCurrencyDataClient("Wolves", c.id);
    ASSERT_TRUE(amount) << KDR::EnumName(c.id);
    EXPECT_EQ(amount->value, c.value) << KDR::EnumName(c.id);
    EXPECT_EQ(amount->GetCurrencyType(), c.id);
  }
  // The hub does hold bob's clan here, but the client's view answers by the name of the clan its
  // manager holds, so a different or empty name gets nothing.
  EXPECT_FALSE(hub->GetClanCurrencyDataClient("Bears", CurrencyID::ClanTrophy)) << "another clan";
  EXPECT_FALSE(hub->GetClanCurrencyDataClient("", CurrencyID::ClanTrophy));
  EXPECT_FALSE(hub->GetClanCurrencyDataClient("Wolves", CurrencyID::Gold));
  EXPECT_TRUE(log.Contains("[GetClanCurrencyDataClient] Currency not supportGold"));
}

// The local player and the session as the client's view reads them.
class ViewedLocalPlayer : public NullLocalPlayer {
 public:
  std::string name = "bob";
  bool hasMap = true;
  std::string userName() const override { return name; }
  bool HasCharacterMap() const override { return hasMap; }
  int64_t walletToken() const override { return 70; }
  // An empty result means the local player does not keep this currency itself, which leaves the
  // view to look in its other sources, such as walletToken for QMCoin.
  std::optional<int32_t> GetClientCurrencyValue(CurrencyID id) const override {
    if (id == CurrencyID::Gold) return 11;
    if (id == CurrencyID::PlayerClanScore) return 12;
    return std::nullopt;
  }
};
class ViewedSession : public NullSession {
 public:
  // Null until a test sets it, which stands for a session whose character has not arrived.
  ILocalPlayer* local = nullptr;
  ILocalPlayer* myCharacter() override { return local; }
  int32_t mySeasonIAP() const override { return 18; }
};

// The client's view gathers its answers from several places: the local player, the session, the
// quest manager and the currency manager. Each source is given its own number so that an answer
// shows where it came from.
TEST_F(CurrenciesTest, TheClientsViewOfItsOwnBalanceReadsTheLocalState) {
  ViewedLocalPlayer local;
  ViewedSession session;
  platform::ServiceBinding<ISession> binding(&session);
  EXPECT_FALSE(hub->GetPlayerCurrencyDataClient("bob", CurrencyID::Gold)) << "no local character yet";
  session.local = &local;

  // The hub is never handed this component, so the view has to find it by itself; the pointer here
  // just sets the five counters.
  auto* quests = platform::GameObject::Create("Quests")->AddComponent<ClientQuestManager>();
  quests->SetAchievementQuestPoint_Statistic(6);
  quests->SetDailyQuestPoint_Statistic(7);
  quests->SetQuestScore_Statistic(13);
  quests->SetLoginPoint_Statistic(17);
  quests->SetCyclicQuestPoint_Statistic(23);
  const struct {
    CurrencyID id;
    int32_t value;
  } fromState[] = {{CurrencyID::Gold, 11},
                   {CurrencyID::PlayerClanScore, 12},
                   {CurrencyID::QMCoin, 70},
                   {CurrencyID::NumberRollSkinCosmeticToday, 0},
                   {CurrencyID::AchievementQuestPoint, 6},
                   {CurrencyID::DailyQuestPoint, 7},
                   {CurrencyID::QuestScore, 13},
                   {CurrencyID::LoginPoint, 17},
                   {CurrencyID::CyclicQuestPoint, 23},
                   {static_cast<CurrencyID>(18), 18}};
  for (const auto& c : fromState) {
    const auto amount = hub->GetPlayerCurrencyDataClient("bob", c.id);
    ASSERT_TRUE(amount) << static_cast<int>(c.id);
    EXPECT_EQ(amount->value, c.value) << static_cast<int>(c.id);
    EXPECT_EQ(amount->currencyId, static_cast<int32_t>(c.id));
  }

  auto* manager = KDR::Manager::Client::ClientCurrencyManager::Instance();
  // These reports must follow the loop above, which expects the wallet's 70 and a 0. From here on
  // the manager's 44 replaces the 70, and its 2 replaces the 0.
  manager->ChangeObserver({CurrencyID::QMCoin, 44});
  manager->ChangeObserver({CurrencyID::NumberRollSkinCosmeticToday, 2});
  EXPECT_EQ(hub->GetPlayerCurrencyDataClient("bob", CurrencyID::QMCoin)->value, 44) << "the manager before the wallet";
  EXPECT_EQ(hub->GetPlayerCurrencyDataClient("bob", CurrencyID::NumberRollSkinCosmeticToday)->value, 2);

  EXPECT_FALSE(hub->GetPlayerCurrencyDataClient("carol", CurrencyID::Gold)) << "another player";
  EXPECT_FALSE(hub->GetPlayerCurrencyDataClient("", CurrencyID::Gold));
  EXPECT_FALSE(hub->GetPlayerCurrencyDataClient("bob", CurrencyID::TrexPoint));
  EXPECT_TRUE(log.Contains("[GetPlayerCurrencyDataClient] Currency not supportTrexPoint"));
  // Changed last because it shuts the view even for bob's gold, which was answered with 11 before.
  local.hasMap = false;
  EXPECT_FALSE(hub->GetPlayerCurrencyDataClient("bob", CurrencyID::Gold)) << "not on a player's map";
}

}  // namespace currencies_test
