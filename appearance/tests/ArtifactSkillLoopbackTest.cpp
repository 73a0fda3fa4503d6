// The artifact skill over a real server and client on the loopback transport: on PvP ground the
// server heals the caster, stores the next use and broadcasts the skill, which the client shows
// from its pools until they hold their objects again; a second use while cooling down, a use off
// PvP ground or without an artifact, and a wrong token change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appearance/AutoDestroy.h"
#include "appearance/VfxManager.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerServerCombat.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/time/DataUtilsTime.h"
#include "data/records/CharacterData.h"
#include "data/static/DataHolder.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "items/tests/ItemsTestSupport.h"
#include "platform/media/EffectPools.h"
#include "platform/widgets/Text.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/UIManager.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace artifact_skill_loopback_test {

using namespace login_test;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;
using platform::GameObject;

// The key of the character record, while the login itself uses "ann". The record is added under
// this key before the login, so that joining finds it.
constexpr const char* kAccount = "ann_s1";
constexpr int32_t kArtifactCard = 3;  // a heal of the caster's side, shown as an area buff
constexpr float kCooldown = 30;

// PvP ground around the centre, and a safe corner at (15, 15), in the context it is made in.
void MakeGround(bool isClient) {
  WorldManager* world = WorldManager::Instance();
  RuntimeLandData* land =
      world->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 10, 30, 30, 20, 10), {0, 0}, isClient, 1).get();
  // The two areas lie apart, so moving the caster from one to the other changes its combat zone.
  land->CreateAreaController(false, "", BM::RuntimeAreaType::General, 0, true, true, 0, {0, 0}, {8, 8}, 0,
                             BM::CombatZoneType::PVP, false, false, false);
  land->CreateAreaController(false, "", BM::RuntimeAreaType::General, 0, true, true, 0, {15, 15}, {4, 4}, 0,
                             BM::CombatZoneType::Safe, false, false, false);
}

std::shared_ptr<BM::Equipment> Artifact() {
  // The checks rest on these stats: CoolDown puts the next use 30 s ahead, and Health heals by 3.
  auto e = itemstest::Item("relic", kArtifactCard, EquipmentType::Artifact, EquipmentState::Character);
  for (auto [type, value] : {std::pair{BM::StatType::CoolDown, kCooldown}, std::pair{BM::StatType::Radius, 4.0f},
                             std::pair{BM::StatType::Health, 3.0f}}) {
    auto s = std::make_shared<BM::StatValue>();
    s->statType = type;
    s->value = value;
    e->stats.push_back(s);
  }
  return e;
}

GameObject* Timed(const std::string& pool) {
  GameObject* go = GameObject::Create(pool);
  // Inactive before the component is added, so that the pool name and label are set before the
  // object is first shown.
  go->SetActive(false);
  auto* a = go->AddComponent<AutoDestroy>();
  a->poolName = pool;
  a->floatingLabel = GameObject::Create("label", go)->AddComponent<platform::RichText>();
  return go;
}

