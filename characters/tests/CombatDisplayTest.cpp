// The server's combat display calls reach the client as bus events, pooled effects and the
// damage-over-time numbers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlayerLoopback.h"
#include "core/ports/ISoundManager.h"
#include "core/testing/NullSoundManager.h"
#include "core/utils/EnumNames.h"
#include "data/records/Stat.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"

namespace combat_display_test {

using namespace chartest;
namespace BM = KDR::DataModels::BaseModels;
using BM::StatType;
using Numbers = CharacterBehaviorEvents::OnSendStatCharacter;
using Heal = CharacterHealthEvents::OnAddHealthValue;

// What the client's bus heard, one line per event.
struct Heard {
  // Events are appended in arrival order, so comparing the whole vector checks the sequence as
  // well as the content.
  std::vector<std::string> lines;
  void OnNumber(Numbers e) {
    // The casts drop the fraction of the coordinates, which keeps the expected strings short. The
    // word enemy appears only when the flag is set, so a lost or flipped flag changes the line.
    lines.push_back(KDR::EnumName(e.typeStat) + " " + std::to_string(e.value) + (e.isEnemy ? " enemy" : "") + " at " +
                    std::to_string(static_cast<int>(e.position.x)) + "," +
                    std::to_string(static_cast<int>(e.position.y)));
  }
  void OnHeal(Heal e) {
    lines.push_back("heal " + std::to_string(e.Value) + " at " + std::to_string(static_cast<int>(e.Position.x)) + "," +
                    std::to_string(static_cast<int>(e.Position.y)));
  }
  void OnHoming(CharacterBehaviorEvents::HommingMovement e) {
    lines.push_back("homing " + e.templateName.str() + " #" + std::to_string(e.projectileId) + " to " +
                    std::to_string(e.targetNetId));
  }
  void OnCancel(CharacterBehaviorEvents::HommingMovementCancellation e) {
    lines.push_back("cancel #" + std::to_string(e.projectileId));
  }
  void OnMove(CharacterBehaviorEvents::ObjectMovement e) {
    lines.push_back("move " + e.templateName.str() + " in " + std::to_string(static_cast<int>(e.duration)));
  }
  // The handlers are registered with a plain pointer to this object, in whichever engine is
  // current, so the tests call it inside world_.a.In to hear the client's bus. Taking them off
  // again needs the same object and method pairs.
  void Listen() {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnNumber));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnHeal));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnHoming));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnCancel));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnMove));
  }
};

class CombatDisplay : public PlayerLoopback {};

// The sound requests of the client, one line each: the names offered and the limits asked for.
class CombatDisplaySounds : public NullSoundManager {
 public:
  std::vector<std::string> lines;
  float GetSoundValue() override { return 1; }
  void DeSpawnSound(KDR::Scene::SoundPool&) override {}
  void PlayUISound(const std::string& name, int) override { lines.push_back("ui " + name); }
  // Either limit flag adds the same suffix, so an expected line without it shows that both were
  // false. Names {"Hit1", "Hit2"} with delay 0 and at most 1 playing give "Hit1 Hit2 delay 0 max
  // 1".
  void PlaySounds(const std::vector<std::string>& sounds, float delay, int maxPlaying, bool limitedByAll,
                  bool limited) override {
    std::string line;
    for (const std::string& s : sounds) line += s + " ";
    line += "delay " + std::to_string(static_cast<int>(delay)) + " max " + std::to_string(maxPlaying) +
            (limitedByAll || limited ? " limited" : "");
    lines.push_back(line);
  }
};

