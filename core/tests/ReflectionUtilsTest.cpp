/*
 * Tests that records described by GAME_RECORD can be copied, written and read field by field with
 * no code for the single type. One field list drives several paths: direct copy, JSON text, maps
 * of typed values, maps of texts, and the attribute helper, which works on flagged fields and on
 * "type name" member texts. The paths treat flags and bad input differently, and these differences
 * are what the tests hold fast. SampleShop gives a filled record whose values all differ from the
 * defaults, so a written field can be told from an untouched one.
 */
#include <gtest/gtest.h>

#include <any>

#include "core/utils/AttributeHelper.h"
#include "core/utils/DataUtilsJson.h"

namespace KDR::DataModel::Utils {
// Passes the call on to AttributeHelper::JsonValue, so the tests reach it through this one name.
struct AttributeHelperTestAccess {
  static std::string JsonValue(std::string_view x) { return AttributeHelper::JsonValue(x); }
};
}  // namespace KDR::DataModel::Utils

namespace refl_test {

namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using KDR::DataModel::Utils::AttributeHelper;
using KDR::DataModel::Utils::AttributeHelperTestAccess;
using KDR::DataModel::Utils::RecordMap;
using KDR::DataModel::Utils::RecordValue;
using KDR::DataModel::Utils::TextMap;
using platform::List;
using platform::Str;

// The gap before 5 separates number from position: Gamma is the third member, but it is written as
// 5.
GAME_ENUM(Kind, int32_t, Alpha = 0, Beta = 1, Gamma = 5)

struct Stat {
  int32_t value = 0;
  Str label;
  // The member names listed here become the keys in JSON and in the maps, so renaming a member
  // changes the texts the tests expect.
  GAME_RECORD(Stat, void, GAME_FIELD(value), GAME_FIELD(label))
};

// A record that gives its own JSON text, as the models do.
struct Offer {
  int32_t amount = 0;
  Kind kind = Kind::Alpha;
  std::string ToJson() const { return platform::ToJsonText(*this); }
  GAME_RECORD(Offer, void, GAME_FIELD(amount), GAME_FIELD(kind))
};

// The main subject, with numbers, a text, an enum, a list, a nested record and a list of records.
// The order of its field list matters: tests compare the keys in order and look fields up by
// position.
struct Shop {
  int32_t price = 0;
  Str name;
  Kind kind = Kind::Alpha;
  List<int32_t> ids;
  std::shared_ptr<Stat> stat;
  List<std::shared_ptr<Offer>> offers;
  float weight = 0.5f;
  int64_t total = 0;
  bool open = false;
  int32_t cache = 3;
  // Flagged as constant but an ordinary member in C++, so SampleShop can set it to 2 and a test
  // can then see that the copy keeps 1.
  int32_t version = 1;
  std::string ToJson() const { return platform::ToJsonText(*this); }
  GAME_RECORD(Shop, void, GAME_FIELD(price), GAME_FIELD(name), GAME_FIELD(kind), GAME_FIELD(ids), GAME_FIELD(stat),
              GAME_FIELD(offers), GAME_FIELD(weight), GAME_FIELD(total), GAME_FIELD(open),
              GAME_FIELD(cache, platform::kNotSerialized), GAME_FIELD(version, platform::kConstant))
};

// Its own field comes before the inherited ones in the description: bonus is field 0 and price
// field 1.
struct SpecialShop : Shop {
  int32_t bonus = 7;
  GAME_RECORD(SpecialShop, Shop, GAME_FIELD(bonus))
};

// This and the next two records differ only in the type of data (list, text, number), which is
// what IsArrayField goes by.
struct Holder {
  List<int32_t> data;
  GAME_RECORD(Holder, void, GAME_FIELD(data))
};
struct TextHolder {
  Str data;
  GAME_RECORD(TextHolder, void, GAME_FIELD(data))
};
struct NumberHolder {
  int32_t data = 0;
  GAME_RECORD(NumberHolder, void, GAME_FIELD(data))
};

// Five fields carry kCustomData and plain does not, so the tests can show that the flag decides
// what is taken along.
struct Profile {
  int32_t level = 0;
  Str title;
  List<int32_t> badges;
  std::shared_ptr<Stat> best;
  Kind kind = Kind::Alpha;
  int32_t plain = 0;
  GAME_RECORD(Profile, void, GAME_FIELD(level, platform::kCustomData), GAME_FIELD(title, platform::kCustomData),
              GAME_FIELD(badges, platform::kCustomData), GAME_FIELD(best, platform::kCustomData),
              GAME_FIELD(kind, platform::kCustomData), GAME_FIELD(plain))
};

// Keep each value different from its member's default; otherwise a field that was never written
// would pass the comparisons.
Shop SampleShop() {
  Shop s;
  s.price = 40;
  s.name = "Forge";
  s.kind = Kind::Beta;
  s.ids = {5, 7};
  s.stat = std::make_shared<Stat>();
  s.stat->value = 9;
  s.stat->label = "hp";
  auto offer = std::make_shared<Offer>();
  offer->amount = 2;
  offer->kind = Kind::Gamma;
  // The null at the end is there because the paths treat it differently: JSON keeps it null, while
  // the typed map form turns it into an empty map.
  s.offers = {offer, nullptr};
  s.weight = 1.25f;
  s.total = 1234567890123;
  s.open = true;
  s.cache = 11;
  s.version = 2;
  return s;
}

// ---- field copy

TEST(DataUtilsCopy, SameClassCopiesEveryFieldAndSharesRecords) {
  Shop src = SampleShop();
  Shop dst;
  DataUtils::CopyObject(dst, src);
  EXPECT_EQ(dst.price, 40);
  EXPECT_EQ(dst.name, "Forge");
  EXPECT_EQ(dst.ids, (List<int32_t>{5, 7}));
  EXPECT_EQ(dst.stat, src.stat);  // the same instance, not a copy
  EXPECT_EQ(dst.offers[0], src.offers[0]);
  EXPECT_EQ(dst.cache, 11);   // not serialised, still copied
  EXPECT_EQ(dst.version, 1);  // a constant is never written
}

TEST(DataUtilsCopy, ClassToSubclassCopiesCommonFieldsOnly) {
  Shop src = SampleShop();
  SpecialShop dst;
  // Shop has no such field, so 99 must survive the copy.
  dst.bonus = 99;
  DataUtils::CopyObject(dst, src);
  EXPECT_EQ(dst.price, 40);
  EXPECT_EQ(dst.kind, Kind::Beta);
  EXPECT_EQ(dst.bonus, 99);
  EXPECT_EQ(dst.version, 1);

  // And back: the subclass's own field has nowhere to go.
  Shop back;
  DataUtils::CopyObject(back, dst);
  EXPECT_EQ(back.price, 40);
}

TEST(DataUtilsCopy, ExtractObjectCopiesOnlyTheNamedFields) {
  Shop src = SampleShop();
  // "version" is a known name and raises no error, but as a constant it is not copied and stays 1.
  auto part = DataUtils::ExtractObject(src, std::vector<std::string>{"price", "version", "name"});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->price, 40);
  EXPECT_EQ(part->name, "Forge");
  EXPECT_EQ(part->version, 1);
  EXPECT_TRUE(part->ids.empty());
  // An unknown name throws instead of being skipped, so a misspelt field is noticed.
  EXPECT_THROW(DataUtils::ExtractObject(src, std::vector<std::string>{"price", "nope"}), std::invalid_argument);
}

