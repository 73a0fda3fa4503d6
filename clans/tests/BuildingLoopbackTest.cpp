// Clan buildings over a real server and client on the loopback transport: a building the hub makes
// replicates its level and royalty; a tap of the client on it opens the building window on it; an
// upgrade reply reaches the window through the client clan manager and the parts cache holds the
// new parts; and the server's own checks refuse what the window would not have sent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterObjects.h"
#include "clans/BuildingCommands.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/BuildingReplies.h"
#include "clans/BuildingRules.h"
#include "clans/BuildingSyncBehavior.h"
#include "clans/BuildingSyncRoyalty.h"
#include "clans/BuildingTemplates.h"
#include "clans/ui/BuildingGeneralTabUI.h"
#include "clans/ui/BuildingInfoUI.h"
#include "clans/ui/BuildingView.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/ChatRecords.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ItemPrices.h"
#include "data/testing/NullClientClanManager.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "net/ports/IChatService.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/widgets/CanvasGroup.h"
#include "server/tests/ClanTestSupport.h"
#include "server/tests/LoginTestWorld.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "ui/BaseView.h"
#include "ui/ports/IBuildingWindow.h"

namespace building_loopback_test {

using namespace login_test;
namespace DU = KDR::DataModel::Utils::DataUtils;
using BM::BuildingResponse;

constexpr int32_t kStorage = 171;
constexpr int32_t kWallPart = 901;
// Key of the building's record in the hub, its entry in the clan's list and the user name by which
// the client finds its copy.
constexpr const char* kBuilding = "4_store_s1";
constexpr const char* kClan = "Wolves";

// The client clan manager as far as these replies go: the clan record and the building window.
class ClientClans : public NullClientClanManager {
 public:
  // Null until a test fills it, so replies in the other tests are handled without a clan record.
  std::shared_ptr<BM::ClanData> clan;
  platform::Ref<BuildingView> window;
  // Single answers and the entries of a batch land here alike, so waiting on the size covers both
  // an action and the request for parts.
  std::vector<BuildingResponse> replies;
  std::vector<std::pair<bool, bool>> protections;
  std::vector<BM::ClanResponse> clanReplies;
  std::shared_ptr<const BM::ClanData> clanData() const override { return clan; }
  // Recorded first, then passed to the real reply handling with this fake's clan and window, so
  // the tests see both the raw answer and its effect.
  void HandleBuildingResponse(const BuildingResponse& response) override {
    replies.push_back(response);
    BuildingReplies::HandleBuildingResponse(response, clan.get(), window.get());
  }
  void HandleGetClanBuildingEquipments(const BM::GetBuildingEquipmentResponse& response) override {
    for (const auto& r : response.datas) replies.push_back(r);
    BuildingReplies::HandleGetClanBuildingEquipments(response, window.get());
  }
  void HandleClanResponse(const BM::ClanResponse& response) override {
    clanReplies.push_back(response);
    if (response.ResponseType == BM::ClanResponseType::Update && response.ErrorCode == BM::ErrorCode::Success)
      BuildingReplies::HandleClanUpdate(window.get());
  }
  // Kept as {success, ended}; the window is told the success alone.
  void HandleProtectClan(bool success, bool ended) override {
    protections.emplace_back(success, ended);
    BuildingReplies::HandleProtectClan(success, window.get());
  }

 private:
  platform::ServiceBinding<IClientClanManager> binding_{this};
};

// The client's windows as the test world records them, with the building window found by its port
// and opened as the UI manager opens a view.
class BuildingTapUi : public FakeNoticeUi {
 public:
  platform::Ref<BuildingView> window;
  // The answer is read from the view after Load rather than taken for granted; a component that is
  // no BaseView is refused outright.
  bool OpenView(platform::Component& view) override {
    auto* base = dynamic_cast<BaseView*>(&view);
    if (!base) return false;
    base->Load();
    return base->IsOpen();
  }

