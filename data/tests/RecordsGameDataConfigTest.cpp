/*
 * Checks the game configuration record: its defaults, the text made for the client, reading that
 * text back, the publisher check and the functions that fetch the record from the hub. Writing the
 * text is more than a copy: market filter lists are cut down on the way out, and the offered stats
 * depend on the cards present at that moment, so tests that look at stats fill the card collection
 * first. The cuts exist in the text alone. Reading starts from a default record and overwrites
 * what the text holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/tests/RecordsTestSupport.h"
#include "platform/records/Json.h"

namespace records_game_data_config_test {

using namespace records_test;
using platform::Json;

class GameDataConfigRecord : public RecordServicesFixture {
 protected:
  // Ingredient cards that carry Health, Wind and SuccessChance; the other cards' stats do not
  // count (unavailable, not an ingredient, or no stats).
  void AddStoneCards() {
    auto stone = AddCard(10, EquipmentType::Ingredient);
    AddStat(*stone, StatType::Wind);
    AddStat(*stone, StatType::SuccessChance);
    AddStat(*stone, StatType::Health);
    auto unavailable = AddCard(11, EquipmentType::Ingredient);
    unavailable->isAvailable = false;
    AddStat(*unavailable, StatType::Damage);
    auto helmet = AddCard(12, EquipmentType::Helmet);
    AddStat(*helmet, StatType::Speed);
    AddCard(13, EquipmentType::Ingredient);
    auto odd = AddCard(14, EquipmentType::Ingredient);
    // Number 77 is missing from the lists expected below, so a stat number like this must be
    // dropped without failing the conversion.
    AddStat(*odd, static_cast<StatType>(77));
    AddStat(*odd, StatType::Health);
  }
  static void AddStat(Card& card, StatType type) {
    auto stat = std::make_shared<Stat>();
    stat->statType = type;
    card.stats.push_back(stat);
  }
};

TEST_F(GameDataConfigRecord, NewConfigurationHoldsTheDefaults) {
  GameDataConfig config;
  // The same 131 is expected as the member count of the client text, so a new field has to raise
  // both numbers.
  EXPECT_EQ(platform::FieldCount<GameDataConfig>(), 131u);
  EXPECT_EQ(config.costChangeName, 100);
  EXPECT_EQ(config.maxLevel, 9);
  EXPECT_FLOAT_EQ(config.maxTimeQuit, 10);
  EXPECT_EQ(config.publishers, "");
  EXPECT_FLOAT_EQ(config.joinClanCooldown, 21600);
  EXPECT_EQ(config.maxClanBuilding, 15);
  EXPECT_FLOAT_EQ(config.clanPetStableHatchMinStandard, 3.2f);
  EXPECT_TRUE(config.forgeCraftOutputIds.empty());
  // The list type tells null from empty. A default list is empty but not null, which is why it is
  // written as [] and not as null.
  EXPECT_FALSE(config.forgeCraftOutputIds.IsNull());
  EXPECT_EQ(config.minArenaPowerRequire, 0);
  EXPECT_EQ(config.questDuration, 10800);
  EXPECT_EQ(config.seasonEventType, SeasonEventType::None);
  EXPECT_FALSE(config.DropEventItem);
  EXPECT_EQ(config.orderPageSize, 20);
  ASSERT_TRUE(config.marketFilters);
  ASSERT_TRUE(config.marketFilters->item);
  EXPECT_EQ(config.marketFilters->item->groups.size(), 12u);
  EXPECT_TRUE(config.canJoinClan);
  EXPECT_FALSE(config.isUseTournamentBuilding);
  EXPECT_TRUE(config.quickLogin);
  EXPECT_EQ(config.MaxMailInPage, 5);
  EXPECT_FLOAT_EQ(config.SwitchSetPendingTime, 2);
  EXPECT_EQ(config.CostQMRemovePhone, 50);
}

TEST_F(GameDataConfigRecord, ClientTextOfADefaultConfiguration) {
  AddStoneCards();
  GameDataConfig config;
  const std::string text = config.ToClientJson();
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test. It fixes the member order and the form of whole floats, 10.0 and not 10.
  EXPECT_EQ(text.rfind("{\"costChangeName\":100,\"maxLevel\":9,\"maxTimeQuit\":10.0,", 0), 0u) << text.substr(0, 80);

  const Json json = Json::parse(text);
  EXPECT_EQ(json.size(), 131u);
  // The field is a float, and 3.2f widened to double is about 3.20000005. Equality with the double
  // 3.2 holds because the text carries the short form 3.2.
  EXPECT_EQ(json["clanPetStableHatchMinStandard"], 3.2);
  EXPECT_EQ(json["seasonEventType"], 0);
  EXPECT_EQ(json["globalArena"], Json::array());

  const Json& item = json["marketFilters"]["item"];
  EXPECT_EQ(item["currencyEnabled"], false);
  EXPECT_EQ(item["currencies"], Json::array());
  EXPECT_EQ(item["rarities"], Json({0, 1, 2, 3}));
  // Only the default stats that occur on available ingredient cards, in the configured order.
  EXPECT_EQ(item["stats"], Json({0, 34}));
  ASSERT_EQ(item["groups"].size(), 12u);
  // The type numbers 0, 1, 8, 7 keep their configured order; they are not sorted.
  EXPECT_EQ(item["groups"][0],
            Json::parse(R"({"id":"Skin","enabled":true,"dialogId":1562,"equipmentTypes":[0,1,8,7]})"));
  EXPECT_EQ(item["groups"][11]["id"], "Blueprint");

  const Json& ingredient = json["marketFilters"]["ingredient"];
  EXPECT_EQ(ingredient["currencies"], Json({1, 2}));
  EXPECT_EQ(ingredient["stats"], Json({0, 34}));
  EXPECT_EQ(ingredient["currencyEnabled"], true);

  // Without cards no stat is offered.
  cards->Clear();
  // The same record gave [0, 34] above, so the stats are worked out from the cards on each
  // conversion and not remembered.
  EXPECT_EQ(Json::parse(config.ToClientJson())["marketFilters"]["item"]["stats"], Json::array());
}

TEST_F(GameDataConfigRecord, ClientTextFiltersCurrenciesAndGroups) {
  AddStoneCards();
  GameDataConfig config;
  // Four entries come out as the two numbers 2, 1: repeats are sent once, and the configured order
  // stays although the default list runs 1, 2.
  config.marketFilters->ingredient->currencies = {MarketSellCurrency::Diamond, MarketSellCurrency::Diamond,
                                                  MarketSellCurrency::ClanDiamond, MarketSellCurrency::Gold};
  // Damage sits on the unavailable card 11 alone and drops out, and the second Wind is a repeat,
  // which leaves the single number 34.
  config.marketFilters->ingredient->stats = {StatType::Wind, StatType::Damage, StatType::Wind};
  // A reference, so the changes below go into the record itself. Ten entries follow, and three of
  // them reach the client.
  auto& groups = config.marketFilters->item->groups;
  groups.clear();
  groups.push_back(MarketFilterSettings::Group("Ok", 1, {EquipmentType::Pet}));
  auto disabled = MarketFilterSettings::Group("Off", 2, {EquipmentType::Horse});
  // A disabled group is still sent, with its flag, so the client can tell it from a group that
  // does not exist.
  disabled->enabled = false;
  groups.push_back(disabled);
  // One Ingredient entry rules out the whole group, even though Pet alone would pass.
  groups.push_back(MarketFilterSettings::Group("Ingredient", 3, {EquipmentType::Pet, EquipmentType::Ingredient}));
  groups.push_back(MarketFilterSettings::Group("All", 4, {EquipmentType::All}));
  groups.push_back(MarketFilterSettings::Group("Empty", 5, {}));
  groups.push_back(MarketFilterSettings::Group("Undefined", 6, {static_cast<EquipmentType>(40)}));
  groups.push_back(MarketFilterSettings::Group("   ", 7, {EquipmentType::Pet}));
  auto tooMany = MarketFilterSettings::Group("TooMany", 8, {});
  // 64 types is the most a group may carry. 65 drops the group instead of shortening its list.
  tooMany->equipmentTypes.assign(65, EquipmentType::Pet);
  groups.push_back(tooMany);
  auto sixtyFour = MarketFilterSettings::Group("SixtyFour", 9, {});
  // Repeating Pet 64 times does no harm: the length counts, not how many different types there
  // are.
  sixtyFour->equipmentTypes.assign(64, EquipmentType::Pet);
  groups.push_back(sixtyFour);
  // A null entry is skipped and must not break the conversion.
  groups.push_back(nullptr);

  const Json json = Json::parse(config.ToClientJson());
  const Json& sent = json["marketFilters"]["item"]["groups"];
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]["id"], "Ok");
  EXPECT_EQ(sent[1]["id"], "Off");
  EXPECT_EQ(sent[1]["enabled"], false);
  EXPECT_EQ(sent[2]["id"], "SixtyFour");
  EXPECT_EQ(json["marketFilters"]["ingredient"]["currencies"], Json({2, 1}));
  EXPECT_EQ(json["marketFilters"]["ingredient"]["stats"], Json({34}));

  // The record itself is not changed by the conversion.
  EXPECT_EQ(config.marketFilters->item->groups.size(), 10u);
}

TEST_F(GameDataConfigRecord, AbsentFilterPartsAreSentAsConverted) {
  GameDataConfig config;
  // A missing part stays in the text as null instead of being filled with defaults, and its
  // sibling "item" is converted as usual.
  config.marketFilters->ingredient = nullptr;
  Json json = Json::parse(config.ToClientJson());
  EXPECT_TRUE(json["marketFilters"]["ingredient"].is_null());
  EXPECT_EQ(json["marketFilters"]["item"]["currencies"], Json::array());

  config.marketFilters = nullptr;
  json = Json::parse(config.ToClientJson());
  EXPECT_TRUE(json["marketFilters"].is_null());
}

TEST_F(GameDataConfigRecord, ClientReadsTheTextBackWithDefaultsForMissingMembers) {
  GameDataConfig config;
  config.maxClanBuilding = 7;
  config.publishers = "VietNam";
  config.seasonEventType = SeasonEventType::Halloween;
  auto obstacle = std::make_shared<ObstacleData>();
  obstacle->sizeX = 2.5f;
  obstacle->id = 4;
  config.globalArena.push_back(obstacle);
  Json json = Json::parse(config.ToClientJson());
  // Removing the member imitates a text that lacks it; the reader must then supply the default 5.
  json.erase("MaxMailInPage");

  auto back = GameDataConfig::FromClientJson(json.dump());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->MaxMailInPage, 5);
  EXPECT_EQ(back->maxClanBuilding, 7);
  EXPECT_EQ(back->seasonEventType, SeasonEventType::Halloween);
  ASSERT_EQ(back->globalArena.size(), 1u);
  EXPECT_FLOAT_EQ(back->globalArena[0]->sizeX, 2.5f);
  EXPECT_EQ(back->globalArena[0]->id, 4);
  EXPECT_TRUE(back->IsVietnamPublisher());
  // A list in the text replaces the default list. Were it appended to the defaults, 24 groups
  // would come out here.
  EXPECT_EQ(back->marketFilters->item->groups.size(), 12u);

  // A group read from the text without its "enabled" member keeps the default.
  auto partial =
      GameDataConfig::FromClientJson(R"({"marketFilters":{"item":{"groups":[{"id":"Pet","equipmentTypes":[11]}]}}})");
  ASSERT_TRUE(partial);
  // One group replaces the twelve default ones, while "ingredient", which this text does not
  // mention, keeps its default object.
  ASSERT_EQ(partial->marketFilters->item->groups.size(), 1u);
  EXPECT_TRUE(partial->marketFilters->item->groups[0]->enabled);
  EXPECT_EQ(partial->marketFilters->item->groups[0]->dialogId, -1);
  ASSERT_TRUE(partial->marketFilters->ingredient);

  // Failure is reported by a null pointer and not by an exception, so callers must test the result
  // before use.
  EXPECT_EQ(GameDataConfig::FromClientJson("not json"), nullptr);
  // Well-formed text with a wrong member type fails as a whole; the caller does not get a partly
  // filled record.
  EXPECT_EQ(GameDataConfig::FromClientJson(R"({"maxLevel":"nine"})"), nullptr);
}

TEST_F(GameDataConfigRecord, VietnamPublisherIgnoresCase) {
  GameDataConfig config;
  for (const char* name : {"VietNam", "vietnam", "VIETNAM"}) {
    config.publishers = name;
    EXPECT_TRUE(config.IsVietnamPublisher()) << name;
  }
  // Letter case is the one difference forgiven: an inner space or a short form does not match.
  for (const char* name : {"", "Viet Nam", "VN"}) {
    config.publishers = name;
    EXPECT_FALSE(config.IsVietnamPublisher()) << name;
  }
}

TEST_F(GameDataConfigRecord, ReadersWarnWhenAskedBeforeLoad) {
  EXPECT_EQ(TryGetGameDataConfig(), nullptr);
  // This has to come before the calls that ask for a warning, because the log collects messages
  // and the text would then be found.
  EXPECT_FALSE(log_.Contains("before load"));
  EXPECT_EQ(TryGetGameDataConfig("", true), nullptr);
  EXPECT_TRUE(log_.Contains(" - Warning - [GameDataConfig] Requested before load"));
  // The first argument names the caller and appears in brackets in the warning.
  EXPECT_EQ(TryGetGameDataConfig("Market", true), nullptr);
  EXPECT_TRUE(log_.Contains(" - Warning - [Market] GameDataConfig requested before load"));
  // Unlike the function above, this one gives a usable default record before load, so the result
  // can be read without a null test.
  EXPECT_EQ(GameDataConfigOrDefault()->maxClanBuilding, 15);

  auto config = std::make_shared<GameDataConfig>();
  config->maxClanBuilding = 3;
  hub->gameDataConfig = config;
  // Compares pointers: the reader hands out the hub's own record, not a copy.
  EXPECT_EQ(TryGetGameDataConfig(), config);
  EXPECT_EQ(GameDataConfigOrDefault()->maxClanBuilding, 3);
}

}  // namespace records_game_data_config_test
