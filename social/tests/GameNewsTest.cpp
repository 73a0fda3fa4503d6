// The news feed: the session's load states on a fake clock, the presentation rules of a record and
// its links, and the client's requests over a fake web API.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ports/IMmoApiManager.h"
#include "data/testing/NullMmoApiManager.h"
#include "platform/engine/GameObject.h"
#include "platform/http/HttpUrl.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/testing/TimeZoneScope.h"
#include "social/news/GameNewsClient.h"
#include "social/news/GameNewsPresentation.h"
#include "social/news/GameNewsSession.h"

namespace game_news_test {

using Record = GameNewsSession::GameNewsRecord;
using List = GameNewsSession::NewsList;

Record MakeRecord(int64_t id, int32_t priority = 0) {
  Record r;
  r.id = id;
  r.priority = priority;
  return r;
}

// Ids start at 1 because the session drops ids below 1; a list starting at 0 would come out one
// record short.
List MakeList(std::size_t count) {
  List list;
  for (std::size_t i = 0; i < count; ++i) list.push_back(MakeRecord(static_cast<int64_t>(i) + 1));
  return list;
}

// Keeps the order of the session's records, so a test can check sorting and filtering with a
// single comparison.
std::vector<int64_t> Ids(const GameNewsSession& s) {
  std::vector<int64_t> ids;
  for (const Record& r : s.Records()) ids.push_back(r.id);
  return ids;
}

// ---- session

TEST(GameNewsSessionTest, ReplyBeforeTheDeadlineIsTakenAndAtTheDeadlineDropped) {
  struct Case {
    double replyAt;
    bool changed;
    NewsLoadState after;
  };
  // The load starts at 0 and has ten seconds. A reply at 9.99 is taken, and one at exactly 10.0 is
  // already too late.
  for (const Case& c : {Case{9.99, true, NewsLoadState::Ready}, Case{10.0, false, NewsLoadState::Failed},
                        Case{12.0, false, NewsLoadState::Failed}}) {
    GameNewsSession s;
    int32_t id = 0;
    ASSERT_TRUE(s.TryBeginRequest(0.0, id));
    const List list = MakeList(2);
    // False means that the reply was not taken, not that the state stayed as it was: a late reply
    // still moves the session from Loading to Failed.
    EXPECT_EQ(s.Complete(id, &list, c.replyAt), c.changed) << c.replyAt;
    EXPECT_EQ(s.State(), c.after) << c.replyAt;
    // A second reply for the same id changes nothing either way.
    EXPECT_FALSE(s.Complete(id, &list, c.replyAt)) << c.replyAt;
  }
}

// The wait counts from the failure at 2.0 and not from the start at 1.0, so the next request may
// begin at 7.0. Counted from the start it would be allowed at 6.0, and the refusal at 6.99 would
// not hold.
TEST(GameNewsSessionTest, RetryWaitsFiveSecondsAfterAFailure) {
  GameNewsSession s;
  int32_t id = 0;
  ASSERT_TRUE(s.TryBeginRequest(1.0, id));
  ASSERT_TRUE(s.Fail(id, 2.0));
  EXPECT_EQ(s.State(), NewsLoadState::Failed);
  int32_t refused = 0;
  EXPECT_FALSE(s.TryBeginRequest(6.99, refused));
  EXPECT_EQ(s.State(), NewsLoadState::Failed) << "a refusal changes nothing";
  int32_t next = 0;
  EXPECT_TRUE(s.TryBeginRequest(7.0, next));
  EXPECT_NE(next, id);
  EXPECT_EQ(s.State(), NewsLoadState::Loading);
}

// Without a reply, it is Tick that ends the load at 10.0. The back-off then runs from that moment:
// 14.9 is refused and 15.0 accepted.
TEST(GameNewsSessionTest, TickTimesOutALoadAndBacksOff) {
  GameNewsSession s;
  int32_t id = 0;
  ASSERT_TRUE(s.TryBeginRequest(0.0, id));
  s.Tick(9.9);
  EXPECT_EQ(s.State(), NewsLoadState::Loading);
  s.Tick(10.0);
  EXPECT_EQ(s.State(), NewsLoadState::Failed);
  EXPECT_FALSE(s.Fail(id, 10.5)) << "the timed-out id is stale";
  int32_t again = 0;
  EXPECT_FALSE(s.TryBeginRequest(14.9, again));
  EXPECT_TRUE(s.TryBeginRequest(15.0, again));
}

// The list of 257 includes one record with id 0, so 256 usable ones would remain. It fails all the
// same, because the count is checked against what was sent and not against what would be kept.
TEST(GameNewsSessionTest, RecordLimitCountsEntriesAsSent) {
  struct Case {
    std::size_t count;
    NewsLoadState after;
  };
  for (const Case& c :
       {Case{0, NewsLoadState::Ready}, Case{256, NewsLoadState::Ready}, Case{257, NewsLoadState::Failed}}) {
    GameNewsSession s;
    int32_t id = 0;
    ASSERT_TRUE(s.TryBeginRequest(0.0, id));
    List list = MakeList(c.count);
    // Entries that would be dropped still count towards the limit.
    if (c.count == 257) list[0].id = 0;
    // True even for the list that is too long: the reply belonged to the current load and settled
    // it, if only as a failure. The state has to be read to know which.
    EXPECT_TRUE(s.Complete(id, &list, 1.0));
    EXPECT_EQ(s.State(), c.after) << c.count;
    EXPECT_EQ(s.Records().size(), c.after == NewsLoadState::Ready ? c.count : 0u) << c.count;
  }
}

TEST(GameNewsSessionTest, MissingReplyOrListFails) {
  for (bool nullList : {false, true}) {
    GameNewsSession s;
    int32_t id = 0;
    ASSERT_TRUE(s.TryBeginRequest(0.0, id));
    // A null list is not an empty one. An empty list is a good reply without news and leads to
    // Ready, as the limit test shows with a count of 0; a null one fails like a missing reply.
    const List missing = List::Null();
    EXPECT_TRUE(s.Complete(id, nullList ? &missing : nullptr, 1.0));
    EXPECT_EQ(s.State(), NewsLoadState::Failed);
  }
}

TEST(GameNewsSessionTest, DropsIdsBelowOneAndSortsByPriorityKeepingTies) {
  GameNewsSession s;
  int32_t id = 0;
  ASSERT_TRUE(s.TryBeginRequest(0.0, id));
  // Ids 0 and -4 go, despite having the highest priority. Of the rest, 2 and 4 have priority 5 and
  // come first, then 1 and 3 with priority 1, each pair in the order in which it was sent.
  const List list{MakeRecord(1, 1),  MakeRecord(0, 9), MakeRecord(2, 5),
                  MakeRecord(-4, 9), MakeRecord(3, 1), MakeRecord(4, 5)};
  ASSERT_TRUE(s.Complete(id, &list, 1.0));
  EXPECT_EQ(Ids(s), (std::vector<int64_t>{2, 4, 1, 3}));
}

TEST(GameNewsSessionTest, ReplyOfAnOlderGenerationIsDropped) {
  GameNewsSession s;
  int32_t first = 0;
  ASSERT_TRUE(s.TryBeginRequest(0.0, first));
  // Ends the first load so that a second can begin once the back-off is over at 15.0. The reply at
  // 16.0 is well within the second load's time, so it is refused for its old id and not for being
  // late.
  s.Tick(10.0);
  int32_t second = 0;
  ASSERT_TRUE(s.TryBeginRequest(15.0, second));
  const List list = MakeList(1);
  EXPECT_FALSE(s.Complete(first, &list, 16.0));
  EXPECT_FALSE(s.Fail(first, 16.0));
  EXPECT_EQ(s.State(), NewsLoadState::Loading);
  EXPECT_TRUE(s.Complete(second, &list, 16.0));
  EXPECT_EQ(s.State(), NewsLoadState::Ready);
}

TEST(GameNewsSessionTest, ReadyTakesOnlyARefreshAndKeepsItsRecordsMeanwhile) {
  GameNewsSession s;
  int32_t id = 0;
  ASSERT_TRUE(s.TryBeginRequest(0.0, id));
  const List list = MakeList(3);
  ASSERT_TRUE(s.Complete(id, &list, 1.0));
  int32_t refused = 0;
  EXPECT_FALSE(s.TryBeginRequest(2.0, refused));
  int32_t refresh = 0;
  // A refresh is allowed from Ready, where a plain request is refused. The state becomes Loading,
  // but the three old records stay readable until a new reply arrives.
  ASSERT_TRUE(s.TryBeginRefresh(2.0, refresh));
  EXPECT_EQ(s.State(), NewsLoadState::Loading);
  EXPECT_EQ(s.Records().size(), 3u);
  // The claim succeeds once per session; the second call gets false, so the window cannot be
  // opened automatically twice.
  EXPECT_TRUE(s.ClaimAutomaticOpening());
  EXPECT_FALSE(s.ClaimAutomaticOpening());
}

// ---- presentation

TEST(GameNewsPresentationTest, IsNewWithinSevenDaysAndNotInTheFuture) {
  const platform::DateTime now(2026, 3, 8, 12, 0, 0, 0, platform::DateTimeKind::Local);
  struct Case {
    const char* created;
    bool isNew;
  };
  // With now at noon on 8 March, noon on 1 March is exactly seven days old and no longer new,
  // while one second later still is. An age of zero counts as new and a time one second ahead does
  // not. Blanks around the date are accepted, and text that is no date gives false.
  for (const Case& c : {Case{"2026-03-01T12:00:01", true}, Case{"2026-03-01T12:00:00", false},
                        Case{"2026-03-08T12:00:00", true}, Case{"2026-03-08T12:00:01", false},
                        Case{" 2026-03-05T08:00:00.000 ", true}, Case{"not a date", false}, Case{"", false}}) {
    Record r;
    r.created = c.created;
    EXPECT_EQ(GameNewsPresentation::IsNew(&r, now), c.isNew) << c.created;
  }
  EXPECT_FALSE(GameNewsPresentation::IsNew(nullptr, now));
}

TEST(GameNewsPresentationTest, DateLabelIsTheLocalDay) {
  // Fixes the zone so that the result does not depend on the machine. Tokyo is nine hours ahead of
  // UTC: 20:00 with a Z on 31 January is 05:00 on 1 February there. Without the Z the time is
  // taken as local and the day stays the 31st.
  platform::testing::TimeZoneScope zone("Asia/Tokyo");
  struct Case {
    const char* created;
    const char* label;
  };
  for (const Case& c : {Case{"2026-01-31T20:00:00.000Z", "01/02/2026"}, Case{"2026-01-31T20:00:00", "31/01/2026"},
                        Case{"garbage", ""}}) {
    Record r;
    r.created = c.created;
    EXPECT_EQ(GameNewsPresentation::DateLabel(&r), c.label) << c.created;
  }
  EXPECT_EQ(GameNewsPresentation::DateLabel(nullptr), "");
}

TEST(GameNewsPresentationTest, TextCutsAtUtf16UnitsWithoutSplittingACharacter) {
  // The limit counts UTF-16 units, not bytes. In "a", emoji, "z" the emoji fills units 2 and 3, so
  // a limit of 2 would cut through it and leaves just "a", while 3 keeps it whole. An accented e
  // is two bytes but one unit, so two units hold it and the t.
  struct Case {
    const char* value;
    std::size_t limit;
    const char* cut;
  };
  // U+1F600 takes two units.
  for (const Case& c :
       {Case{"abcdef", 3, "abc"}, Case{"abc", 3, "abc"}, Case{"", 5, ""}, Case{"a\xF0\x9F\x98\x80z", 2, "a"},
        Case{"a\xF0\x9F\x98\x80z", 3, "a\xF0\x9F\x98\x80"}, Case{"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"}})
    EXPECT_EQ(GameNewsPresentation::Text(c.value, c.limit), c.cut) << c.value << " / " << c.limit;
}

TEST(GameNewsPresentationTest, HttpsAddressRule) {
  const std::string prefix = "https://news.example.org/";
  // The padding brings the address, prefix included, to exactly 2048 characters, the longest that
  // is accepted. One more letter is refused.
  const std::string at2048 = prefix + std::string(2048 - prefix.size(), 'a');
  struct Case {
    std::string url;
    bool ok;
  };
  // The scheme may be in capitals, and port 443 may be written out since it is the default for
  // https; another port is refused. So are user names in the address, and loopback in its name,
  // short, IPv6 and mapped forms. Control characters fail even at the very end.
  const std::vector<Case> cases = {
      {at2048, true},
      {at2048 + "a", false},
      {"https://news.example.org/pic.png", true},
      {"HTTPS://news.example.org/pic.png", true},
      {"https://news.example.org:443/pic.png", true},
      {"https://news.example.org:8443/pic.png", false},
      {"http://news.example.org/pic.png", false},
      {"ftp://news.example.org/pic.png", false},
      {"https://user@news.example.org/pic.png", false},
      {"https://user:pw@news.example.org/pic.png", false},
      {"https://localhost/pic.png", false},
      {"https://127.0.0.1/pic.png", false},
      {"https://127.1/pic.png", false},
      {"https://[::1]/pic.png", false},
      {"https://[::ffff:127.0.0.1]/pic.png", false},
      {"https://news.example.org/p\x01ic.png", false},
      {"https://news.example.org/pic.png\n", false},
      {"   ", false},
      {"", false},
      {"/relative/pic.png", false},
  };
  for (const Case& c : cases) {
    // The message is cut to 60 characters so that a failure with the longest address stays
    // readable.
    EXPECT_EQ(GameNewsPresentation::IsHttpsUrl(c.url), c.ok) << c.url.substr(0, 60);
  }
}

TEST(GameNewsPresentationTest, ArticleLinksOpenOnlyForAllowedHosts) {
  // The hosts go by position: the wiki, an alias that is rewritten to the wiki, and the social
  // site. The names are made up for the test, so the rule is tried without the game's real
  // settings.
  const NewsArticleHosts hosts{"wiki.game.test", "alias.game.test", "social.test"};
  struct Case {
    const char* url;
    int32_t caption;
    const char* opened;  // null: refused
  };
  for (const Case& c : {
           Case{"https://alias.game.test/w/Sword?x=1#top", 1581, "https://wiki.game.test/w/Sword?x=1#top"},
           Case{"https://WIKI.game.test/w/Sword", 1581, "https://wiki.game.test/w/Sword"},
           Case{"https://social.test/page", 1580, "https://social.test/page"},
           Case{"https://www.social.test/page", 1580, "https://www.social.test/page"},
           Case{"https://m.social.test/page", 1580, "https://m.social.test/page"},
           Case{"https://evil.social.test/page", -1, nullptr},
           Case{"https://social.test.evil.example/page", -1, nullptr},
           Case{"https://other.example/page", -1, nullptr},
           Case{"http://wiki.game.test/w/Sword", -1, nullptr},
           Case{"https://wiki.game.test:8443/w/Sword", -1, nullptr},
       }) {
    EXPECT_EQ(GameNewsPresentation::ArticleCaptionDialogId(c.url, hosts), c.caption) << c.url;
    std::string opened;
    // The caption and the address are asked for separately and must agree: a link with a caption
    // has to open, and one without must not.
    EXPECT_EQ(GameNewsPresentation::TryGetArticleUrl(c.url, opened, hosts), c.opened != nullptr) << c.url;
    if (c.opened) {
      EXPECT_EQ(opened, c.opened) << c.url;
    }
  }
}

// ---- client over a fake web API

class FakeNewsApi : public NullMmoApiManager {
 public:
  bool ready = true;
  bool canSendNews = true;
  int sent = 0;
  // The callbacks are kept and not called, so the load stays pending until the test answers it
  // with a reply, an error or a timeout of its choice.
  std::function<void(const std::shared_ptr<const GameNewsList>&)> complete;
  std::function<void(int, const std::string&)> error;
  std::function<void()> timeout;

