// One shock-wave strike with its 64-collider buffer full: 80 players stand in the circle, the wave
// takes the first 64 and strikes each (the eligibility rules, the damage, the health). Beside it, a
// plain loop over the same 64 colliders: the overlap test and the same health change, no rules.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/records/Card.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "items/containers/CharacterHealth.h"
#include "mobs/AreaAttackAbilities.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
// More than the 64 places of the hit buffer, so that every strike fills it.
constexpr int kPlayers = 80;
constexpr float kWaveRadius = 3;
// Close to the int32_t limit of 2,147,483,647 but below it. Health is never refilled between
// passes, so it has to last the whole run: the plain loop takes 1 from each player per pass.
constexpr int32_t kHealth = 2'000'000'000;

// The world both benchmarks share, each building its own before the timed loop. Its raw pointers
// refer to components of objects created under the engine and do not own them.
class WaveField {
 public:
  // The scope is opened before the body runs, so the server and all game objects are created
  // inside it.
  WaveField() : scope_(engine_) {
    platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0);
    auto card = std::make_shared<BM::Card>();
    card->id = 3400;
    card->equipmentType = BM::EquipmentType::Mob;
    card->SetName(0, platform::Str("Boss"));
    cards_.Add(card);
    KDR::Mobs::MobKind kind;
    // With these three off, the mob is left with no life time, movement or attack of its own, and
    // the strikes come from the benchmark's direct calls.
    kind.isLiveTime = false;
    kind.canMove = false;
    kind.canAttack = false;
    platform::GameObject* go = MobTemplates::Build(*card, kind);
    go->SetActive(true);
    platform::NetworkServer::Spawn(go);
    mob_ = go->GetComponent<MobBehavior>();
    // The ability sits on a child object of the mob and is tied to it by Init.
    wave_ = platform::GameObject::Create("wave", go)->AddComponent<KDR::Ability::ShockWaveAbility>();
    wave_->Init(mob_);
    wave_->basicDamage = 1;
    wave_->percentDamage = 0;
    for (int i = 0; i < kPlayers; ++i) {
      platform::GameObject* p = platform::GameObject::Create("p" + std::to_string(i));
      p->AddComponent<platform::NetworkIdentity>();
      auto* player = p->AddComponent<PlayerBehavior>();
      player->characterType = BM::CharacterType::Player;
      auto* health = p->AddComponent<CharacterHealth>();
      health->maxValue = kHealth;
      health->value = kHealth;
      auto* collider = p->AddComponent<platform::CircleCollider2D>();
      collider->isTrigger = true;
      collider->layer = KDR::Ability::Ability::kMobLayer;
      // A grid of 9 columns, 0.3 apart, centred on the origin: player 0 stands at (-1.2, -1.2),
      // player 40 at (0, 0). The farthest corner is about 1.7 away, well inside the wave radius of
      // 3.
      p->transform().SetPosition({static_cast<float>(i % 9) * 0.3f - 1.2f, static_cast<float>(i / 9) * 0.3f - 1.2f, 0});
      // The plain loop gets only as many colliders as the buffer holds, so both sides handle the
      // same number.
      if (colliders_.size() < KDR::Ability::AreaAttackRules::kHitBufferLength) colliders_.push_back(collider);
    }
  }
  // Runs before any member is destroyed, so the engine and its scope still exist while the server
  // shuts down.
  ~WaveField() { platform::NetworkServer::Shutdown(); }
  KDR::Ability::ShockWaveAbility& wave() { return *wave_; }
  const std::vector<platform::Collider2D*>& colliders() const { return colliders_; }

 private:
  // Must stay above scope_, which is constructed from it.
  platform::Engine engine_{platform::EngineOptions{"bench", true, -1}};
  platform::EngineScope scope_;
  records_test::InMemoryCardCatalog cards_;
  BM::InMemoryDataHub hub_;
  MobBehavior* mob_ = nullptr;
  KDR::Ability::ShockWaveAbility* wave_ = nullptr;
  std::vector<platform::Collider2D*> colliders_;
};

void BM_ShockWaveStrikeFullBuffer(benchmark::State& state) {
  WaveField field;
  for (auto _ : state) field.wave().StrikeWave({0, 0}, kWaveRadius);
  // This is the length of the plain loop's list, not a count of the players the wave struck.
  state.counters["colliders"] = static_cast<double>(field.colliders().size());
}

void BM_PlainLoopOverTheColliders(benchmark::State& state) {
  WaveField field;
  for (auto _ : state) {
    for (platform::Collider2D* collider : field.colliders()) {
      if (!collider->OverlapCircle({0, 0}, kWaveRadius)) continue;
      // The loss of 1 matches the wave's basicDamage of 1 with no percentage part.
      if (auto* character = collider->gameObject().GetComponent<CharacterBehavior>()) character->AddHealth(-1);
    }
  }
  state.counters["colliders"] = static_cast<double>(field.colliders().size());
}

}  // namespace

BENCHMARK(BM_ShockWaveStrikeFullBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopOverTheColliders)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