class ArtifactSkillLoopback : public ::testing::Test {
 public:
  ArtifactSkillLoopback() {
    // The combat calls are served before the server starts, so no client can connect ahead of
    // them.
    PlayerServerCombat::ServeCombatCalls();
    world.StartServer();
    // Server and client share one process but not one context. In() runs its body on the chosen
    // side, so WorldManager::Instance() and the like resolve to that side's objects.
    LogicWorld::In(*world.server, [&] {
      MakeGround(false);
      cards = std::make_unique<records_test::InMemoryCardCatalog>();
      auto card = itemstest::CardOf(kArtifactCard, EquipmentType::Artifact);
      card->skillType = BM::SkillType::HeathAOE;
      cards->Add(card);
      auto record = server_test::AddCharacter(*world.hub, kAccount, 4);
      // Replaces whatever the record wore, leaving the artifact as the only equipment.
      record->equipments = {Artifact()};
    });
    c = &world.AddClient();
    world.Login(*c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*c, kAccount));
    // Token() gives 0 while there is no local player, so a non-zero value shows that the character
    // has arrived on the client.
    EXPECT_TRUE(world.TickUntil([&] { return Token() != 0; }));
    LogicWorld::In(*c->context, [&] {
      // The client's own card table, as its UI reads it after the login.
      BM::DataHolder& data = BM::DataHolder::Instance();
      while (data.GetDataCount<BM::Card>() <= kArtifactCard) data.AddData<BM::Card>();
      // Rows are appended until the count passes 3, so there is one to fetch for this card. Its
      // skill type matches the server's card, as the server applies the skill and the client picks
      // the effect.
      data.GetData<BM::Card>(kArtifactCard)->skillType = BM::SkillType::HeathAOE;
      // Comes after the card is filled in, so that the refreshed caches include it.
      UIManager::instance()->RefreshDataCaches();
      // Objects of these shared pools are counted later under the full name, such as "VFX/VFX Buff
      // AOE_1".
      for (const char* name : {"VFX Buff AOE_1", "VFXHealSingleTarget"})
        platform::EffectPools::Register(platform::EffectPools::kShared, name,
                                        [] { return Timed(std::string(platform::EffectPools::kShared)); });
      platform::EffectPools::Register("PlayerHealEffect", "PlayerHealEffect", [] { return Timed("PlayerHealEffect"); });
      // Created once the pools it takes its effects from are registered.
      GameObject::Create("VfxManager")->AddComponent<VfxManager>();
    });
    // The server's own copy of the player, not the client's local one. With a single client
    // joined, the first connection that has an identity is the right one.
    server = LogicWorld::In(*world.server, []() -> PlayerBehavior* {
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (connection->identity()) return connection->identity()->GetComponent<PlayerBehavior>();
      return nullptr;
    });
    EXPECT_NE(server, nullptr);
    world.Tick(30);
    // The client's lands, once the login's world has arrived in place of whatever it had.
    LogicWorld::In(*c->context, [&] { MakeGround(true); });
    world.Tick(30);
    // Wounded once its character is loaded, which begins it at full health (a character of no
    // stats has 10), so that the heal shows.
    LogicWorld::In(*world.server, [&] { server->SetHealth(4); });
    world.Tick(5);
  }
  ~ArtifactSkillLoopback() override {
    // Released in the server's context, where it was made; left to the member's own destructor it
    // would go outside that context.
    LogicWorld::In(*world.server, [&] { cards.reset(); });
  }

  int32_t Token() {
    return LogicWorld::In(*c->context, [&] {
      PlayerBehavior* local = LoginWorld::LocalPlayer(*c);
      return local ? local->GetApiToken() : 0;
    });
  }
  void Use(int32_t token = 0) {
    // 0 stands for the client's real token, so a test passes a number only to send a wrong one.
    const int32_t sent = token ? token : Token();
    LogicWorld::In(*c->context, [&] { LoginWorld::LocalPlayer(*c)->RequestUseSkill(sent); });
    // Gives the request time to reach the server and the broadcast time to come back before
    // anything is checked.
    world.Tick(10);
  }
  // What a use may change on the server, compared as one value so that a refusal is a single
  // equality check.
  struct Seen {
    int32_t health = 0;
    std::string next, stored;
    bool operator==(const Seen&) const = default;
  };
  Seen OnServer() {
    return LogicWorld::In(*world.server, [&] {
      // Without an inventory the text is "?", which cannot pass for the empty text of a skill not
      // used yet.
      auto* inventory = dynamic_cast<ICharacterInventory*>(server->GetItemContainer(ItemContainerKind::Inventory));
      return Seen{static_cast<int32_t>(server->GetHealth()), inventory ? inventory->GetNextTimeUseSkill() : "?",
                  world.hub->GetCharacterData(kAccount)->nextTimeUseSkill.str()};
    });
  }
  std::size_t Out(std::string_view pool) {
    return LogicWorld::In(*c->context, [&] {
      platform::ObjectPool* found = platform::ObjectPools::Current().Find(pool);
      // Instances that are not free are on show. A pool that does not exist counts as 0 too, so a
      // test that wants proof of showing has to see a 1 first.
      return found ? found->InstanceCount() - found->FreeCount() : 0;
    });
  }
  void MoveCaster(platform::Vector2 to) {
    LogicWorld::In(*world.server, [&] {
      server->transform().SetPosition({to.x, to.y, 0});
      // Follows the move, so that the server's land data matches the new position before the skill
      // is requested.
      server->UpdateLandData(true);
    });
  }

  // Declared first and so destroyed last: `c` and `server` point to objects that live in it.
  LoginWorld world{"loopback"};
  Client* c = nullptr;
  PlayerBehavior* server = nullptr;
  std::unique_ptr<records_test::InMemoryCardCatalog> cards;
};