 protected:
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override {
    // The cast to IBuildingWindow must come before the conversion to void*: the interface part of
    // the view may lie at another address than the view itself, and a void* cannot be adjusted
    // later.
    if (type == typeid(IBuildingWindow) && window.get()) return static_cast<IBuildingWindow*>(window.get());
    return FakeNoticeUi::FindViewAs(type, as, name);
  }
};

// A window that opens without the session's player rules, which the test world does not all meet.
class TestBuildingView : public BuildingView {
 public:
  bool RequiresPlayerForInput() const override { return false; }
  bool CanLoadBeforePlayer() const override { return true; }
};

class BuildingLoopback : public ::testing::Test {
 protected:
  // Server and client share this process but each has its own context with its own services and
  // registries, so client state is read and changed inside this call.
  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*c->context, f);
  }
  // Order matters here. Each side gets its cards before the server starts or the client logs in,
  // since the pools are made from them; the login must have joined and brought the API token
  // before requests can carry it; the clan and its building come last, when Ann's character exists
  // on the server to be made leader.
  BuildingLoopback() {
    BuildingCommands::ServeBuildingCalls();
    LogicWorld::In(*world.server, [&] { MakeCards(); });
    world.StartServer();
    c = &world.AddClient();
    LogicWorld::In(*c->context, [&] { MakeCards(); });
    world.Login(*c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*c, "ann_s1"));
    EXPECT_TRUE(world.TickUntil([&] { return InClient([&] { return c->session->GetApiToken() != 0; }); }));
    InClient([&] {
      clans = std::make_unique<ClientClans>();
      auto config = std::make_shared<BM::GameDataConfig>();
      // Both contexts get the same cap of 9; a part at level 9 is then at its last level.
      config->maxLevelBuilding = 9;
      if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) hub->SetGameDataConfig(config);
      ui = std::make_unique<BuildingTapUi>();
      // Needs `clans`, whose window it sets; the UI fake is given the same window afterwards.
      MakeWindow();
      ui->window = window;
    });
    LogicWorld::In(*world.server, [&] {
      auto config = std::make_shared<BM::GameDataConfig>();
      config->maxLevelBuilding = 9;
      world.hub->SetGameDataConfig(config);
      clan = std::make_shared<BM::ClanData>();
      clan->clanName = kClan;
      clan->leader = "ann_s1";
      clan->AddClanMember(std::make_shared<BM::ClanMember>("ann_s1", BM::MemberRole::Leader));
      clan->villageId = "10_10";
      clan->villageDate = DU::TimeToString(world.clock().AddHours(-48));
      clan->diamond = 5000;
      clan->clanBuildings = {kBuilding};
      world.hub->clanDatas[kClan] = clan;
      world.hub->GetCharacterData("ann_s1")->clanId = kClan;
      serverPlayer()->NetworkclanId(platform::Str(kClan));
      building = std::make_shared<BM::CharacterData>();
      building->id = kBuilding;
      building->characterType = BM::CharacterType::Building;
      building->cardId = kStorage;
      building->clanId = kClan;
      building->health = 100;
      // Levels 3 and 9 give one part that can still be upgraded and one at the cap; their sum, 12,
      // is the level the building shows to clients.
      for (int32_t level : {3, 9}) {
        auto part = std::make_shared<BM::Equipment>(kWallPart, BM::RareType::Common, true);
        part->level = level;
        auto health = std::make_shared<BM::StatValue>();
        health->statType = BM::StatType::Health;
        health->value = 500;
        part->stats = {health};
        building->equipments.push_back(part);
      }
      world.hub->characterDatas[kBuilding] = building;
      platform::GameObject* object = world.hub->CreateBuildingObject(building, true);
      // ASSERT_NE returns from this lambda, not from the constructor, so a failure leaves
      // serverBuilding null and skips the rest of the setup.
      ASSERT_NE(object, nullptr);
      serverBuilding = object->GetComponent<PlayerBehavior>();
      serverBuilding->SetHealth(100);
      serverBuilding->GetComponent<BuildingSyncRoyalty>()->royalty = 25;
    });
  }
  ~BuildingLoopback() override {
    // Torn down in the client's context, where these were made, the window's object before the
    // fakes that refer to it. The world, declared first, is destroyed last.
    InClient([&] {
      if (window) platform::DestroyImmediate(&window->gameObject());
      ui.reset();
      clans.reset();
    });
  }

  // The storage and the wall part in the context's registry, where the hub and the templates both
  // look them up, and the building pools made from it.
  static void MakeCards() {
    clan_test::PutCard(kStorage, BM::EquipmentType::Building, "Clan Storage");
    auto part = clan_test::PutCard(kWallPart, BM::EquipmentType::BuildingPart, "Wall");
    auto health = std::make_shared<BM::Stat>();
    health->statType = BM::StatType::Health;
    health->value = 500;
    part->stats.push_back(health);
    part->upgradeCost.push_back(std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::ClanDiamond));
    NetworkPoolManager::Create(BuildingTemplates::CreatePools());
  }
  void MakeWindow() {
    platform::GameObject* go = platform::GameObject::Create("BuildingView");
    window = go->AddComponent<TestBuildingView>();
    window->FadeGroup = go->AddComponent<platform::CanvasGroup>();
    auto* info = go->AddComponent<BuildingInfoUI>();
    info->generalUI = platform::GameObject::Create("General", go)->AddComponent<BuildingGeneralTabUI>();
    window->buildingInfoUI = info;
    // Initialisation is a routine, stepped here to its end at once. The window is then closed, so
    // that an open window later on is the result of what the test did.
    platform::Routine init = window->InitializeInternal(nullptr);
    while (init.MoveNext()) {}
    window->Close();
    clans->window = window;
  }
  // The last connected player found, which with one client is Ann's; null when no connection has a
  // player object yet.
  PlayerBehavior* serverPlayer() {
    PlayerBehavior* found = nullptr;
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
      if (auto* identity = connection ? connection->identity() : nullptr)
        if (auto* p = identity->GetComponent<PlayerBehavior>()) found = p;
    return found;
  }
  // Null before the building has spawned on the client and again after it is destroyed, so tests
  // poll it.
  PlayerBehavior* ClientBuilding() {
    return InClient([]() -> PlayerBehavior* {
      for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects())
        if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr)
          if (p->GetUserName() == kBuilding) return p;
      return nullptr;
    });
  }
  ILocalPlayer& Local() { return LoginWorld::LocalPlayer(*c)->LocalPlayer(); }
  // Read afresh for each request; the server refuses a request whose token does not match with
  // InvalidParams.
  int32_t Token() {
    return InClient([&] { return c->session->GetApiToken(); });
  }
  // `replies` is not cleared between steps, so n is the running total of the test; opening the
  // window already accounts for one.
  bool Replies(std::size_t n) {
    return world.TickUntil([&] { return InClient([&] { return clans->replies.size() >= n; }); }, 600);
  }

  LoginWorld world{"loopback"};
  Client* c = nullptr;
  std::unique_ptr<ClientClans> clans;
  std::unique_ptr<BuildingTapUi> ui;
  TestBuildingView* window = nullptr;
  std::shared_ptr<BM::ClanData> clan;
  std::shared_ptr<BM::CharacterData> building;
  PlayerBehavior* serverBuilding = nullptr;
};