// ---- JSON reading

TEST(DataUtilsJson, CreateFromJsonGivesNullForTextThatDoesNotRead) {
  EXPECT_EQ(DataUtils::CreateFromJSON<Shop>("{not json"), nullptr);
  EXPECT_EQ(DataUtils::CreateFromJSON<Shop>(Str::Null()), nullptr);
  EXPECT_EQ(DataUtils::CreateFromJSON<Shop>(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(DataUtils::CreateFromJSON<Shop>(""), nullptr);
  // A value of the wrong type counts as unreadable too: the result is null, not a partly filled
  // record.
  EXPECT_EQ(DataUtils::CreateFromJSON<Shop>(R"({"price":"many"})"), nullptr);
  // An empty object does read. Absent fields keep their defaults, such as weight 0.5, and the list
  // is empty, not null.
  auto fresh = DataUtils::CreateFromJSON<Shop>("{}");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->price, 0);
  EXPECT_EQ(fresh->weight, 0.5f);
  EXPECT_FALSE(fresh->ids.IsNull());
}

TEST(DataUtilsJson, CloneIsADeepCopy) {
  Shop src = SampleShop();
  auto copy = DataUtils::Clone(src);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->price, 40);
  ASSERT_TRUE(copy->stat);
  // The copy passes through JSON text, so the nested record is a new instance, while CopyObject
  // above shares it.
  EXPECT_NE(copy->stat, src.stat);
  EXPECT_EQ(copy->stat->label, "hp");
  ASSERT_EQ(copy->offers.size(), 2u);
  EXPECT_EQ(copy->offers[0]->kind, Kind::Gamma);
  EXPECT_EQ(copy->offers[1], nullptr);
  EXPECT_EQ(copy->cache, 3);  // not in the JSON text
  EXPECT_EQ(DataUtils::Clone(std::shared_ptr<Shop>()), nullptr);
}

