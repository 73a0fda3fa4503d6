// The session's caches of VIP bonuses, season counters and box offers, and the formulas windows
// share (listing price, sell warning, craft points, equipment score, stat power).
#include <gtest/gtest.h>

#include <map>

#include "core/utils/DataUtilsCommon.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "data/records/SeasonRecords.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullClientClanManager.h"
#include "data/testing/NullDataHub.h"
#include "events/CharacterEvents.h"
#include "events/ClientCurrencyManager.h"
#include "events/ClientLeaderboardManager.h"
#include "events/ClientMailManager.h"
#include "events/ClientQuestManager.h"
#include "events/EventDispatcher.h"
#include "events/LeaderboardEvents.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/testing/NullChatSpeaker.h"
#include "events/testing/NullLocalPlayer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/testing/DataFolderTest.h"
#include "session/ClientManager.h"

namespace client_manager_caches_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::EquipmentType;
using BM::RareType;
using BM::StatType;
using BM::VipBonusType;

// The market's fee rule as a hub would answer it: a tenth of the price.
struct FeeHub : BM::NullDataHub {
  // The binding offers this object as the hub while the object lives. A test that declares no
  // FeeHub therefore runs without a fee rule, a case checked further down.
  platform::ServiceBinding<BM::IDataHub> binding_{this};
  // Integer division drops the remainder, so a price of 5 gives a fee of 0. That is what lets a
  // listing with no discount reach the price floor.
  std::optional<int32_t> GetListingPrice(int32_t price, const BM::Equipment*) const override { return price / 10; }
  std::optional<int32_t> GetListingPrice(int32_t price, EquipmentType, RareType) const override { return price / 10; }
};

// A local player whose answers are plain fields. They are read again on each call, so a test can
// change craftLevel, apiToken or clan after SetMyCharacter and the session sees the new value
// without registering the player again.
struct CraftPlayer : NullLocalPlayer {
  int32_t craftLevel = 0;
  int32_t apiToken = 0;
  int32_t GetApiToken() const override { return apiToken; }
  std::string clan;
  std::map<std::string, std::shared_ptr<BM::Equipment>> items;
  int32_t GetCraftLevel(bool) const override { return craftLevel; }
  std::string clanId() const override { return clan; }
  // An id missing from the map gives nullptr, so a failed look-up is told apart from a found item
  // with default values.
  std::shared_ptr<BM::Equipment> GetEquipment(const std::string& id) const override {
    auto found = items.find(id);
    return found == items.end() ? nullptr : found->second;
  }
};

// The value ends up in vipValue, which the session either adds up per type or hands back with the
// whole bonus.
std::shared_ptr<BM::PlayerVipStat> Bonus(VipBonusType type, float value) {
  return std::make_shared<BM::PlayerVipStat>(type, 1, value);
}

// The count drives UpdateBoxSuggestion: zero means sold out. The itemId only serves to tell a
// replacement from the offer it replaced under the same guId.
std::shared_ptr<BM::BoxSuggestion> Offer(const std::string& id, int32_t count, int32_t itemId = 0) {
  auto offer = std::make_shared<BM::BoxSuggestion>();
  offer->guId = id;
  offer->count = count;
  offer->itemId = itemId;
  return offer;
}

// The rarity doubles as a marker. Two items with the same id but different rarities show which
// container a look-up took its answer from.
std::shared_ptr<BM::Equipment> Item(const std::string& id, RareType rare = RareType::Common) {
  auto item = std::make_shared<BM::Equipment>();
  item->id = id;
  item->rareType = rare;
  return item;
}

class SessionCachesTest : public platform::testing::DataFolderTest {
 protected:
  // The variable is set before the component is created, so whatever the session runs on creation
  // already finds it.
  SessionCachesTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "caches-test-password");
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
  }
  // Borrowed from the game object made in the constructor; the fixture never deletes it.
  ClientManager* session = nullptr;
};

