/*
 * Checks how records are visited field by field, copied, compared, written as JSON and read back,
 * and how dates convert. The reading cases in the JsonRead suite run once per reader through
 * ReadWith or TryReadWith, so one text and one expectation judge both. The records declared
 * between the tests are fixtures, most of them shaped to bring out a single rule, such as a
 * repeated name or a default with a side effect. The large tables compare the JSON written back
 * from a record, so they lean on the writer, which the plain Json tests pin against literal text.
 * The FastJson tests add what matters to the streaming reader: how defaults are drawn, reading in
 * steps and taking a value's raw text.
 */
#include <gtest/gtest.h>

#include "platform/records/FastJsonValue.h"
#include "platform/records/Json.h"
#include "platform/testing/TimeZoneScope.h"

namespace records_test {

// The two readers of records: the tree reader (Json.h) and the streaming one (FastJsonValue.h).
enum class Reader { Tree, Fast };

// Gives null when the text does not read, which is what the tests for bad input compare against.
template <class T>
std::shared_ptr<T> ReadWith(Reader reader, std::string_view text) {
  return reader == Reader::Tree ? platform::FromJsonText<T>(text) : platform::FromFastJsonText<T>(text);
}

// Reads into a value the caller already holds. Tests use it to see what a failed read leaves
// behind, which ReadWith cannot show because it hands back null.
template <class V>
bool TryReadWith(Reader reader, std::string_view text, V& out) {
  return reader == Reader::Tree ? platform::TryReadJsonText(text, out) : platform::TryReadFastJsonText(text, out);
}

// The bodies written with TEST_P get their reader from GetParam(); the values come from the
// INSTANTIATE_TEST_SUITE_P line further down, so a third reader would be added there and in the
// two helpers above.
class JsonRead : public ::testing::TestWithParam<Reader> {};

// Ends the test's name, as in BothReaders/JsonRead.BadTextReadsAsNull/Fast. GoogleTest wants these
// endings unique and made of letters, digits and underscores.
std::string ReaderName(const ::testing::TestParamInfo<Reader>& info) {
  return info.param == Reader::Tree ? "Tree" : "Fast";
}

// The values leave a gap at 1 and go below zero, so a writer that used an enumerator's position
// instead of its number would be caught: Rare must come out as 2.
enum class Rarity : int32_t { Common = 0, Rare = 2, Unknown = -1 };

// The id starts at -1, not 0, so a field the text lacks can be told from one that was read as
// zero.
struct BaseThing {
  int32_t id = -1;
  platform::Str label;
  GAME_RECORD(BaseThing, void, GAME_FIELD(id), GAME_FIELD(label))
};

// Has a base, a list, a pointer to another record and defaults other than zero, so that both
// inheritance and untouched defaults show in the results. The field `cache` is visited and counted
// like the others but is left out of the JSON.
struct Item : BaseThing {
  int32_t level = 1;
  // 0.1 has no exact binary form. The expected text "0.1" holds only if the writer prints the
  // short form of the float and not the digits of its double value.
  float weight = 0.1f;
  Rarity rarity = Rarity::Common;
  platform::List<int32_t> stats;
  std::shared_ptr<BaseThing> owner;
  int32_t cache = 7;
  GAME_RECORD(Item, BaseThing, GAME_FIELD(level), GAME_FIELD(weight), GAME_FIELD(rarity), GAME_FIELD(stats),
              GAME_FIELD(owner), GAME_FIELD(cache, platform::kNotSerialized))
};

// The order matters beyond this test, because the JSON members come out in the same order: own
// fields first, then the base's.
TEST(Fields, VisitOwnFieldsThenBase) {
  Item item;
  std::vector<std::string> names;
  // The second parameter is `auto&` because each field arrives with its own type.
  platform::ForEachField(item, [&](std::string_view n, auto&, uint32_t) { names.emplace_back(n); });
  EXPECT_EQ(names, (std::vector<std::string>{"level", "weight", "rarity", "stats", "owner", "cache", "id", "label"}));
  // Six own fields and two from the base; the one that is not serialized counts too.
  EXPECT_EQ(platform::FieldCount<Item>(), 8u);
}

// Compares whole texts, so member order, the absence of `cache` and the null written for an empty
// `owner` pointer are all fixed here.
TEST(Json, OneMemberPerFieldEnumsAsNumbersNullApartFromEmpty) {
  Item item;
  item.id = 5;
  item.label = nullptr;
  item.rarity = Rarity::Rare;
  item.stats = {5, 7};
  EXPECT_EQ(platform::ToJsonText(item),
            R"({"level":1,"weight":0.1,"rarity":2,"stats":[5,7],"owner":null,"id":5,"label":null})");
  // The same two fields swap roles: the text goes from null to empty and the list from filled to
  // null. An empty text is written as "" and a null list as null, not as [].
  item.label = "";
  item.stats = nullptr;
  EXPECT_EQ(platform::ToJsonText(item),
            R"({"level":1,"weight":0.1,"rarity":2,"stats":null,"owner":null,"id":5,"label":""})");
}

// Three outcomes in one text: `level` and `rarity` are missing and keep their defaults, `label`
// and `stats` are null and become null, and the member no field matches is skipped without failing
// the read.
TEST_P(JsonRead, ReadKeepsDefaultsForMissingAndNullForNull) {
  auto item = ReadWith<Item>(GetParam(), R"({"id":3,"label":null,"stats":null,"owner":{"id":9},"unknown":1})");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->id, 3);
  EXPECT_EQ(item->level, 1);
  EXPECT_TRUE(item->label.IsNull());
  EXPECT_TRUE(item->stats.IsNull());
  ASSERT_TRUE(item->owner);
  EXPECT_EQ(item->owner->id, 9);
  // The inner record's label is missing rather than null, so it keeps the default, an empty text
  // that is not null. The outer label, given as null, went the other way.
  EXPECT_FALSE(item->owner->label.IsNull());
  EXPECT_EQ(item->rarity, Rarity::Common);
}

