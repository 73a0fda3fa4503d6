/*
 * Checks the text helpers from the bottom up: the regex wrapper and the UTF-8 and culture
 * functions first, then the scene text functions for cleaning, splitting, markup, number texts and
 * link lookup. Expected values are exact strings, so a stray space or a lost empty piece fails a
 * test. Non-ASCII text is spelled as UTF-8 bytes, which keeps the results independent of the
 * source file's encoding. The link tests feed the ranges found by one helper into the next, the
 * way a tap on text is resolved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/SceneUtilsText.h"
#include "core/utils/Culture.h"
#include "core/utils/Regex.h"
#include "core/utils/Utf8.h"
#include "platform/engine/Debug.h"

namespace text_utils_test {

using namespace KDR::Scene::SceneUtils;
using Strings = std::vector<std::string>;

// A match adds only the group that took part: "-" comes from the first alternative and "+" from
// the second, with no empty piece for the other group. The comma after "b" still yields a last
// empty piece.
TEST(Regex, SplitKeepsCapturesAndEmptyPieces) {
  KDR::Regex comma(",");
  EXPECT_EQ(comma.Split("a,,b,"), (Strings{"a", "", "b", ""}));
  EXPECT_EQ(comma.Split("abc"), (Strings{"abc"}));
  KDR::Regex dash("(-)|(\\+)");
  EXPECT_EQ(dash.Split("1-2+3"), (Strings{"1", "-", "2", "+", "3"}));
  EXPECT_EQ(KDR::Regex("x*").Replace("abc", "-"), "-a-b-c-");  // empty matches move on one character
  // The literals are broken up because a hex escape swallows every hex digit after it; "\xA0b"
  // would be read as one escape.
  EXPECT_EQ(KDR::Regex("\\s").Replace("a\xC2\xA0"
                                      "b\xE2\x80\x83"
                                      "c",
                                      "_"),
            "a_b_c");                                               // Unicode spaces
  EXPECT_EQ(KDR::Regex("[^a-z]").Replace("a\xC3\xA9z", ""), "az");  // whole characters, not bytes
  EXPECT_EQ(KDR::Regex("b").Replace("ab$1c", "$1"), "a$1$1c");      // replacements are literal
  // "$" also matches just before a final newline.
  EXPECT_TRUE(KDR::Regex("^\\d+$").IsMatch("123\n"));
  EXPECT_THROW(KDR::Regex("(unclosed"), std::invalid_argument);
  // Bad UTF-8 is matched as U+FFFD instead of failing.
  EXPECT_EQ(KDR::Regex("[^a-z]").Replace("a\xFF"
                                         "b",
                                         "?"),
            "a?b");
}

TEST(Utf8, DecodingAndLengths) {
  EXPECT_TRUE(KDR::Utf8::IsValid("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
  // In order: an overlong form, a surrogate, a value above U+10FFFF, a sequence cut short, and a
  // byte that UTF-8 never uses.
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xFF"})
    EXPECT_FALSE(KDR::Utf8::IsValid(bad)) << bad;
  // The two bytes of the broken sequence become a single U+FFFD, and the "z" that interrupts it is
  // kept.
  EXPECT_EQ(KDR::Utf8::Sanitize("a\xE2\x82z"), "a\xEF\xBF\xBDz");
  // 1 + 1 + 2 units: the emoji lies outside the basic plane and needs a surrogate pair.
  EXPECT_EQ(KDR::Utf8::Utf16Length("a\xC3\xA9\xF0\x9F\x98\x80"), 4u);
  EXPECT_EQ(KDR::Culture::ToLower("\xC3\x89T\xC3\x89 \xC4\x90\xC3\x94NG"), "\xC3\xA9t\xC3\xA9 \xC4\x91\xC3\xB4ng");
  EXPECT_EQ(KDR::Culture::Trim("\xE2\x80\x83 x y\t\n"), "x y");
}

TEST(SceneUtilsText, CleaningAndComparing) {
  // Rows share one function signature, so a case for another cleaner of that shape is just a new
  // row. The voice form drops the apostrophe while the lower-case form keeps it, and in both the
  // "!" leaves a space behind. Accented letters vanish from the plain text, leaving only "t".
  const struct {
    std::string (*fn)(std::string_view);
    const char* in;
    const char* out;
  } cases[] = {
      {GetPlainTextString, "Hello, World!", "helloworld"},
      {RegexInvalidCharacter, "Ab-c 1_2", "Abc12"},
      {GetPlainVoiceString, "Don't Stop!", "dont stop "},
      {GetLowerTextString, "Don't Stop!", "don't stop "},
      {GetLowerTextString, "It\xE2\x80\x99s OK", "it\xE2\x80\x99s ok"},
      {RemoveSpaceTextString, "  Paris\tCity ", " Paris City "},
      {TrimLineFeedTextString, "a\n\n\nb\n", "a\nb\n"},
      {GetPlainTextString, "\xC3\x89t\xC3\xA9", "t"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;
  EXPECT_EQ(GetLowerTextString(RemoveSpaceTextString("  Paris\tCity ")), " paris city ");
  EXPECT_TRUE(CompareVoiceText("Hello, World", "helloworld"));
  EXPECT_FALSE(CompareVoiceText("Hello", "Help"));
  // The flag decides only about the space; "!" is replaced and the apostrophe kept either way.
  EXPECT_EQ(ReplaceSpecialCharacter("a b!c'", true, "_"), "a_b_c'");
  EXPECT_EQ(ReplaceSpecialCharacter("a b!c'", false, "_"), "a b_c'");
  EXPECT_EQ(ReplaceWhiteSpace("a b\tc", "-", true), "a-b-c");
  EXPECT_EQ(ReplaceWhiteSpace("a b\tc", "-", false), "a-b\tc");
  // Placeholders without a matching argument stay in the text as written.
  EXPECT_EQ(ReplaceString("Hi @@@studentName, @@@parentName: @@@days", "Al"), "Hi Al, @@@parentName: @@@days");
  EXPECT_EQ(ReplaceString("Hi @@@studentName, @@@parentName: @@@days", "Al", "Bo", "3"), "Hi Al, Bo: 3");
  EXPECT_EQ(GetValidateString("a@b@c", 1), "b");
  // "a@b@c" has the pieces 0 to 2; an index outside them gives an empty text instead of an error.
  EXPECT_EQ(GetValidateString("a@b@c", 3), "");
  EXPECT_EQ(GetValidateString("a@b@c", -1), "");
}

TEST(SceneUtilsText, Splitting) {
  EXPECT_EQ(GetStringList("<b>Hi</b> there"), (Strings{"Hi", "there"}));
  // Splitting on runs of spaces comes before the tags are removed. The other order would leave
  // only "a" and "b".
  EXPECT_EQ(GetStringList("a  <u></u> b"), (Strings{"a", "", "b"}));  // a piece emptied by the tags stays
  EXPECT_EQ(GetPlainStringVoiceList("Don't  stop, me!"), (Strings{"dont", "stop", "me"}));
  EXPECT_EQ(GetPlainStringTextList("I don't know"), (Strings{"I", "d", "on't", "know"}));
  // The cut falls after the sentence mark, so a text ending in one leaves an empty last piece.
  // White space after the mark is dropped but not required, as "One.Two?" shows.
  EXPECT_EQ(GetSentencseList("Hi. You!"), (Strings{"Hi.", "You!", ""}));
  EXPECT_EQ(GetSentencseList("One.Two?  \tThree"), (Strings{"One.", "Two?", "Three"}));
}

// Angle brackets turn into their full-width forms U+FF1C and U+FF1E, so a name still reads the
// same but no longer forms a rich-text tag.
TEST(SceneUtilsText, NoticeNamesCannotCarryTags) {
  struct Case {
    const char* name;
    const char* shown;
  };
  for (const Case& c : {Case{"Plain Clan", "Plain Clan"}, Case{"<b>Big</b>", "\uFF1Cb\uFF1EBig\uFF1C/b\uFF1E"},
                        Case{"a<>b", "a\uFF1C\uFF1Eb"}, Case{"", ""}})
    EXPECT_EQ(EscapeNoticeName(c.name), c.shown) << c.name;
}

TEST(SceneUtilsText, Markup) {
  EXPECT_EQ(AddLinkFormat("here", 7), "<link=7>here</link>");
  EXPECT_EQ(AddColorFormat("warn", "yellow"), "<color=yellow>warn</color>");
  EXPECT_EQ(AddUnderlineFormat("u"), "<u>u</u>");
  EXPECT_EQ(AddBoldFormat("b"), "<b>b</b>");
}

TEST(SceneUtilsText, NumberTexts) {
  // Up to one decimal is shown, and none once three digits stand before the suffix: 34567 gives
  // 34.6k, 456789 gives 456k. "t" is the last suffix, hence 1000t. Negative values are not
  // shortened, and the plus sign is followed by a space.
  const struct {
    float value;
    bool plus;
    const char* text;
  } suffix[] = {
      {0, false, "0"},         {999, false, "999"},     {1000, false, "1k"},     {1500, false, "1.5k"},
      {34567, false, "34.6k"}, {456789, false, "456k"}, {1000000, false, "1m"},  {2500000000.0f, false, "2.5b"},
      {1e15f, false, "1000t"}, {1500, true, "+ 1.5k"},  {-5000, false, "-5000"}, {99.96f, false, "100"},
      {12.34f, false, "12.3"}};
  for (const auto& c : suffix) EXPECT_EQ(AddSuffixValue(c.value, c.plus), c.text) << c.value;

  // Fewer decimals are shown as the number grows: none for 150, one for 15.5, two for 5.5. The
  // second argument caps them, and 5.25 cut to one place rounds up to 5.3.
  EXPECT_EQ(GetStringNumber(150, 2), "150");
  EXPECT_EQ(GetStringNumber(15.5f, 2), "15.5");
  EXPECT_EQ(GetStringNumber(5.5f, 2), "5.50");
  EXPECT_EQ(GetStringNumber(5.25f, 0), "5");
  EXPECT_EQ(GetStringNumber(5.25f, 1), "5.3");
  // Zero gives no text at all, and the sign here has no space after it.
  EXPECT_EQ(GetStringWithSignNumber(0), "");
  EXPECT_EQ(GetStringWithSignNumber(5.5f), "+5.50");
  EXPECT_EQ(GetStringWithSignNumber(-12.5f), "-12.5");
  EXPECT_EQ(GetStringWithSignNumber(150), "+150");
}

TEST(SceneUtilsText, LinkSearch) {
  namespace T = TextDetectCharacterHelper;
  auto links = T::ExtractLinkTagIndices("Go <a id=7>here</a>.");
  ASSERT_EQ(links.size(), 1u);
  // The range covers both tags and is inclusive: "<" is character 3 and the ">" of the closing tag
  // is character 18.
  EXPECT_EQ(links[0].StartIndex, 3);
  EXPECT_EQ(links[0].EndIndex, 18);
  EXPECT_EQ(links[0].Context, "7");

  // Positions count characters: the two-byte letter before the link is one.
  auto two = T::ExtractLinkTagIndices("\xC3\xA9<a id=a>x</a><a id=b>y</a>");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].StartIndex, 1);
  EXPECT_EQ(two[1].StartIndex, 14);
  // Character 16 lies in the second opening tag itself, which counts as inside. Outside any link
  // the returned text is null rather than empty.
  EXPECT_EQ(T::IsIndexInsideLinkTag(16, two), (std::pair<bool, platform::Str>{true, "b"}));
  EXPECT_FALSE(T::IsIndexInsideLinkTag(0, two).first);
  EXPECT_TRUE(T::IsIndexInsideLinkTag(0, two).second.IsNull());

  EXPECT_EQ(T::ExtractContentBetweenLinkTags("<a id=quest_12>go</a>"), "quest_12");
  EXPECT_EQ(T::ExtractContentBetweenLinkTags("plain"), "plain");

  // Characters laid out 10 wide on a line whose top is at y = 0, font size 20.
  std::string text = "Go <a id=7>here</a>.";
  std::vector<T::GeneratedCharacter> chars;
  // One box per character of the text, tags included. The point x = 55 falls in character 5,
  // within the link's range 3 to 18, while x = 15 falls in character 1. Since y grows upwards, -5
  // is on the line and 5 is above it.
  for (int i = 0; i < 20; ++i) chars.push_back({{static_cast<float>(i * 10), 0.0f}, 10});
  // Must exist before the lookups, as it collects what they log.
  platform::LogCapture log;
  EXPECT_EQ(T::FindLinkInCharacters(text, chars, 20, {55, -5}), (std::pair<bool, platform::Str>{true, "7"}));
  EXPECT_FALSE(T::FindLinkInCharacters(text, chars, 20, {15, -5}).first);  // a character outside the link
  EXPECT_FALSE(T::FindLinkInCharacters(text, chars, 20, {55, 5}).first);   // above the line
  EXPECT_TRUE(log.Contains("textGenerator.characterCount 20"));
  EXPECT_EQ(log.Count("characterIndex: valid"), 1u);
}

}  // namespace text_utils_test
