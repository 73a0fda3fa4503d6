// Village buildings over a real server and two clients on the loopback transport: a member places
// a building, which is charged from the card's price, stored with its parts, spawned for the
// clients and listed for the clan; its part is upgraded while an outsider's upgrade is refused; a
// table of refused placements leaves the clan, its buildings and the hub's records as they were;
// a fallen building does not block its cells; the caravan start is refused without its skill.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clans/BuildingCommands.h"
#include "clans/BuildingTemplates.h"
#include "clans/protocol/VillageBuildingCommands.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ItemPrices.h"
#include "events/EventDispatcher.h"
#include "net/NetworkPoolManager.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "server/tests/ClanTestSupport.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/ports/IClanWindow.h"
#include "world/manager/WorldManager.h"

namespace village_building_loopback_test {

using namespace login_test;
using BM::BuildingResponse;
using BM::ErrorCode;

constexpr int32_t kStorage = 171;
constexpr int32_t kWallPart = 901;
constexpr int32_t kStoragePrice = 300;
constexpr const char* kClan = "Wolves";
constexpr const char* kVillage = "10_10";

// What one client heard: placement replies on its event bus, building replies through the client
// clan manager's port, and the clan window's building list.
class HeardVillage : public IClientClanManager, public IClanWindow {
 public:
  std::vector<BM::CreateBuildingResponse> created;
  std::vector<BuildingResponse> replies;
  std::vector<std::vector<std::string>> lists;
  void OnCreated(const BM::CreateBuildingResponse& r) { created.push_back(r); }
  void HandleBuildingResponse(const BuildingResponse& response) override { replies.push_back(response); }
  void RequestGetClanBuildingCallback(const CharacterBriefList& buildings) override {
    std::vector<std::string> ids;
    for (const auto& b : buildings)
      if (b) ids.push_back(b->id.str());
    lists.push_back(ids);
  }

 private:
  platform::ServiceBinding<IClientClanManager> binding_{this};
};

class VillageUi : public FakeNoticeUi {
 public:
  IClanWindow* window = nullptr;

 protected:
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override {
    if (type == typeid(IClanWindow) && window) return window;
    return FakeNoticeUi::FindViewAs(type, as, name);
  }
};

struct Member {
  Client* client = nullptr;
  std::string account;
  std::unique_ptr<HeardVillage> heard;
  std::unique_ptr<VillageUi> ui;
};

// What a refused command must leave as it was.
struct HubState {
  int32_t diamond = 0;
  std::size_t buildings = 0, records = 0, objects = 0;
  bool operator==(const HubState&) const = default;
};

class VillageBuildingLoopback : public ::testing::Test {
 protected:
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  template <class F>
  auto In(Member& m, F f) {
    return LogicWorld::In(*m.client->context, f);
  }

