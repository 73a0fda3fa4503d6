// The building skills' costs, each beside a plain loop of the same work in the same run:
//   - one server frame of a village of 4 heal areas and 4 damage buffs with 50 players in range
//     (the contact step, every skill's timer, one heal and one buff cycle of each), against a loop
//     that heals and buffs the same 50 players directly;
//   - the visual range's rescan of a siege unit with 40 and with 400 colliders in its circle (the
//     shared buffer query and the target rules), against a brute-force distance test of every one
//     followed by the same rules.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/records/Card.h"
#include "data/records/Stat.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "items/containers/CharacterEffects.h"
#include "items/containers/CharacterHealth.h"
#include "mobs/HealAreaSkill.h"
#include "mobs/MobTemplates.h"
#include "mobs/SiegeUnitBehavior.h"
#include "mobs/VisualRange.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::GameObject;
constexpr int kPlayers = 50;
constexpr int kTowers = 4;
constexpr float kDt = 1.0f / 60;
// The cap still fits an int32_t, which ends at 2,147,483,647. Characters start at half of it, so
// it takes 1,000,000,000 heals of 1 to fill one, and the heals keep finding room for the whole
// run.
constexpr int32_t kHealth = 2'000'000'000;

// Initialize comes first because the result of GetStat is written through without a null test, so
// a type passed here must be one the initialized sheet holds. A type listed twice keeps its last
// value.
std::shared_ptr<BM::StatData> Stats(std::initializer_list<std::pair<BM::StatType, float>> stats) {
  auto sheet = std::make_shared<BM::StatData>();
  sheet->Initialize(0);
  for (auto [type, value] : stats) sheet->GetStat(type)->value = value;
  return sheet;
}

// The base constructor has the server listening and the trigger contacts in place before a derived
// constructor creates or spawns anything, and the derived classes rely on that order.
class Field {
 public:
  Field() : scope_(engine_) {
    platform::Debug::SetConsoleOutput(false);
    platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0);
    GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  }
  // The destructor body runs while engine_, scope_ and the hubs are still alive, so the shutdown
  // happens inside the engine it belongs to.
  ~Field() { platform::NetworkServer::Shutdown(); }

  // Characters join the clan wolves with half their health missing. Nothing is spawned here: Tower
  // spawns its owner once the skill is attached, while the players and the siege field's buildings
  // stay unspawned.
  PlayerBehavior* Character(const std::string& name, platform::Vector2 at, BM::CharacterType type) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<platform::NetworkIdentity>();
    auto* p = go->AddComponent<PlayerBehavior>();
    p->characterType = type;
    p->NetworkuserName(platform::Str(name));
    p->NetworkclanId(platform::Str("wolves"));
    p->isInitialized = true;
    auto* health = go->AddComponent<CharacterHealth>();
    health->maxValue = kHealth;
    health->value = kHealth / 2;
    go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
    go->transform().SetPosition({at.x, at.y, 0});
    return p;
  }
  // The owner stands at the origin and the skill sits on a child with a trigger circle of its own.
  // The type name goes into the object's name because heal and buff towers both count from 0 to 3
  // and would otherwise share names.
  template <class S>
  S* Tower(int i, std::shared_ptr<BM::StatData> stats) {
    PlayerBehavior* owner = Character(std::string("tower").append(std::to_string(i)).append(typeid(S).name()), {0, 0},
                                      BM::CharacterType::Building);
    owner->statData = std::move(stats);
    GameObject* child = GameObject::Create("Skill", &owner->gameObject());
    auto* trigger = child->AddComponent<platform::CircleCollider2D>();
    trigger->isTrigger = true;
    // This is the same 8 as the Range stat that Village passes in; change the two together.
    trigger->SetRadius(8);
    S* skill = child->AddComponent<S>();
    skill->characterBehavior = owner;
    skill->rangeCollider = trigger;
    // Spawning comes last, when the stats, the owner and the collider are set, so nothing the
    // spawn runs can meet a half-built skill.
    platform::NetworkServer::Spawn(&owner->gameObject());
    return skill;
  }
  void Tick() { engine_.Tick(kDt); }

  // The order of these members matters: the scope needs a built engine, and the hub and the
  // catalog are created inside the scope and destroyed before it ends.
  platform::Engine engine_{platform::EngineOptions{"bench", true, -1}};
  platform::EngineScope scope_;
  BM::InMemoryDataHub hub_;
  records_test::InMemoryCardCatalog cards_;
};

class Village : public Field {
 public:
  Village() {
    for (int i = 0; i < kTowers; ++i) {
      auto* heal = Tower<HealAreaSkill>(i, Stats({{BM::StatType::Heal, 1}, {BM::StatType::Range, 8}}));
      heal->healPerSecond = kDt;  // a heal every frame: the frame holds a whole cycle
      heals.push_back(heal);
      auto* buff = Tower<BuffDamageSkill>(i, Stats({{BM::StatType::Damage, 1.2f},
                                                    {BM::StatType::Duration, 60},
                                                    {BM::StatType::NumberTarget, 0},
                                                    {BM::StatType::Range, 8}}));
      buffs.push_back(buff);
    }
    // Players stand in 5 rows of 10, half a unit apart. Number 37 lands at x = 7 * 0.5 - 2.5 = 1
    // and y = 3 * 0.5 = 1.5. The farthest is about 3.2 from the towers, well inside their radius
    // of 8.
    for (int i = 0; i < kPlayers; ++i) {
      PlayerBehavior* p = Character(std::string("p").append(std::to_string(i)),
                                    {float(i % 10) * 0.5f - 2.5f, float(i / 10) * 0.5f}, BM::CharacterType::Player);
      // The plain loop uses this component without a null test, so every player needs one.
      p->gameObject().AddComponent<CharacterEffects>();
      players.push_back(p);
    }
    // One frame runs before timing starts, so first-frame work on the new objects stays out of the
    // result.
    Tick();
  }
  std::vector<HealAreaSkill*> heals;
  std::vector<BuffDamageSkill*> buffs;
  std::vector<PlayerBehavior*> players;
};

