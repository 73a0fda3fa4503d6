// The chat's server guards: cleaning typed text, the position-link and bubble kinds, friend targets
// and claimed senders, and the send slots on a fake clock and under many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/utils/Regex.h"
#include "core/utils/Utf8.h"
#include "social/chat/ChatAuthorityRules.h"

namespace chat_authority_rules_test {

using Rules = ChatAuthorityRules;
using ChatID = Rules::ChatID;

// Folds the bool result and the out parameter into one optional, so a refusal and a text compare
// with a single EXPECT_EQ. It also checks on each call that the output is null exactly when the
// text is refused, so the cases below test that agreement too.
std::optional<std::string> Clean(std::string_view text) {
  platform::Str clean;
  const bool ok = Rules::TrySanitize(text, clean);
  EXPECT_EQ(ok, !clean.IsNull()) << text;
  return ok ? std::optional<std::string>(clean.str()) : std::nullopt;
}

TEST(ChatAuthorityRules, CleaningTypedText) {
  const std::string letters300(300, 'x');
  // 199 letters, then a character of two UTF-16 units across the 200-unit limit.
  const std::string pairAtTheLimit = std::string(199, 'a') + "\U0001F600" + "b";
  struct Case {
    std::string in;
    std::optional<std::string> out;
  };
  // Nested brackets fall from the inside out: in "<<b>>x" the "<b>" goes first, which leaves
  // "<>x", then "<>" goes and "x" is left. A bracket without a partner loses just itself, as in
  // "a<b". In the pair case 199 + 2 units pass the limit, so the whole character is dropped
  // instead of half of it, and the "b" behind it does not move up.
  const Case cases[] = {
      {"<b>hi</b>", "hi"},
      {"a<b", "ab"},
      {"   ", std::nullopt},
      {"", std::nullopt},
      {letters300, std::string(200, 'x')},
      {"<<b>>x", "x"},
      {"<color=red>red</color> <size=40>big", "red big"},
      {"a>b", "ab"},
      {"<>", std::nullopt},
      {"  two\nlines\r\u0085\u2028\u2029\x01 end ", "twolines end"},
      {"\xC2\xA0 blank ends\t", "blank ends"},
      {pairAtTheLimit, std::string(199, 'a')},
      // The cut at 200 leaves a blank at the end, which goes too.
      {std::string(199, 'a') + " b", std::string(199, 'a')},
      {"[5,6]", "[5,6]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Clean(c.in), c.out) << c.in;
}

// 795 blanks leave room for 5 more units, so the raw text ends in "<colo". That "<" has no partner
// left, and trimming takes the blanks. Were the tags removed first, the result would be "x".
TEST(ChatAuthorityRules, TheRawCutComesBeforeTheTags) {
  // A tag cut in half at 800 units loses only its "<"; a whole one goes.
  EXPECT_EQ(Clean(std::string(795, ' ') + "<color=red>x"), "colo");
  EXPECT_EQ(Clean(std::string(10, ' ') + "<color=red>x"), "x");
  // The cut counts UTF-16 units: 399 two-unit characters and one more would be 800 + 2.
  std::string astral;
  // 401 characters are 802 units in UTF-16 and 1604 bytes in UTF-8, so a cut that counted bytes or
  // code points would end elsewhere.
  for (int i = 0; i < 401; ++i) astral += "\U0001F600";
  const auto clean = Clean(astral);
  ASSERT_TRUE(clean);
  // The final limit of 200 units leaves 100 whole characters here.
  EXPECT_EQ(KDR::Utf8::Utf16Length(*clean), 200u);
}

// One pass with a stack gives what removing "<[^<>]*>" again and again until nothing changes gives.
TEST(ChatAuthorityRules, TagRemovalMatchesTheRepeatedPattern) {
  // The class shuts out both brackets, so one pass matches innermost pairs alone. An outer pair
  // can match once its content is gone, which is why the reference has to repeat.
  const KDR::Regex tag("<[^<>]*>");
  // A fixed seed gives the same 2000 texts on each run, so a failure can be reproduced.
  std::mt19937 random(12345);
  const char alphabet[] = {'<', '>', 'a', ' ', 'b'};
  for (int n = 0; n < 2000; ++n) {
    std::string text;
    // Lengths run from 1 to 24, far below the 200 and 800 unit cuts, so the comparison covers tags
    // and trimming alone.
    const int length = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text += alphabet[random() % 5];
    std::string expected = text;
    // The loop ends at the first pass that changes nothing. Each other pass shortens the text, so
    // it must end.
    for (std::string next; (next = tag.Replace(expected, "")) != expected;) expected = next;
    std::string kept;
    // What the pattern could not pair is dropped bracket by bracket, as the sanitizer does with
    // "a<b".
    for (char c : expected)
      if (c != '<' && c != '>') kept += c;
    // The view points into kept, so kept must stay alive and unchanged until the comparison below
    // is done.
    const std::string_view trimmed = [&] {
      std::string_view v = kept;
      while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
      while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
      return v;
    }();
    const auto clean = Clean(text);
    if (trimmed.empty())
      EXPECT_FALSE(clean) << text;
    else
      EXPECT_EQ(clean, std::string(trimmed)) << text;
  }
}

TEST(ChatAuthorityRules, APositionLinkKeepsItsKindOnlyWhenTheBracketPairEndsTheText) {
  struct Case {
    ChatID requested;
    const char* text;
    ChatID expected;
  };
  // The second argument of ResolveChatId is the kind that a refused request falls back to. Signs
  // are allowed and a number may have up to nine digits. A tenth digit, a blank after the comma, a
  // third number or text behind the bracket makes the line plain. A kind the sender may not claim,
  // such as TakeItemFromStorage, falls back too, even with a valid pair.
  const Case cases[] = {
      {ChatID::PlayerPosition, "here [5,6] now", ChatID::Player},
      {ChatID::PlayerPosition, "My position [5,6]", ChatID::PlayerPosition},
      {ChatID::PlayerPosition, "[-12,-3]", ChatID::PlayerPosition},
      {ChatID::PlayerPosition, "[123456789,1]", ChatID::PlayerPosition},
      {ChatID::PlayerPosition, "[1234567890,1]", ChatID::Player},
      {ChatID::PlayerPosition, "[5, 6]", ChatID::Player},
      {ChatID::PlayerPosition, "[5,6,7]", ChatID::Player},
      {ChatID::Player, "at [5,6]", ChatID::Player},
      {ChatID::TakeItemFromStorage, "at [5,6]", ChatID::Player},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Rules::ResolveChatId(c.requested, ChatID::Player, platform::Str(c.text)), c.expected) << c.text;
  // A null text holds no pair, so the link becomes the fallback kind, here Global.
  EXPECT_EQ(Rules::ResolveChatId(ChatID::PlayerPosition, ChatID::Global, platform::Str::Null()), ChatID::Global);
}

TEST(ChatAuthorityRules, BubblesAreLocalTextOrAnEmoteItemId) {
  struct Case {
    ChatID kind;
    const char* text;
    std::optional<std::string> out;
  };
  // An emote's text must be bare digits that fit a signed 32-bit integer: 2147483647 passes and
  // 2147483648 does not. The value decides and not the length, so eleven digits with leading zeros
  // still give "7", and the output is the number written anew.
  const Case cases[] = {
      {ChatID::Emote, "+5", std::nullopt},
      {ChatID::Emote, " 5", std::nullopt},
      {ChatID::Emote, "99999999999", std::nullopt},
      {ChatID::Emote, "2147483648", std::nullopt},
      {ChatID::Emote, "-1", std::nullopt},
      {ChatID::Emote, "1e3", std::nullopt},
      {ChatID::Emote, "", std::nullopt},
      {ChatID::Emote, "007", "7"},
      {ChatID::Emote, "00000000007", "7"},
      {ChatID::Emote, "2147483647", "2147483647"},
      {ChatID::Local, "<b>hi</b> ", "hi"},
      {ChatID::Local, "<>", std::nullopt},
      {ChatID::Player, "hi", std::nullopt},
      {ChatID::Global, "hi", std::nullopt},
      {ChatID::System, "hi", std::nullopt},
  };
  for (const Case& c : cases) {
    platform::Str normalized;
    const bool ok = Rules::TryNormalizeBubble(c.kind, c.text, normalized);
    EXPECT_EQ(ok ? std::optional<std::string>(normalized.str()) : std::nullopt, c.out) << c.text;
    EXPECT_EQ(ok, !normalized.IsNull()) << c.text;
  }
}

TEST(ChatAuthorityRules, FriendTargetsAndClaimedSenders) {
  const std::string longName(65, 'n');
  struct Target {
    const char* sender;
    std::string target;
    bool plausible;
  };
  // The sender is compared case by case, so "Amy" is another account than "amy". The length limit
  // lies between 64, which passes, and 65.
  const Target targets[] = {{"amy", "bob", true},
                            {"amy", "amy", false},
                            {"amy", "Amy", true},
                            {"amy", "", false},
                            {"amy", " \t", false},
                            {"amy", longName, false},
                            {"amy", std::string(64, 'n'), true}};
  for (const Target& t : targets)
    EXPECT_EQ(Rules::IsPlausibleFriendTarget(t.sender, t.target), t.plausible) << t.target;

  // The two spellings of one name show that the search ignores case, takes the first match and
  // returns the stored spelling, not the typed one.
  const std::vector<std::string> friends = {"", "Bob_s1", "bob_s1", "Cara"};
  EXPECT_EQ(Rules::FindFriendUserName(&friends, "BOB_S1"), "Bob_s1") << "the first match, as stored";
  EXPECT_EQ(Rules::FindFriendUserName(&friends, "cara"), "Cara");
  EXPECT_EQ(Rules::FindFriendUserName(&friends, "dan"), std::nullopt);
  EXPECT_EQ(Rules::FindFriendUserName(&friends, "  "), std::nullopt);
  EXPECT_EQ(Rules::FindFriendUserName(&friends, ""), std::nullopt) << "the empty entry never matches";
  EXPECT_EQ(Rules::FindFriendUserName(nullptr, "bob_s1"), std::nullopt);

  EXPECT_TRUE(Rules::IsSameAccount("ann_s1", "ann_s1"));
  EXPECT_FALSE(Rules::IsSameAccount("ann_s1", "Ann_s1"));
  EXPECT_FALSE(Rules::IsSameAccount("ann_s1", "bob_s1"));
  // Two empty names do not count as the same account, although the strings are equal.
  EXPECT_FALSE(Rules::IsSameAccount("", ""));
}

TEST(ChatAuthorityRules, SendSlotsOnAFakeClock) {
  Rules::SendSlots slots;
  EXPECT_TRUE(slots.TryAcquire("ann", 10.0, false));
  EXPECT_FALSE(slots.TryAcquire("ann", 10.99, false));
  EXPECT_TRUE(slots.TryAcquire("ann", 11.0, false)) << "exactly one second later";
  EXPECT_FALSE(slots.TryAcquire("ann", 11.5, false));
  EXPECT_FALSE(slots.TryAcquire("ann", 11.99, false)) << "a refusal does not move the time";
  EXPECT_TRUE(slots.TryAcquire("ann", 12.0, false));

  // Bubbles have a slot of their own, half a second long.
  EXPECT_TRUE(slots.TryAcquire("ann", 12.0, true));
  EXPECT_FALSE(slots.TryAcquire("ann", 12.49, true));
  EXPECT_TRUE(slots.TryAcquire("ann", 12.5, true));

  // A clock that goes back never blocks, and its time is taken.
  EXPECT_TRUE(slots.TryAcquire("ann", 3.0, false));
  // Half a second after 3.0 is too soon. This shows that 3.0 replaced the stored 12.0, since
  // against 12.0 the clock would again have gone back and the send would pass.
  EXPECT_FALSE(slots.TryAcquire("ann", 3.5, false));

  // An empty account or a time that is not a number is refused and leaves no entry. The count of 2
  // is ann's chat slot and her bubble slot.
  EXPECT_FALSE(slots.TryAcquire("", 100.0, false));
  EXPECT_FALSE(slots.TryAcquire("bob", std::nan(""), false));
  EXPECT_EQ(slots.Count(), 2u);
  slots.Reset("ann");
  EXPECT_EQ(slots.Count(), 0u) << "both slots of the account";
  // 3.6 is just 0.6 s after the grant at 3.0, so it passes only because Reset removed that entry.
  EXPECT_TRUE(slots.TryAcquire("ann", 3.6, false));
}

TEST(ChatAuthorityRules, PruningStartsAtTheThresholdAndKeepsRecentEntries) {
  Rules::SendSlots slots;
  const int threshold = Rules::PruneThreshold;
  // Stale (over 120 s before the grant), exactly 120 s old, and later than the grant.
  for (int i = 0; i < threshold - 3; ++i) ASSERT_TRUE(slots.TryAcquire("stale" + std::to_string(i), 0.0, false));
  // The loop made threshold - 3 entries, and these two bring the count to threshold - 1, one short
  // of the size at which a grant prunes.
  ASSERT_TRUE(slots.TryAcquire("edge", 80.0, false));
  ASSERT_TRUE(slots.TryAcquire("future", 500.0, false));
  EXPECT_EQ(slots.Count(), static_cast<std::size_t>(threshold - 1));
  ASSERT_TRUE(slots.TryAcquire("last", 200.0, false));
  EXPECT_EQ(slots.Count(), static_cast<std::size_t>(threshold)) << "the 2048th key is added without pruning";
  // The map is now at the threshold, so this grant prunes before it adds its own key. At 200 the
  // stale entries are 200 s old and go, and "future" at 500 goes too.
  ASSERT_TRUE(slots.TryAcquire("new", 200.0, false));
  EXPECT_EQ(slots.Count(), 3u) << "edge, last and new stay";
  // 80.5 is half a second after the stored 80, so the refusal proves that the entry is still
  // there. A dropped entry would give a grant.
  EXPECT_FALSE(slots.TryAcquire("edge", 80.5, false)) << "the entry of exactly 120 s survived";
  EXPECT_TRUE(slots.TryAcquire("future", 200.0, false)) << "the entry from the future was dropped";
}

TEST(ChatAuthorityRules, ManyThreadsNeitherLoseNorDoubleAGrant) {
  Rules::SendSlots slots;
  // Stale entries, so the threads' grants prune while they race.
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(slots.TryAcquire("old" + std::to_string(i), 0.0, false));
  // Eight threads make 32000 attempts on 4000 keys, so seven of every eight attempts must be
  // refused.
  constexpr int kThreads = 8, kKeys = 4000;
  std::atomic<int> granted{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kKeys; ++i) {
        // Every thread tries every key at the same instant, in its own order.
        const int key = (i * 7 + t * 997) % kKeys;
        // Even keys use the bubble slot and odd ones the chat slot. The kind depends on the key
        // alone, so all threads meet in the same slot and the later ones come zero seconds after
        // the grant.
        if (slots.TryAcquire("user" + std::to_string(key), 1000.0, key % 2 == 0)) ++granted;
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(granted.load(), kKeys) << "one grant per key";
  EXPECT_EQ(slots.Count(), static_cast<std::size_t>(kKeys)) << "the stale entries were pruned";
}

}  // namespace chat_authority_rules_test