  VillageBuildingLoopback() {
    BuildingCommands::ServeBuildingCalls();
    VillageBuildingCommands::ServeVillageBuildingCalls();
    OnServer([&] {
      MakeCards();
      WorldManager* map = WorldManager::Instance();
      auto centre = map->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 10, 10, 10, 5, 5), {0, 0}, false, 5);
      auto village = std::make_shared<BM::VillageData>();
      village->id = kVillage;
      village->centerPosX = 10;
      village->centerPosY = 10;
      centre->AddOrcVillage({10, 10}, village);
    });
    world.StartServer();
    Join(ann, "ann", "device-1");
    Join(bob, "bob", "device-2");
    OnServer([&] {
      config = std::make_shared<BM::GameDataConfig>();
      config->maxLevelBuilding = 9;
      world.hub->SetGameDataConfig(config);
      clan = std::make_shared<BM::ClanData>();
      clan->clanName = kClan;
      clan->leader = ann.account;
      clan->AddClanMember(std::make_shared<BM::ClanMember>(ann.account, BM::MemberRole::Leader));
      clan->villageId = kVillage;
      clan->diamond = 5000;
      clan->score = 100000;
      world.hub->clanDatas[kClan] = clan;
      world.hub->GetCharacterData(ann.account)->clanId = kClan;
    });
  }
  ~VillageBuildingLoopback() override {
    for (Member* m : {&ann, &bob})
      In(*m, [&] {
        if (m->heard) EventDispatcher::Unregister(GAME_EVENT_HANDLER(m->heard.get(), &HeardVillage::OnCreated));
        m->ui.reset();
        m->heard.reset();
      });
  }

  // The storage with one wall part and the wall's upgrade price, in the context's registry, and the
  // building pools made from it.
  static void MakeCards() {
    auto storage = clan_test::PutCard(kStorage, BM::EquipmentType::Building, "Clan Storage");
    storage->cost.push_back(std::make_shared<BM::CurrencyData>(kStoragePrice, BM::CurrencyID::ClanDiamond));
    storage->buildingParts = {kWallPart};
    auto part = clan_test::PutCard(kWallPart, BM::EquipmentType::BuildingPart, "Wall");
    auto health = std::make_shared<BM::Stat>();
    health->statType = BM::StatType::Health;
    health->value = 500;
    part->stats.push_back(health);
    part->upgradeCost.push_back(std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::ClanDiamond));
    NetworkPoolManager::Create(BuildingTemplates::CreatePools());
  }
  void Join(Member& m, const std::string& user, const std::string& device) {
    m.client = &world.AddClient(device);
    m.account = user + "_s1";
    In(m, [&] { MakeCards(); });
    world.Login(*m.client, user, "secret", BM::LoginType::Register);
    ASSERT_TRUE(world.JoinedAs(*m.client, m.account));
    ASSERT_TRUE(world.TickUntil([&] { return In(m, [&] { return m.client->session->GetApiToken() != 0; }); }));
    In(m, [&] {
      m.heard = std::make_unique<HeardVillage>();
      m.ui = std::make_unique<VillageUi>();
      m.ui->window = m.heard.get();
      EventDispatcher::Register(GAME_EVENT_HANDLER(m.heard.get(), &HeardVillage::OnCreated));
    });
  }
  PlayerBehavior& Local(Member& m) { return *LoginWorld::LocalPlayer(*m.client); }
  int32_t Token(Member& m) {
    return In(m, [&] { return m.client->session->GetApiToken(); });
  }
  void Create(Member& m, int32_t card, const std::string& village, int32_t x, int32_t y, int32_t token) {
    In(m, [&] { VillageBuildingCommands::RequestCreateBuilding(Local(m), card, village, x, y, token); });
  }
  bool Created(Member& m, std::size_t n) {
    return world.TickUntil([&] { return In(m, [&] { return m.heard->created.size() >= n; }); }, 600);
  }
  bool Replies(Member& m, std::size_t n) {
    return world.TickUntil([&] { return In(m, [&] { return m.heard->replies.size() >= n; }); }, 600);
  }
  ErrorCode LastCreated(Member& m) {
    return In(m, [&] { return m.heard->created.back().ErrorCode; });
  }
  std::string IdAt(int32_t x, int32_t y) {
    return OnServer([&] {
      BM::VillageBuilding record;
      record.id = std::to_string(x) + "_" + std::to_string(y);
      return world.hub->GetBuildingId(record);
    });
  }
  HubState State() {
    return OnServer([&] {
      return HubState{clan->diamond, clan->clanBuildings.size(), world.hub->characterDatas.size(),
                      world.hub->playerBehaviors.size()};
    });
  }
  PlayerBehavior* ClientCopy(Member& m, const std::string& id) {
    return In(m, [&]() -> PlayerBehavior* {
      for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects())
        if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr)
          if (p->GetUserName() == id) return p;
      return nullptr;
    });
  }

  LoginWorld world{"loopback"};
  Member ann, bob;
  std::shared_ptr<BM::ClanData> clan;
  std::shared_ptr<BM::GameDataConfig> config;
};