TEST_F(BuildingLoopback, TheHubsBuildingReplicatesItsLevelAndRoyaltyAndATapOpensTheWindowOnIt) {
  ASSERT_TRUE(world.TickUntil([&] { return ClientBuilding() != nullptr; }));
  PlayerBehavior* copy = ClientBuilding();
  ASSERT_TRUE(world.TickUntil([&] {
    return InClient([&] { return copy->GetComponent<BuildingSyncBehavior>()->level.Value() == 12; });
  })) << "the sum of the parts' levels";
  EXPECT_TRUE(world.TickUntil([&] {
    return InClient([&] { return copy->GetComponent<BuildingSyncRoyalty>()->royalty.Value() == 25; });
  })) << "a later delta";
  EXPECT_EQ(InClient([&] { return copy->mobId; }), kStorage);

  // A copy, so the client's record and the server's are separate objects though both live in this
  // process.
  InClient([&] { clans->clan = std::make_shared<BM::ClanData>(*clan); });
  // Waits for the clan id to replicate to Ann's object, so that the tap is judged with her clan
  // known.
  ASSERT_TRUE(world.TickUntil([&] { return Local().clanId() == kClan; }));
  PlayerBehavior* self = LoginWorld::LocalPlayer(*c);
  EXPECT_FALSE(InClient([&] { return BuildingView::OpenOnTap(*self); })) << "a player is no building";
  EXPECT_FALSE(InClient([&] { return window->IsOpen(); }));
  // A tap on the world where the building stands.
  EXPECT_TRUE(InClient([&] {
    if (!platform::Camera::main()) platform::GameObject::Create("WorldCamera")->AddComponent<platform::Camera>();
    auto* objects = platform::GameObject::Create("CharacterObjects")->AddComponent<CharacterObjects>();
    // The tap lands on the screen point of the building's own position, so the whole path from tap
    // to target is run.
    const platform::Vector3 screen = platform::Camera::main()->WorldToScreenPoint(copy->transform().position());
    return objects->OnWorldTap({screen.x, screen.y}, true, false);
  }));
  EXPECT_TRUE(InClient([&] { return window->IsOpen(); }));
  EXPECT_EQ(InClient([&] { return window->TargetBuildingUserName(); }), kBuilding);
  EXPECT_EQ(InClient([&] { return window->buildingInfoUI->generalTextShown; }), false) << "the storage offers two tabs";
  ASSERT_TRUE(Replies(1)) << "opening asks for the target's parts";
  EXPECT_EQ(InClient([&] { return clans->replies[0].Equipments.size(); }), 2u);
}