TEST_F(CombatDisplay, EachHitNumberPlaysOneOfTheHitSoundsButDodgeLifeStealAndHealDoNot) {
  CombatDisplaySounds sounds;
  // Optional, so that the binding can be both made and released inside the client's engine, while
  // the sound fake itself lives on the test's stack.
  std::optional<platform::ServiceBinding<ISoundManager>> binding;
  world_.a.In([&] {
    binding.emplace(&sounds);
    client_->hitPlayerSounds = {"Hit1", "Hit2"};
  });
  world_.server.In([&] {
    platform::RemoteClient* owner = server_->connectionToClient();
    // The three silent calls go first. A sound from any of them would add a line to the five that
    // the hit calls produce.
    server_->RpcDodge(owner, {3, 3}, true);
    server_->RpcLifeSteal(owner, {9, 9}, true, 11);
    server_->ClientRpcHeal({2, 2}, 30);
    server_->RpcNormalDamage(owner, {1, 2}, true, 42);
    server_->RpcCriticalDamage(owner, {1, 2}, true, 90);
    server_->RpcCriticalBonusDamage(owner, {1, 2}, false, 120);
    server_->RpcFuryDamage(owner, {1, 2}, true, 7);
    server_->RpcCounterAttack(owner, {1, 2}, false, 5);
  });
  world_.Tick(3);
  // All names are offered in a single request per hit, so five hits give five equal lines and not
  // ten.
  EXPECT_EQ(sounds.lines, std::vector<std::string>(5, "Hit1 Hit2 delay 0 max 1"));

  // A character without hit sounds asks for none.
  world_.a.In([&] { client_->hitPlayerSounds.clear(); });
  // The count staying at five shows that an empty sound list makes no request at all, not even one
  // without names.
  world_.server.In([&] { server_->RpcNormalDamage(server_->connectionToClient(), {1, 2}, true, 42); });
  world_.Tick(3);
  EXPECT_EQ(sounds.lines.size(), 5u);
  world_.a.In([&] { binding.reset(); });
}

TEST_F(CombatDisplay, TheHitNumbersArriveAsFloatingNumbersOfTheirKind) {
  Heard heard;
  world_.a.In([&] {
    heard.Listen();
    // The client stands at a point that none of the calls use, so "at 4,5" in the two heal lines
    // can come only from its own transform. The number lines keep the position passed in the call.
    client_->transform().SetPosition({4, 5, 0});
  });
  world_.server.In([&] {
    platform::RemoteClient* owner = server_->connectionToClient();
    server_->RpcNormalDamage(owner, {1, 2}, true, 42);
    server_->RpcCriticalDamage(owner, {1, 2}, true, 90);
    server_->RpcCriticalBonusDamage(owner, {1, 2}, false, 120);
    server_->RpcFuryDamage(owner, {1, 2}, true, 7);
    server_->RpcCounterAttack(owner, {1, 2}, false, 5);
    // A dodge carries no amount, and its event arrives with value 0.
    server_->RpcDodge(owner, {3, 3}, true);
    server_->RpcLifeSteal(owner, {9, 9}, true, 11);
    server_->ClientRpcHeal({2, 2}, 30);
  });
  world_.Tick(3);
  const std::vector<std::string> expected = {
      "Damage 42 enemy at 1,2", "Critical 90 enemy at 1,2", "CriticalBonus 120 at 1,2",
      "Fury 7 enemy at 1,2",    "Counterattack 5 at 1,2",   "Dodge 0 enemy at 3,3",
      "heal 11 at 4,5",  // life steal shows at the receiving character, not at the call's position
      "heal 30 at 4,5"};
  EXPECT_EQ(heard.lines, expected);
}

TEST_F(CombatDisplay, ProjectilesAreBusEventsAndEffectsComeFromTheirPools) {
  Heard heard;
  int spawned = 0;
  world_.a.In([&] {
    heard.Listen();
    // The counter goes up when the pool runs its factory, so it measures objects created and not
    // effects requested.
    platform::ObjectPools::Current().CreatePool("VFX", [&spawned] {
      ++spawned;
      return platform::GameObject::Create("vfx");
    });
  });
  world_.server.In([&] {
    // The 77 is the target's net id and the 9 the projectile's id, as the line "homing Arrow #9 to
    // 77" shows. The cancellation repeats the 9 to name the same projectile.
    server_->SpawnHommingMovementObject(platform::Str("Arrow"), {0, 0}, {3, 0}, 1.5f, 77, 9, 12.0);
    server_->CancelHommingMovementObject(9);
    server_->SpawnMovementObject(platform::Str("Rock"), {0, 0}, {1, 1}, 2, 12.0);
    server_->SpawnObject(platform::Str("Blast"), platform::Str("VFX"), {1, 1}, true);
    server_->SpawnObject(platform::Str("Blast"), platform::Str("NoSuchPool"), {1, 1}, true);
    // This call names no pool, yet its effect is created by the "VFX" factory and makes the second
    // of the two counted objects.
    server_->RpcNormalAttackAoE({2, 2}, 2);
  });
  world_.Tick(3);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"homing Arrow #9 to 77", "cancel #9", "move Rock in 2"}));
  EXPECT_EQ(spawned, 2) << "the blast and the area effect; a missing pool spawns nothing";
}

