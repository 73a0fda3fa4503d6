// A real server on the built-in world and its clients over the loopback transport, each client
// building its lands from the configuration the server sends at log-in: two players matched for the
// colosseum stand in its arena area and hurt each other, a clan takes an orc village by felling its
// main hall, the villages' guards keep to their villages, and a player who walks into a fire craft
// sees the HUD's craft button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/arena/ArenaCalls.h"
#include "arenas/events/EventManager.h"
#include "arenas/tests/BuiltInWorldTestSupport.h"
#include "arenas/tests/EventTestSupport.h"
#include "data/records/Arena.h"
#include "data/records/Clan.h"
#include "data/static/DataHolder.h"
#include "hud/main/HUDView.h"
#include "mobs/MobBehavior.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace built_in_world_loopback_test {

using namespace built_in_world_test;
using BM::ArenaState;
using platform::Str;
using platform::Vector2;

constexpr int32_t kDuel = 0;

using BuiltInWorldLoopback = BuiltInWorld;

TEST_F(BuiltInWorldLoopback, TwoPlayersMatchedForTheColosseumStandInItsArenaAndHurtEachOther) {
  EventManager* events = nullptr;
  ArenaBehavior* duel = nullptr;
  platform::Vector2 registerZone;
  OnServer([&] {
    // The colosseum's event for this test's server, over the whole season; the arena itself is the
    // built-in one, at its row's place, with short phases.
    event_test::AddSeasonDaysEvent(BM::GameEventId::Coloseum, 0, 30);
    auto row = BM::DataHolder::Instance().GetData<BM::Arena>(kDuel);
    ASSERT_TRUE(row);
    row->earlyRegistrationTime = 0;
    row->preparationTime = 1;
    row->matchDuration = 300;
    row->endMatchTime = 1;
    registerZone = {row->revivePosX, row->revivePosY};
    events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    events->CreateEventData();
    events->CreateArenaData();
    duel = events->GetArena(kDuel);
    ASSERT_TRUE(duel);
  });
  Client& ann = LogIn("ann");
  Client& bob = LogIn("bob");
  EXPECT_EQ(OnServer([&] { return ServerPlayer("ann_s1")->GetRuntimeLandData()->LandName().str(); }), "BeginnerLand")
      << "a new character begins in the beginner land";
  // Both walk up to the arena's register zone in the centre land.
  MoveTo(ann, "ann_s1", "CenterLand", registerZone);
  MoveTo(bob, "bob_s1", "CenterLand", registerZone + Vector2(1, 0));
  EXPECT_EQ(OnServer([&] { return AreaIdOf(*ServerPlayer("ann_s1")); }), "Register_Arena_1");
  ASSERT_TRUE(world.TickUntil([&] { return OnServer([&] { return duel->State() == ArenaState::FindMatch; }); }));
  for (Client* c : {&ann, &bob})
    LogicWorld::In(*c->context, [&] {
      ArenaCalls::RequestRegisterArena(*LoginWorld::LocalPlayer(*c), kDuel, c->session->GetApiToken());
    });
  ASSERT_TRUE(world.TickUntil([&] { return OnServer([&] { return duel->State() == ArenaState::Playing; }); }, 900))
      << "matched, moved in and released";
  world.Tick(30);

  // Each stands in the arena's area, where players may fight, in teams of one.
  OnServer([&] {
    PlayerBehavior* a = ServerPlayer("ann_s1");
    PlayerBehavior* b = ServerPlayer("bob_s1");
    for (PlayerBehavior* p : {a, b}) {
      EXPECT_EQ(AreaIdOf(*p), "Arena_1");
      EXPECT_EQ(p->lockAreaId.str(), "Arena_1") << "held in the arena";
      EXPECT_EQ(p->GetCombatZone(), BM::CombatZoneType::PVPArena);
    }
    EXPECT_NE(a->GetTeamId().str(), b->GetTeamId().str());
    EXPECT_TRUE(a->CanAttack(b));
    EXPECT_TRUE(b->CanAttack(a));
  });
  // The clients' own worlds agree.
  for (Client* c : {&ann, &bob})
    EXPECT_EQ(LogicWorld::In(*c->context, [&] { return AreaIdOf(*LoginWorld::LocalPlayer(*c)); }), "Arena_1");

  // Face to face, the server's own combat lands their hits.
  const auto healths = [&] {
    return OnServer([&] {
      return std::pair{ServerPlayer("ann_s1")->GetHealth(), ServerPlayer("bob_s1")->GetHealth()};
    });
  };
  const auto before = healths();
  OnServer([&] {
    const Vector2 at = ServerPlayer("ann_s1")->Position2D();
    ServerPlayer("bob_s1")->transform().SetPosition({at.x + 0.8f, at.y, 0});
  });
  ASSERT_TRUE(world.TickUntil(
      [&] {
        const auto now = healths();
        return now.first < before.first && now.second < before.second;
      },
      600))
      << "ann " << healths().first << " of " << before.first << ", bob " << healths().second << " of " << before.second;
}