TEST_F(BuildingLoopback, AnUpgradeIsChargedStoredAndRedrawsTheWindowFromTheCachedParts) {
  ASSERT_TRUE(world.TickUntil([&] { return ClientBuilding() != nullptr; }));
  const std::string partId = building->equipments[0]->id.str();
  // Taken before the request, while the part is still at level 3; afterwards the same call would
  // ask about a part at level 4.
  const int32_t price =
      LogicWorld::In(*world.server, [&] { return BM::ItemPrices::GetUpgradeCost(*building->equipments[0]).value; });
  InClient([&] {
    clans->clan = std::make_shared<BM::ClanData>(*clan);
    // Setting the target and loading takes the place of a tap; loading asks for the parts, which
    // is the first reply waited for.
    window->targetBuilding = ClientBuilding();
    window->Load();
  });
  ASSERT_TRUE(Replies(1));
  InClient([&] { Local().RequestUpgradeBuildingEquipment(kBuilding, partId, c->session->GetApiToken()); });
  ASSERT_TRUE(Replies(2));
  const BuildingResponse reply = InClient([&] { return clans->replies.back(); });
  EXPECT_EQ(reply.Type, BM::BuildingResponseType::Upgrade);
  EXPECT_EQ(reply.ErrorCode, BM::ErrorCode::Success);
  EXPECT_EQ(reply.ClanDiamond, 5000 - price);
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return clan->diamond; }), 5000 - price);
  // This record is the client's copy, so the equality shows that the reply's handling updated it
  // too.
  EXPECT_EQ(InClient([&] { return clans->clan->diamond; }), 5000 - price);
  EquipmentRefList cached;
  ASSERT_TRUE(InClient([&] { return BuildingEquipmentCache::TryGet(kBuilding, cached); }));
  ASSERT_EQ(cached.size(), 2u);
  // Level 3 became 4, still under the cap of 9, so the row goes on offering an upgrade.
  EXPECT_EQ(cached[0]->level, 4);
  EXPECT_TRUE(InClient([&] { return window->buildingInfoUI->generalUI->rows[0].upgradeShown; }));
  EXPECT_TRUE(InClient([&] { return window->buildingInfoUI->generalUI->rows[1].open; }));
  // 4 + 9 = 13. The level travels by replication apart from the reply, hence the separate wait.
  ASSERT_TRUE(world.TickUntil([&] {
    return InClient([&] { return ClientBuilding()->GetComponent<BuildingSyncBehavior>()->level.Value() == 13; });
  })) << "the stat refresh raised the synchronised level";
}