TEST_F(CombatDisplay, TheSendersAreTheServersOnly) {
  // The capture has to exist before the call, because the refusal is seen only as a log line.
  platform::LogCapture log;
  world_.a.In([&] { client_->SpawnObject(platform::Str("Blast"), platform::Str("VFX"), {1, 1}, true); });
  // The message names the remote call and not the sender SpawnObject that the test invoked.
  // Matching just the start of the signature leaves the parameter list out of the check.
  EXPECT_TRUE(log.Contains("[Server] function 'System.Void CharacterBehavior::ClientRpcSpawnObject"));
}

TEST_F(CombatDisplay, DamageOverTimeShowsOncePerSecondAndNeverTheLastHealthPoint) {
  struct Case {
    const char* name;
    float poison, poisonDefense, fire;
    float health;
    std::vector<std::string> shown;
  } cases[] = {
      {"poison less its defense, cut below the health", 250, 20, 0, 100, {"PoisonDoT 99 at 0,0"}},
      {"poison under the health", 50, 0, 0, 100, {"PoisonDoT 50 at 0,0"}},
      {"one health point left shows nothing", 50, 0, 8, 1, {}},
      {"fire", 0, 0, 8.9f, 100, {"FireDot 8 at 0,0"}},
  };
  for (const Case& c : cases) {
    Heard heard;
    world_.a.In([&] {
      heard.Listen();
      client_->transform().SetPosition({0, 0, 0});
      // Fresh stats for each case keep the poison of the previous one from leaking in.
      client_->statData = std::make_shared<BM::StatData>();
      client_->statData->GetStat(StatType::PoisonDoT)->value = c.poison;
      client_->poisonDefense = c.poisonDefense;
      client_->fireDot = c.fire;
      client_->GetComponent<chartest::FakeHealth>()->value = c.health;
      // Without this reset the time left over from the previous case would shift the moment of the
      // next number.
      client_->damageOverTimeTimer = 0;
      // Seventy frames of 1/60 second are about 1.17 seconds: enough for one number per source,
      // too short for a second one at 2 seconds.
      for (int frame = 0; frame < 70; ++frame) {
        world_.a.engine->Tick(1.0f / 60.0f);
        client_->ClientCheckDameOverTime();
      }
    });
    EXPECT_EQ(heard.lines, c.shown) << c.name;
    world_.a.In([&] {
      // The recorder dies at the end of each loop pass while the client's bus lives on. A handler
      // left registered would be called on a destroyed object in the next case.
      EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard, &Heard::OnNumber));
      EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard, &Heard::OnHeal));
      EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard, &Heard::OnHoming));
      EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard, &Heard::OnCancel));
      EventDispatcher::Unregister(GAME_EVENT_HANDLER(&heard, &Heard::OnMove));
    });
  }
}

TEST(CombatDisplayRules, PredictedFlightTimeAndEffectSizes) {
  // The result is the flight time less the age of the shot, kept between 0 and the full flight: 2
  // - (10 - 9.5) is 1.5. An age of 5 would give -3 and becomes 0, and an age of -1 would give 3
  // and becomes 2.
  EXPECT_FLOAT_EQ(CharacterBehavior::RemainingFlightTime(10.0, 9.5, 2), 1.5f);
  EXPECT_FLOAT_EQ(CharacterBehavior::RemainingFlightTime(10.0, 5.0, 2), 0) << "a shot older than its flight";
  EXPECT_FLOAT_EQ(CharacterBehavior::RemainingFlightTime(10.0, 11.0, 2), 2) << "a clock behind the shooter's";
  EXPECT_FLOAT_EQ(CharacterBehavior::ImpactEffectSize(2), 5);
  EXPECT_FLOAT_EQ(CharacterBehavior::NormalAttackEffectSize(2), 4.5f);
}

}  // namespace combat_display_test