// Broken syntax, a value of the wrong type and an empty text all give null. The empty object at
// the end is the contrast: it is a valid record in which each field has its default.
TEST_P(JsonRead, BadTextReadsAsNull) {
  EXPECT_EQ(ReadWith<Item>(GetParam(), "{not json"), nullptr);
  EXPECT_EQ(ReadWith<Item>(GetParam(), R"({"id":"x"})"), nullptr);
  EXPECT_EQ(ReadWith<Item>(GetParam(), ""), nullptr);
  auto empty = ReadWith<Item>(GetParam(), "{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->id, -1);
}

// An enum with a fixed underlying type can hold any number of that type, so 77 survives the read
// though no enumerator has it. Data written with more values than this build knows is thus not
// lost.
TEST_P(JsonRead, UnknownEnumNumberIsKept) {
  auto item = ReadWith<Item>(GetParam(), R"({"rarity":77})");
  ASSERT_TRUE(item);
  EXPECT_EQ(static_cast<int>(item->rarity), 77);
}

// The target comes first and the source second. Copying a base into a derived record fills the
// fields they share; `level` is not in the source and stays 9.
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

  // Now between two records of the same type. The copy makes them equal, and a single added list
  // element must be enough to make them differ, so the comparison has to look inside lists.
  Item other;
  platform::CopyObject(other, item);
  EXPECT_TRUE(platform::RecordEquals(other, item));
  other.stats.push_back(1);
  EXPECT_FALSE(platform::RecordEquals(other, item));
}

// A record of one type copied into another of that type: constant fields keep their values, and a
// name that both a record and its base carry takes the base's value in both, as by name.
struct Fixed {
  // Marked constant: CopyObject passes over it even when source and target have the same type.
  int32_t kind = 1;
  platform::Str note;
  GAME_RECORD(Fixed, void, GAME_FIELD(kind, platform::kConstant), GAME_FIELD(note))
};
// Holds two ids, its own and the hidden one of the base, both visited under the same name.
struct Shadow : BaseThing {
  int32_t id = 0;  // hides the base's id
  GAME_RECORD(Shadow, BaseThing, GAME_FIELD(id))
};

// The source's `kind` is set to 5 so that a copy that wrongly took it would show; the target must
// still say 1. The null note checks that the null state travels with the copy.
TEST(Fields, CopyObjectOfOneTypeKeepsConstantsAndTheRuleForRepeatedNames) {
  Fixed a, b;
  a.kind = 5;
  a.note = nullptr;
  platform::CopyObject(b, a);
  EXPECT_EQ(b.kind, 1);
  EXPECT_TRUE(b.note.IsNull());

  // The source holds 3 in its own id and 8 in the base's. Own fields are visited before the
  // base's, so the base's value is the later one for that name, and 8 must arrive in both ids of
  // the target. The 3 is dropped.
  Shadow src, dst;
  src.id = 3;
  src.BaseThing::id = 8;
  src.label = "l";
  platform::CopyObject(dst, src);
  EXPECT_EQ(dst.id, 8);
  EXPECT_EQ(dst.BaseThing::id, 8);
  EXPECT_EQ(dst.label, "l");
}

