// The client's per-frame pet step: 200 pets following their owners (wandering beside them, and a
// quarter of them catching up after a far owner), as microseconds per pet-step, beside a plain
// loop that makes the same moves (speed ramp, walk toward the point, a new point on arrival) over
// a vector.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "mobs/PetFollowBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector3;
// Both forms advance by this fixed step, so the amount of movement per frame does not depend on
// how fast the machine runs the loop.
constexpr float kDt = 1.0f / 60;
constexpr int kPets = 200;

// engine_ must stay declared before scope_: members are built in declaration order and the scope
// is made from the engine. The constructor body creates the world and the objects only after both
// exist. The vectors hold plain pointers that this class never deletes.
class PetField {
 public:
  PetField() : scope_(engine_) {
    auto config = std::make_shared<BM::WorldConfig>();
    config->landConfigs.push_back(world_test::Land("Field", {0, 0}, 20, 40, 60, 80, 90));
    WorldManager* world = WorldManager::Instance();
    world->SetDefaultWorldConfig(config);
    world->InitializeMapData(true, 1);
    for (int i = 0; i < kPets; ++i) {
      platform::GameObject* ownerObject = platform::GameObject::Create("owner" + std::to_string(i));
      auto* owner = ownerObject->AddComponent<PlayerBehavior>();
      const Vector3 at{platform::Random::Range(-60.0f, 60.0f), platform::Random::Range(-60.0f, 60.0f), 0};
      ownerObject->transform().SetPosition(at);
      owners_.push_back(owner);
      auto* pet = platform::GameObject::Create("pet")->AddComponent<PetFollowBehavior>();
      pet->owner = owner;
      pet->isInitialized = true;
      pet->transform().SetPosition({at.x + 1, at.y, 0});
      // Pet and target start at the same point, one unit from the owner, so there is no distance
      // left to walk on the first step.
      pet->target = pet->transform().position();
      pets_.push_back(pet);
    }
  }
  // The run-off alternates in sign: frame 30 moves owners 0, 4, 8 and so on by -6, frame 60 moves
  // them back by +6. Owners therefore swing between two places instead of drifting away over a
  // long run.
  void Step(int frame) {
    // Every 30th frame a quarter of the owners run off a few units, so catch-up stays in the mix.
    if (frame % 30 == 0)
      for (std::size_t i = 0; i < owners_.size(); i += 4) {
        const Vector3 at = owners_[i]->transform().position();
        owners_[i]->transform().SetPosition({at.x + (frame % 60 == 0 ? 6.0f : -6.0f), at.y, 0});
      }
    for (PetFollowBehavior* pet : pets_) pet->Step(kDt, frame);
  }

 private:
  platform::Engine engine_{platform::EngineOptions{"bench", false, -1}};
  platform::EngineScope scope_;
  std::vector<PlayerBehavior*> owners_;
  std::vector<PetFollowBehavior*> pets_;
};

void Report(benchmark::State& state) {
  const double steps = static_cast<double>(state.iterations()) * kPets;
  // Rate and invert together turn the step count into time per step: 1,000 iterations are 200,000
  // pet-steps, and if they take 0.1 s the counter shows 0.5 microseconds.
  state.counters["pet-step"] = benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PetStep(benchmark::State& state) {
  PetField field;
  // Counting from 1 puts the first run-off on the 30th step; from 0 it would fall on the very
  // first.
  int frame = 1;
  for (auto _ : state) field.Step(frame++);
  Report(state);
}

// The same moves without the engine.
void BM_PlainPetMoves(benchmark::State& state) {
  struct Pet {
    Vector2 owner, position, target;
    float speed = 2, wait = 0, pause = 4;
  };
  platform::RandomGenerator random(7);
  std::vector<Pet> pets(kPets);
  for (Pet& p : pets) {
    p.owner = {random.Range(-60.0f, 60.0f), random.Range(-60.0f, 60.0f)};
    p.position = p.target = {p.owner.x + 1, p.owner.y};
  }
  int frame = 1;
  for (auto _ : state) {
    if (frame % 30 == 0)
      for (std::size_t i = 0; i < pets.size(); i += 4) pets[i].owner.x += frame % 60 == 0 ? 6.0f : -6.0f;
    for (Pet& p : pets) {
      // An owner's jump of 6 units can carry it past this limit of 5. Once the pet is back within
      // 5 units the target stays where the owner was last seen, so it walks on at a falling speed.
      const bool catchUp = (p.owner - p.position).magnitude() > 5;
      if (catchUp) p.target = p.owner;
      const float wanted = catchUp ? 10.0f : 2.0f;
      const float change = 20 * kDt;
      // Speed changes by at most 20 / 60, about 0.33, per frame, so going from 2 to 10 takes about
      // 24 frames. The last change snaps to the wanted speed, which keeps it from swinging around
      // that value.
      p.speed = std::abs(wanted - p.speed) <= change ? wanted : p.speed + (wanted > p.speed ? change : -change);
      const Vector2 delta = p.target - p.position;
      const float length = delta.magnitude();
      // Within half a unit the pet stands and adds up waiting time. Once that exceeds the pause,
      // it draws a new pause and a point up to 2 units from the owner on each axis, and starts
      // walking on the next frame.
      if (length < 0.5f && !catchUp) {
        if (p.wait > p.pause) {
          p.pause = random.Range(0.1f, 5.0f);
          p.wait = 0;
          p.target = {p.owner.x + random.Range(-2.0f, 2.0f), p.owner.y + random.Range(-2.0f, 2.0f)};
        } else {
          p.wait += kDt;
        }
        continue;
      }
      const float step = p.speed * kDt;
      p.position = length <= step ? p.target : p.position + delta / length * step;
    }
    ++frame;
    benchmark::DoNotOptimize(pets.data());
  }
  Report(state);
}

}  // namespace

BENCHMARK(BM_PetStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPetMoves)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
