// The built-in content against its progression (resources/Progression.md), with the server's own
// combat on the built-in world and tables: in each land and ring a character of that ring's power,
// wearing the page's items at their weakest roll, fells every monster of the ring's tiles and falls
// to each of its bosses alone; five characters geared for the undead ring take the nearest orc
// village from its guards without a fall, and two new characters take it too, reviving where they
// fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arenas/events/EventManager.h"
#include "arenas/tests/BuiltInWorldTestSupport.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "mobs/MobBehavior.h"
#include "world/ports/IMobManager.h"

namespace progression_balance_test {

using namespace built_in_world_test;
using BM::RareType;
using platform::Str;
using platform::Vector2;

// One item worn, as the page names it: the card, the quarter of its stat ranges it rolled in
// (its rarity) and its level.
struct Worn {
  int32_t card;
  RareType rarity;
  int32_t level;
};
using Loadout = std::vector<Worn>;

// The page's characters.
const Loadout kStarterOutfit = {
    {138, RareType::Common, 0}, {54, RareType::Common, 0}, {28, RareType::Common, 0}, {45, RareType::Common, 0}};
const Loadout kGrassRing = {{138, RareType::Common, 3},
                            {54, RareType::Common, 3},
                            {28, RareType::Common, 3},
                            {45, RareType::Common, 3},
                            {59, RareType::Common, 3}};
const Loadout kUndeadRing = {{142, RareType::Common, 3},
                             {56, RareType::Common, 3},
                             {30, RareType::Common, 3},
                             {47, RareType::Common, 3},
                             {61, RareType::Common, 3}};
const Loadout kWhiteRing = {{143, RareType::Rare, 5},
                            {57, RareType::Rare, 5},
                            {40, RareType::Rare, 5},
                            {48, RareType::Rare, 5},
                            {62, RareType::Rare, 5}};

// The item at the low end of its rarity's quarter of every stat range of its card.
std::shared_ptr<BM::Equipment> WeakestRoll(const Worn& worn) {
  auto item = std::make_shared<BM::Equipment>(worn.card, worn.rarity, true);
  const auto card = BM::DataHolder::Instance().GetCard(worn.card);
  EXPECT_TRUE(card) << "card " << worn.card;
  if (!card) return item;
  EXPECT_EQ(item->stats.size(), card->stats.size()) << "card " << worn.card;
  for (std::size_t i = 0; i < card->stats.size() && i < item->stats.size(); ++i) {
    const BM::Stat& s = *card->stats[i];
    const float quarter = (s.maxValue - s.minValue) / 4;
    item->stats[i]->value = s.minValue == s.maxValue ? s.value : s.minValue + quarter * static_cast<float>(worn.rarity);
  }
  item->level = worn.level;
  item->state = BM::EquipmentState::Character;
  return item;
}

class ProgressionBalance : public BuiltInWorld {
 protected:
  // The character wears the loadout and nothing else, at full health.
  void Wear(const std::string& account, const Loadout& loadout) {
    OnServer([&] {
      auto record = world.hub->GetCharacterData(account);
      ASSERT_TRUE(record);
      record->equipments.clear();
      for (const Worn& w : loadout) record->equipments.push_back(WeakestRoll(w));
      PlayerBehavior* player = ServerPlayer(account);
      player->LogicLoadCharacterData(record, false);
      player->OnUpdateStats();
      player->SetFullHealth();
    });
    world.Tick(5);
  }

  // A character with nothing to fight strikes the tile it stands on, and a broken tile can let out
  // a monster that would join the next fight: the fights stand on the open ground nearest `at`.
  Vector2 OpenGroundNear(Vector2 at) {
    return OnServer([&] {
      const WorldManager* world = WorldManager::Instance();
      const platform::Vector2Int centre{static_cast<int>(at.x), static_cast<int>(at.y)};
      for (int r = 0; r <= 12; ++r)
        for (int dx = -r; dx <= r; ++dx)
          for (int dy = -r; dy <= r; ++dy) {
            if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
            const platform::Vector2Int cell{centre.x + dx, centre.y + dy};
            const RuntimeLandData* land = world ? world->GetLandData(cell) : nullptr;
            const auto* tile = land ? land->GetMapData(cell) : nullptr;
            if (land && (!tile || tile->health <= 0))
              return Vector2{static_cast<float>(cell.x), static_cast<float>(cell.y)};
          }
      ADD_FAILURE() << "no open ground near " << at.x << "," << at.y;
      return at;
    });
  }