TEST(DataUtilsJson, GetJsonArray) {
  EXPECT_EQ(DataUtils::getJsonArray<int32_t>("[1,2,3]"), (List<int32_t>{1, 2, 3}));
  EXPECT_TRUE(DataUtils::getJsonArray<int32_t>("[]").empty());
  // The JSON word null gives a null list, which is distinct from the empty list that "[]" gives.
  EXPECT_TRUE(DataUtils::getJsonArray<int32_t>("null").IsNull());
  auto stats = DataUtils::getJsonArray<Stat>(R"([{"value":4},{"label":"x"}])");
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0].value, 4);
  EXPECT_EQ(stats[1].label, "x");
  // Unlike CreateFromJSON, this call throws on text it cannot read, so callers need a handler and
  // not a null check.
  EXPECT_THROW(DataUtils::getJsonArray<int32_t>(""), platform::JsonReadError);
  EXPECT_THROW(DataUtils::getJsonArray<int32_t>(Str::Null()), platform::JsonReadError);
  EXPECT_THROW(DataUtils::getJsonArray<int32_t>("[1,\"x\"]"), platform::JsonReadError);
  EXPECT_THROW(DataUtils::getJsonArray<int32_t>("{}"), platform::JsonReadError);
}

TEST(DataUtilsJson, GetJsonStringAndEncryptedJson) {
  // A null pointer still gives valid JSON, namely the word null.
  EXPECT_EQ(DataUtils::GetJsonString(std::shared_ptr<Stat>()), "null");
  EXPECT_EQ(DataUtils::GetJsonString(Str("a")), "\"a\"");
  Stat s;
  s.value = 3;
  s.label = "k";
  std::string scrambled = DataUtils::EncryptStringWithKey(platform::ToJsonText(s), "key");
  auto back = DataUtils::CreatFromEncryptJson<Stat>(scrambled, "key");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->value, 3);
  // Text that cannot be decoded gives null, the same answer CreateFromJSON gives for text that
  // does not read.
  EXPECT_EQ(DataUtils::CreatFromEncryptJson<Stat>("%%% not base64", "key"), nullptr);
}

// ---- record maps

TEST(RecordMaps, ToDictionaryForm) {
  EXPECT_TRUE(DataUtils::ToDictionary(std::shared_ptr<Shop>()).empty());

  RecordMap m = DataUtils::ToDictionary(SampleShop());
  std::vector<std::string> keys;
  // The map keeps the order of insertion, so its keys can be compared as a list with the declared
  // fields.
  for (std::size_t i = 0; i < m.size(); ++i) keys.push_back(m.key(i));
  EXPECT_EQ(keys, (std::vector<std::string>{"price", "name", "kind", "ids", "stat", "offers", "weight", "total", "open",
                                            "version"}));  // "cache" is not serialised
  EXPECT_EQ(m.at("price"), RecordValue(40));
  EXPECT_EQ(m.at("name"), RecordValue("Forge"));
  // An enumeration is a record whose one field is its number.
  RecordMap kind;
  kind.Append("value__", 1);
  EXPECT_EQ(m.at("kind"), RecordValue(kind));
  // A list of numbers is an index map.
  RecordMap ids;
  ids.Append("0", 5);
  ids.Append("1", 7);
  EXPECT_EQ(m.at("ids"), RecordValue(ids));
  // A nested record is a nested map.
  ASSERT_TRUE(m.at("stat").AsMap());
  EXPECT_EQ(m.at("stat").AsMap()->at("label"), RecordValue("hp"));
  // A list of models is a list of maps; a missing element an empty map.
  ASSERT_TRUE(m.at("offers").AsMapList());
  ASSERT_EQ(m.at("offers").AsMapList()->size(), 2u);
  EXPECT_EQ((*m.at("offers").AsMapList())[0].at("amount"), RecordValue(2));
  EXPECT_TRUE((*m.at("offers").AsMapList())[1].empty());
  // 1.25 is exact as float and as double, so the widening does not disturb the comparison.
  EXPECT_EQ(m.at("weight"), RecordValue(1.25));
  // This number is past 32 bits, so it would not survive a detour through an int32_t.
  EXPECT_EQ(m.at("total"), RecordValue(int64_t{1234567890123}));

  // A null text, a null list and a missing record keep their keys and hold a null value, so "is
  // null" can be told from "has no such field".
  Shop nulls;
  nulls.name = nullptr;
  nulls.ids = nullptr;
  RecordMap n = DataUtils::ToDictionary(nulls);
  EXPECT_TRUE(n.at("name").IsNull());
  EXPECT_TRUE(n.at("ids").IsNull());
  EXPECT_TRUE(n.at("stat").IsNull());
}

