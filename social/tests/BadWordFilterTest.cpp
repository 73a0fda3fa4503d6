// The banned-word filter: whole words only with the Unicode word boundary, literal words, case,
// list order, the masks' lengths and the word list resource.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/testing/ScratchFolder.h"
#include "social/chat/BadWordFilter.h"

namespace bad_word_filter_test {

BadWordFilter With(std::vector<std::string> words) {
  BadWordFilter filter;
  filter.bannedWords = std::move(words);
  filter.BuildRegexCache();
  return filter;
}

TEST(BadWordFilter, WholeWordsWithTheUnicodeBoundary) {
  const BadWordFilter filter = With({"bad", "a.b", "very bad", "cafe", "x_"});
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"Bad day", "*** day"},
      {"badge", "badge"},
      {"so BAD.", "so ***."},
      {"a.b", "***"},
      {"axb", "axb"},
      {"very bad", "********"},
      {"very  bad", "very  ***"},
      // A combining mark continues the word it follows.
      {"cafe\u0301", "cafe\u0301"},
      {"bad\u0301", "bad\u0301"},
      // Decimal digits and connectors are word characters; other numbers are not.
      {"bad1", "bad1"},
      {"_bad", "_bad"},
      {"bad\u00BD", "***\u00BD"},
      {"x_ y", "** y"},
      {"x_y", "x_y"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(filter.FilterBadWords(c.in), c.out) << c.in;
    EXPECT_EQ(filter.DetectContainsBadWord(c.in), c.in != c.out) << c.in;
  }
}

TEST(BadWordFilter, MasksCountUtf16UnitsAndTheFirstWordListedWins) {
  // A character outside the basic plane is two units, so two stars.
  const BadWordFilter astral = With({"\U0001D41Bad"});
  EXPECT_EQ(astral.FilterBadWords("an \U0001D41Bad one"), "an **** one");
  EXPECT_EQ(With({"a b", "a"}).FilterBadWords("a b"), "***");
  EXPECT_EQ(With({"a", "a b"}).FilterBadWords("a b"), "* b");
  // Accented letters fold too.
  EXPECT_EQ(With({"\u00C9cole"}).FilterBadWords("\u00E9cole!"), "*****!");
}

TEST(BadWordFilter, ABlankListHasNoPattern) {
  const BadWordFilter filter = With({" ", "\t", ""});
  EXPECT_FALSE(filter.HasPattern());
  EXPECT_FALSE(filter.DetectContainsBadWord("anything"));
  EXPECT_EQ(filter.FilterBadWords("anything"), "anything");
}

TEST(BadWordFilter, TheWordListResource) {
  platform::testing::ScratchFolder folder;
  platform::Engine engine(platform::EngineOptions{"filter", true, -1});
  platform::EngineScope scope(engine);
  engine.environment().SetResourcesPath(folder.path().string());
  BadWordFilter filter;
  filter.Load();
  EXPECT_TRUE(filter.bannedWords.empty()) << "no resource, no words";

  std::ofstream(folder.path() / "banned_words.txt", std::ios::binary) << "  bad \r\nworse\r\r\n \t\nbad\nvery bad";
  filter.Load();
  EXPECT_EQ(filter.bannedWords, (std::vector<std::string>{"bad", "worse", "bad", "very bad"}));
  EXPECT_EQ(filter.FilterBadWords("worse, very bad"), "*****, ********");
}

TEST(BadWordFilter, TheDevelopmentListShipsWithTheResources) {
  platform::Engine engine(platform::EngineOptions{"filter", true, -1});
  platform::EngineScope scope(engine);
  BadWordFilter filter;
  filter.Load();
  EXPECT_FALSE(filter.bannedWords.empty());
  EXPECT_TRUE(filter.HasPattern());
}

}  // namespace bad_word_filter_test