TEST_F(BuildingLoopback, TheServerRefusesWhatTheRulesForbidAndChangesNothing) {
  const std::string top = building->equipments[1]->id.str();
  struct Case {
    const char* what;
    std::function<void()> send;
    BM::ErrorCode code;
  };
  // The second and fourth cases also name the capped part, yet answer with their own codes: the
  // building and the token are checked before the level.
  const std::vector<Case> cases = {
      {"a part at the last level", [&] { Local().RequestUpgradeBuildingEquipment(kBuilding, top, Token()); },
       BM::ErrorCode::LevelTooHigh},
      {"a building of another clan", [&] { Local().RequestUpgradeBuildingEquipment("elsewhere", top, Token()); },
       BM::ErrorCode::BuildingNotFound},
      {"a repair of a standing building", [&] { Local().RequestRepairBuilding(kBuilding, Token()); },
       BM::ErrorCode::CantRepairBuildingAlive},
      {"a wrong request token", [&] { Local().RequestUpgradeBuildingEquipment(kBuilding, top, Token() + 17); },
       BM::ErrorCode::InvalidParams},
  };
  std::size_t n = 0;
  for (const Case& c : cases) {
    // `c` is the case here; InClient, Local and Token are members and go on using the fixture's
    // client of the same name.
    InClient(c.send);
    ASSERT_TRUE(Replies(++n)) << c.what;
    EXPECT_EQ(InClient([&] { return clans->replies.back().ErrorCode; }), c.code) << c.what;
  }
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return clan->diamond; }), 5000);
  EXPECT_EQ(building->equipments[1]->level, 9);

  LogicWorld::In(*world.server, [&] {
    // Her entry and the leader field both change, since either might still give Ann the leader's
    // rights.
    clan->clanMembers.clear();
    clan->AddClanMember(std::make_shared<BM::ClanMember>("ann_s1", BM::MemberRole::Member));
    clan->leader = "someone else";
  });
  // The level 3 part could be upgraded and paid for, so the missing role is the reason left to
  // refuse.
  const std::string low = building->equipments[0]->id.str();
  InClient([&] { Local().RequestUpgradeBuildingEquipment(kBuilding, low, Token()); });
  ASSERT_TRUE(Replies(++n));
  EXPECT_EQ(InClient([&] { return clans->replies.back().ErrorCode; }), BM::ErrorCode::DontHavePermissionToDoAction)
      << "the window's role check is a courtesy; the server's holds";
  EXPECT_EQ(building->equipments[0]->level, 3);
}

TEST_F(BuildingLoopback, AFallenBuildingIsRepairedOnceAndThenWaitsOutItsCooldown) {
  LogicWorld::In(*world.server, [&] { serverBuilding->SetHealth(0); });
  InClient([&] { Local().RequestRepairBuilding(kBuilding, Token()); });
  ASSERT_TRUE(Replies(1));
  EXPECT_EQ(InClient([&] { return clans->replies.back().ErrorCode; }), BM::ErrorCode::Success);
  // A health of 1 is the least that the placement rules count as alive.
  EXPECT_GE(LogicWorld::In(*world.server, [&] { return serverBuilding->GetHealth(); }), 1.0f);
  // The building must fall again, since a standing one is refused with CantRepairBuildingAlive,
  // which could hide the cooldown's answer.
  LogicWorld::In(*world.server, [&] { serverBuilding->SetHealth(0); });
  InClient([&] { Local().RequestRepairBuilding(kBuilding, Token()); });
  ASSERT_TRUE(Replies(2));
  const BuildingResponse again = InClient([&] { return clans->replies.back(); });
  EXPECT_EQ(again.ErrorCode, BM::ErrorCode::RepairOnCooldown);
  EXPECT_GT(again.Level, 0);
  EXPECT_LE(again.Level, 600);
}

TEST_F(BuildingLoopback, ProtectionNeedsTheClanLevelAndIsAnsweredOnceStored) {
  // The clan already holds 5000 diamonds here, as much as the later success uses, so the level is
  // what refuses it.
  InClient([&] { Local().RequestProtectClan(Token()); });
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return !clans->protections.empty(); }); }, 600));
  EXPECT_EQ(InClient([&] { return clans->protections.back(); }), std::make_pair(false, false)) << "clan level 1";
  LogicWorld::In(*world.server, [&] {
    // Lifts the clan past level 1; the diamonds are set to a known 5000, which the protection then
    // uses up.
    clan->score = 100000;
    clan->diamond = 5000;
  });
  InClient([&] { Local().RequestProtectClan(Token()); });
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return clans->protections.size() == 2; }); }, 600));
  EXPECT_EQ(InClient([&] { return clans->protections.back(); }), std::make_pair(true, false));
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return clan->diamond; }), 0);
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return clan->protectionNumber; }), 1);
}

