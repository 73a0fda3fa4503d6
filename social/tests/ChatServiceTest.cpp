// The server's chat store: channel ids, batch pruning, history copies, content checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/ports/IDataHub.h"
#include "data/records/ServerConfig.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Service.h"
#include "social/chat/ChatService.h"

namespace chat_service_test {

namespace BM = KDR::DataModels::BaseModels;
using ChatID = BM::ChatID;

// Checks the chat store directly, with no network: a hub that serves one replaceable configuration
// stands behind a real chat service. The store finds the hub through the service binding, so
// swapping the hub's configuration changes the ids it builds next. Saved lines carry their batch
// number as text, which lets the tests tell which lines a prune or a limit kept.
class ConfigHub : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::ServerConfig> config;
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return config; }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

std::shared_ptr<BM::ChatData> Line(ChatID kind, std::string text) {
  auto line = std::make_shared<BM::ChatData>();
  line->ChatId = kind;
  line->PlayerChat = std::move(text);
  return line;
}

class ChatServiceTest : public ::testing::Test {
 protected:
  // Season 4 and server "s1" form the tail of the literal channel ids used below, such as
  // clan_c1_4_s1; changing either breaks those literals.
  ChatServiceTest() {
    hub.config = std::make_shared<BM::ServerConfig>();
    hub.config->seasonId = 4;
    hub.config->serverIndex = "s1";
  }
  // Numbering restarts at 0 on each call, so a line's text gives its place in its batch, not in
  // the channel.
  void Save(const std::string& channel, int lines) {
    for (int i = 0; i < lines; ++i) chat.SaveChatHistory(channel, Line(ChatID::Player, std::to_string(i)));
  }
  // A channel that does not exist and an empty one both count as 0; tests that must tell them
  // apart look at the pointer from TryGetHistoryList.
  std::size_t Held(const std::string& channel) const {
    const auto list = chat.TryGetHistoryList(channel);
    return list ? list->size() : 0;
  }

  // Declared before the service, so the hub is bound before the service is built and outlives it.
  ConfigHub hub;
  ChatService chat;
};

TEST_F(ChatServiceTest, ChannelIds) {
  // The first s1 belongs to the clan name passed in; the season and server index are added after
  // it.
  EXPECT_EQ(chat.GetClanChatChannelId("Wolves_s1"), "clan_Wolves_s1_4_s1");
  EXPECT_EQ(chat.GetGlobalChatChannelId(), "globalChat_4_s1");
  EXPECT_EQ(ChatService::GetFriendChatChannelId("bob", "amy"), "friend_amy_bob");
  EXPECT_EQ(ChatService::GetFriendChatChannelId("amy", "bob"), "friend_amy_bob");
  // Names with the separator or the escape character inside never make another pair's id.
  struct Pair {
    const char *a, *b, *id;
  };
  // Each underscore or backslash inside a name gains a backslash, while the joining underscore
  // stays bare. Names are ordered too: in the last row \_b comes before a, because a backslash
  // sorts below the letters.
  const Pair pairs[] = {{"a", "b_c", "friend_a_b\\_c"},
                        {"a_b", "c", "friend_a\\_b_c"},
                        {"ann_s1", "bob_s1", "friend_ann\\_s1_bob\\_s1"},
                        {"a\\", "b", "friend_a\\\\_b"},
                        {"a", "\\_b", "friend_\\\\\\_b_a"}};
  for (const Pair& p : pairs) EXPECT_EQ(ChatService::GetFriendChatChannelId(p.a, p.b), p.id) << p.a << " " << p.b;
  // Unescaped, both pairs would give friend_a_b_c and share one history.
  EXPECT_NE(ChatService::GetFriendChatChannelId("a", "b_c"), ChatService::GetFriendChatChannelId("a_b", "c"));

  hub.config = nullptr;
  EXPECT_EQ(chat.GetClanChatChannelId("c1"), "clan_c1__") << "no server configuration";
  EXPECT_EQ(chat.GetGlobalChatChannelId(), "globalChat__");
}

TEST_F(ChatServiceTest, ChannelsArePrunedInBatches) {
  struct Case {
    const char* channel;
    int saved;
    std::size_t held;
  };
  // Rows share one store and run in order, so a repeated channel continues from the row above. A
  // channel may run 10 past its maximum; the next line cuts it back to that maximum: clan lines
  // grow to 110, and the 111th leaves 100. An empty channel name stores nothing.
  const Case cases[] = {
      {"friend_amy_bob", 20, 20}, {"friend_amy_bob", 1, 10},  // the 21st line leaves 10
      {"clan_c1_4_s1", 110, 110}, {"clan_c1_4_s1", 1, 100},  {"globalChat_4_s1", 41, 30},
      {"globalChatX", 41, 30},    {"misc", 31, 20},          {"", 5, 0},
  };
  for (const Case& c : cases) {
    Save(c.channel, c.saved);
    EXPECT_EQ(Held(c.channel), c.held) << c.channel;
  }
  const auto friends = chat.TryGetHistoryList("friend_amy_bob");
  // Of 0 to 19 plus a second 0, the newest ten are 11 to 19 and that last 0.
  EXPECT_EQ(friends->front()->PlayerChat, "11") << "the oldest lines went";
  EXPECT_EQ(friends->back()->PlayerChat, "0") << "the 21st line (numbered 0 of its batch)";
  // A null line is dropped without touching the count.
  chat.SaveChatHistory("misc", nullptr);
  EXPECT_EQ(Held("misc"), 20u);

  // The empty name still reports the default of 20, although saving to it keeps nothing.
  const std::pair<const char*, int32_t> maxima[] = {{"", 20},           {"friend_x", 10},    {"clan_x", 100},
                                                    {"globalChat", 30}, {"globalChatX", 30}, {"misc", 20}};
  for (const auto& [channel, max] : maxima) EXPECT_EQ(ChatService::GetMaxHistoryForChannel(channel), max) << channel;
}