TEST(RecordMaps, RoundTripThroughFromDictionary) {
  Shop src = SampleShop();
  // The trip does not restore everything: the map has no "cache" entry, and "version" is in it but
  // is refused on the way back.
  RecordMap m = DataUtils::ToDictionary(src);
  Shop back;
  DataUtils::FromDictionary(back, m);
  EXPECT_EQ(back.price, 40);
  EXPECT_EQ(back.name, "Forge");
  EXPECT_EQ(back.kind, Kind::Beta);
  EXPECT_EQ(back.ids, (List<int32_t>{5, 7}));
  ASSERT_TRUE(back.stat);
  // The nested record is rebuilt from its map, so the two shops do not share it.
  EXPECT_NE(back.stat, src.stat);
  EXPECT_EQ(back.stat->value, 9);
  ASSERT_EQ(back.offers.size(), 2u);
  EXPECT_EQ(back.offers[0]->kind, Kind::Gamma);
  ASSERT_TRUE(back.offers[1]);  // an empty map makes a new default record
  EXPECT_EQ(back.offers[1]->amount, 0);
  EXPECT_EQ(back.weight, 1.25f);
  EXPECT_EQ(back.total, 1234567890123);
  EXPECT_TRUE(back.open);
  EXPECT_EQ(back.version, 1);  // constant
}

TEST(RecordMaps, FromDictionarySkipsEntriesThatFailAndAppliesTheRest) {
  struct Case {
    const char* key;
    RecordValue value;
  };
  // Each bad entry sits between two good ones.
  const Case bad[] = {
      {"nosuchfield", 1},                // names no field
      {"price", "many"},                 // not a number
      {"price", 4.5e12},                 // does not fit
      {"price", RecordValue::Array{1}},  // an array for a number
      {"ids", "5,7"},                    // a list needs a map or an array
      {"kind", "Delta"},                 // no such member
      {"stat", 3},                       // a record needs a map or a JSON text
      {"open", "yes"},                   // not a boolean text
      {"name", RecordValue()},           // null has no text
      {"version", 9},                    // constant
  };
  for (const Case& c : bad) {
    // Names the key in failure messages, since all cases share the same checks.
    SCOPED_TRACE(c.key);
    Shop s = SampleShop();
    RecordMap m;
    m.Append("weight", 2.0);
    m.Append(c.key, c.value);
    // Stands after the bad entry on purpose: if the call stopped there, total would keep its
    // sample value. It also has to be converted from text to a number.
    m.Append("total", "77");
    DataUtils::FromDictionary(s, m);
    EXPECT_EQ(s.weight, 2.0f);
    EXPECT_EQ(s.total, 77);
    Shop fresh = SampleShop();
    // A failed entry must leave the field as it was, not clear it, so the record is compared with
    // a second untouched sample.
    EXPECT_EQ(s.price, fresh.price);
    EXPECT_EQ(s.ids, fresh.ids);
    EXPECT_EQ(s.kind, fresh.kind);
    EXPECT_EQ(s.stat->value, 9);
    EXPECT_EQ(s.open, fresh.open);
    EXPECT_EQ(s.name, fresh.name);
    // 2 is the value SampleShop set itself; neither the 9 from the map nor the default 1 may
    // appear.
    EXPECT_EQ(s.version, 2);
  }
}

TEST(RecordMaps, FromDictionaryConversions) {
  struct Case {
    const char* key;
    RecordValue value;
    // Gets the record after the single entry was applied. Each case brings its own test because
    // the field it touches differs.
    std::function<bool(const Shop&)> check;
  };
  // An enum accepts a member name, a number or a number as text, and a number without a member is
  // kept. Text that is not JSON sets stat to null, whereas the number 3 in the test above left
  // stat alone: a text counts as an attempt to give a record, a number does not.
  const Case cases[] = {
      {"kind", "Gamma", [](const Shop& s) { return s.kind == Kind::Gamma; }},
      {"kind", "1", [](const Shop& s) { return s.kind == Kind::Beta; }},
      {"kind", 5, [](const Shop& s) { return s.kind == Kind::Gamma; }},
      {"kind", "42", [](const Shop& s) { return static_cast<int32_t>(s.kind) == 42; }},  // kept as it is
      {"price", 2.5, [](const Shop& s) { return s.price == 2; }},                        // half to even
      {"price", 3.5, [](const Shop& s) { return s.price == 4; }},
      {"price", " -12 ", [](const Shop& s) { return s.price == -12; }},
      {"price", true, [](const Shop& s) { return s.price == 1; }},
      {"weight", "1,250.5", [](const Shop& s) { return s.weight == 1250.5f; }},
      {"open", "TRUE", [](const Shop& s) { return s.open; }},
      {"open", 0, [](const Shop& s) { return !s.open; }},
      {"name", 12, [](const Shop& s) { return s.name == "12"; }},
      {"name", false, [](const Shop& s) { return s.name == "False"; }},
      {"stat", R"({"value":6})", [](const Shop& s) { return s.stat && s.stat->value == 6; }},
      {"stat", "not json", [](const Shop& s) { return s.stat == nullptr; }},
      {"ids", RecordValue::Array{1, 2},
       [](const Shop& s) {
         return s.ids == List<int32_t>{1, 2};
       }},
  };
  for (const Case& c : cases) {
    // Shows "?" for a value that has no text of its own.
    SCOPED_TRACE(std::string(c.key) + " " + c.value.Text().value_or("?"));
    Shop s = SampleShop();
    RecordMap m;
    m.Append(c.key, c.value);
    DataUtils::FromDictionary(s, m);
    EXPECT_TRUE(c.check(s));
  }
}

