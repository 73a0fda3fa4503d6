// The client's clan state as the replies on the event bus set it: the login reply without a clan
// is silent, an error reply never wipes the clan held, the member list survives a session reset,
// a leave naming another member keeps the state, and replies that need a clan change nothing
// without one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clans/client/ClientClanManager.h"
#include "data/records/Clan.h"
#include "events/ClanEvents.h"
#include "events/EventDispatcher.h"
#include "events/IngameNotifyManager.h"
#include "server/tests/ServerTestSupport.h"
#include "ui/ports/IChatWindow.h"
#include "ui/ports/IClanWindow.h"
#include "ui/testing/NullChatWindow.h"
#include "ui/testing/NullClanWindow.h"

namespace client_clan_manager_test {

using namespace server_test;
namespace BM = KDR::DataModels::BaseModels;

std::shared_ptr<BM::ClanData> ClanNamed(const std::string& name) {
  auto clan = std::make_shared<BM::ClanData>();
  clan->clanName = name;
  return clan;
}

std::shared_ptr<BM::CharacterBrief> Brief(const std::string& id) {
  auto brief = std::make_shared<BM::CharacterBrief>();
  brief->id = id;
  return brief;
}

// Runs the real manager in a scratch client context, with replies raised straight on the event bus
// in place of a server. The fake UI collects the notices and toasts the tests look at.
class ClientClanManagerTest : public ::testing::Test {
 protected:
  ClientClanManagerTest() {
    platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
    ui = std::make_unique<FakeNoticeUi>();
    clans = platform::GameObject::Create("ClientClanManager")->AddComponent<ClientClanManager>();
    // Lets one frame pass before the first reply is raised, so that work the new components leave
    // to the engine is done.
    context.engine.Tick(1.0f / 60);
  }
  ~ClientClanManagerTest() override { ui.reset(); }