// The fields to leave alone are given as member pointers, one of the type itself and one of its
// base. The target's 5 and 77 must survive while label, weight and stats come across.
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
  // Filling in the two excepted fields by hand should now make the records equal; a further field
  // skipped by mistake would keep them apart if the source had changed it.
  dst.level = src.level;
  dst.id = src.id;
  EXPECT_TRUE(platform::RecordEquals(dst, src));  // nothing else was left out
}

// OLE dates count days from 30 December 1899 with the time as a fraction, so noon on the 31st is
// 1.5.
TEST(DateTime, CalendarAndOleDates) {
  platform::DateTime d(1899, 12, 31, 12, 0, 0);
  EXPECT_DOUBLE_EQ(d.ToOADate(), 1.5);
  EXPECT_EQ(platform::DateTime::FromOADate(1.5), d);
  // The smallest date is written as 0.0, but 0.0 reads back as 30 December 1899, so this one value
  // does not make the round trip.
  EXPECT_DOUBLE_EQ(platform::DateTime::MinValue().ToOADate(), 0.0);
  EXPECT_EQ(platform::DateTime::FromOADate(0.0), platform::DateTime(1899, 12, 30));
  // A date in the year 50 lies before what an OLE date can express, and NaN is no date at all;
  // both must throw rather than give a number or a date.
  EXPECT_THROW(platform::DateTime(50, 1, 2).ToOADate(), std::out_of_range);
  EXPECT_THROW(platform::DateTime::FromOADate(std::nan("")), std::out_of_range);
  platform::DateTime leap(2024, 2, 29, 23, 59, 59, 999);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.DayOfWeek(), 4);  // Thursday
  // 29 February has no match in 2025, so the day falls back to the 28th instead of running over
  // into March.
  EXPECT_EQ(leap.AddYears(1).Day(), 28);
}

// Bangkok is seven hours ahead of UTC, so 16:07 local must give 09:07 UTC whatever zone the
// machine runs in. The scope has to stand before the first conversion for that to hold.
TEST(DateTime, LocalAndUniversalUnderAZone) {
  platform::testing::TimeZoneScope zone("Asia/Bangkok");
  platform::DateTime local(2024, 3, 5, 16, 7, 8, 250, platform::DateTimeKind::Local);
  platform::DateTime utc = local.ToUniversalTime();
  EXPECT_EQ(utc.Hour(), 9);
  EXPECT_EQ(utc.kind, platform::DateTimeKind::Utc);
  EXPECT_EQ(utc.ToLocalTime(), local);
  // The fraction loses its trailing zeros: 250 milliseconds are written as .25, not .250.
  EXPECT_EQ(platform::DateTimeToIso(utc), "2024-03-05T09:07:08.25Z");
  platform::DateTime back;
  ASSERT_TRUE(platform::DateTimeFromIso("2024-03-05T09:07:08.25Z", back));
  EXPECT_EQ(back, utc);
  // A text with a numeric offset is read as a local time, unlike the one ending in Z above. Both
  // texts name the same moment.
  ASSERT_TRUE(platform::DateTimeFromIso("2024-03-05T16:07:08.25+07:00", back));
  EXPECT_EQ(back.kind, platform::DateTimeKind::Local);
  EXPECT_EQ(back, local);
}

}  // namespace records_test
using namespace records_test;  // the code below reads the helpers above