TEST(RecordMaps, FromDictionaryOfTexts) {
  Shop s = SampleShop();
  // With texts only, list and record fields are read as JSON, while the others are converted
  // directly, so "Anvil" needs no quotes. The entries for weight, total and nosuchfield cannot be
  // applied and must not hold up the rest.
  TextMap texts = {{"price", "15"},      {"kind", "Alpha"},   {"ids", "[3,4,5]"}, {"stat", R"({"label":"mp"})"},
                   {"offers", "[null]"}, {"name", "Anvil"},   {"open", "false"},  {"weight", "x"},
                   {"total", "4.5"},     {"nosuchfield", "1"}};
  DataUtils::FromDictionary(s, texts);
  EXPECT_EQ(s.price, 15);
  EXPECT_EQ(s.kind, Kind::Alpha);
  EXPECT_EQ(s.ids, (List<int32_t>{3, 4, 5}));
  ASSERT_TRUE(s.stat);
  EXPECT_EQ(s.stat->label, "mp");
  // The list is replaced, not added to: the two sample offers are gone and one null element is
  // left. It stays null here, unlike an empty map in the typed form, which makes a default record.
  ASSERT_EQ(s.offers.size(), 1u);
  EXPECT_EQ(s.offers[0], nullptr);
  EXPECT_EQ(s.name, "Anvil");
  EXPECT_FALSE(s.open);
  EXPECT_EQ(s.weight, 1.25f);         // did not convert
  EXPECT_EQ(s.total, 1234567890123);  // an integer text has no fraction

  // A list or record text that does not read makes the field null.
  DataUtils::FromDictionary(s, TextMap{{"ids", "{bad"}, {"stat", "{bad"}});
  EXPECT_TRUE(s.ids.IsNull());
  EXPECT_EQ(s.stat, nullptr);
}

TEST(RecordMaps, ToDictionaryStringHasEveryFieldAsJson) {
  TextMap m = DataUtils::ToDictionaryString(SampleShop());
  // Price to version make 11 fields; ToDictionary gives 10 because it leaves out cache.
  ASSERT_EQ(m.size(), 11u);  // the not-serialised field too
  EXPECT_EQ(m[0], (std::pair<std::string, std::string>{"price", "40"}));
  // The values are JSON texts, so a string keeps its quotes and an enum is written as its number.
  EXPECT_EQ(m[1].second, "\"Forge\"");
  EXPECT_EQ(m[2].second, "1");
  EXPECT_EQ(m[3].second, "[5,7]");
  EXPECT_EQ(m[9], (std::pair<std::string, std::string>{"cache", "11"}));
  EXPECT_TRUE(DataUtils::ToDictionaryString(std::shared_ptr<Shop>()).empty());
}

// ---- what the description tells

TEST(RecordDescription, FieldTypeNamesAndMemberTexts) {
  const auto& fields = KDR::DataModel::Utils::DescribeFields<SpecialShop>();
  // Its own bonus and the 11 fields of Shop make 12.
  ASSERT_EQ(fields.size(), 12u);
  EXPECT_EQ(fields[0].MemberText(), "System.Int32 bonus");
  EXPECT_EQ(fields[1].MemberText(), "System.Int32 price");
  EXPECT_EQ(fields[2].MemberText(), "System.String name");
  EXPECT_EQ(fields[3].MemberText(), "refl_test.Kind kind");
  EXPECT_EQ(fields[4].MemberText(), "System.Int32[] ids");
  // Names use dots between namespace and type, a list adds brackets, and the shared_ptr around a
  // record does not show.
  EXPECT_EQ(fields[5].MemberText(), "refl_test.Stat stat");
  EXPECT_EQ(fields[6].MemberText(), "refl_test.Offer[] offers");
  EXPECT_EQ(fields[7].typeName, "System.Single");
  EXPECT_EQ(fields[8].typeName, "System.Int64");
  EXPECT_EQ(fields[9].typeName, "System.Boolean");
  EXPECT_TRUE(fields[10].Has(platform::kNotSerialized));
  EXPECT_TRUE(fields[11].Has(platform::kConstant));
  // The digit after the backquote is the number of type arguments: 2 for a map, 1 for an optional.
  EXPECT_EQ((KDR::DataModel::Utils::TypeName<std::map<std::string, double>>()),
            "System.Collections.Generic.Dictionary`2[System.String,System.Double]");
  EXPECT_EQ(KDR::DataModel::Utils::TypeName<std::optional<uint8_t>>(), "System.Nullable`1[System.Byte]");
}