TEST_F(ArtifactSkillLoopback, OnPvpGroundTheSkillHealsStoresItsCooldownAndShowsFromPoolsThatRefill) {
  const Seen before = OnServer();
  ASSERT_EQ(before.health, 4);
  ASSERT_TRUE(before.next.empty());
  Use();
  const Seen after = OnServer();
  // 4 + 3 = 7 stays below the full health of 10, so the upper limit cannot hide a wrong amount.
  EXPECT_EQ(after.health, 7) << "healed by the artifact's Health stat";
  ASSERT_FALSE(after.next.empty());
  EXPECT_EQ(after.stored, after.next) << "the next use is stored with the character";
  // Measured in the server's context, against the clock the server goes by.
  const double left = LogicWorld::In(*world.server, [&] {
    return (KDR::DataModel::Utils::DataUtils::StringToTime(after.next) - BattleManager::Now()).TotalSeconds();
  });
  // The 2 s of slack cover the ticks between the use and this reading; more than 30 s left would
  // mean too long a wait was stored.
  EXPECT_GT(left, kCooldown - 2);
  EXPECT_LE(left, kCooldown);
  EXPECT_EQ(Out("VFX/VFX Buff AOE_1"), 1u) << "the broadcast skill, shown as the card's area effect";
  EXPECT_EQ(Out("PlayerHealEffect"), 1u) << "and the heal's number";
  // Long enough for the timed objects to run out and go back to their pools.
  world.Tick(180);
  for (std::string_view pool : {"VFX/VFX Buff AOE_1", "PlayerHealEffect", "VFX/VFXHealSingleTarget"})
    EXPECT_EQ(Out(pool), 0u) << pool << " holds its objects again";

  Use();  // still cooling down
  // Health stays at 7 and the next use keeps its time, so a refused attempt does not extend the
  // wait.
  EXPECT_EQ(OnServer(), after);
  EXPECT_EQ(Out("VFX/VFX Buff AOE_1"), 0u);
}

TEST_F(ArtifactSkillLoopback, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(ArtifactSkillLoopback&)> arrange;
    bool wrongToken;
  };
  const Case cases[] = {
      {"a wrong token", [](ArtifactSkillLoopback&) {}, true},
      {"off PvP ground",
       [](ArtifactSkillLoopback& t) {
         // The middle of the Safe area that MakeGround lays.
         t.MoveCaster({15, 15});
       },
       false},
      {"no artifact worn",
       [](ArtifactSkillLoopback& t) {
         // Removed by the id given in Artifact(), and on the server, since that is the side that
         // decides on the use.
         LogicWorld::In(*t.world.server,
                        [&] { t.server->GetItemContainer(ItemContainerKind::Equipment)->RemoveEquipment("relic"); });
       },
       false},
  };
  const Seen before = OnServer();
  // The cases share one world and are compared with the same first snapshot, so none of them may
  // leave a trace in it.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.arrange(*this);
    // One more than the real token cannot match it.
    Use(k.wrongToken ? Token() + 1 : 0);
    EXPECT_EQ(OnServer(), before);
    EXPECT_EQ(Out("VFX/VFX Buff AOE_1"), 0u);
  }
}

}  // namespace artifact_skill_loopback_test