TEST_F(SessionCachesTest, VipSumsFirstMatchAndNullListEmpties) {
  // GoldRate appears twice on purpose. The sum 0.5 + 0.25 = 0.75 and the first match 0.5 differ,
  // so GetVipStatValue and GetPlayerVipStat can't be mistaken for each other.
  session->SetPlayerVipStats({Bonus(VipBonusType::GoldRate, 0.5f), Bonus(VipBonusType::ListingCost, 4),
                              Bonus(VipBonusType::GoldRate, 0.25f), Bonus(VipBonusType::AutomationTile, 2),
                              Bonus(VipBonusType::AutomationTile2, 3)});
  EXPECT_FLOAT_EQ(session->GetVipStatValue(VipBonusType::GoldRate), 0.75f);
  // A type with no bonus in the list sums to 0, while the look-up of a single bonus gives nullptr,
  // so callers of GetPlayerVipStat must check before reading vipValue.
  EXPECT_FLOAT_EQ(session->GetVipStatValue(VipBonusType::DiamondRate), 0);
  EXPECT_FLOAT_EQ(session->GetPlayerVipStat(VipBonusType::GoldRate)->vipValue, 0.5f);
  EXPECT_EQ(session->GetPlayerVipStat(VipBonusType::MarketTax), nullptr);
  // The total spans several bonus types: AutomationTile gives 2 and AutomationTile2 gives 3,
  // together 5.
  EXPECT_FLOAT_EQ(session->GetTotalAutomationTileValue(), 5);
  EXPECT_FALSE(session->GetCanUseVipAutoSell());
  session->AddPlayerVipStats(Bonus(VipBonusType::AutoSellIngredient, 1));
  EXPECT_TRUE(session->GetCanUseVipAutoSell());
  // A null list must also drop the old bonuses. If it were ignored, GoldRate would still answer
  // 0.75 below.
  session->SetPlayerVipStats(ClientManager::SharedList<BM::PlayerVipStat>::Null());
  EXPECT_TRUE(session->GetPlayerVipStats().empty());
  EXPECT_FLOAT_EQ(session->GetVipStatValue(VipBonusType::GoldRate), 0);
}

TEST_F(SessionCachesTest, OnlyUnhandledBonusTypesAreLoggedAsErrors) {
  // The rows name the types expected to reach the error message and a sample of those that must
  // not. A type that gains handling in OnPlayerVipStatsChange has to change its expectation here.
  struct Case {
    VipBonusType type;
    bool logged;
  } cases[] = {{VipBonusType::None, true},
               {VipBonusType::FreeAnnouncement, true},
               {VipBonusType::AutomationTileMidSeasonReward, true},
               {VipBonusType::BonusV3TransferTicket, true},
               {VipBonusType::GoldRate, false},
               {VipBonusType::AutomationTile21, false},
               {VipBonusType::AutomationTile31, false},
               {VipBonusType::LimitReviveClan, false},
               {VipBonusType::FilterMarket, false}};
  for (const Case& c : cases) {
    // Each case gets its own capture. With one shared log, the message raised for None would also
    // satisfy the later cases and make the quiet ones fail.
    platform::LogCapture log;
    session->OnPlayerVipStatsChange(*Bonus(c.type, 1));
    EXPECT_EQ(log.Contains("Vip stat not implement"), c.logged) << KDR::EnumName(c.type);
  }
}

TEST_F(SessionCachesTest, VipLevelAndClanWarCountNeedAnActiveClient) {
  // The setters run first so that a 0 from the getters can only come from the client check and not
  // from values that were never set.
  session->SetMyVipLevel(7);
  session->SetMyClanWarCount(3);
  platform::LogCapture log;
  EXPECT_EQ(session->GetMyVipLevel(), 0);
  EXPECT_EQ(session->GetMyClanWarCount(), 0);
  EXPECT_TRUE(log.Contains(
      "[Client] function 'System.Int32 ClientManager::GetMyVipLevel()' called when client was not active"));
  EXPECT_TRUE(log.Contains(
      "[Client] function 'System.Int32 ClientManager::GetMyClanWarCount()' called when client was not active"));
}

