#include <gtest/gtest.h>

#include "platform/records/Json.h"
#include "platform/testing/TimeZoneScope.h"

namespace {

enum class Rarity : int32_t { Common = 0, Rare = 2, Unknown = -1 };

struct BaseThing {
  int32_t id = -1;
  platform::Str label;
  GAME_RECORD(BaseThing, void, GAME_FIELD(id), GAME_FIELD(label))
};

struct Item : BaseThing {
  int32_t level = 1;
  float weight = 0.1f;
  Rarity rarity = Rarity::Common;
  platform::List<int32_t> stats;
  std::shared_ptr<BaseThing> owner;
  int32_t cache = 7;
  GAME_RECORD(Item, BaseThing, GAME_FIELD(level), GAME_FIELD(weight), GAME_FIELD(rarity), GAME_FIELD(stats),
              GAME_FIELD(owner), GAME_FIELD(cache, platform::kNotSerialized))
};

TEST(Fields, VisitOwnFieldsThenBase) {
  Item item;
  std::vector<std::string> names;
  platform::ForEachField(item, [&](std::string_view n, auto&, uint32_t) { names.emplace_back(n); });
  EXPECT_EQ(names, (std::vector<std::string>{"level", "weight", "rarity", "stats", "owner", "cache", "id", "label"}));
  EXPECT_EQ(platform::FieldCount<Item>(), 8u);
}

TEST(Json, OneMemberPerFieldEnumsAsNumbersNullApartFromEmpty) {
  Item item;
  item.id = 5;
  item.label = nullptr;
  item.rarity = Rarity::Rare;
  item.stats = {5, 7};
  EXPECT_EQ(platform::ToJsonText(item),
            R"({"level":1,"weight":0.1,"rarity":2,"stats":[5,7],"owner":null,"id":5,"label":null})");
  item.label = "";
  item.stats = nullptr;
  EXPECT_EQ(platform::ToJsonText(item),
            R"({"level":1,"weight":0.1,"rarity":2,"stats":null,"owner":null,"id":5,"label":""})");
}

TEST(Json, ReadKeepsDefaultsForMissingAndNullForNull) {
  auto item = platform::FromJsonText<Item>(R"({"id":3,"label":null,"stats":null,"owner":{"id":9},"unknown":1})");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->id, 3);
  EXPECT_EQ(item->level, 1);
  EXPECT_TRUE(item->label.IsNull());
  EXPECT_TRUE(item->stats.IsNull());
  ASSERT_TRUE(item->owner);
  EXPECT_EQ(item->owner->id, 9);
  EXPECT_FALSE(item->owner->label.IsNull());
  EXPECT_EQ(item->rarity, Rarity::Common);
}

TEST(Json, BadTextReadsAsNull) {
  EXPECT_EQ(platform::FromJsonText<Item>("{not json"), nullptr);
  EXPECT_EQ(platform::FromJsonText<Item>(R"({"id":"x"})"), nullptr);
  EXPECT_EQ(platform::FromJsonText<Item>(""), nullptr);
  auto empty = platform::FromJsonText<Item>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->id, -1);
}

TEST(Json, UnknownEnumNumberIsKept) {
  auto item = platform::FromJsonText<Item>(R"({"rarity":77})");
  ASSERT_TRUE(item);
  EXPECT_EQ(static_cast<int>(item->rarity), 77);
}

TEST(Fields, CopyObjectToSubclassAndEquality) {
  BaseThing base;
  base.id = 4;
  base.label = "x";
  Item item;
  item.level = 9;
  platform::CopyObject(item, base);
  EXPECT_EQ(item.id, 4);
  EXPECT_EQ(item.label, "x");
  EXPECT_EQ(item.level, 9);

  Item other;
  platform::CopyObject(other, item);
  EXPECT_TRUE(platform::RecordEquals(other, item));
  other.stats.push_back(1);
  EXPECT_FALSE(platform::RecordEquals(other, item));
}

TEST(Fields, CopyObjectExceptKeepsTheNamedFieldsOwnOrInherited) {
  Item src;
  src.id = 4;
  src.label = "x";
  src.level = 9;
  src.weight = 2.5f;
  src.stats = {3};
  Item dst;
  dst.id = 77;
  dst.level = 5;
  platform::CopyObjectExcept(dst, src, &Item::level, &BaseThing::id);
  EXPECT_EQ(dst.level, 5);
  EXPECT_EQ(dst.id, 77);
  EXPECT_EQ(dst.label, "x");
  EXPECT_EQ(dst.weight, 2.5f);
  EXPECT_EQ(dst.stats, src.stats);
  dst.level = src.level;
  dst.id = src.id;
  EXPECT_TRUE(platform::RecordEquals(dst, src));  // nothing else was left out
}

TEST(DateTime, CalendarAndOleDates) {
  platform::DateTime d(1899, 12, 31, 12, 0, 0);
  EXPECT_DOUBLE_EQ(d.ToOADate(), 1.5);
  EXPECT_EQ(platform::DateTime::FromOADate(1.5), d);
  EXPECT_DOUBLE_EQ(platform::DateTime::MinValue().ToOADate(), 0.0);
  EXPECT_EQ(platform::DateTime::FromOADate(0.0), platform::DateTime(1899, 12, 30));
  EXPECT_THROW(platform::DateTime(50, 1, 2).ToOADate(), std::out_of_range);
  EXPECT_THROW(platform::DateTime::FromOADate(std::nan("")), std::out_of_range);
  platform::DateTime leap(2024, 2, 29, 23, 59, 59, 999);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.DayOfWeek(), 4);  // Thursday
  EXPECT_EQ(leap.AddYears(1).Day(), 28);
}

TEST(DateTime, LocalAndUniversalUnderAZone) {
  platform::testing::TimeZoneScope zone("Asia/Bangkok");
  platform::DateTime local(2024, 3, 5, 16, 7, 8, 250, platform::DateTimeKind::Local);
  platform::DateTime utc = local.ToUniversalTime();
  EXPECT_EQ(utc.Hour(), 9);
  EXPECT_EQ(utc.kind, platform::DateTimeKind::Utc);
  EXPECT_EQ(utc.ToLocalTime(), local);
  EXPECT_EQ(platform::DateTimeToIso(utc), "2024-03-05T09:07:08.25Z");
  platform::DateTime back;
  ASSERT_TRUE(platform::DateTimeFromIso("2024-03-05T09:07:08.25Z", back));
  EXPECT_EQ(back, utc);
  ASSERT_TRUE(platform::DateTimeFromIso("2024-03-05T16:07:08.25+07:00", back));
  EXPECT_EQ(back.kind, platform::DateTimeKind::Local);
  EXPECT_EQ(back, local);
}

}  // namespace

namespace {

struct Vault {
  int32_t slots = 2;
  platform::Str passCode;
  GAME_RECORD(Vault, void, GAME_FIELD(slots), GAME_FIELD(passCode, platform::kSecret))
};

TEST(Json, SecretsStayInStoredJsonButNotInClientJson) {
  Vault v;
  v.passCode = "pbkdf2$1$x$y";
  EXPECT_EQ(platform::ToJsonText(v), R"({"slots":2,"passCode":"pbkdf2$1$x$y"})");
  {
    platform::JsonForClients clients;
    EXPECT_EQ(platform::ToJsonText(v), R"({"slots":2})");
  }
  auto back = platform::FromJsonText<Vault>(R"({"slots":3,"passCode":"h"})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->passCode, "h");
}

}  // namespace