  struct Outcome {
    bool monsterFell = false;
    bool characterFell = false;
    float characterLeft = 0;  // share of its health
    float monsterLeft = 0;
    float seconds = 0;
  };
  // A monster of that card let out beside the character, fought until one of them falls; the
  // monster is taken away and the character stood up again at full health afterwards.
  Outcome Fight(const std::string& account, int32_t card) {
    const platform::Ref<MobBehavior> mob = OnServer([&] {
      PlayerBehavior* player = ServerPlayer(account);
      RuntimeLandData* land = player->GetRuntimeLandData();
      IMobManager* mobs = platform::Service<IMobManager>::Get();
      if (!land || !mobs) return platform::Ref<MobBehavior>();
      platform::Ref<MobBehavior> m = mobs->SpawnMonster(card, player->Position2D() + Vector2(0.8f, 0), false, 0, *land);
      land->AddSpawnedMob(m);
      return m;
    });
    Outcome out;
    if (!mob) {
      ADD_FAILURE() << "no monster of card " << card;
      return out;
    }
    const float monsterHealth = OnServer([&] { return static_cast<float>(mob->GetMaxHealth()); });
    const float characterHealth = OnServer([&] { return static_cast<float>(ServerPlayer(account)->GetMaxHealth()); });
    int ticks = 0;
    world.TickUntil(
        [&] {
          ++ticks;
          return OnServer([&] { return mob->GetHealth() < 1 || ServerPlayer(account)->GetHealth() < 1; });
        },
        120 * 60);
    OnServer([&] {
      PlayerBehavior* player = ServerPlayer(account);
      out.monsterFell = mob->GetHealth() < 1;
      out.characterFell = player->GetHealth() < 1;
      out.characterLeft = player->GetHealth() / characterHealth;
      out.monsterLeft = mob->GetHealth() / monsterHealth;
      out.seconds = static_cast<float>(ticks) / 60;
      mob->SetHealth(0);
      if (out.characterFell) player->LogicRevive(false);
      player->SetFullHealth();
    });
    world.Tick(60);
    return out;
  }
  struct Siege {
    bool taken = false;
    float seconds = 0;
    int falls = 0;
  };
  // A clan of `members` characters wearing the loadout, its first the leader, fights the orc village
  // nearest the centre land's village for its main hall until the clan holds it or the time runs
  // out; with `revive`, a character that falls stands up again where it fell two seconds later, as
  // the HUD's revive button has it.
  Siege TakeNearestVillage(int members, const Loadout& loadout, bool revive, float seconds) {
    const std::string village = "75_0";
    EventManager* events = nullptr;
    OnServer([&] {
      StandUpVillages();
      events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
      events->SpawnOrcVillage();
      EXPECT_TRUE(events->orcs.contains("Orc King_" + village)) << "its guards stand";
    });
    std::vector<std::string> accounts;
    for (int i = 0; i < members; ++i) {
      const std::string name = "member" + std::to_string(i);
      LogIn(name);
      accounts.push_back(name + "_s1");
      Wear(accounts.back(), loadout);
    }
    OnServer([&] {
      auto clan = std::make_shared<BM::ClanData>();
      clan->clanName = "Wolves";
      clan->leader = accounts.front();
      clan->score = 100000;  // above the village score a clan needs
      world.hub->clanDatas["Wolves"] = clan;
      for (const std::string& account : accounts) {
        const bool leads = account == accounts.front();
        const BM::MemberRole role = leads ? BM::MemberRole::Leader : BM::MemberRole::Member;
        clan->AddClanMember(std::make_shared<BM::ClanMember>(account, role));
        auto record = world.hub->GetCharacterData(account);
        record->clanId = "Wolves";
        record->memberRole = role;
        ServerPlayer(account)->NetworkmemberRole(role);
        ServerPlayer(account)->UpdateClanId(Str("Wolves"));
      }
    });
    // The clan goes at the village's guards one after the other, side by side, the nearest first
    // (those about it come at it as they will); once none stands, the leader steps up to the hall,
    // whose blow takes the village (a member's would not), the others beside it out of its reach.
    const auto moveAll = [&](const std::function<Vector2(std::size_t)>& post) {
      OnServer([&] {
        for (std::size_t i = 0; i < accounts.size(); ++i)
          ASSERT_TRUE(ServerPlayer(accounts[i])
                          ->TeleportToLand(Str("CenterLand"), Str(""), post(i), true,
                                           PlayerBehavior::TeleportMode::Normal, 0, false));
      });
    };
    // The living guard nearest the clan's leader, none once all have fallen.
    const auto nextGuard = [&]() -> MobBehavior* {
      const Vector2 from = ServerPlayer(accounts.front())->Position2D();
      MobBehavior* best = nullptr;
      const auto data = WorldManager::Instance()->GetOrcVillageData({75, 0});
      for (const std::string& key : EventManager::OrcKeys(village, data ? data->size : 0)) {
        const auto it = events->orcs.find(key);
        MobBehavior* m = it == events->orcs.end() ? nullptr : it->second.get();
        if (m && m->GetHealth() >= 1 &&
            (!best || (m->Position2D() - from).magnitude() < (best->Position2D() - from).magnitude()))
          best = m;
      }
      return best;
    };
    const auto goAt = [&](Vector2 at) {
      moveAll([&](std::size_t i) {
        return Vector2{at.x - 0.5f + 0.35f * static_cast<float>(i % 3),
                       at.y + 0.9f + 0.35f * static_cast<float>(i / 3)};
      });
    };
    Siege out;
    std::vector<int> down(accounts.size(), -1);  // the frame each fallen character fell at
    int frame = 0;
    bool atHall = false;
    out.taken = world.TickUntil(
        [&] {
          ++frame;
          const bool taken = OnServer([&] {
            for (std::size_t i = 0; i < accounts.size(); ++i) {
              PlayerBehavior* p = ServerPlayer(accounts[i]);
              if (p->GetHealth() < 1 && down[i] < 0) {
                down[i] = frame;
                ++out.falls;
              } else if (down[i] >= 0 && revive && frame - down[i] >= 120) {
                p->LogicRevive(false);
                p->SetFullHealth();
                down[i] = -1;
              }
            }
            return world.hub->GetClanData("Wolves")->villageId.str() == village;
          });
          if (!atHall && frame % 30 == 0) {
            const platform::Ref<MobBehavior> guard = OnServer(nextGuard);
            if (!guard) {
              atHall = true;
              moveAll([](std::size_t i) {
                if (i == 0) return Vector2{75, 1.2f};
                return Vector2{75 + (i % 2 ? -1.2f : 1.2f), 2.8f + 0.4f * static_cast<float>((i - 1) / 2)};
              });
            } else {
              // Each goes up to the guard, as a player's stick does.
              goAt(OnServer([&] { return guard->Position2D(); }));
            }
          }
          return taken;
        },
        static_cast<int>(seconds * 60));
    out.seconds = static_cast<float>(frame) / 60;
    return out;
  }
};

TEST_F(ProgressionBalance, EachRingsCharacterFellsItsTilesMonstersAndFallsToItsBossesAlone) {
  OnServer([&] { StandUpVillages(); });
  struct Ring {
    const char* name;
    std::string_view land;
    Vector2 at;  // a cell of the ring, clear of its areas: the fights stand on open ground about it
    const Loadout* loadout;
    float power;  // the page's figure for the ring: the loadout's live power at least
    std::vector<int32_t> pool;
    std::vector<int32_t> bosses;
  };
  const Ring rings[] = {
      {"the beginner land", "BeginnerLand", {-400, 25}, &kStarterOutfit, 150, {33, 34, 37, 36}, {1043}},
      {"the centre land's grass ring", "CenterLand", {-20, 15}, &kGrassRing, 220, {33, 34, 37, 36}, {51, 52, 53, 39}},
      {"the centre land's undead ring", "CenterLand", {60, 30}, &kUndeadRing, 400, {210, 212, 209, 211}, {39, 780}},
      {"the undead land", "UndeadLand", {430, 10}, &kUndeadRing, 400, {212, 816}, {}},
      {"the centre land's white ring", "CenterLand", {120, 40}, &kWhiteRing, 850, {615, 618, 617}, {616}},
  };
  Client& ann = LogIn("ann");
  for (const Ring& ring : rings) {
    SCOPED_TRACE(ring.name);
    MoveTo(ann, "ann_s1", ring.land, OpenGroundNear(ring.at));
    Wear("ann_s1", *ring.loadout);
    EXPECT_GE(OnServer([&] { return ServerPlayer("ann_s1")->GetPower(); }), ring.power);
    for (int32_t card : ring.pool) {
      const Outcome o = Fight("ann_s1", card);
      EXPECT_TRUE(o.monsterFell && !o.characterFell && o.characterLeft > 1.0f / 3)
          << "monster " << card << ": the character keeps " << o.characterLeft << " of its health, the monster "
          << o.monsterLeft << " of its own, after " << o.seconds << " s";
    }
    for (int32_t card : ring.bosses) {
      const Outcome o = Fight("ann_s1", card);
      EXPECT_TRUE(o.characterFell && o.monsterLeft > 0.5f)
          << "boss " << card << ": the character keeps " << o.characterLeft << " of its health, the boss "
          << o.monsterLeft << " of its own, after " << o.seconds << " s";
    }
  }
}

TEST_F(ProgressionBalance, FiveCharactersOfTheUndeadRingTakeTheNearestOrcVillage) {
  const Siege siege = TakeNearestVillage(5, kUndeadRing, true, 60);
  EXPECT_TRUE(siege.taken) << "in " << siege.seconds << " s";
  EXPECT_EQ(siege.falls, 0) << "none of them falls";
}

TEST_F(ProgressionBalance, TwoNewCharactersTakeTheNearestOrcVillageRevivingWhereTheyFall) {
  const Siege siege = TakeNearestVillage(2, kStarterOutfit, true, 180);
  EXPECT_TRUE(siege.taken) << "in " << siege.seconds << " s, with " << siege.falls << " falls";
  EXPECT_LE(siege.falls, 8) << "a few falls, not an endless round of them";
}

}  // namespace progression_balance_test