TEST(RecordDescription, IsArrayFieldLooksAtDataOnly) {
  // The name passed in has no effect: "anything" gives true because Holder has a list called data,
  // and "ids" on Shop gives false although it is a list.
  EXPECT_TRUE(DataUtils::IsArrayField(Holder{}, "anything"));
  EXPECT_TRUE(DataUtils::IsArrayField(TextHolder{}, "data"));  // a text is a sequence of characters
  EXPECT_FALSE(DataUtils::IsArrayField(NumberHolder{}, "data"));
  EXPECT_FALSE(DataUtils::IsArrayField(Shop{}, "ids"));  // no field named data
  EXPECT_TRUE(DataUtils::IsGenericList(List<int>{}));
  // A text passes as an array field above but is no generic list, so the two checks cannot stand
  // in for each other.
  EXPECT_FALSE(DataUtils::IsGenericList(Str{}));
}

TEST(RecordDescription, CreateFieldFromJson) {
  auto price = DataUtils::CreateFieldFromJson<Shop>("price", "12");
  ASSERT_TRUE(price.has_value());
  // The any holds the field's declared type, and any_cast must name exactly that type or it
  // throws: int32_t here, Str for name, a shared_ptr for stat.
  EXPECT_EQ(std::any_cast<int32_t>(price), 12);
  EXPECT_EQ(std::any_cast<Kind>(DataUtils::CreateFieldFromJson<Shop>("kind", "Gamma")), Kind::Gamma);
  EXPECT_EQ(std::any_cast<Str>(DataUtils::CreateFieldFromJson<Shop>("name", "x")), "x");
  auto stat = std::any_cast<std::shared_ptr<Stat>>(DataUtils::CreateFieldFromJson<Shop>("stat", R"({"value":2})"));
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->value, 2);
  EXPECT_EQ(std::any_cast<List<int32_t>>(DataUtils::CreateFieldFromJson<Shop>("ids", "[1]")), (List<int32_t>{1}));
  // An empty any covers three failures alike: a value that does not convert, a record text that
  // does not read, and an unknown field.
  EXPECT_FALSE(DataUtils::CreateFieldFromJson<Shop>("price", "x").has_value());
  EXPECT_FALSE(DataUtils::CreateFieldFromJson<Shop>("stat", "{bad").has_value());
  EXPECT_FALSE(DataUtils::CreateFieldFromJson<Shop>("nosuchfield", "1").has_value());
}

TEST(RecordDescription, GetMemberValueObjectUsesTheFirstWord) {
  Shop s = SampleShop();
  EXPECT_EQ(DataUtils::GetMemberValueObject(s, "price whatever"), RecordValue(40));
  EXPECT_EQ(DataUtils::GetMemberValueObject(s, "kind"), RecordValue(1));
  // Everything up to the first space is taken as the field name, so this text looks for a field
  // called "System.Int32" and throws. The attribute helper's call of the same name expects the
  // type first.
  EXPECT_THROW(DataUtils::GetMemberValueObject(s, "System.Int32 price"), std::invalid_argument);
}

// ---- the attribute helper

TEST(AttributeHelperTest, CustomDataRoundTrip) {
  Profile p;
  p.level = 12;
  p.title = "Smith";
  p.badges = {3, 1};
  p.best = std::make_shared<Stat>();
  p.best->value = 8;
  p.kind = Kind::Gamma;
  p.plain = 5;
  std::string text = AttributeHelper::GetCustomDataFromValue(p);
  // Only flagged fields appear, in declared order, with the nested record written in full and the
  // enum as its number; plain is missing.
  EXPECT_EQ(text, R"({"level":12,"title":"Smith","badges":[3,1],"best":{"value":8,"label":""},"kind":5})");

  Profile back;
  AttributeHelper::SetValueCustomeData(back, text);
  EXPECT_EQ(back.level, 12);
  EXPECT_EQ(back.title, "Smith");
  EXPECT_EQ(back.badges, (List<int32_t>{3, 1}));
  ASSERT_TRUE(back.best);
  EXPECT_EQ(back.best->value, 8);
  EXPECT_EQ(back.kind, Kind::Gamma);
  // The text carries no "plain", so the new record keeps its default and not the 5 of the source.
  EXPECT_EQ(back.plain, 0);

  EXPECT_EQ(AttributeHelper::GetCustomDataFromValue(static_cast<const Profile*>(nullptr)), "{}");
  // A valid JSON array is refused as well: the outermost value has to be an object.
  EXPECT_THROW(AttributeHelper::SetValueCustomeData(back, "[1]"), platform::JsonReadError);
  EXPECT_THROW(AttributeHelper::SetValueCustomeData(back, "{bad"), platform::JsonReadError);
}