// The counter shows how many targets the first heal tower holds after the run; a zero would reveal
// that empty frames were timed.
void BM_VillageServerFrame(benchmark::State& state) {
  Village v;
  for (auto _ : state) v.Tick();
  state.counters["listed"] = static_cast<double>(v.heals.front()->Targets.size());
}

// The same village is built but never ticked inside the loop, so contacts and timers cost nothing
// here. One iteration makes 4 * 50 = 200 heals and 200 effect updates.
void BM_PlainLoopHealAndBuffTheSamePlayers(benchmark::State& state) {
  Village v;
  for (auto _ : state) {
    for (int t = 0; t < kTowers; ++t) {
      for (PlayerBehavior* p : v.players)
        if (p->GetHealth() < kHealth) p->AddHealth(1);
      for (PlayerBehavior* p : v.players) {
        // A fresh effect is allocated for each player and tower, so that allocation is part of the
        // baseline's cost.
        auto effect = std::make_shared<BM::Effect>();
        effect->effectId = BuffDamageSkill::kEffectId;
        auto* effects = p->GetComponent<CharacterEffects>();
        effects->AddEffect(effect);
        effects->OnUpdateEffects();
      }
    }
  }
}

// The unit belongs to the clan bears and the buildings to wolves, which makes them strangers to
// each other when the target rules run.
class SiegeField : public Field {
 public:
  explicit SiegeField(int colliders) {
    auto card = std::make_shared<BM::Card>();
    card->id = 3651;
    card->equipmentType = BM::EquipmentType::Mob;
    card->SetName(0, platform::Str("Catapult"));
    cards_.Add(card);
    KDR::Mobs::MobKind kind;
    kind.isLiveTime = false;
    kind.canMove = false;
    kind.siegeUnit = true;
    kind.visualRange->radius = 20;
    GameObject* go = MobTemplates::Build(*card, kind);
    go->SetActive(true);
    platform::NetworkServer::Spawn(go);
    // The template has to yield a SiegeUnitBehavior for this kind, because the next line uses the
    // cast's result directly.
    unit = dynamic_cast<SiegeUnitBehavior*>(go->GetComponent<MobBehavior>());
    unit->NetworkclanId(platform::Str("bears"));
    // Rows hold 20 buildings. With 400 of them x runs from -9.5 to 9.5 and y from -5 to 4.5, so
    // the farthest is under 11 from the origin, against a visual radius of 20.
    for (int i = 0; i < colliders; ++i) {
      PlayerBehavior* b = Character(std::string("b").append(std::to_string(i)),
                                    {float(i % 20) - 9.5f, float(i / 20) * 0.5f - 5}, BM::CharacterType::Building);
      all.push_back(b->GetComponent<platform::CircleCollider2D>());
    }
  }
  SiegeUnitBehavior* unit = nullptr;
  std::vector<platform::CircleCollider2D*> all;
};

void BM_VisualRangeRescan(benchmark::State& state) {
  SiegeField f(static_cast<int>(state.range(0)));
  VisualRange* range = f.unit->visualRange.get();
  for (auto _ : state) range->RescanOverlaps();
  state.counters["listed"] = static_cast<double>(range->Targets.size());
}

void BM_BruteForceDistanceScan(benchmark::State& state) {
  SiegeField f(static_cast<int>(state.range(0)));
  VisualRange* range = f.unit->visualRange.get();
  const platform::Vector3 at = f.unit->transform().position();
  const float r = range->GetRange();
  std::vector<platform::Collider2D*> found;
  // Room for every collider is taken up front, so the timed loop never grows the vector.
  found.reserve(f.all.size());
  for (auto _ : state) {
    found.clear();
    for (platform::CircleCollider2D* c : f.all) {
      const platform::Vector3 d = c->transform().position() - at;
      // A collider counts as soon as its edge touches the range. With a range of 20 and a radius
      // of 0.5, a centre 20.4 away passes, as 416.16 <= 420.25; comparing squares spares a square
      // root.
      const float reach = r + c->radius();
      if (d.x * d.x + d.y * d.y <= reach * reach) found.push_back(c);
    }
    // The same target rules over what the distance test found.
    range->ReconcileTargets(found, static_cast<int32_t>(found.size()));
  }
  state.counters["listed"] = static_cast<double>(range->Targets.size());
}

}  // namespace

BENCHMARK(BM_VillageServerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopHealAndBuffTheSamePlayers)->Unit(benchmark::kMicrosecond);
// The argument is the collider count that SiegeField receives; both scans take the same two values
// so their rows can be compared.
BENCHMARK(BM_VisualRangeRescan)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceDistanceScan)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