// No method of the session is called to deliver the record. The test passes only if the session is
// already listening on the dispatcher once the component exists, and if Raise has delivered before
// it returns.
TEST_F(SessionCachesTest, PlayerInfoFromTheBusSetsTheSeasonCounters) {
  BM::PlayerInfoSimple info;
  info.NumberLoginOnSeason = 4;
  info.SeasonQmShop = 9;
  info.PvpCount = 12;
  info.ClanWarCount = 2;
  info.IsHaveLoginBattlePass = true;
  EventDispatcher::Raise(info);
  EXPECT_EQ(session->GetMyNumberLoginOnSeason(), 4);
  EXPECT_EQ(session->mySeasonQMShop, 9);
  EXPECT_EQ(session->GetMyPvPCount(), 12);
  // Read from the field, because GetMyClanWarCount answers 0 while no client is active, as the
  // test above shows, and would hide the stored 2.
  EXPECT_EQ(session->myClanWarCount, 2);
  EXPECT_TRUE(session->GetMyLoginBattlePass());
  // After a reload the counters must not carry over: the PvP count goes from 12 back to 0 and the
  // login pass from true to false.
  session->OnReload();
  EXPECT_EQ(session->GetMyPvPCount(), 0);
  EXPECT_FALSE(session->GetMyLoginBattlePass());
}

TEST_F(SessionCachesTest, BoxOfferUpdatesAppendReplaceAndRemove) {
  session->SetBoxSuggestions(ClientManager::SharedList<BM::BoxSuggestion>::Null());
  ASSERT_FALSE(session->GetBoxSuggestions().IsNull()) << "a null list becomes an empty one";
  session->SetBoxSuggestions({Offer("a", 1), Offer("b", 2)});
  // A count of 0 only removes. Since "c" is not in the list, there is nothing to remove and
  // nothing may be added.
  session->UpdateBoxSuggestion(Offer("c", 0));
  EXPECT_EQ(session->GetBoxSuggestion("c"), nullptr) << "an unknown sold-out offer is not shown";
  session->UpdateBoxSuggestion(Offer("c", 1));
  ASSERT_EQ(session->GetBoxSuggestions().size(), 3u) << "an unknown offer is appended";
  // Here the id is known and the count is above zero, so the entry is swapped. Its place at index
  // 1, between "a" and "c", has to survive so that the shown order doesn't jump.
  session->UpdateBoxSuggestion(Offer("b", 5, 77));
  EXPECT_EQ(session->GetBoxSuggestion("b")->itemId, 77);
  EXPECT_EQ(session->GetBoxSuggestions()[1]->guId, "b") << "replaced in place";
  // The same zero count that was ignored for an unknown offer takes a known one out, leaving "b"
  // and "c".
  session->UpdateBoxSuggestion(Offer("a", 0));
  EXPECT_EQ(session->GetBoxSuggestion("a"), nullptr);
  EXPECT_EQ(session->GetBoxSuggestions().size(), 2u);
  // A null update leaves the list as it was.
  session->UpdateBoxSuggestion(nullptr);
  EXPECT_EQ(session->GetBoxSuggestions().size(), 2u);
}

TEST_F(SessionCachesTest, ListingPriceNeverGoesBelowOne) {
  FeeHub hub;
  BM::Equipment item;
  // The price is the hub's fee less the sum of the ListingCost bonuses, but at least 1. For 100
  // with discounts 4 and 7 that is 10 - 11 = -1, raised to 1; with 4 alone it is 6. For 5 the fee
  // is already 0, so 1 again. For 1000 it is 100 - 2.5 = 97.5, so fractions are kept.
  struct Case {
    int32_t price;
    std::vector<float> discounts;
    float expected;
  } cases[] = {{100, {4, 7}, 1}, {100, {}, 10}, {100, {4}, 6}, {5, {}, 1}, {1000, {2.5f}, 97.5f}};
  for (const Case& c : cases) {
    // Each case hands over a fresh list, and SetPlayerVipStats replaces the old one. Otherwise the
    // discounts of the first case would still pull the second below its expected 10.
    ClientManager::SharedList<BM::PlayerVipStat> bonuses;
    for (float d : c.discounts) bonuses.push_back(Bonus(VipBonusType::ListingCost, d));
    session->SetPlayerVipStats(bonuses);
    EXPECT_FLOAT_EQ(session->GetListingPrice(c.price, item), c.expected) << c.price;
    // The overload that takes a type and a rarity must agree with the one that takes an item, so
    // both are held to the same number.
    EXPECT_FLOAT_EQ(session->GetListingPrice(c.price, EquipmentType::Hair, RareType::Rare), c.expected) << c.price;
  }
}