TEST_F(BuildingLoopback, TheClanIsToldWhoStartedAndWhoEndedItsProtection) {
  LogicWorld::In(*world.server, [&] {
    EXPECT_TRUE(platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create()));
    clan->score = 100000;
    clan->diamond = 5000;
  });
  // Reduces the clan's chat history to pairs of line kind and sender, in order, so whole histories
  // can be compared at once.
  const auto lines = [&] {
    return LogicWorld::In(*world.server, [&] {
      std::vector<std::pair<BM::ChatID, std::string>> out;
      for (const auto& line : platform::Service<IChatService>::Get()->GetClanChatHistory(kClan))
        out.emplace_back(line->ChatId, line->SenderCharacterName.str());
      return out;
    });
  };
  // Chat lines carry the character's name, not the id "ann_s1", so it is read from the record.
  const std::string name =
      LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData("ann_s1")->characterName.str(); });
  InClient([&] { Local().RequestProtectClan(Token()); });
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return clans->protections.size() == 1; }); }, 600));
  // The reply and the chat line are separate results; the extra ticks let a late or doubled line
  // show up before the comparison.
  world.Tick(10);
  using Line = std::pair<BM::ChatID, std::string>;
  EXPECT_EQ(lines(), (std::vector<Line>{{BM::ChatID::StartProtect, name}}));
  InClient([&] { Local().RequestEndProtectClan(Token()); });
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return clans->protections.size() == 2; }); }, 600));
  world.Tick(10);
  EXPECT_EQ(lines(), (std::vector<Line>{{BM::ChatID::StartProtect, name}, {BM::ChatID::EndProtect, name}}));
  // A refused end (no protection left) tells nobody.
  world.clock() = world.clock().AddSeconds(1);
  InClient([&] { Local().RequestEndProtectClan(Token()); });
  // The third answer has arrived before the history is counted, so the two lines are no mere
  // result of counting too early.
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return clans->protections.size() == 3; }); }, 600));
  world.Tick(10);
  EXPECT_EQ(lines().size(), 2u);
}

TEST_F(BuildingLoopback, ADestroyWaitsForAReadableVillageDateThenTakesTheBuildingOut) {
  // A destroy is answered with a clan response, not a building one, so these counts replace
  // Replies().
  const auto clanReplies = [&] { return InClient([&] { return clans->clanReplies.size(); }); };
  LogicWorld::In(*world.server, [&] { clan->villageDate = "not a date"; });
  InClient([&] { Local().RequestDestroyBuilding(kBuilding, Token()); });
  ASSERT_TRUE(world.TickUntil([&] { return clanReplies() == 1; }, 600));
  EXPECT_NE(InClient([&] { return clans->clanReplies.back().ErrorCode; }), BM::ErrorCode::Success)
      << "a date that does not read refuses, never counts as long ago";
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return clan->clanBuildings.size(); }), 1u);

  // Half an hour short of the 24 hours, so the little time the ticks take does not carry it over
  // the bound.
  LogicWorld::In(*world.server, [&] { clan->villageDate = DU::TimeToString(world.clock().AddHours(-23.5)); });
  InClient([&] { Local().RequestDestroyBuilding(kBuilding, Token()); });
  ASSERT_TRUE(world.TickUntil([&] { return clanReplies() == 2; }, 600));
  EXPECT_NE(InClient([&] { return clans->clanReplies.back().ErrorCode; }), BM::ErrorCode::Success) << "23.5 h";

  LogicWorld::In(*world.server, [&] { clan->villageDate = DU::TimeToString(world.clock().AddHours(-24)); });
  InClient([&] { Local().RequestDestroyBuilding(kBuilding, Token()); });
  ASSERT_TRUE(world.TickUntil([&] { return clanReplies() == 3; }, 600));
  EXPECT_EQ(InClient([&] { return clans->clanReplies.back().ErrorCode; }), BM::ErrorCode::Success) << "24 h";
  // The building leaves three places: the clan's list, the hub's records and, once replicated, the
  // client's spawned objects.
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return clan->clanBuildings.size(); }), 0u);
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData(kBuilding); }), nullptr);
  ASSERT_TRUE(world.TickUntil([&] { return ClientBuilding() == nullptr; })) << "its object is gone on the client too";
}

}  // namespace building_loopback_test