TEST_F(VillageBuildingLoopback, AMemberPlacesABuildingAndUpgradesItsPartWhileAnOutsiderIsRefused) {
  Create(ann, kStorage, kVillage, 14, 14, Token(ann));
  ASSERT_TRUE(Created(ann, 1));
  EXPECT_EQ(LastCreated(ann), ErrorCode::Success);
  const std::string id = IdAt(14, 14);
  const auto record = OnServer([&] { return world.hub->GetCharacterData(id); });
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->cardId, kStorage);
  EXPECT_EQ(record->clanId.str(), kClan);
  EXPECT_EQ(record->posX, 14.0f);
  ASSERT_EQ(record->equipments.size(), 1u) << "the card's one part";
  EXPECT_EQ(OnServer([&] { return clan->diamond; }), 5000 - kStoragePrice);
  EXPECT_EQ(OnServer([&] { return clan->clanBuildings.size(); }), 1u);
  EXPECT_GE(OnServer([&] {
              auto* object = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(id));
              return object ? object->GetHealth() : 0.0f;
            }),
            1.0f)
      << "a new building stands";
  ASSERT_TRUE(world.TickUntil([&] { return ClientCopy(bob, id) != nullptr; })) << "spawned for every client";

  In(ann, [&] { VillageBuildingCommands::RequestGetClanBuildings(Local(ann), kClan); });
  In(bob, [&] { VillageBuildingCommands::RequestGetClanBuildings(Local(bob), kClan); });
  ASSERT_TRUE(world.TickUntil([&] { return In(ann, [&] { return !ann.heard->lists.empty(); }); }, 600));
  EXPECT_EQ(In(ann, [&] { return ann.heard->lists.back(); }), std::vector<std::string>{id});
  world.Tick(30);
  EXPECT_TRUE(In(bob, [&] { return bob.heard->lists.empty(); })) << "no list of another clan";

  const std::string partId = record->equipments[0]->id.str();
  const int32_t level = record->equipments[0]->level;
  const int32_t price = OnServer([&] { return BM::ItemPrices::GetUpgradeCost(*record->equipments[0]).value; });
  In(bob, [&] { Local(bob).LocalPlayer().RequestUpgradeBuildingEquipment(id, partId, Token(bob)); });
  ASSERT_TRUE(Replies(bob, 1));
  EXPECT_EQ(In(bob, [&] { return bob.heard->replies.back().ErrorCode; }), ErrorCode::ClanNotJoin);
  EXPECT_EQ(record->equipments[0]->level, level);
  EXPECT_EQ(OnServer([&] { return clan->diamond; }), 5000 - kStoragePrice);

  In(ann, [&] { Local(ann).LocalPlayer().RequestUpgradeBuildingEquipment(id, partId, Token(ann)); });
  ASSERT_TRUE(Replies(ann, 1));
  const BuildingResponse upgraded = In(ann, [&] { return ann.heard->replies.back(); });
  EXPECT_EQ(upgraded.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(upgraded.Id.str(), id);
  EXPECT_EQ(upgraded.ClanDiamond, 5000 - kStoragePrice - price);
  EXPECT_EQ(record->equipments[0]->level, level + 1);
}