TEST_F(SessionCachesTest, ListingPriceWithoutAHubIsTheFloor) {
  BM::Equipment item;
  // With the tenth-part rule bound, 500 would cost 50. With no hub to ask, the answer is the
  // minimum and not a failure.
  EXPECT_FLOAT_EQ(session->GetListingPrice(500, item), 1);
}

TEST_F(SessionCachesTest, StatPowerAndScoreFormulas) {
  // Power and score weigh the same stat differently. 100 Defense gives 20 power but no score, 100
  // Health gives 2 power and 100 score, and 15 Damage gives 2 power and 60 score. Luck counts for
  // neither.
  struct Case {
    StatType type;
    float value, power, score;
  } cases[] = {{StatType::Health, 100, 2, 100},
               {StatType::Defense, 100, 20, 0},
               {StatType::Luck, 100, 0, 0},
               {StatType::Damage, 15, 2, 60},
               {StatType::Speed, 1, 2.5f, 2}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ClientManager::GetPowerStat(c.type, c.value), c.power) << KDR::EnumName(c.type);
    EXPECT_FLOAT_EQ(ClientManager::GetScoreStat(c.type, c.value), c.score) << KDR::EnumName(c.type);
  }
  // The way back from power to value: 20 power of Defense is the 100 it came from in the table.
  // Luck yields no power, so there is no value to recover and the answer is 0.
  EXPECT_FLOAT_EQ(ClientManager::GetStatValueFromPower(StatType::Defense, 20), 100);
  EXPECT_FLOAT_EQ(ClientManager::GetStatValueFromPower(StatType::Luck, 20), 0);

  BM::StatData sheet;
  // Any stats a new sheet may hold are cleared first, so the total comes from the three added
  // below and nothing else.
  sheet.stats.clear();
  for (auto [type, value] : {std::pair{StatType::Health, 100.f}, {StatType::Defense, 100.f}, {StatType::Luck, 9.f}}) {
    auto stat = std::make_shared<BM::StatValue>();
    stat->statType = type;
    stat->value = value;
    sheet.stats.push_back(stat);
  }
  // Health 100 gives 2, Defense 100 gives 20 and Luck adds nothing, which makes 22.
  EXPECT_FLOAT_EQ(ClientManager::GetTotalPower(sheet), 22);

  BM::Equipment legendary;
  legendary.rareType = RareType::Legendary;
  auto speed = std::make_shared<BM::StatValue>();
  speed->statType = StatType::Speed;
  speed->value = 10;
  legendary.stats.push_back(speed);
  // Speed scores 2 for a value of 1 in the table above, so 10 would be 20 on its own. The
  // Legendary item reaches 80, four times that, which shows that rarity enters the equipment
  // score.
  EXPECT_FLOAT_EQ(ClientManager::CalcutaleEquipmentScore(legendary), 80);
}

TEST_F(SessionCachesTest, CraftPointsFollowTheCraftLevelAndRarities) {
  // SetMyCharacter takes two things: a component in the scene and the port that answers for the
  // player. A bare component is enough here, because the craft level comes from the port.
  platform::Component* body = platform::GameObject::Create("Player")->AddComponent<platform::Component>();
  CraftPlayer player;
  session->SetMyCharacter(*body, player);
  const ClientManager::SharedList<BM::Equipment> two = {Item("x", RareType::Legendary), Item("y", RareType::Legendary)};
  // The null entry checks that a gap among the ingredients is tolerated and doesn't stop the
  // count.
  const ClientManager::SharedList<BM::Equipment> mixed = {Item("x", RareType::Epic), Item("y", RareType::Rare),
                                                          nullptr};
  // More craft level means fewer points. Two Legendary items give 5 at level 5 and 4 at level 6,
  // and the Epic and Rare pair falls from 2 at level 0 to 1 at level 9.
  struct Case {
    int32_t level;
    const ClientManager::SharedList<BM::Equipment>* ingredients;
    int32_t points;
  } cases[] = {{6, &two, 4}, {5, &two, 5}, {0, &mixed, 2}, {9, &mixed, 1}};
  for (const Case& c : cases) {
    player.craftLevel = c.level;
    EXPECT_EQ(session->GetCraftPoint(*c.ingredients, true), c.points) << c.level;
  }
}