namespace records_test {

// `passCode` is marked secret, which affects one way of writing and not the reading.
struct Vault {
  int32_t slots = 2;
  platform::Str passCode;
  GAME_RECORD(Vault, void, GAME_FIELD(slots), GAME_FIELD(passCode, platform::kSecret))
};

// Stored data must keep its secrets or they would be lost on the next load, so both readers take
// the field and the plain writer writes it. The field may go missing only from what is written for
// clients.
TEST(Json, SecretsStayInStoredJsonButNotInClientJson) {
  for (Reader reader : {Reader::Tree, Reader::Fast}) {
    auto back = ReadWith<Vault>(reader, R"({"slots":3,"passCode":"h"})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->passCode, "h");
  }
  Vault v;
  v.passCode = "pbkdf2$1$x$y";
  EXPECT_EQ(platform::ToJsonText(v), R"({"slots":2,"passCode":"pbkdf2$1$x$y"})");
  {
    // The braces bound the lifetime of this object: the client form is wanted for the one write
    // below it, and other writes should not be made while it lives.
    platform::JsonForClients clients;
    EXPECT_EQ(platform::ToJsonText(v), R"({"slots":2})");
  }
}

}  // namespace records_test

namespace records_test {

// Both defaults differ from zero and empty, so a partly given object shows which fields the text
// supplied: {"a":9} must come back with b still "b".
struct Inner {
  int32_t a = 1;
  platform::Str b = "b";
  GAME_RECORD(Inner, void, GAME_FIELD(a), GAME_FIELD(b))
};

// One field of every kind the readers take.
struct Mixed {
  int32_t i = 0;
  uint8_t small = 0;
  int64_t big = 0;
  float f = 0;
  double d = 0;
  bool flag = false;
  Rarity rarity = Rarity::Common;
  platform::Str text = "";
  // A std::string has no null state, so null in the text reads as "". The Str above it keeps the
  // null.
  std::string plain;
  platform::DateTime when;
  platform::Vector2 at;
  platform::List<int32_t> numbers;
  // A plain vector, so null reads as an empty list and is written back as []. The List above it
  // stays null. The elements are Str and can each be null.
  std::vector<platform::Str> names;
  std::map<std::string, int32_t> counts;
  // JSON member names are texts, so the keys must parse as numbers: "-1" does and "x" fails the
  // read. A std::map keeps them sorted, so -1 is written before 3.
  std::map<int32_t, platform::Str> byNumber;
  std::optional<int32_t> maybe;
  std::shared_ptr<Inner> shared;
  Inner nested;
  platform::List<std::shared_ptr<Inner>> many;
  GAME_RECORD(Mixed, void, GAME_FIELD(i), GAME_FIELD(small), GAME_FIELD(big), GAME_FIELD(f), GAME_FIELD(d),
              GAME_FIELD(flag), GAME_FIELD(rarity), GAME_FIELD(text), GAME_FIELD(plain), GAME_FIELD(when),
              GAME_FIELD(at), GAME_FIELD(numbers), GAME_FIELD(names), GAME_FIELD(counts), GAME_FIELD(byNumber),
              GAME_FIELD(maybe), GAME_FIELD(shared), GAME_FIELD(nested), GAME_FIELD(many))
};

// What a text reads as, shown by the JSON written back from the record read (only the members the
// case names are compared); "" when the text must not read.
struct ReadCase {
  const char* text;
  const char* expected;
};

// The members of `written` named in `expected`, each compared by value.
void ExpectMembers(const std::string& written, const std::string& expected, const std::string& text) {
  // Walks the expected members and not the written ones, so a case can name just the fields it is
  // about. Comparing parsed values rather than text makes spacing and member order irrelevant. A
  // member that is missing from the output makes at() throw, which fails the test as well.
  const platform::Json got = platform::Json::parse(written);
  const platform::Json want = platform::Json::parse(expected);
  for (auto it = want.begin(); it != want.end(); ++it)
    EXPECT_EQ(got.at(it.key()), it.value()) << "member " << it.key() << " of " << text;
}

TEST_P(JsonRead, EveryFieldKindReadsAsTheTreeReaderReadsIt) {
  // The cases that read come first, those that must not read follow. Some numbers are chosen for
  // their edges: -9007199254740993 is one beyond what a double holds exactly, so it comes back
  // intact only if it never passes through one, and 2147483648 is one more than an int32_t can
  // hold. A whole number written as 3.0 reads into an integer because nothing is lost, while 1.5
  // fails.
  const ReadCase cases[] = {
      {R"({})", R"({"i":0,"text":"","numbers":[],"shared":null,"nested":{"a":1,"b":"b"},"many":[]})"},
      {R"({"i":-5,"small":255,"big":-9007199254740993,"f":0.1,"d":1e300})",
       R"({"i":-5,"small":255,"big":-9007199254740993,"f":0.1,"d":1e300})"},
      {R"({"i":"42","big":"7","f":"2.5"})", R"({"i":42,"big":7,"f":2.5})"},  // numbers in quotes
      {R"({"i":3.0,"flag":1,"rarity":77})", R"({"i":3,"flag":true,"rarity":77})"},
      {R"({"flag":0.0})", R"({"flag":false})"},
      {R"({"text":null,"plain":null,"numbers":null,"names":null})",
       R"({"text":null,"plain":"","numbers":null,"names":[]})"},
      {R"({"text":12,"plain":true})", R"({"text":"12","plain":"true"})"},  // scalars as texts
      {R"({"text":"caf\u00e9 \"q\" \\ \n"})", R"({"text":"caf\u00e9 \"q\" \\ \n"})"},
      {R"({"when":"2024-03-05T09:07:08.25Z","at":{"y":2,"x":1.5,"z":9}})",
       R"({"when":"2024-03-05T09:07:08.25Z","at":{"x":1.5,"y":2.0}})"},
      {R"({"counts":{"a":1,"b":2},"byNumber":{"3":"x","-1":null}})",
       R"({"counts":{"a":1,"b":2},"byNumber":{"-1":null,"3":"x"}})"},
      {R"({"maybe":null,"shared":{"b":null},"nested":{"a":9}})",
       R"({"maybe":null,"shared":{"a":1,"b":null},"nested":{"a":9,"b":"b"}})"},
      {R"({"maybe":4,"many":[{"a":2},null,{"b":"z","a":3}]})",
       R"({"maybe":4,"many":[{"a":2,"b":"b"},null,{"a":3,"b":"z"}]})"},
      {R"({"unknown":{"deep":[1,2,{"x":[]}]},"i":8,"i":9})", R"({"i":9})"},  // the last of a repeated member
      {R"(  {"i":1}  )", R"({"i":1})"},
      // not records
      {R"({"i":2147483648})", ""},
      {R"({"small":256})", ""},
      {R"({"small":-1})", ""},
      {R"({"i":1.5})", ""},
      {R"({"i":"12x"})", ""},
      {R"({"i":true})", ""},
      {R"({"flag":"yes"})", ""},
      {R"({"text":[1]})", ""},
      {R"({"when":"yesterday"})", ""},
      {R"({"numbers":{}})", ""},
      {R"({"numbers":[1,"x"]})", ""},
      {R"({"byNumber":{"x":"y"}})", ""},
      {R"({"nested":5})", ""},
      {R"([1,2])", ""},
      {R"({"i":1} {"i":2})", ""},
      {R"({"i":1}])", ""},
      {R"({"i":1},{"i":2})", ""},
      {R"({"i":1)", ""},
      {R"({"i":01})", ""},
      {"{\"text\":\"\xff\"}", ""},  // not UTF-8
  };
  for (const ReadCase& c : cases) {
    auto read = ReadWith<Mixed>(GetParam(), c.text);
    // Compared through string_view because comparing two char pointers would compare addresses,
    // not contents.
    if (std::string_view(c.expected).empty()) {
      EXPECT_EQ(read, nullptr) << c.text;
      continue;
    }
    // ASSERT and not EXPECT, since the next line dereferences the record.
    ASSERT_NE(read, nullptr) << c.text;
    ExpectMembers(platform::ToJsonText(*read), c.expected, c.text);
  }
}

TEST_P(JsonRead, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  // A reader that called itself once per bracket with no limit would run out of stack here and
  // take the whole test program down. The brackets sit under a member no field matches, so
  // skipping a value has to count depth as well.
  std::string deep(200000, '[');
  Mixed out;
  EXPECT_FALSE(TryReadWith(GetParam(), R"({"unknown":)" + deep + "}", out));
  // The limit must leave room for ordinary data: a hundred levels still read. The member after
  // them checks that skipping stops at exactly the right place.
  std::string fine = R"({"unknown":)" + std::string(100, '[') + std::string(100, ']') + R"(,"i":4})";
  ASSERT_TRUE(TryReadWith(GetParam(), fine, out));
  EXPECT_EQ(out.i, 4);
}

// `i` is good and comes before the member that fails, so a reader that wrote straight into the
// caller's value would leave 5 there. The old 77 must remain.
TEST_P(JsonRead, AFailedReadLeavesTheValueAsItWas) {
  Mixed out;
  out.i = 77;
  EXPECT_FALSE(TryReadWith(GetParam(), R"({"i":5,"small":999})", out));
  EXPECT_EQ(out.i, 77);
}

// Numbers at the edges of their kinds, and lists of every length around what a read keeps on the
// stack before its first allocation.
TEST_P(JsonRead, NumbersAtTheEdgesAndListsOfAnyLengthReadAsTheTreeReaderReadsThem) {
  // The first cases are the exact limits of int64_t and int32_t. 18446744073709551615 is too big
  // for `big` but fine for a double, which rounds it, and the expected side rounds the same way. A
  // negative zero keeps its sign as a float and becomes plain 0 as an integer.
  const ReadCase numbers[] = {
      {R"({"big":9223372036854775807,"i":-2147483648})", R"({"big":9223372036854775807,"i":-2147483648})"},
      {R"({"big":-9223372036854775808})", R"({"big":-9223372036854775808})"},
      {R"({"d":18446744073709551615,"f":-0.0,"small":0})", R"({"d":18446744073709551615.0,"f":-0.0,"small":0})"},
      {R"({"d":2.5e-3,"f":1E2,"i":-0})", R"({"d":0.0025,"f":100.0,"i":0})"},
      {R"({"big":9223372036854775808})", ""},
      {R"({"small":18446744073709551615})", ""},
      {R"({"i":-})", ""},
  };
  for (const ReadCase& c : numbers) {
    auto read = ReadWith<Mixed>(GetParam(), c.text);
    if (std::string_view(c.expected).empty()) {
      EXPECT_EQ(read, nullptr) << c.text;
      continue;
    }
    ASSERT_NE(read, nullptr) << c.text;
    ExpectMembers(platform::ToJsonText(*read), c.expected, c.text);
  }
  // The lengths crowd round 16 and 32, one below, at and one above, where a change of buffer would
  // go wrong by one element.
  for (const int length : {0, 1, 2, 15, 16, 17, 31, 32, 33, 100}) {
    std::string numbers, names, many;
    // The numbers run from -50 upwards in sevens, so signs and digit counts vary. The fifth name
    // of every five and the sixth record of every six are null, which puts nulls at different
    // places in the two lists.
    for (int k = 0; k < length; ++k) {
      const std::string sep = k ? "," : "";
      numbers += sep + std::to_string(k * 7 - 50);
      names += sep + (k % 5 == 4 ? std::string("null") : "\"n" + std::to_string(k) + "\"");
      many += sep + (k % 6 == 5 ? std::string("null") : "{\"a\":" + std::to_string(k) + "}");
    }
    const std::string text = R"({"numbers":[)" + numbers + R"(],"names":[)" + names + R"(],"many":[)" + many + "]}";
    auto read = ReadWith<Mixed>(GetParam(), text);
    ASSERT_NE(read, nullptr) << text;
    ASSERT_EQ(read->numbers.size(), static_cast<std::size_t>(length));
    ASSERT_EQ(read->many.size(), static_cast<std::size_t>(length));
    // Matters most at length 0: [] must read as an empty list and not as a null one.
    EXPECT_FALSE(read->numbers.IsNull());
    const platform::Json written = platform::Json::parse(platform::ToJsonText(*read));
    EXPECT_EQ(written.at("numbers"), platform::Json::parse("[" + numbers + "]")) << length;
    EXPECT_EQ(written.at("names"), platform::Json::parse("[" + names + "]")) << length;
    for (int k = 0; k < length; ++k) {
      const auto& e = read->many[static_cast<std::size_t>(k)];
      if (k % 6 == 5) {
        EXPECT_EQ(e, nullptr) << k;
      } else {
        // Stops the test before the two lines below would go through a null pointer.
        ASSERT_NE(e, nullptr) << k;
        EXPECT_EQ(e->a, k);
        EXPECT_EQ(e->b, "b") << "the fields the text lacks keep their defaults";
      }
    }
  }
}

// Runs each TEST_P of the suite once with the tree reader and once with the streaming one.
INSTANTIATE_TEST_SUITE_P(BothReaders, JsonRead, ::testing::Values(Reader::Tree, Reader::Fast), ReaderName);

// A record whose default draws a serial number, as items draw a random id.
int serials = 0;
// Each default construction takes the next number, so the counter tells how many times the
// defaults were really drawn.
struct Drawn {
  int32_t serial = ++serials;
  int32_t value = 0;
  GAME_RECORD(Drawn, void, GAME_FIELD(serial), GAME_FIELD(value))
};
struct Bag {
  platform::List<std::shared_ptr<Drawn>> items;
  GAME_RECORD(Bag, void, GAME_FIELD(items))
};

// A thousand records give their own serial and the last two do not. Drawing a default has a
// visible cost here, so a reader that built each record from scratch would push the counter past a
// thousand.
TEST(FastJson, RecordsReadByPointerDrawTheirDefaultsOnlyWhereTheTextLacksTheField) {
  std::string text = R"({"items":[)";
  for (int i = 0; i < 1000; ++i)
    text += (i ? "," : "") + std::string(R"({"serial":)") + std::to_string(i) + R"(,"value":1})";
  text += R"(,{"value":5},{"value":6}]})";
  // Set back just before the read so that the count checked at the end covers this read alone.
  serials = 0;
  auto bag = platform::FromFastJsonText<Bag>(text);
  ASSERT_TRUE(bag);
  ASSERT_EQ(bag->items.size(), 1002u);
  EXPECT_EQ(bag->items[999]->serial, 999);
  // The two without a serial each drew a fresh one, unlike each other and unlike the prototype's.
  const int32_t a = bag->items[1000]->serial, b = bag->items[1001]->serial;
  EXPECT_NE(a, b);
  EXPECT_EQ(bag->items[1000]->value, 5);
  EXPECT_LE(serials, 4);  // the prototype and the two fresh records, not one per item
}

// A default that holds a record of its own must not be shared between the records read.
struct Boxed {
  // Each constructed record gets its own Inner, but copying a record copies the pointer. A reader
  // that copied a ready-made prototype would therefore hand the same Inner to each record.
  std::shared_ptr<Inner> box = std::make_shared<Inner>();
  int32_t value = 0;
  GAME_RECORD(Boxed, void, GAME_FIELD(box), GAME_FIELD(value))
};
struct Boxes {
  std::vector<std::shared_ptr<Boxed>> items;
  GAME_RECORD(Boxes, void, GAME_FIELD(items))
};

// The first two elements leave the box out and the third gives it. All three need a box of their
// own.
TEST(FastJson, DefaultsLeftOutOfTheTextAreNeverSharedBetweenRecords) {
  auto read = platform::FromFastJsonText<Boxes>(R"({"items":[{"value":1},{"value":2},{"box":{"a":7},"value":3}]})");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->items.size(), 3u);
  ASSERT_TRUE(read->items[0]->box && read->items[1]->box);
  EXPECT_NE(read->items[0]->box, read->items[1]->box);
  // Writes through one record and looks at the other: with a shared box the 99 would show up there
  // instead of the default 1.
  read->items[0]->box->a = 99;
  EXPECT_EQ(read->items[1]->box->a, 1);
  EXPECT_EQ(read->items[2]->box->a, 7);
  EXPECT_EQ(read->items[1]->value, 2);
}

