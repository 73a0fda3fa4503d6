/*
 * Sets up a running server and two logged-in clients for each test, and gives the test ways to
 * send building commands and wait for what comes back. Each side keeps its state in its own
 * context, so server records are reached through OnServer and a client's through In. A test
 * usually sends with Create or a direct command, ticks the world with Created or Replies until the
 * answer arrives, then reads it from the member's recorder or from the hub. State, taken before
 * and after a command, shows whether the server changed anything.
 */
#pragma once
// The clan village tests' world: a real server and two clients (ann, the clan's leader, and bob,
// outside it) on the loopback transport, the clan with its village in the centre land, the storage
// card with its one part, and what each client heard of the building replies, the placements and
// the clan window's building lists.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clans/BuildingCommands.h"
#include "clans/BuildingTemplates.h"
#include "clans/protocol/VillageBuildingCommands.h"
#include "data/model/GameConst.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ItemPrices.h"
#include "data/testing/NullClientClanManager.h"
#include "events/EventDispatcher.h"
#include "net/NetworkPoolManager.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "server/tests/ClanTestSupport.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/ports/IClanWindow.h"
#include "ui/testing/NullClanWindow.h"
#include "world/manager/WorldManager.h"

namespace clan_village_loopback {

using namespace login_test;
using BM::BuildingResponse;
using BM::ErrorCode;

constexpr int32_t kStorage = 171;
constexpr int32_t kWallPart = 901;
constexpr int32_t kPetStable = 2368;
constexpr int32_t kCaravan = GameConst::MACHANDISE_BUILDING;
constexpr int32_t kWheelPart = 902;
// The wall's slot stats (of both grids).
constexpr float kWallSlots = 3;
// Paid in clan diamonds for the storage, the stable and the caravan alike; the fixture's clan
// starts with 5000, enough for 16 of them.
constexpr int32_t kStoragePrice = 300;
constexpr const char* kClan = "Wolves";
// The village's centre as x and y joined by an underscore, matching the centre (10, 10) set in the
// constructor. The clan's villageId has to carry the same text.
constexpr const char* kVillage = "10_10";

// What one client heard: placement replies on its event bus, building replies and storage
// permissions through the client clan manager's port, and the clan window's building list.
class HeardVillage : public NullClientClanManager, public NullClanWindow {
 public:
  // Filled through the event bus, so it grows only between the registration in Join and the
  // removal in the fixture's destructor.
  std::vector<BM::CreateBuildingResponse> created;
  std::vector<BuildingResponse> replies;
  // One entry per callback, so an empty list received still counts as an entry. Null briefs are
  // skipped, which can make an entry shorter than the list delivered.
  std::vector<std::vector<std::string>> lists;
  void OnCreated(const BM::CreateBuildingResponse& r) { created.push_back(r); }
  void HandleBuildingResponse(const BuildingResponse& response) override { replies.push_back(response); }
  // Keeps each grant and withdrawal in order of arrival, not just the latest state.
  std::vector<bool> storePermissions;
  void SetLocalStorePermission(bool granted) override { storePermissions.push_back(granted); }
  void RequestGetClanBuildingCallback(const CharacterBriefList& buildings) override {
    std::vector<std::string> ids;
    for (const auto& b : buildings)
      if (b) ids.push_back(b->id.str());
    lists.push_back(ids);
  }

 private:
  // Ties this object to the IClientClanManager port for its lifetime, so it has to be made and
  // destroyed inside its client's context. As the last member it is bound after the vectors exist
  // and released before they are destroyed.
  platform::ServiceBinding<IClientClanManager> binding_{this};
};

class VillageUi : public FakeNoticeUi {
 public:
  // Not owned: it points into the HeardVillage of the same Member, so the UI has to go before that
  // object does. While it is null, lookups fall through to the base class.
  IClanWindow* window = nullptr;

 protected:
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override {
    // The result travels as void*, so it must be the address of the IClanWindow part. HeardVillage
    // has several bases, and the field's type has already made that adjustment.
    if (type == typeid(IClanWindow) && window) return window;
    return FakeNoticeUi::FindViewAs(type, as, name);
  }
};

// The UI is declared after the recorder it points to, so default destruction also releases it
// first. The client belongs to the world and is only referenced here.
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
  // Compares all four numbers, so a refusal that charged diamonds or left a stray record or object
  // behind shows up as a difference.
  bool operator==(const HubState&) const = default;
};

class ClanVillageLoopback : public ::testing::Test {
 protected:
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  template <class F>
  auto In(Member& m, F f) {
    return LogicWorld::In(*m.client->context, f);
  }