// A loaded player as a chat bubble asks for it.
struct Speaker : NullChatSpeaker {
  bool HasBody() const override { return true; }
  platform::Vector3 worldPosition() const override { return {}; }
  platform::Vector3 chatAnchorOffset() const override { return {}; }
};
// The speaker is a member and chatSpeaker returns its address. The test can thus compare pointers
// to see whose speaker came back, and that pointer is good only as long as the player object
// lives.
struct SpeakingPlayer : NullLocalPlayer {
  std::string name;
  bool active = true;
  Speaker speaker;
  std::string userName() const override { return name; }
  bool isActive() const override { return active; }
  IChatSpeaker* chatSpeaker() override { return &speaker; }
};

TEST_F(SessionCachesTest, AChatBubbleFindsTheLoadedPlayerOfThatName) {
  // The look-up goes through the port, the way a chat bubble reaches it, while the players are
  // registered on the session itself. Both must be the same object for the names to be found.
  ISession* port = platform::Service<ISession>::Get();
  ASSERT_TRUE(port);
  platform::Component* annObject = platform::GameObject::Create("Ann")->AddComponent<platform::Component>();
  platform::Component* bobObject = platform::GameObject::Create("Bob")->AddComponent<platform::Component>();
  SpeakingPlayer ann, bob;
  ann.name = "ann";
  bob.name = "bob";
  session->AddLocalPlayerBehavior(*annObject, ann);
  session->AddLocalPlayerBehavior(*bobObject, bob);
  EXPECT_EQ(port->GetLocalPlayerBehavior("bob"), &bob.speaker);
  EXPECT_EQ(port->GetLocalPlayerBehavior("ann"), &ann.speaker);
  EXPECT_EQ(port->GetLocalPlayerBehavior("cid"), nullptr) << "not loaded here";
  // Nothing is unregistered here. Activity is asked at look-up time, so a player that goes
  // inactive stops being found at once.
  bob.active = false;
  EXPECT_EQ(port->GetLocalPlayerBehavior("bob"), nullptr) << "an inactive object speaks no bubble";
}

// Supplies the build number that goes into the client token.
struct BuildHub : BM::NullDataHub {
  platform::ServiceBinding<BM::IDataHub> binding_{this};
  int32_t build = 0;
  int32_t buildId() const override { return build; }
};

TEST_F(SessionCachesTest, TheClientTokenFollowsTheRequestTokenAndTheBuild) {
  EXPECT_EQ(session->GetClientToken(), "") << "no character yet";
  EXPECT_TRUE(session->IsCorrectClientToken("anything")) << "nothing to guard without a character";

  BuildHub hub;
  hub.build = 42;
  platform::Component* body = platform::GameObject::Create("Player")->AddComponent<platform::Component>();
  CraftPlayer player;
  player.apiToken = 1234;
  session->SetMyCharacter(*body, player);
  const std::string token = session->GetClientToken();
  // The token is the MD5 of the request token followed directly by the build, both in decimal:
  // 1234 and 42 give "123442". As hex text, it is 32 characters long.
  EXPECT_EQ(token, KDR::DataModel::Utils::DataUtils::Md5Sum("123442"));
  EXPECT_EQ(token.size(), 32u);
  EXPECT_TRUE(session->IsCorrectClientToken(token));
  EXPECT_FALSE(session->IsCorrectClientToken(""));
  // This digest matches build 4 instead of 42, so a client of another build is refused even with
  // the right request token.
  EXPECT_FALSE(session->IsCorrectClientToken(KDR::DataModel::Utils::DataUtils::Md5Sum("12344")));

  // A new request token makes a new client token; the old one is refused.
  player.apiToken = -7;
  // The minus sign is part of the text, so -7 and 42 give "-742". SetMyCharacter isn't called
  // again: the token is worked out from the player's current answer and not kept.
  EXPECT_EQ(session->GetClientToken(), KDR::DataModel::Utils::DataUtils::Md5Sum("-742"));
  EXPECT_FALSE(session->IsCorrectClientToken(token));
}