TEST_F(VillageBuildingLoopback, ARefusedPlacementAnswersItsReasonAndChangesNothing) {
  Create(ann, kStorage, kVillage, 14, 14, Token(ann));
  ASSERT_TRUE(Created(ann, 1));
  ASSERT_EQ(LastCreated(ann), ErrorCode::Success);
  struct Case {
    const char* what;
    Member* sender;
    std::function<void()> setUp, tearDown;
    int32_t card, x, y;
    const char* village;
    int32_t tokenOffset;
    ErrorCode code;
  };
  const auto none = [] {};
  const std::vector<Case> cases = {
      {"a wrong request token", &ann, none, none, kStorage, 4, 4, kVillage, 17, ErrorCode::InvalidParams},
      {"an outsider", &bob, none, none, kStorage, 4, 4, kVillage, 0, ErrorCode::ClanNotJoin},
      {"a member without the right to build", &ann,
       [&] {
         OnServer([&] {
           clan->GetClanMember(ann.account)->memberRole = BM::MemberRole::Member;
           clan->leader = "someone else";
         });
       },
       [&] {
         OnServer([&] {
           clan->GetClanMember(ann.account)->memberRole = BM::MemberRole::Leader;
           clan->leader = ann.account;
         });
       },
       kStorage, 4, 4, kVillage, 0, ErrorCode::DontHavePermissionToDoAction},
      {"another village", &ann, none, none, kStorage, 4, 4, "20_20", 0, ErrorCode::InvalidClan},
      {"a part card", &ann, none, none, kWallPart, 4, 4, kVillage, 0, ErrorCode::ItemTypeMismatch},
      {"the main building", &ann, none, none, GameConst::MAIN_BUILDING_ID, 4, 4, kVillage, 0,
       ErrorCode::ItemTypeMismatch},
      {"a clan at its building count", &ann, [&] { OnServer([&] { config->maxClanBuilding = 1; }); },
       [&] { OnServer([&] { config->maxClanBuilding = 15; }); }, kStorage, 4, 4, kVillage, 0, ErrorCode::InvalidState},
      {"a clan short of diamonds", &ann, [&] { OnServer([&] { clan->diamond = kStoragePrice - 1; }); },
       [&] { OnServer([&] { clan->diamond = 5000 - kStoragePrice; }); }, kStorage, 4, 4, kVillage, 0,
       ErrorCode::InsufficientClanMoney},
      {"a footprint leaving the village", &ann, none, none, kStorage, 19, 10, kVillage, 0, ErrorCode::InvalidPosition},
      {"a cell far outside", &ann, none, none, kStorage, INT32_MIN, INT32_MAX, kVillage, 0, ErrorCode::InvalidPosition},
      {"two cells from a standing building", &ann, none, none, kStorage, 16, 16, kVillage, 0,
       ErrorCode::InvalidPosition},
      {"on the standing building's own cell", &ann, none, none, kStorage, 14, 14, kVillage, 0,
       ErrorCode::InvalidPosition},
  };
  for (const Case& c : cases) {
    c.setUp();
    const HubState before = State();
    const std::size_t heard = In(*c.sender, [&] { return c.sender->heard->created.size(); });
    Create(*c.sender, c.card, c.village, c.x, c.y, Token(*c.sender) + c.tokenOffset);
    ASSERT_TRUE(Created(*c.sender, heard + 1)) << c.what;
    EXPECT_EQ(LastCreated(*c.sender), c.code) << c.what;
    EXPECT_EQ(State(), before) << c.what;
    c.tearDown();
  }
}

TEST_F(VillageBuildingLoopback, AFallenBuildingLeavesItsCellsFreeButKeepsItsOwnId) {
  Create(ann, kStorage, kVillage, 14, 14, Token(ann));
  ASSERT_TRUE(Created(ann, 1));
  ASSERT_EQ(LastCreated(ann), ErrorCode::Success);
  const std::string fallen = IdAt(14, 14);
  OnServer([&] {
    auto* object = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(fallen));
    ASSERT_NE(object, nullptr);
    object->SetHealth(0);
  });
  Create(ann, kStorage, kVillage, 14, 14, Token(ann));
  ASSERT_TRUE(Created(ann, 2));
  EXPECT_EQ(LastCreated(ann), ErrorCode::InvalidPosition) << "its record stays, to be repaired";
  Create(ann, kStorage, kVillage, 16, 16, Token(ann));
  ASSERT_TRUE(Created(ann, 3));
  EXPECT_EQ(LastCreated(ann), ErrorCode::Success) << "its footprint no longer blocks";
  EXPECT_EQ(OnServer([&] { return clan->diamond; }), 5000 - 2 * kStoragePrice);
}

TEST_F(VillageBuildingLoopback, TheCaravanStartIsRefusedWithoutItsSkillAndShowsItsDialog) {
  In(ann, [&] { VillageBuildingCommands::RequestStartMerchandise(Local(ann), "no such caravan"); });
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return In(ann, [&] {
          for (const auto& n : ann.ui->notices)
            if (n == "d269") return true;
          return false;
        });
      },
      600));
}

}  // namespace village_building_loopback_test