  // The order matters: the server's cards, land and village are in place before it starts, and the
  // clan is made after both clients have joined, because it needs ann's account name and her
  // character record. Bob's record is left without this clan, which makes him the outsider.
  ClanVillageLoopback() {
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
      // Membership is held on both sides: the clan lists ann as leader, and her own character
      // record names the clan.
      world.hub->GetCharacterData(ann.account)->clanId = kClan;
    });
  }
  ~ClanVillageLoopback() override {
    for (Member* m : {&ann, &bob})
      In(*m, [&] {
        // The event bus holds a pointer to the recorder, so the handler is removed before the
        // recorder is destroyed. The check covers a Join that ended before making one.
        if (m->heard) EventDispatcher::Unregister(GAME_EVENT_HANDLER(m->heard.get(), &HeardVillage::OnCreated));
        m->ui.reset();
        m->heard.reset();
      });
  }

  // The storage and the pet stable with one wall part each (its slots hold a few items), the wall's
  // upgrade price, in the context's registry, and the building pools made from them.
  static void MakeCards() {
    auto storage = clan_test::PutCard(kStorage, BM::EquipmentType::Building, "Clan Storage");
    storage->cost.push_back(std::make_shared<BM::CurrencyData>(kStoragePrice, BM::CurrencyID::ClanDiamond));
    storage->buildingParts = {kWallPart};
    auto part = clan_test::PutCard(kWallPart, BM::EquipmentType::BuildingPart, "Wall");
    auto health = std::make_shared<BM::Stat>();
    health->statType = BM::StatType::Health;
    // Equal value, minimum and maximum leave the stat no range to vary in, so tests can count on
    // exactly 500.
    health->value = health->minValue = health->maxValue = 500;
    part->stats.push_back(health);
    for (BM::StatType slots : {BM::StatType::InventorySlot, BM::StatType::IngredientSlot}) {
      auto stat = std::make_shared<BM::Stat>();
      stat->statType = slots;
      stat->value = stat->minValue = stat->maxValue = kWallSlots;
      part->stats.push_back(stat);
    }
    auto stable = clan_test::PutCard(kPetStable, BM::EquipmentType::Building, "Pet Stable");
    stable->cost.push_back(std::make_shared<BM::CurrencyData>(kStoragePrice, BM::CurrencyID::ClanDiamond));
    stable->buildingParts = {kWallPart};
    // The storage and the stable share this one part card, so the price of 100 applies to the wall
    // of either.
    part->upgradeCost.push_back(std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::ClanDiamond));
    // The caravan, whose one part gives it its travel speed.
    auto caravan = clan_test::PutCard(kCaravan, BM::EquipmentType::Building, "Merchant Caravan");
    caravan->cost.push_back(std::make_shared<BM::CurrencyData>(kStoragePrice, BM::CurrencyID::ClanDiamond));
    caravan->buildingParts = {kWheelPart};
    auto wheels = clan_test::PutCard(kWheelPart, BM::EquipmentType::BuildingPart, "Wheels");
    // At speed 5, a caravan placed at (16, 12) has 20 units to the origin, the root of 256 + 144,
    // and needs about 4 seconds.
    for (auto [type, value] : {std::pair{BM::StatType::Health, 500.0f}, std::pair{BM::StatType::Speed, 5.0f}}) {
      auto stat = std::make_shared<BM::Stat>();
      stat->statType = type;
      stat->value = stat->minValue = stat->maxValue = value;
      wheels->stats.push_back(stat);
    }
    // Has to stay last, since the pools are built from the cards put in above.
    NetworkPoolManager::Create(BuildingTemplates::CreatePools());
  }
  // Registers the user, waits for the session to be usable and then installs the recorder and UI.
  // It is a separate void method because gtest's ASSERT macros cannot be used in a constructor.
  void Join(Member& m, const std::string& user, const std::string& device) {
    m.client = &world.AddClient(device);
    m.account = user + "_s1";
    // The client's context has its own registry, so the cards made on the server do not reach it.
    In(m, [&] { MakeCards(); });
    world.Login(*m.client, user, "secret", BM::LoginType::Register);
    ASSERT_TRUE(world.JoinedAs(*m.client, m.account));
    // Commands carry this token, and Token would give 0 if a test asked before it arrived.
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
  // The token is a parameter so that a test can also send one that differs from Token(m).
  void Create(Member& m, int32_t card, const std::string& village, int32_t x, int32_t y, int32_t token) {
    In(m, [&] { VillageBuildingCommands::RequestCreateBuilding(Local(m), card, village, x, y, token); });
  }
  // The count is the total since the member joined, not the number of new replies: after one
  // placement, waiting for the next takes n = 2. The 600 bounds the wait.
  bool Created(Member& m, std::size_t n) {
    return world.TickUntil([&] { return In(m, [&] { return m.heard->created.size() >= n; }); }, 600);
  }
  bool Replies(Member& m, std::size_t n) {
    return world.TickUntil([&] { return In(m, [&] { return m.heard->replies.size() >= n; }); }, 600);
  }
  // Needs at least one reply, so call it after Created has returned true; back() on an empty
  // vector is undefined.
  ErrorCode LastCreated(Member& m) {
    return In(m, [&] { return m.heard->created.back().ErrorCode; });
  }
  // Builds a throwaway record whose id is the position, such as "16_12", and lets the hub derive
  // the building's id from it, so tests do not repeat that format.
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
  // Searches the objects spawned on this client, passing over null entries and those without a
  // PlayerBehavior. Null means the client has no object of that name. The pointer belongs to the
  // client's world, so use it inside In.
  PlayerBehavior* ClientCopy(Member& m, const std::string& id) {
    return In(m, [&]() -> PlayerBehavior* {
      for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects())
        if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr)
          if (p->GetUserName() == id) return p;
      return nullptr;
    });
  }

  // Declared first and so destroyed last, which keeps the contexts and clients alive while the
  // members below are torn down.
  LoginWorld world{"loopback"};
  Member ann, bob;
  // The same object the server's hub holds, so a change made here alters the server's clan
  // directly. Do it inside OnServer.
  std::shared_ptr<BM::ClanData> clan;
  std::shared_ptr<BM::GameDataConfig> config;
};

}  // namespace clan_village_loopback