TEST(AttributeHelperTest, ExtractRawFields) {
  Profile p;
  p.level = 4;
  p.title = "";
  RecordMap raw = AttributeHelper::ExtractRawFields(p, platform::kCustomData);
  // The raw map keeps an entry for all five flagged fields, including the empty title and the null
  // best.
  ASSERT_EQ(raw.size(), 5u);
  EXPECT_EQ(raw.at("level"), RecordValue(4));
  EXPECT_EQ(raw.at("kind"), RecordValue(0));
  EXPECT_FALSE(raw.Contains("plain"));
  EXPECT_TRUE(AttributeHelper::ExtractRawFields(static_cast<const Profile*>(nullptr), platform::kCustomData).empty());

  // Empty texts are left out; texts are written in quotes.
  p.title = "Sir";
  TextMap texts = AttributeHelper::GetCustomDataDictionaryFromValue(p);
  // The null best has no entry, yet the empty list is still written as "[]".
  EXPECT_EQ(texts, (TextMap{{"level", "4"}, {"title", "\"Sir\""}, {"badges", "[]"}, {"kind", "0"}}));
  p.title = "";
  p.best = std::make_shared<Stat>();
  texts = AttributeHelper::GetCustomDataDictionaryFromValue(p);
  // Title drops out and best comes in, so the count stays 4 while badges moves up to place 1.
  EXPECT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1].first, "badges");

  // And the map forms read back through FromDictionary.
  Profile back;
  AttributeHelper::SetValueCustomeData(back, TextMap{{"level", "9"}, {"badges", "[2]"}});
  EXPECT_EQ(back.level, 9);
  EXPECT_EQ(back.badges, (List<int32_t>{2}));
  // The raw map holds typed values, and the text map before it held texts; both are accepted.
  AttributeHelper::SetValueCustomeData(back, raw);
  EXPECT_EQ(back.level, 4);
}

TEST(AttributeHelperTest, MemberTextHelpers) {
  Shop s = SampleShop();
  // A comma and a space follow each element, the last one too, so the ending is part of the
  // expected text.
  EXPECT_EQ(AttributeHelper::GetMemberValue(s, "System.Int32[] ids"), "5, 7, ");
  EXPECT_EQ(AttributeHelper::GetMemberValue(s, "System.Int32 price"), "40");
  EXPECT_EQ(AttributeHelper::GetMemberValue(s, "refl_test.Kind kind"), "Beta");
  // With nothing after the space there is no field to look for, and the answer is an empty text,
  // not an error.
  EXPECT_EQ(AttributeHelper::GetMemberValue(s, "System.Int32[] "), "");
  // A record element prints its type name and the null element nothing, which leaves the two
  // separators side by side.
  EXPECT_EQ(AttributeHelper::GetMemberValue(s, "refl_test.Offer[] offers"), "refl_test.Offer, , ");
  // The brackets in the member text promise a list, but price is a number, so the call throws. The
  // text has to agree with the field.
  EXPECT_THROW(AttributeHelper::GetMemberValue(s, "System.Int32[] price"), std::invalid_argument);
  EXPECT_THROW(AttributeHelper::GetMemberValue(s, "System.Int32 nosuchfield"), std::invalid_argument);
  // The type is required: a bare field name throws here, though DataUtils::GetMemberValueObject
  // takes one.
  EXPECT_THROW(AttributeHelper::GetMemberValue(s, "price"), std::invalid_argument);

  EXPECT_TRUE(AttributeHelper::IsArrayMember(s, "System.Int32[] ids"));
  EXPECT_FALSE(AttributeHelper::IsArrayMember(s, "System.Int32 price"));
  EXPECT_EQ(AttributeHelper::GetMemberValueObject(s, "System.Int32 price"), RecordValue(40));
  // An empty name gives a null value here, in line with the empty text that GetMemberValue returns
  // for it.
  EXPECT_TRUE(AttributeHelper::GetMemberObject(s, "System.Int32 ").IsNull());
  EXPECT_EQ(AttributeHelper::GetMemberObject(s, "System.String name"), RecordValue("Forge"));

  EXPECT_EQ(AttributeHelper::FieldLabelTavel("Shop", "System.Int32 price"), "Field_Shop_price");
  EXPECT_EQ(AttributeHelper::FieldLabelMobileAnalytics("Shop", "System.Int32 price"), "s_price");
  // Without a field name both label calls give an empty text, not a label with an open end.
  EXPECT_EQ(AttributeHelper::FieldLabelTavel("Shop", "System.Int32 "), "");
  EXPECT_EQ(AttributeHelper::FieldLabelMobileAnalytics("Shop", "System.Int32 "), "");

  EXPECT_EQ(AttributeHelperTestAccess::JsonValue("42"), "42");
  EXPECT_EQ(AttributeHelperTestAccess::JsonValue("-7"), "-7");
  // Whole numbers stay bare, but a fraction gets quotes, and so does 99999999999, which is past
  // the 32-bit limit of 2147483647.
  EXPECT_EQ(AttributeHelperTestAccess::JsonValue("4.5"), "\"4.5\"");
  EXPECT_EQ(AttributeHelperTestAccess::JsonValue("99999999999"), "\"99999999999\"");
}