TEST_F(BuiltInWorldLoopback, AClanTakesAnOrcVillageByFellingItsMainHall) {
  const std::string village = "75_0";
  OnServer([&] {
    StandUpVillages();
    // The season's villages, as their event sets them up: an orc clan and its main hall each, and
    // its orcs. The server has stood for less than a month; its season is the configuration's.
    auto* events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    events->SpawnOrcVillage();
    std::size_t kings = 0;
    for (const auto& [key, orc] : events->orcs) kings += key.starts_with("Orc King_");
    EXPECT_EQ(kings, 8u) << "each village's orcs stand guard, led by their king";
    ASSERT_TRUE(events->orcs.contains("Orc King_" + village));
    // This village's guards are fought off first; its hall stands alone.
    events->DisableOrcInVillage(village);
    EXPECT_FALSE(events->orcs.contains("Orc King_" + village));
  });
  Client& ann = LogIn("ann");
  OnServer([&] {
    auto clan = std::make_shared<BM::ClanData>();
    clan->clanName = "Wolves";
    clan->leader = "ann_s1";
    clan->AddClanMember(std::make_shared<BM::ClanMember>("ann_s1", BM::MemberRole::Leader));
    clan->diamond = 100;
    clan->score = 100000;  // above the village score a clan needs
    world.hub->clanDatas["Wolves"] = clan;
    // Ann leads it, as a clan's founder does.
    auto record = world.hub->GetCharacterData("ann_s1");
    record->clanId = "Wolves";
    record->memberRole = BM::MemberRole::Leader;
    ServerPlayer("ann_s1")->NetworkmemberRole(BM::MemberRole::Leader);
    ServerPlayer("ann_s1")->UpdateClanId(Str("Wolves"));
  });
  const std::string orcClan = OnServer([&] { return world.hub->GetOrcClanName(village); });
  const std::string hallId = OnServer([&] {
    const auto data = WorldManager::Instance()->GetOrcVillageData({75, 0});
    EXPECT_TRUE(data) << "the built-in world has the village";
    return data ? world.hub->GetMainBuildingId(*data->villageBuildings.at(village)) : std::string();
  });
  ASSERT_FALSE(hallId.empty());
  OnServer([&] {
    EXPECT_EQ(world.hub->GetClanData(orcClan)->villageId.str(), village) << "the orcs hold it";
    auto* hall = dynamic_cast<CharacterBehavior*>(world.hub->GetPlayerBehavior(hallId));
    ASSERT_TRUE(hall) << "its main hall stands";
    EXPECT_EQ(hall->clanId.Value().str(), orcClan);
    // Worn down already, so a few of the player's blows fell it.
    hall->SetHealth(2);
  });

  MoveTo(ann, "ann_s1", "CenterLand", {75, 1.2f});
  EXPECT_EQ(OnServer([&] { return AreaIdOf(*ServerPlayer("ann_s1")); }), "OrcVillage_1");
  EXPECT_TRUE(OnServer([&] {
    return ServerPlayer("ann_s1")->CanAttack(dynamic_cast<CharacterBehavior*>(world.hub->GetPlayerBehavior(hallId)));
  }));
  ASSERT_TRUE(world.TickUntil(
      [&] { return OnServer([&] { return world.hub->GetClanData("Wolves")->villageId.str() == village; }); }, 900))
      << "the clan takes the village; the hall's health " << OnServer([&] {
           auto* hall = dynamic_cast<CharacterBehavior*>(world.hub->GetPlayerBehavior(hallId));
           return hall ? hall->GetHealth() : -1.0f;
         })
      << ", ann at " << OnServer([&] { return Text(ServerPlayer("ann_s1")->Position2D()); });
  OnServer([&] {
    EXPECT_TRUE(world.hub->GetClanData(orcClan)->villageId.empty()) << "the orcs lost it";
    EXPECT_FALSE(world.hub->GetClanData("Wolves")->villageDate.empty()) << "the day the clan took it";
  });
}

// The guards' kinds walk about the place they were posted at: every guard stands in its village
// after a while, rather than wandering off toward the land's centre.
TEST_F(BuiltInWorldLoopback, EachVillagesGuardsKeepToTheirVillage) {
  EventManager* events = nullptr;
  OnServer([&] {
    StandUpVillages();
    events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    events->SpawnOrcVillage();
  });
  world.Tick(40 * 60);
  OnServer([&] {
    std::size_t guards = 0;
    for (const auto& village : WorldManager::Instance()->GetAllOrcVillageDatas()) {
      ASSERT_TRUE(village);
      const Vector2 centre{static_cast<float>(village->centerPosX), static_cast<float>(village->centerPosY)};
      for (const std::string& key : EventManager::OrcKeys(village->id.str(), village->size)) {
        const auto it = events->orcs.find(key);
        ASSERT_NE(it, events->orcs.end()) << key;
        const MobBehavior* guard = it->second.get();
        ASSERT_TRUE(guard) << key;
        ++guards;
        const Vector2 d = guard->Position2D() - centre;
        EXPECT_TRUE(std::fabs(d.x) <= 12 && std::fabs(d.y) <= 12)
            << key << " stands at " << Text(guard->Position2D()) << ", its village at " << Text(centre);
      }
    }
    EXPECT_EQ(guards, 8u * 9u) << "a king, two leaders and six orcs in each of the eight villages";
  });
}