TEST_F(SessionCachesTest, SellWarningTable) {
  auto& data = BM::DataHolder::CreateInstance();
  // The card, not the item, carries the price. An item points to it through itemId, so the two
  // cards let otherwise equal items sell for gold or for diamonds.
  auto goldCard = data.AddData<BM::Card>();
  goldCard->cost.push_back(std::make_shared<BM::CurrencyData>(100, CurrencyID::Gold));
  auto diamondCard = data.AddData<BM::Card>();
  diamondCard->cost.push_back(std::make_shared<BM::CurrencyData>(100, CurrencyID::Diamond));

  platform::Component* body = platform::GameObject::Create("Player")->AddComponent<platform::Component>();
  CraftPlayer player;
  session->SetMyCharacter(*body, player);

  // The first row mixes harmless traits and must not warn. The others start from a common level 0
  // hair item sold for gold and change one trait, or pair a pet with a clan, so a failing row
  // names the rule that broke. The level limit lies between 8 and 9.
  struct Case {
    const char* what;
    int32_t card;
    RareType rare;
    int32_t level;
    const char* madeBy;
    EquipmentType type;
    const char* clan;
    bool warn;
  } cases[] = {
      {"rare level-3 hair in gold", goldCard->id, RareType::Rare, 3, "", EquipmentType::Hair, "", false},
      {"sold for diamonds", diamondCard->id, RareType::Common, 0, "", EquipmentType::Hair, "", true},
      {"legendary", goldCard->id, RareType::Legendary, 0, "", EquipmentType::Hair, "", true},
      {"crafted", goldCard->id, RareType::Common, 0, "smith", EquipmentType::Hair, "", true},
      {"level 9", goldCard->id, RareType::Common, 9, "", EquipmentType::Hair, "", true},
      {"level 8", goldCard->id, RareType::Common, 8, "", EquipmentType::Hair, "", false},
      {"artifact", goldCard->id, RareType::Common, 0, "", EquipmentType::Artifact, "", true},
      {"pet without a clan", goldCard->id, RareType::Common, 0, "", EquipmentType::SkinRunPet, "", true},
      {"pet in an NPC clan", goldCard->id, RareType::Common, 0, "", EquipmentType::SkinRunPet, "Assassin", true},
      {"pet in a player clan", goldCard->id, RareType::Common, 0, "", EquipmentType::SkinRunPet, "Wolves", false},
  };
  for (const Case& c : cases) {
    BM::Equipment item;
    item.itemId = c.card;
    item.rareType = c.rare;
    item.level = c.level;
    item.madeBy = c.madeBy;
    item.equipmentType = c.type;
    // The clan belongs to the player and not to the item, so it is changed on the character
    // already registered. Only the pet rows depend on it.
    player.clan = c.clan;
    EXPECT_EQ(session->WarningOnEquipment(item), c.warn) << c.what;
  }
}

TEST_F(SessionCachesTest, ItemLookUpsSearchTheWalletInOrderAndTheCharacter) {
  EXPECT_EQ(session->GetWalletItem("a"), nullptr) << "no wallet yet";
  auto wallet = std::make_shared<BM::WalletData>();
  // The same id is put in two lists with different rarities. The Epic one is added first, so
  // getting the Rare one back shows that the order of the search decides, not the order of
  // filling.
  wallet->protectedCharacterItems.push_back(Item("a", RareType::Epic));
  wallet->ingredients.push_back(Item("a", RareType::Rare));
  wallet->protectedWalletItems.push_back(Item("b"));
  session->myWalletData = wallet;
  EXPECT_EQ(session->GetWalletItem("a")->rareType, RareType::Rare) << "ingredients come before protected items";
  EXPECT_NE(session->GetWalletItem("b"), nullptr);
  EXPECT_EQ(session->GetWalletItem("z"), nullptr);

  EXPECT_EQ(session->GetEquipment("a", nullptr), nullptr) << "no character yet";
  CraftPlayer owner;
  owner.items["q"] = Item("q");
  // With an owner given, the item comes from that owner, even though the session has no character
  // yet. An empty id finds nothing.
  EXPECT_NE(session->GetEquipment("q", &owner), nullptr);
  EXPECT_EQ(session->GetEquipment("", &owner), nullptr);
  platform::Component* body = platform::GameObject::Create("Player")->AddComponent<platform::Component>();
  session->SetMyCharacter(*body, owner);
  // Passing no owner now falls back to the registered character, where the same call with no
  // character gave nullptr.
  EXPECT_NE(session->GetEquipment("q", nullptr), nullptr);
}