// A type with a hand-written form: a pair written as one text "a:b".
struct Pair {
  int32_t a = 0, b = 0;
};
struct WithPair {
  Pair pair;
  int32_t after = 0;
  GAME_RECORD(WithPair, void, GAME_FIELD(pair), GAME_FIELD(after))
};

}  // namespace records_test

// Stands outside records_test because a template must be specialised in a namespace that encloses
// it; the using directive above makes Pair visible here. It also has to come before the first read
// or write of a Pair, which would otherwise instantiate the general codec.
template <>
struct platform::JsonCodec<Pair, void> {
  static void Write(platform::Json& j, const Pair& v) { j = std::to_string(v.a) + ":" + std::to_string(v.b); }
  // Splits at the first colon: "3:4" gives 3 and 4. A text without one throws JsonReadError, and
  // the read as a whole then gives null.
  static void Read(const platform::Json& j, Pair& v) {
    const std::string s = j.get<std::string>();
    const auto colon = s.find(':');
    if (colon == std::string::npos) throw platform::JsonReadError("expected a:b");
    v.a = std::stoi(s.substr(0, colon));
    v.b = std::stoi(s.substr(colon + 1));
  }
};

namespace records_test {

// The codec works on a tree value, so the streaming reader has to build one for this field and
// then go on with the next. `after` checks that it does, and "34" checks that the codec's error
// reaches the caller as a failed read.
TEST(FastJson, HandWrittenFormsAreReadThroughTheirCodec) {
  for (Reader reader : {Reader::Tree, Reader::Fast}) {
    auto read = ReadWith<WithPair>(reader, R"({"pair":"3:4","after":5})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pair.a, 3);
    EXPECT_EQ(read->pair.b, 4);
    EXPECT_EQ(read->after, 5);
    EXPECT_EQ(ReadWith<WithPair>(reader, R"({"pair":"34"})"), nullptr);
  }
}

}  // namespace records_test

namespace records_test {

// The whole array, read an element at a time as the per-frame loads do.
std::optional<std::vector<int32_t>> ReadInSteps(std::string_view text) {
  // Construction, steps and number conversion all lie inside the try, so an error from any of them
  // ends in the same marker value.
  try {
    platform::FastJsonArrayReader reader(text);
    std::vector<int32_t> out;
    std::size_t offset = 0;
    while (
        reader.Next([&](platform::FastJsonValue& v) { out.push_back(platform::detail::FastJsonNumber<int32_t>(v)); })) {
      // The offset is where a caller can see how far the load has come, so it must grow with each
      // element and not just at the end.
      EXPECT_GT(reader.Offset(), offset) << "each element moves the reader on";
      offset = reader.Offset();
    }
    // The loop also ends without elements for a null text, so this question is what tells null
    // from an empty array.
    if (reader.IsNull()) return std::nullopt;
    return out;
  } catch (const platform::JsonReadError&) {
    // -999 stands for a failed read. No case may use it as an element, or a failure would look
    // like a result.
    return std::vector<int32_t>{-999};
  }
}

TEST(FastJson, AnArrayReadAnElementAtATime) {
  struct Case {
    const char* text;
    std::optional<std::vector<int32_t>> expected;  // none: the text is null; {-999}: it does not read
  };
  // Several texts start well and go wrong later. In "[1,2] 3" both elements are good, yet the text
  // after the closing bracket must still fail the read, as must the text after null in "null,1".
  const Case cases[] = {
      {"[1,2,3]", std::vector<int32_t>{1, 2, 3}},
      {" [ ] ", std::vector<int32_t>{}},
      {"null", std::nullopt},
      {"[1,2", std::vector<int32_t>{-999}},
      {"[1,2] 3", std::vector<int32_t>{-999}},
      {"[1],[2]", std::vector<int32_t>{-999}},
      {"null,1", std::vector<int32_t>{-999}},
      {"{\"a\":1}", std::vector<int32_t>{-999}},
      {"[1,\"x\"]", std::vector<int32_t>{-999}},
      {"", std::vector<int32_t>{-999}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadInSteps(c.text), c.expected) << c.text;
}

// The store copies values from file to file unread: each keeps its bytes, and a value that is not
// valid JSON, or nested too deep, still fails the read.
TEST(FastJson, AValueIsTakenAsItsOwnTextAfterItIsChecked) {
  // The spacing is uneven on purpose. What lies inside a value is kept to the byte, as in "[ ]",
  // and the blanks between a value and the next comma or brace are not part of it.
  const std::string text = R"({"a": {"x": [1, 2, {"y": "q\"uote"}]} , "b":7,"c" : "s" ,"d":null, "e":[ ] })";
  std::vector<std::pair<std::string, std::string>> seen;
  platform::FastJsonDocument document;
  document.Read(text, [&](platform::FastJsonValue& root) {
    root.ForEachMember([&](std::string_view key, platform::FastJsonValue& value) {
      seen.emplace_back(std::string(key), std::string(value.RawJson()));
    });
  });
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"a", R"({"x": [1, 2, {"y": "q\"uote"}]})"}, {"b", "7"}, {"c", "\"s\""}, {"d", "null"}, {"e", "[ ]"}};
  EXPECT_EQ(seen, expected);

  // 301 opening brackets, more than the reader accepts. Together with the misspelt literal it
  // shows that taking the raw text does not skip the checks, although nothing is converted.
  const std::string deep = "[" + std::string(300, '[') + std::string(300, ']') + "]";
  for (const std::string& bad : {std::string(R"([{"a": tru}])"), deep}) {
    // Shows just the start of the text, since the deep one is 602 characters long.
    SCOPED_TRACE(bad.substr(0, 20));
    platform::FastJsonDocument again;
    EXPECT_THROW(again.Read(bad,
                            [&](platform::FastJsonValue& root) {
                              root.ForEachElement([&](platform::FastJsonValue& value) { (void)value.RawJson(); });
                            }),
                 platform::JsonReadError);
  }
}

}  // namespace records_test