TEST_F(BuiltInWorldLoopback, TheGuardsSettingKeepsTheOrcsAwayButNotTheOrcClans) {
  EventManager* events = nullptr;
  OnServer([&] {
    StandUpVillages();
    events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
  });
  // Each value: whether the orcs stand guard, and whether an error line names the value.
  const struct {
    const char* value;
    bool guarded;
    bool refused;
  } cases[] = {{"0", false, false}, {"1", true, false}, {"", true, false}, {"off", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    OnServer([&] {
      world.server->engine.environment().SetVariable(std::string(EventManager::kVillageGuardsSetting), c.value);
      events->SpawnOrcVillage();
      EXPECT_EQ(events->orcs.contains("Orc King_75_0"), c.guarded);
      EXPECT_EQ(events->orcs.empty(), !c.guarded);
      EXPECT_EQ(world.hub->GetClanData(world.hub->GetOrcClanName("75_0"))->villageId.str(), "75_0")
          << "the orcs' clan holds its village all the same";
      EXPECT_EQ(log.Contains("GAME_VILLAGE_GUARDS=\"off\" is not 0 or 1"), c.refused);
      for (const auto& village : WorldManager::Instance()->GetAllOrcVillageDatas())
        if (village) events->DisableOrcInVillage(village->id.str());
      EXPECT_TRUE(events->orcs.empty());
    });
  }
  OnServer([&] { world.server->engine.environment().UnsetVariable(std::string(EventManager::kVillageGuardsSetting)); });
}

TEST_F(BuiltInWorldLoopback, APlayerWhoWalksIntoAFireCraftSeesTheCraftButton) {
  Client& ann = LogIn("ann");
  // The HUD's craft button, on a HUD view of the client's own.
  TabButtonUI* craft = LogicWorld::In(*ann.context, [&] {
    auto* canvas = platform::UIBuilder::CreateCanvas("Main");
    platform::GameObject& go =
        platform::UIBuilder::CreateRect("HUDView", &canvas->gameObject(), platform::RectPlacement::Stretch())
            ->gameObject();
    auto* view = go.AddComponent<HUDView>();
    view->uiElementHost = go.AddComponent<UIElementHost>();
    const auto button = [&](const std::string& name) {
      auto* rect = platform::UIBuilder::CreateRect(name, &go);
      auto* tab = rect->gameObject().AddComponent<TabButtonUI>();
      tab->uiButton = rect->gameObject().AddComponent<platform::Button>();
      tab->uiImage = platform::UIBuilder::CreateImage("Fill", &rect->gameObject());
      tab->text = platform::UIBuilder::CreateText("Label", &rect->gameObject(), "");
      tab->blockInteractable = rect->gameObject().AddComponent<BlockInteractable>();
      tab->blockInteractable->selectable = tab->uiButton.get();
      rect->gameObject().SetActive(false);
      return tab;
    };
    view->craftButton = button("Craft");
    view->buttonNPC = button("Npc");
    return view->craftButton.get();
  });
  const auto shown = [&] { return LogicWorld::In(*ann.context, [&] { return craft->gameObject().activeSelf(); }); };
  world.Tick(60);
  EXPECT_FALSE(shown()) << "none at the spawn";

  struct Step {
    std::string_view land;
    const char* area;  // the fire craft to stand in, or none
    Vector2 at;
  };
  const auto centreOf = [&](std::string_view land, const char* id) {
    return OnServer([&] {
      return WorldManager::Instance()->GetLandData(land)->GetAreaController(std::string_view(id))->Position();
    });
  };
  const Step steps[] = {
      {"BeginnerLand", "Beginner_FireCraft", centreOf("BeginnerLand", "Beginner_FireCraft")},
      {"BeginnerLand", nullptr, centreOf("BeginnerLand", "Beginner_Healing_Pool") + Vector2(0, -3)},
      {"CenterLand", "FireCraft_1", centreOf("CenterLand", "FireCraft_1")},
      {"CenterLand", nullptr, {0, -3}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.land) + (step.area ? std::string(" ") + step.area : std::string(" outside")));
    MoveTo(ann, "ann_s1", step.land, step.at);
    if (step.area) {
      EXPECT_EQ(LogicWorld::In(*ann.context, [&] { return AreaIdOf(*LoginWorld::LocalPlayer(ann)); }), step.area);
    }
    EXPECT_TRUE(world.TickUntil([&] { return shown() == (step.area != nullptr); }, 120));
  }
}

}  // namespace built_in_world_loopback_test
