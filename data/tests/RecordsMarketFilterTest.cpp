/*
 * Pins the byte layout and limits of the two market filters, then the option lists and helpers
 * that go with them. The wire tests use small helpers that return bytes or a decoded filter, or
 * turn a refusal into the name or message it carries, so a test can compare plain strings. A
 * filter is a presence byte followed by counted selections and a four-byte currency, and the
 * hand-written byte arrays depend on that order. The settings tests need no reader or writer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/Card.h"
#include "data/records/MarketFilter.h"
#include "data/records/MarketFilterSettings.h"
#include "platform/replication/WireTypeTable.h"

namespace records_market_filter_test {

using namespace KDR::DataModels::BaseModels;
using platform::NetworkReader;
using platform::NetworkWriter;
using platform::WireReadError;
using Bytes = std::vector<uint8_t>;

Bytes WriteItem(const MarketItemFilter* filter) {
  NetworkWriter writer;
  MarketFilterSerializers::WriteMarketItemFilter(writer, filter);
  return writer.ToArray();
}

// Also insists that the whole input was consumed, so leftover bytes fail the calling test. A read
// error passes through to the caller, and an absent filter comes back as null.
std::shared_ptr<MarketItemFilter> ReadItem(const Bytes& bytes) {
  NetworkReader reader(bytes);
  auto filter = MarketFilterSerializers::ReadMarketItemFilter(reader);
  EXPECT_EQ(reader.Remaining(), 0u);
  return filter;
}

// The parameter a refused write names.
std::string WriteFailure(const MarketItemFilter& filter) {
  NetworkWriter writer;
  // An accepted filter falls through to the empty string, so a caller expecting a parameter name
  // fails. An exception of another type is not caught here.
  try {
    MarketFilterSerializers::WriteMarketItemFilter(writer, &filter);
  } catch (const MarketFilterWriteError& e) {
    // Position zero shows that the refusal came before the first byte went out. Half a filter in
    // the writer would garble whatever is written after it.
    EXPECT_EQ(writer.Position(), 0u) << "a refused filter leaves nothing behind";
    return e.ParamName();
  }
  return "";
}

// The message of a refused read.
std::string ReadFailure(const Bytes& bytes) {
  NetworkReader reader(bytes);
  try {
    MarketFilterSerializers::ReadMarketItemFilter(reader);
  } catch (const WireReadError& e) {
    return e.what();
  }
  return "";
}

std::string Repeat(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

// An item filter with one group id given as raw bytes under its own length prefix.
Bytes WithGroupBytes(uint16_t prefix, const std::string& bytes) {
  // The two leading ones are the presence flag and the group count. The prefix goes low byte first
  // and holds the byte length plus one, so the three bytes of Egg need 4. It is not derived from
  // the text, which lets a test announce a wrong length.
  Bytes out = {1, 1, static_cast<uint8_t>(prefix & 0xFF), static_cast<uint8_t>(prefix >> 8)};
  out.insert(out.end(), bytes.begin(), bytes.end());
  out.insert(out.end(), {0, 0, 0, 0, 0, 0});  // no rarities, currency Any, no stats
  return out;
}

TEST(MarketFilterWire, WorkedExampleIsSeventeenBytes) {
  MarketItemFilter filter;
  filter.equipmentGroups = {"Pet"};
  filter.rarities = {RareType::Epic};
  filter.currency = MarketSellCurrency::Gold;
  // Presence 1, one group, prefix 4, the three bytes of Pet, one rarity, Epic as 2 in four bytes,
  // Gold as 1 in four bytes, and a stat count of zero: 1+1+2+3+1+4+4+1 = 17.
  const Bytes expected = {0x01, 0x01, 0x04, 0x00, 0x50, 0x65, 0x74, 0x01, 0x02,
                          0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(WriteItem(&filter), expected);
  auto back = ReadItem(expected);
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(*back, filter));
}

TEST(MarketFilterWire, AbsentFiltersAndArrays) {
  EXPECT_EQ(WriteItem(nullptr), Bytes{0});
  EXPECT_EQ(ReadItem({0}), nullptr);

  MarketItemFilter empty;
  empty.equipmentGroups = nullptr;
  empty.rarities = nullptr;
  empty.stats = nullptr;
  const Bytes bytes = WriteItem(&empty);
  // Presence, no groups, no rarities, four bytes of currency and no stats make eight bytes. Null
  // and empty lists share the count 0, so null does not survive the trip and the reader hands back
  // empty lists.
  EXPECT_EQ(bytes, (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
  auto back = ReadItem(bytes);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->equipmentGroups.IsNull());
  EXPECT_TRUE(back->equipmentGroups.empty());
  EXPECT_FALSE(back->rarities.IsNull());
  EXPECT_FALSE(back->stats.IsNull());

  EXPECT_EQ(ReadFailure({2, 0, 0, 0, 0, 0, 0, 0}), "Invalid market filter presence flag.");
}

TEST(MarketFilterWire, SelectionCountsStopAtSixtyFour) {
  MarketItemFilter filter;
  filter.stats.assign(64, StatType::Wind);
  filter.stats[63] = StatType::Fury;
  auto back = ReadItem(WriteItem(&filter));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->stats, filter.stats);

  filter.stats.push_back(StatType::Health);
  EXPECT_EQ(WriteFailure(filter), "count");
  MarketItemFilter groups;
  groups.equipmentGroups.assign(65, "Pet");
  EXPECT_EQ(WriteFailure(groups), "count");

  // A count byte of 65 in each of the three places.
  EXPECT_EQ(ReadFailure({1, 0x41}), "Market filter selection limit exceeded.");
  // With no groups the rarity count is the third byte; the stat count is the eighth, after the
  // currency. Nothing follows these counts, yet the limit message appears, so the limit is tested
  // before an element is read.
  EXPECT_EQ(ReadFailure({1, 0, 0x41}), "Market filter selection limit exceeded.");
  EXPECT_EQ(ReadFailure({1, 0, 0, 0, 0, 0, 0, 0x41}), "Market filter selection limit exceeded.");
  EXPECT_EQ(ReadFailure({1, 0, 0, 0, 0, 0, 0, 0xFF}), "Market filter selection limit exceeded.");
  // A count the bytes cannot hold is an end of data, not an allocation.
  EXPECT_NE(ReadFailure({1, 0, 0x40}).find("end of data"), std::string::npos);
}

TEST(MarketFilterWire, GroupKeysAreBoundedOnBothSides) {
  MarketItemFilter filter;
  // The limit is 128 bytes of UTF-8, not characters. The euro sign takes three bytes, so 42 of
  // them fit at 126 and 43 make 129, one over.
  filter.equipmentGroups = {Repeat("a", 128), Repeat("\xE2\x82\xAC", 42)};  // 128 and 126 bytes
  auto back = ReadItem(WriteItem(&filter));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->equipmentGroups, filter.equipmentGroups);

  const struct {
    platform::Str id;
  } refused[] = {
      {Repeat("\xE2\x82\xAC", 43)}, {Repeat("a", 129)}, {"   "}, {"\xC2\xA0"}, {""}, {platform::Str::Null()}, {"\xFF"}};
  for (const auto& c : refused) {
    MarketItemFilter bad;
    // The good key goes first, so the refusal has to come from the second entry, and the writer
    // must still be empty at that point.
    bad.equipmentGroups = {"Pet", c.id};
    EXPECT_EQ(WriteFailure(bad), "equipmentGroups") << c.id;
  }

  EXPECT_EQ(ReadFailure(WithGroupBytes(130, Repeat("\xE2\x82\xAC", 43))), "Invalid market group key length.");
  EXPECT_EQ(ReadFailure(WithGroupBytes(0, "")), "Invalid market group key length.");
  EXPECT_EQ(ReadFailure(WithGroupBytes(1, "")), "Invalid market group key length.");
  EXPECT_EQ(ReadFailure(WithGroupBytes(4, "   ")), "Invalid market group key.");
  // C3 opens a two-byte sequence but 28 is no continuation byte, so the text is malformed although
  // its length is fine.
  EXPECT_EQ(ReadFailure(WithGroupBytes(3, "\xC3\x28")), "Invalid market group key encoding.");
  EXPECT_EQ(ReadFailure(WithGroupBytes(4, "\xED\xA0\x80")), "Invalid market group key encoding.");  // a surrogate
  // The prefix announces 19 bytes, which is within the limit, but just the three letters and six
  // trailing zeros remain.
  EXPECT_NE(ReadFailure(WithGroupBytes(20, "abc")).find("end of data"), std::string::npos);
  auto ok = ReadItem(WithGroupBytes(4, "Egg"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->equipmentGroups, platform::List<platform::Str>({"Egg"}));
}

TEST(MarketFilterWire, ValuesThatNameNoMemberAreRefused) {
  MarketItemFilter rarity;
  rarity.rarities = {static_cast<RareType>(4)};
  EXPECT_EQ(WriteFailure(rarity), "rarities");
  MarketItemFilter currency;
  // Currency values are not one unbroken range: 4 and 5 are refused while 15 is ClanDiamond, so a
  // plain upper bound would not do.
  currency.currency = static_cast<MarketSellCurrency>(4);
  EXPECT_EQ(WriteFailure(currency), "currency");
  MarketItemFilter stat;
  stat.stats = {static_cast<StatType>(40)};
  EXPECT_EQ(WriteFailure(stat), "stats");

  EXPECT_EQ(ReadFailure({1, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0}), "Invalid market filter rarity.");
  EXPECT_EQ(ReadFailure({1, 0, 0, 5, 0, 0, 0, 0}), "Invalid market filter currency.");
  EXPECT_EQ(ReadFailure({1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}), "Invalid market filter currency.");
  EXPECT_EQ(ReadFailure({1, 0, 0, 15, 0, 0, 0, 1, 40, 0, 0, 0}), "Invalid market filter stat.");
  auto clanDiamond = ReadItem({1, 0, 0, 15, 0, 0, 0, 1, 39, 0, 0, 0});
  ASSERT_TRUE(clanDiamond);
  EXPECT_EQ(clanDiamond->currency, MarketSellCurrency::ClanDiamond);
  EXPECT_EQ(clanDiamond->stats, platform::List<StatType>({StatType::FightingSpirit}));
}

TEST(MarketFilterWire, TruncatedFiltersFailWhole) {
  MarketItemFilter filter;
  filter.equipmentGroups = {"Pet", "Egg"};
  filter.rarities = {RareType::Rare};
  filter.stats = {StatType::Damage};
  const Bytes bytes = WriteItem(&filter);
  // The full filter takes 26 bytes, so cuts from 1 to 25 are tried. They land inside prefixes,
  // text and four-byte values as well as between fields, and a cut filter has to throw instead of
  // coming back partly filled.
  for (std::size_t cut = 1; cut < bytes.size(); ++cut)
    EXPECT_THROW(ReadItem(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut))), WireReadError)
        << cut;
}

TEST(MarketFilterWire, IngredientFilterLayout) {
  MarketIngredientFilter filter;
  filter.stats = {StatType::Health, StatType::Wind};
  filter.currency = MarketSellCurrency::Diamond;
  NetworkWriter writer;
  MarketFilterSerializers::WriteMarketIngredientFilter(writer, &filter);
  // Unlike the item filter, this one has no groups or rarities and puts the stats before the
  // currency. Presence 1, count 2, Health 0, Wind 34 and Diamond 2 give 1+1+8+4 = 14 bytes.
  const Bytes expected = {1, 2, 0, 0, 0, 0, 34, 0, 0, 0, 2, 0, 0, 0};
  EXPECT_EQ(writer.ToArray(), expected);
  NetworkReader reader(expected);
  auto back = MarketFilterSerializers::ReadMarketIngredientFilter(reader);
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(*back, filter));

  NetworkWriter none;
  MarketFilterSerializers::WriteMarketIngredientFilter(none, nullptr);
  EXPECT_EQ(none.ToArray(), Bytes{0});

  filter.stats.assign(65, StatType::Health);
  NetworkWriter refused;
  EXPECT_THROW(MarketFilterSerializers::WriteMarketIngredientFilter(refused, &filter), MarketFilterWriteError);
  EXPECT_EQ(refused.Position(), 0u);
  const Bytes overLimit = {1, 0x41};
  NetworkReader overReader(overLimit);
  EXPECT_THROW(MarketFilterSerializers::ReadMarketIngredientFilter(overReader), WireReadError);
}

TEST(MarketFilterWire, RegisteredAsTheFiltersWireTypes) {
  using platform::WireTypeTable;
  // The type table is shared by the whole test program, so the filters may already be registered
  // when this test runs.
  if (!WireTypeTable::Has<std::shared_ptr<MarketItemFilter>>()) MarketFilterSerializers::RegisterReadWriters();
  const platform::WireTypeEntry* entry = WireTypeTable::Find(typeid(std::shared_ptr<MarketItemFilter>));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name, "MarketItemFilter");
  ASSERT_NE(WireTypeTable::Find(typeid(std::shared_ptr<MarketIngredientFilter>)), nullptr);

  auto filter = std::make_shared<MarketItemFilter>();
  filter->equipmentGroups = {"Pet"};
  NetworkWriter writer;
  // The entry is looked up at run time and works on untyped pointers, so it needs the address of
  // the shared_ptr, not of the filter. The compiler would not catch a mix-up.
  entry->write(writer, &filter);
  EXPECT_EQ(writer.Position(), 13u);
  std::shared_ptr<MarketItemFilter> back;
  NetworkReader reader(writer.ToSpan());
  entry->read(reader, &back);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->equipmentGroups, filter->equipmentGroups);

  // The generic Write/Read reach the same form, by value too.
  NetworkWriter byValue;
  byValue.Write(*filter);
  EXPECT_EQ(byValue.ToArray(), writer.ToArray());
}

TEST(MarketFilterSettings, GroupKeysAndTypeOptions) {
  // A valid id is well-formed UTF-8 of 1 to 128 bytes that holds something besides white space.
  // Spaces around the text are tolerated.
  const struct {
    platform::Str id;
    bool valid;
  } ids[] = {{"Pet", true},
             {" Pet ", true},
             {Repeat("a", 128), true},
             {Repeat("a", 129), false},
             {Repeat("\xE2\x82\xAC", 42), true},
             {Repeat("\xE2\x82\xAC", 43), false},
             {Repeat("\xF0\x9F\x98\x80", 32), true},  // 128 bytes, 64 UTF-16 units
             {"", false},
             {platform::Str::Null(), false},
             {" \t\r\n", false},
             {"\xE3\x80\x80", false},  // an ideographic space
             {"\xC3", false}};
  for (const auto& c : ids) EXPECT_EQ(MarketEquipmentGroupOption::IsValidId(c.id), c.valid) << c.id;

  using E = EquipmentType;
  auto group = [](std::vector<E> types) {
    auto g = MarketFilterSettings::Group("G", 1, {});
    g->equipmentTypes = types;
    return g;
  };
  EXPECT_TRUE(group({E::Pet, E::Horse})->IsValidEquipmentTypeOption());
  EXPECT_FALSE(group({})->IsValidEquipmentTypeOption());
  EXPECT_FALSE(group({E::Pet, E::Ingredient})->IsValidEquipmentTypeOption());
  EXPECT_FALSE(group({E::All})->IsValidEquipmentTypeOption());
  EXPECT_FALSE(group({static_cast<E>(40)})->IsValidEquipmentTypeOption());
  // Repeats count towards the limit but are not rejected themselves: 64 copies of one type pass
  // and 65 do not.
  EXPECT_TRUE(group(std::vector<E>(64, E::Pet))->IsValidEquipmentTypeOption());
  EXPECT_FALSE(group(std::vector<E>(65, E::Pet))->IsValidEquipmentTypeOption());
  auto nullTypes = group({E::Pet});
  nullTypes->equipmentTypes = nullptr;
  EXPECT_FALSE(nullTypes->IsValidEquipmentTypeOption());
  auto noId = group({E::Pet});
  noId->id = nullptr;
  EXPECT_FALSE(noId->IsValidEquipmentTypeOption());
}

TEST(MarketFilterSettings, DefaultsAreNewEachCall) {
  auto groups = MarketFilterSettings::DefaultGroups();
  ASSERT_EQ(groups.size(), 12u);
  const char* ids[] = {"Skin",          "Horse",  "Pet",   "Artifact", "Item",     "SummonScroll", "CollectionHorse",
                       "CollectionPet", "Avatar", "Emote", "Egg",      "Blueprint"};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i]->id, ids[i]);
    EXPECT_TRUE(groups[i]->enabled);
    EXPECT_TRUE(groups[i]->IsValidEquipmentTypeOption()) << ids[i];
  }
  // Groups are picked by position, so reordering the defaults breaks these lines as well as the id
  // list. Index 4 is Item, which covers two equipment types, and index 6 is CollectionHorse.
  EXPECT_EQ(groups[4]->equipmentTypes, platform::List<EquipmentType>({EquipmentType::Item, EquipmentType::BuffItem}));
  EXPECT_EQ(groups[6]->dialogId, 1564);
  // Compares pointers: a second call must build new objects, or editing one caller's groups would
  // change another's.
  EXPECT_NE(MarketFilterSettings::DefaultGroups()[0], groups[0]);

  auto stats = MarketFilterSettings::DefaultItemStats();
  ASSERT_EQ(stats.size(), 25u);
  EXPECT_EQ(stats.front(), StatType::Health);
  EXPECT_EQ(stats[3], StatType::CraftChance);
  EXPECT_EQ(stats.back(), StatType::Fury);

  MarketItemFilterOptions item;
  EXPECT_FALSE(item.currencyEnabled);
  EXPECT_TRUE(item.currencies.empty());
  EXPECT_EQ(item.rarities.size(), 4u);
  MarketIngredientFilterOptions ingredient;
  EXPECT_EQ(ingredient.currencies, MarketFilterSettings::DefaultCurrencies());
}

TEST(MarketFilterSettings, IngredientCurrenciesNeedEveryGate) {
  MarketIngredientFilterOptions options;
  options.currencies = {MarketSellCurrency::Diamond, MarketSellCurrency::Diamond, MarketSellCurrency::ClanDiamond,
                        MarketSellCurrency::Gold, MarketSellCurrency::Shard};
  // The second Diamond is dropped, ClanDiamond and Shard are left out for ingredients, and the
  // rest keep the order in which they were first listed.
  EXPECT_EQ(MarketFilterSettings::IngredientCurrencies(&options),
            platform::List<MarketSellCurrency>({MarketSellCurrency::Diamond, MarketSellCurrency::Gold}));
  options.currencyEnabled = false;
  EXPECT_TRUE(MarketFilterSettings::IngredientCurrencies(&options).empty());
  options.currencyEnabled = true;
  options.enabled = false;
  EXPECT_TRUE(MarketFilterSettings::IngredientCurrencies(&options).empty());
  options.enabled = true;
  options.currencies = nullptr;
  EXPECT_TRUE(MarketFilterSettings::IngredientCurrencies(&options).empty());
  EXPECT_TRUE(MarketFilterSettings::IngredientCurrencies(nullptr).empty());
}

TEST(MarketFilterSettings, StoneStatsComeFromAvailableIngredientCards) {
  auto card = [](EquipmentType type, std::vector<StatType> stats, bool available = true) {
    auto c = std::make_shared<Card>();
    c->equipmentType = type;
    c->isAvailable = available;
    for (StatType s : stats) {
      auto stat = std::make_shared<Stat>();
      stat->statType = s;
      c->stats.push_back(stat);
    }
    return c;
  };
  std::vector<std::shared_ptr<Card>> cards = {
      card(EquipmentType::Ingredient, {StatType::Wind, StatType::SuccessChance}),
      card(EquipmentType::Ingredient, {StatType::Damage}, false), card(EquipmentType::Pet, {StatType::Speed}), nullptr,
      card(EquipmentType::Ingredient, {static_cast<StatType>(99), StatType::Health})};
  // Damage sits on an unavailable card and Speed on a Pet card, so neither appears; SuccessChance
  // and the undefined 99 are dropped too. Health precedes Wind although Wind is met first, so the
  // result does not follow card order.
  EXPECT_EQ(MarketFilterSettings::GetStoneStats(cards), (std::vector<StatType>{StatType::Health, StatType::Wind}));
  EXPECT_TRUE(MarketFilterSettings::GetStoneStats({}).empty());

  platform::List<StatType> configured = {StatType::Wind, StatType::Speed, StatType::Health, StatType::Wind};
  // Here the configured order wins: Wind stays ahead of Health, its repeat is dropped, and Speed
  // falls out because no ingredient card has it.
  EXPECT_EQ(MarketFilterSettings::FilterStoneStats(configured, cards),
            platform::List<StatType>({StatType::Wind, StatType::Health}));
  EXPECT_TRUE(MarketFilterSettings::FilterStoneStats(platform::List<StatType>::Null(), cards).empty());
}

}  // namespace records_market_filter_test