  // The first member, so it exists before the constructor body creates objects in it and outlives
  // the UI.
  ScratchContext context{"clan-client"};
  std::unique_ptr<FakeNoticeUi> ui;
  // Not owned; the component belongs to its game object in the context.
  ClientClanManager* clans = nullptr;
};

// Having no clan is a normal result of logging in, so ClanNotJoin raises no notice, while
// InvalidClan does.
TEST_F(ClientClanManagerTest, ALoginReplyWithoutAClanIsSilentAndAnotherErrorIsShown) {
  EXPECT_FALSE(clans->HaveData());
  EventDispatcher::Raise(BM::InitClanDataResponse{nullptr, BM::ErrorCode::ClanNotJoin});
  // HaveData tells that a login reply has arrived, not that there is a clan: it is true here while
  // clanData is still null.
  EXPECT_TRUE(clans->HaveData());
  EXPECT_EQ(clans->clanData(), nullptr);
  EXPECT_FALSE(clans->IsLocalPlayerHaveClanVillage());
  EXPECT_TRUE(ui->notices.empty());
  EventDispatcher::Raise(BM::InitClanDataResponse{nullptr, BM::ErrorCode::InvalidClan});
  EXPECT_EQ(ui->notices.size(), 1u);
  EXPECT_EQ(platform::Service<IClientClanManager>::Get(), clans) << "the manager is the port's provider";
}

// Four replies in a row trace the rule: a success sets Wolves_1, two errors with a null record
// leave it in place, and the next success replaces it with Bears_1. Storing the record without
// looking at the error code would lose the clan on the second reply.
TEST_F(ClientClanManagerTest, OnlyASuccessfulClanReplySetsTheRecord) {
  EventDispatcher::Raise(BM::ClanResponse{BM::ClanResponseType::Get, ClanNamed("Wolves_1"), BM::ErrorCode::Success});
  ASSERT_NE(clans->clanData(), nullptr);
  EventDispatcher::Raise(BM::ClanResponse{BM::ClanResponseType::Get, nullptr, BM::ErrorCode::InvalidClan});
  ASSERT_NE(clans->clanData(), nullptr) << "an error reply carries no record";
  EXPECT_EQ(clans->clanData()->clanName.str(), "Wolves_1");
  // A failed creation differs from the failed Get above in that its toast is checked as well.
  EventDispatcher::Raise(BM::ClanResponse{BM::ClanResponseType::Create, nullptr, BM::ErrorCode::DataAlreadyExisted});
  EXPECT_EQ(clans->clanData()->clanName.str(), "Wolves_1");
  EXPECT_EQ(ui->toasts.back(), "d41") << "a failed creation's toast";
  EventDispatcher::Raise(BM::ClanResponse{BM::ClanResponseType::Create, ClanNamed("Bears_1"), BM::ErrorCode::Success});
  EXPECT_EQ(clans->clanData()->clanName.str(), "Bears_1");
}

// The steps build on each other: the clan and its two members are set first, then come a leave,
// the quest points and the reset, each checked against what the earlier steps left.
TEST_F(ClientClanManagerTest, TheMemberListOutlivesTheSessionResetAndOtherLeavesKeepTheClan) {
  EventDispatcher::Raise(BM::ClanResponse{BM::ClanResponseType::Get, ClanNamed("Wolves_1"), BM::ErrorCode::Success});
  EventDispatcher::Raise(GetClanMemberResponse{{Brief("ann_s1"), Brief("bob_s1")}});
  ASSERT_EQ(clans->ClanMembers().size(), 2u);
  EXPECT_NE(clans->FindClanMember("bob_s1"), nullptr);
  // An id that is not in the list gives null, so callers have to check the result.
  EXPECT_EQ(clans->FindClanMember("cid_s1"), nullptr);

  BM::LeaveClanResponse other;
  other.memberName = "bob_s1";
  other.memberCharacterName = "Bob";
  EventDispatcher::Raise(other);
  EXPECT_NE(clans->clanData(), nullptr);
  // The toast starts with the character name, Bob, and not with the account name bob_s1.
  EXPECT_EQ(ui->toasts.back(), "Bobd919");
  const auto toasts = ui->toasts.size();
  // A default reply has no member name. The toast count taken just before shows that nothing was
  // added.
  EventDispatcher::Raise(BM::LeaveClanResponse{});
  EXPECT_EQ(ui->toasts.size(), toasts) << "an empty name says nothing";

  // Changes the field in the clan already held, without a new clan record being sent.
  EventDispatcher::Raise(BM::ClanQuestPointResponse{42});
  EXPECT_EQ(clans->clanData()->clanDailyQuestPoint, 42);

  // The reset drops the clan and the HaveData flag together, but the two members stay until
  // another list replaces them.
  clans->OnReload();
  EXPECT_EQ(clans->clanData(), nullptr);
  EXPECT_FALSE(clans->HaveData());
  EXPECT_EQ(clans->ClanMembers().size(), 2u);
  EventDispatcher::Raise(BM::ClanQuestPointResponse{7});  // nothing to change without a clan
  // A null list is accepted and counts as an empty one, which is how the members are cleared.
  clans->SetClanMembers(nullptr);
  EXPECT_TRUE(clans->ClanMembers().empty());
}

// The clan window and the chat window, each noting the member lists it is given, in one log.
struct ClanWindowLog : NullClanWindow {
  // Not owned. Both windows write to the same vector, which makes the order between them visible;
  // two separate logs could not show it.
  std::vector<std::string>* log = nullptr;
  void RequestGetClanMemberCallback(const CharacterBriefList& members) override {
    log->push_back(std::string("clan ") + std::to_string(members.size()));
  }
};
struct ChatWindowLog : NullChatWindow {
  std::vector<std::string>* log = nullptr;
  void RequestGetClanMemberCallback(const platform::List<std::shared_ptr<CharacterBrief>>& members) override {
    log->push_back(std::string("chat ") + std::to_string(members.size()));
  }
  void OnHaveNewClanChat(std::shared_ptr<ChatData>) override {}
  void RequestGetChatsCallback(const ChatLines&) override {}
  void OnHaveNewGlobalChat(std::shared_ptr<ChatData>, std::shared_ptr<CharacterBrief>) override {}
  void RequestGetGlobalChatCallBack(const ChatLines&) override {}
  void RequestGetGlobalChatCharacterBriefCallback(const platform::List<std::shared_ptr<CharacterBrief>>&) override {}
};
// Stands in for the UI and hands out the two logging windows when their interfaces are asked for.
// Other lookups go to the base class.
class MemberListWindows : public FakeNoticeUi {
 public:
  std::vector<std::string> log;
  ClanWindowLog clan;
  ChatWindowLog chat;
  // Must run before a member list arrives, because the windows write through these pointers
  // without checking them.
  MemberListWindows() { clan.log = chat.log = &log; }

 protected:
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override {
    // The cast to the interface has to come before the conversion to void*, because the caller
    // reads the pointer as an IClanWindow and its address may differ from the object's own.
    if (type == typeid(IClanWindow)) return static_cast<IClanWindow*>(&clan);
    if (type == typeid(IChatWindow)) return static_cast<IChatWindow*>(&chat);
    return FakeNoticeUi::FindViewAs(type, as, name);
  }
};

TEST_F(ClientClanManagerTest, TheMemberListReachesTheClanWindowThenTheChatWindow) {
  // The fixture's UI is released first, so that the new one takes its place and the two do not
  // exist side by side.
  ui.reset();
  auto windows = std::make_unique<MemberListWindows>();
  EventDispatcher::Raise(GetClanMemberResponse{{Brief("ann_s1"), Brief("bob_s1")}});
  // An empty list is passed on too, giving "clan 0" and "chat 0", so the windows can clear the
  // rows of an earlier list.
  EventDispatcher::Raise(GetClanMemberResponse{{}});
  EXPECT_EQ(windows->log, (std::vector<std::string>{"clan 2", "chat 2", "clan 0", "chat 0"}));
}

}  // namespace client_clan_manager_test