TEST_F(SessionCachesTest, ItemsKeptInSkinSetsAreFoundBeforeTheCharacterIsAsked) {
  CraftPlayer owner;
  owner.items["bag"] = Item("bag");
  // "both" is Common on the character and Legendary in the skin set below, so the rarity tells
  // which copy was returned.
  owner.items["both"] = Item("both", RareType::Common);
  platform::Component* body = platform::GameObject::Create("Player")->AddComponent<platform::Component>();
  session->SetMyCharacter(*body, owner);
  session->skinSetData = std::make_shared<BM::SkinSetsResponse>();
  session->skinSetData->skinSets.push_back(BM::EquipmentList::Null());  // a missing set is skipped
  // The null item in the middle must be stepped over. "both" comes after it, so a search that
  // stopped there would return the character's Common copy.
  session->skinSetData->skinSets.push_back({Item("hair"), nullptr, Item("both", RareType::Legendary)});

  struct Case {
    const char* id;
    const char* found;  // nullptr: none
    RareType rare = RareType::Common;
  } cases[] = {{"hair", "hair"}, {"both", "both", RareType::Legendary}, {"bag", "bag"}, {"none", nullptr}};
  for (const Case& c : cases) {
    auto item = session->GetEquipment(c.id, nullptr);
    if (!c.found) {
      EXPECT_EQ(item, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(std::string(item->id), c.found);
    EXPECT_EQ(item->rareType, c.rare) << c.id << ": the set's copy wins";
  }
  // "hair" exists only in a skin set. Once an owner is passed, the sets are not searched, so the
  // result is nullptr although the same id was found above.
  EXPECT_EQ(session->GetEquipment("hair", &owner), nullptr) << "a given owner decides alone";
}

TEST_F(SessionCachesTest, AccountInfoMarksTheAccountKnown) {
  session->SetMyAccountInfo(std::make_shared<BM::AccountInfo>());
  EXPECT_TRUE(session->isMyAccountHaveData);
  EXPECT_NE(session->GetMyAccountInfo(), nullptr);
  // A reload has to drop the flag too, or the next login would start with the account marked as
  // known.
  session->OnReload();
  EXPECT_FALSE(session->isMyAccountHaveData);
}

// The clan manager's side of a return to the login view.
struct ReloadCountingClans : NullClientClanManager {
  platform::ServiceBinding<IClientClanManager> binding_{this};
  int reloads = 0;
  void OnReload() override { ++reloads; }
};

// Keeps every value pushed to it, so the test can look at the last one after the reload.
struct ZeroWatcher : KDR::Manager::Client::CurrencyListener {
  std::vector<int32_t> loads;
  void Load(int32_t newValue) override { loads.push_back(newValue); }
};

TEST_F(SessionCachesTest, ReturningToTheLoginViewLeavesNothingOfTheLastPlayer) {
  using KDR::Manager::Client::ClientCurrencyManager;
  ClientCurrencyManager* currencies = ClientCurrencyManager::Instance();
  ASSERT_TRUE(currencies);
  auto* gold = platform::GameObject::Create("GoldText")->AddComponent<ZeroWatcher>();
  currencies->AddCurrencyListerner(gold);
  // The balance is brought to 900 first. Without it, the 0 expected after the reload would prove
  // nothing.
  EventDispatcher::Raise(CharacterInventoryEvents::CurrencyEventData{CurrencyID::Gold, 900});
  ASSERT_EQ(currencies->GetCurrencyValue(CurrencyID::Gold), 900);

  // Each manager is filled with something before the reload, for the same reason: an empty one
  // would pass whether or not the session reset it.
  platform::GameObject* managers = platform::GameObject::Create("Managers");
  auto* quests = managers->AddComponent<ClientQuestManager>();
  auto* mail = managers->AddComponent<ClientMailManager>();
  auto* leaderboards = managers->AddComponent<ClientLeaderboardManager>();
  ReloadCountingClans clans;
  quests->SetDailyQuest(std::make_shared<ClientQuestManager::QuestList>());
  mail->SetHaveData(true);
  auto reward = std::make_shared<BM::LeaderboardRewardEntry>();
  reward->id = "season-1";
  leaderboards->OnRewardUpdate(LeaderboardEventRewardEntry{reward});
  ASSERT_EQ(leaderboards->GetMyRewards()->size(), 1u);

  session->skinSetData = std::make_shared<BM::SkinSetsResponse>();
  session->equipmentSetDatas.push_back(std::make_shared<BM::EquipmentSetData>());
  session->cosmeticSkinRollInfo->cosmeticHairRollCount = 3;
  session->cosmeticSkinRollInfo->serverDay = 12;
  session->SetMyClanScore(40);

  // A single call on the session has to reach the currencies, quests, mail, leaderboards and clan
  // manager as well as its own fields. A new cache of player data needs a reset on this path and a
  // check below.
  session->OnReload();
  EXPECT_EQ(gold->loads.back(), 0) << "a bound balance shows 0 until the next player's arrives";
  EXPECT_EQ(currencies->GetCurrencyValue(CurrencyID::Gold), 0);
  EXPECT_EQ(quests->GetDailyQuestData(), nullptr);
  EXPECT_FALSE(mail->HaveData());
  EXPECT_TRUE(leaderboards->GetMyRewards()->empty());
  EXPECT_EQ(clans.reloads, 1);
  EXPECT_EQ(session->skinSetData, nullptr);
  EXPECT_TRUE(session->equipmentSetDatas.empty());
  // Unlike skinSetData, which becomes null, the roll info must still exist after the reload with
  // its counters at 0. The assertion stops the test before the next lines read through the
  // pointer.
  ASSERT_NE(session->cosmeticSkinRollInfo, nullptr);
  EXPECT_EQ(session->cosmeticSkinRollInfo->cosmeticHairRollCount, 0);
  EXPECT_EQ(session->cosmeticSkinRollInfo->serverDay, 0);
  EXPECT_EQ(session->GetMyClanScore(), 0);
  EXPECT_FALSE(session->GetBoxSuggestions().IsNull());
}

TEST_F(SessionCachesTest, TheArrivingCharacterLoadsItsAccountsDeviceSettings) {
  // Stored settings are kept per account name and server, so both must be set before
  // SetMyCharacter, which does the loading.
  session->myUsername = "ann";
  session->originalServer = "S1";
  // A separate settings object writes the reward to storage. The session can only know of it by
  // loading, which is what the test is after.
  AccountLocalSettings stored;
  stored.SetAccount("ann", "S1");
  BM::NotifyData notice;
  notice.CurrencyID = CurrencyID::Gold;
  ASSERT_TRUE(stored.AddHistoryReward(notice, nullptr, platform::DateTime::Now()));
  // Both flags are saved as false, one for ann and one for bob on the same server. After loading,
  // only ann's may be false; bob's must not leak into her session.
  AccountLocalSettings::SaveFlag("ann", "S1", AccountLocalSettings::kIsFirstOnGreyZone, false);
  AccountLocalSettings::SaveFlag("bob", "S1", AccountLocalSettings::kIsFirstOnWhiteZone, false);

  platform::Component* body = platform::GameObject::Create("Player")->AddComponent<platform::Component>();
  CraftPlayer player;
  session->SetMyCharacter(*body, player);
  EXPECT_EQ(session->localSettings.GetHistoryRewards().size(), 1u);
  EXPECT_FALSE(session->isFirstOnGreyZone);
  EXPECT_TRUE(session->isFirstOnWhiteZone) << "another account's flag";
}

}  // namespace client_manager_caches_test