  bool CanRequest() const override { return ready; }
  void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)>,
                       std::function<void(int, const std::string&)> onError, std::function<void()>) override {
    if (onError) onError(1, "not here");
  }
  void SendAnalyticsEvent(const std::string&, const std::string&, double) override {}
  bool GetGameNews(std::function<void(const std::shared_ptr<const GameNewsList>&)> onComplete,
                   std::function<void(int, const std::string&)> onError, std::function<void()> onTimeout) override {
    // Returns before anything is stored or counted: with false, the caller must not expect a
    // callback.
    if (!canSendNews) return false;
    ++sent;
    complete = std::move(onComplete);
    error = std::move(onError);
    timeout = std::move(onTimeout);
    return true;
  }

 private:
  // The fake is the web API for as long as it exists, so a test can first try the client without
  // one and then add it by declaring the variable.
  platform::ServiceBinding<IMmoApiManager> binding_{this};
};

class GameNewsClientTest : public platform::testing::DataFolderTest {
 protected:
  GameNewsClientTest() {
    client = platform::GameObject::Create("News")->AddComponent<GameNewsClient>();
    // Time moves only when a test changes now, so deadlines and back-offs can be tested without
    // waiting.
    client->clock = [this] { return now; };
  }
  // The engine is shut down while the fixture's members still exist, because the client's clock
  // reads now through the fixture.
  void TearDown() override { engine_.Shutdown(); }
  double now = 100.0;
  GameNewsClient* client = nullptr;
};