TEST(AttributeHelperTest, ItemListsAndMetaFields) {
  EXPECT_TRUE(AttributeHelper::ExtractItemFields<Offer>(Shop{}).empty());
  EXPECT_TRUE(AttributeHelper::CopyMetaFields(Shop{}).empty());
  // A null list gives an empty text, while an empty list gives "{}", so callers can tell them
  // apart.
  EXPECT_EQ(AttributeHelper::ConvertListToJson(static_cast<const List<std::shared_ptr<Offer>>*>(nullptr)), "");
  EXPECT_EQ(AttributeHelper::ConvertListToJson(List<std::shared_ptr<Offer>>{}), "{}");
  auto offer = std::make_shared<Offer>();
  offer->amount = 3;
  // The list is written as an object whose keys are the positions, not as a JSON array.
  EXPECT_EQ(AttributeHelper::ConvertListToJson(List<std::shared_ptr<Offer>>{offer}), R"({"0":{"amount":3,"kind":0}})");
}

// ---- the general conversions

TEST(GeneralConversion, Texts) {
  using namespace KDR::DataModel::Utils;
  EXPECT_EQ(TextToInt64(" +42 "), 42);
  // The lowest 64-bit value must be read without forming its positive counterpart, which does not
  // fit; the next line refuses exactly that number, 2^63.
  EXPECT_EQ(TextToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_FALSE(TextToInt64("9223372036854775808"));
  EXPECT_FALSE(TextToInt64("4.0"));
  EXPECT_FALSE(TextToInt64(""));
  EXPECT_FALSE(TextToInt64("-"));
  EXPECT_FALSE(TextToUInt64("-1"));
  // A minus sign alone does not make a text unsigned-invalid: "-0" reads as zero, while "-1" is
  // refused.
  EXPECT_EQ(TextToUInt64("-0"), 0u);
  EXPECT_EQ(TextToDouble("1e3"), 1000.0);
  EXPECT_EQ(TextToDouble("-Infinity"), -HUGE_VAL);
  // Too large a number becomes infinity and too small a one zero; both count as read, not as
  // failures.
  EXPECT_EQ(TextToDouble("1e999"), HUGE_VAL);
  EXPECT_EQ(TextToDouble("1e-999"), 0.0);
  EXPECT_TRUE(std::isnan(*TextToDouble("NaN")));
  EXPECT_FALSE(TextToDouble(",5"));
  EXPECT_FALSE(TextToDouble("1.5x"));
  // Compares the optional with false: an empty optional is not equal to it, so a parsed false is
  // told apart from text that did not read.
  EXPECT_EQ(TextToBool(" false "), false);
  // The text "1" is no boolean, although the number 0 was accepted for the field open above.
  EXPECT_FALSE(TextToBool("1"));
  auto d = TextToDateTime("2024-03-05T09:07:08.250Z");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Millisecond(), 250);
  // The Z at the end of the text makes the result UTC.
  EXPECT_EQ(d->kind, platform::DateTimeKind::Utc);
  EXPECT_FALSE(TextToDateTime("yesterday"));

  int8_t small = 0;
  // 200 is past the int8_t limit of 127 and must be refused, not wrapped to -56.
  EXPECT_FALSE(ConvertValue(RecordValue(200), small));
  uint16_t u = 0;
  // 65535 is the highest uint16_t value, so the limit itself still has to convert.
  EXPECT_TRUE(ConvertValue(RecordValue("65535"), u));
  EXPECT_EQ(u, 65535);
  platform::DateTime when;
  // A plain number is not taken as a date, so the caller has to supply one in a form that reads as
  // such.
  EXPECT_FALSE(ConvertValue(RecordValue(5), when));
}

}  // namespace refl_test