TEST_F(ChatServiceTest, HistoriesAreCopiesOfTheNewestLines) {
  Save("clan_c1_4_s1", 5);
  auto last = chat.GetChatHistory("clan_c1_4_s1", 3);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(last.front()->PlayerChat, "2");
  EXPECT_EQ(chat.GetChatHistory("clan_c1_4_s1", 50).size(), 5u) << "a limit past the count gives all";
  EXPECT_TRUE(chat.GetChatHistory("clan_c1_4_s1", 0).empty());
  EXPECT_TRUE(chat.GetChatHistory("nowhere", 5).empty());
  last.clear();
  EXPECT_EQ(Held("clan_c1_4_s1"), 5u) << "changing the copy leaves the channel";
  // Takes the bare clan name and builds the same id the lines were saved under.
  EXPECT_EQ(chat.GetClanChatHistory("c1").size(), 5u);

  // The hub's list object becomes the clan channel itself.
  auto shared = std::make_shared<ChatService::ChatHistory>();
  chat.SetClanChatHistory("c2", shared);
  chat.SaveChatHistory(chat.GetClanChatChannelId("c2"), Line(ChatID::Player, "hi"));
  EXPECT_EQ(shared->size(), 1u);
  EXPECT_EQ(chat.TryGetHistoryList(chat.GetClanChatChannelId("c2")), shared);
  chat.SetClanChatHistory("", shared);
  chat.SetClanChatHistory("c3", nullptr);
  // A null list creates no channel, not an empty one.
  EXPECT_EQ(chat.TryGetHistoryList(chat.GetClanChatChannelId("c3")), nullptr);

  // The null entry is skipped, so three entries give two lines.
  chat.SetGlobalChatHistory({Line(ChatID::Global, "a"), nullptr, Line(ChatID::Global, "b")});
  EXPECT_EQ(chat.GetGlobalChatHistory().size(), 2u);
  chat.SaveChatHistory(ChatService::GetFriendChatChannelId("amy", "bob"), Line(ChatID::Friend, "x"));
  // The names are swapped on purpose: either order must reach the same channel.
  chat.ClearFriendChatHistory("bob", "amy");
  EXPECT_TRUE(chat.GetFriendChatHistory("amy", "bob").empty());
  chat.ClearChatHistory("clan_c1_4_s1");
  // Clearing removes the channel itself, hence null and not an empty list.
  EXPECT_EQ(chat.TryGetHistoryList("clan_c1_4_s1"), nullptr);
}

TEST_F(ChatServiceTest, ContentChecksOfTypedLines) {
  struct Case {
    ChatID kind;
    const char* text;
    const char* error;
  };
  // The outcome depends on the kind: empty text passes for WatchTower, and a size tag passes for
  // TakeItemFromStorage but not for Global. Without its opening bracket, size=40 is ordinary text.
  const Case cases[] = {
      {ChatID::WatchTower, "", ""},
      {ChatID::Global, "<size=40>hi", "Invalid chat format"},
      {ChatID::Player, " ", "Chat content is empty"},
      {ChatID::Friend, "hi", ""},
      {ChatID::TakeItemFromStorage, "<size=9>", ""},
      {ChatID::Global, "size=40", ""},
  };
  for (const Case& c : cases) {
    const auto line = Line(c.kind, c.text);
    // Starts filled so that a passing line must also clear the old error.
    std::string error = "stale";
    EXPECT_EQ(ChatService::ValidateChatContent(line.get(), error), std::string(c.error).empty()) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string error;
  EXPECT_FALSE(ChatService::ValidateChatContent(nullptr, error));
  EXPECT_EQ(error, "ChatData is null");
  auto nullText = std::make_shared<BM::ChatData>();
  nullText->ChatId = ChatID::Player;
  EXPECT_FALSE(ChatService::ValidateChatContent(nullText.get(), error));
  EXPECT_EQ(error, "Chat content is empty");
}

// Constructing the service is enough to register it; the fixture makes no binding for it.
TEST_F(ChatServiceTest, TheStoreIsTheContextsChatService) { EXPECT_EQ(platform::Service<IChatService>::Get(), &chat); }

}  // namespace chat_service_test