TEST_F(GameNewsClientTest, IsTheContextsNewsPortAndSendsOnlyWhenTheApiIsReady) {
  ASSERT_EQ(platform::Service<IGameNewsClient>::Get(), client);
  EXPECT_FALSE(client->IsApiInitialized());
  EXPECT_FALSE(client->RequestNews(false)) << "no web API";
  FakeNewsApi api;
  api.ready = false;
  EXPECT_FALSE(client->RequestNews(false));
  // A request refused because the API is not ready never begins a load. The state stays Idle and
  // no back-off starts, so the next request passes although the clock has not moved.
  EXPECT_EQ(client->State(), NewsLoadState::Idle);
  api.ready = true;
  ASSERT_TRUE(client->RequestNews(false));
  EXPECT_EQ(api.sent, 1);
  EXPECT_EQ(client->State(), NewsLoadState::Loading);
  EXPECT_FALSE(client->RequestNews(false)) << "one load at a time";
  auto list = std::make_shared<const IMmoApiManager::GameNewsList>(MakeList(4));
  now = 101.0;
  api.complete(list);
  EXPECT_EQ(client->State(), NewsLoadState::Ready);
  EXPECT_EQ(client->Session()->Records().size(), 4u);
}

TEST_F(GameNewsClientTest, ErrorsAndTimeOutsFailTheLoadWithTheBackOff) {
  FakeNewsApi api;
  // The first round answers with an error, the second with a timeout; both must end in the same
  // state. Each load begins at the current time, so the next may start once now has moved on by
  // the five seconds of the back-off.
  for (int kind = 0; kind < 2; ++kind) {
    ASSERT_TRUE(client->RequestNews(false)) << kind;
    if (kind == 0)
      api.error(500, "down");
    else
      api.timeout();
    EXPECT_EQ(client->State(), NewsLoadState::Failed) << kind;
    EXPECT_FALSE(client->RequestNews(false)) << "inside the back-off";
    now += 5.0;
  }
}

TEST_F(GameNewsClientTest, AProviderWithoutNewsEndsTheLoadAtOnce) {
  FakeNewsApi api;
  api.canSendNews = false;
  // The load has already begun when the provider answers false, so it ends as Failed. That differs
  // from an API that is not ready, which leaves the state at Idle.
  EXPECT_FALSE(client->RequestNews(false));
  EXPECT_EQ(client->State(), NewsLoadState::Failed);
}

TEST_F(GameNewsClientTest, ALateReplyLandsOnTheSessionItWasAskedFor) {
  FakeNewsApi api;
  ASSERT_TRUE(client->RequestNews(false));
  // Holding the pointer keeps the first session alive after the client has moved on to a new one,
  // so the test can see where the reply went.
  std::shared_ptr<GameNewsSession> asked = client->Session();
  client->BeginProcessSession();
  EXPECT_EQ(client->State(), NewsLoadState::Idle);
  // The reply belongs to the session that sent the request: that one becomes Ready with its
  // records, while the client's new session stays Idle and empty.
  api.complete(std::make_shared<const IMmoApiManager::GameNewsList>(MakeList(2)));
  EXPECT_EQ(asked->State(), NewsLoadState::Ready);
  EXPECT_EQ(client->State(), NewsLoadState::Idle);
  EXPECT_TRUE(client->Session()->Records().empty());
}

}  // namespace game_news_test
