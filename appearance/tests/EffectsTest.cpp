/*
 * Checks combat effects in three layers: VfxManager's static rules as tables, single components on
 * a hand-driven clock, and the manager and the rain reacting to announcements. Templates are
 * registered with EffectPools, a call or event spawns copies of them, Frames moves the engine's
 * time on, and Out tells how many copies are still away from their pool. Effects holds the engine,
 * the local player and the session; Vfx and Rain add their own templates to it. Templates have to
 * be registered before something asks for them, and damage numbers also need WithLocal first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "appearance/AutoDestroy.h"
#include "appearance/Bullet.h"
#include "appearance/RainFallController.h"
#include "appearance/Rotate.h"
#include "appearance/VfxManager.h"
#include "appearance/movement/EulerRotation.h"
#include "appearance/movement/HommingMove.h"
#include "appearance/movement/ILifeTime.h"
#include "appearance/movement/NormalMove.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/static/DataHolder.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "hud/widgets/TimeCountDown.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/Animator.h"
#include "platform/media/EffectPools.h"
#include "platform/media/ParticleSystem.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"

namespace effects_test {

using namespace platform;
using CB = CharacterBehaviorEvents;

// ---- the rules on their own

TEST(VfxRules, FloatingNumbersLeanAwayFromTheOtherSide) {
  // The comparison turns round with `isEnemy`: an own hit floats left when `selfX` is greater than
  // `targetX`, an enemy one when it is smaller. Thus 5 against 0 leans left for an own hit, while
  // 3 against 0 does not for an enemy one.
  struct Case {
    bool isEnemy;
    float selfX, targetX;
    bool left;
  };
  const Case cases[] = {
      {false, 5, 0, true},                          // own hit, no target: x = 5 floats left
      {false, -5, 0, false},                        // x = -5 does not
      {true, 0, 3, true},                           // an enemy hit floats left when the target is to the right
      {true, 3, 0, false},   {false, 2, 2, false},  // equal positions: strict comparison
      {true, 2, 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VfxManager::FloatsLeft(c.isEnemy, c.selfX, c.targetX), c.left) << c.isEnemy << " " << c.selfX;
}

TEST(VfxRules, TextsCarryTheSpriteTagAndOneDecimal) {
  EXPECT_EQ(VfxManager::SpriteText(5, 1234), "<sprite index=5>1234");
  EXPECT_EQ(VfxManager::SpriteText(37, -7), "<sprite index=37>-7");
  // The sign comes from the flag and not from the value: 3 with true is printed as -3.0%.
  // SpriteText has no such flag and prints the number as it is, so -7 keeps its own sign and 1234
  // gets no plus.
  EXPECT_EQ(VfxManager::BuffText(4, 12.5f, false), "<sprite index=4>+12.5%");
  EXPECT_EQ(VfxManager::BuffText(2, 3, true), "<sprite index=2>-3.0%");
}

TEST(VfxRules, AreaSkillsMarkAlliesAndEnemiesAsCounted) {
  using C = VfxManager::AreaCandidate;
  // Ally and enemy differ in the last flag alone. The caster, the shielded one and the one without
  // effects each have another flag changed, which takes them out of both selections.
  const C ally{true, false, true, true}, enemy{true, false, true, false};
  const C caster{true, true, true, true}, shielded{false, false, true, true}, noEffects{true, false, false, false};
  // Positions matter, because the selections return indexes into this list: allies stand at 1, 3
  // and 5, enemies at 4, 7, 8 and 9. Those at 0, 2 and 6 are not picked.
  const std::vector<C> crowd{caster, ally, shielded, ally, enemy, ally, noEffects, enemy, enemy, enemy};
  struct Case {
    int n;
    std::size_t buffs, debuffs;
  };
  // For N = 3 the caster uses up one of the three places, so the allies at 1 and 3 are marked,
  // while the enemies at 4, 7 and 8 fill all three. N = 10 exceeds the crowd and yields whoever
  // qualifies, 3 and 4.
  const Case cases[] = {
      {3, 2, 3},  // the caster counts first: N - 1 allies; N enemies
      {1, 1, 1},  // at least one ally is marked once any qualifies
      {0, 1, 4},  // N = 0: one ally, every enemy
      {10, 3, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VfxManager::SelectBuffTargets(crowd, c.n).size(), c.buffs) << c.n;
    EXPECT_EQ(VfxManager::SelectDebuffTargets(crowd, c.n).size(), c.debuffs) << c.n;
  }
  EXPECT_EQ(VfxManager::SelectBuffTargets(crowd, 3), (std::vector<std::size_t>{1, 3}));  // query order
  // N = 0 lifts the limit for enemies, but with nobody in the area the result is still empty.
  EXPECT_TRUE(VfxManager::SelectDebuffTargets({}, 0).empty());
}

TEST(VfxRules, SkillCardsPickTheirEffectByType) {
  using E = VfxManager::SkillEffect;
  struct Case {
    int32_t skillType;
    E effect;
  };
  // None is given for listed types such as 0, 2, 3 and 9. The values at both ends, -1 and 13, get
  // the plain Commond effect like type 11, so a number outside the known types still shows
  // something.
  const Case cases[] = {{0, E::None},     {1, E::BuffSingle}, {2, E::None},       {3, E::None},
                        {4, E::BuffAoe},  {9, E::None},       {10, E::DebuffAoe}, {11, E::Commond},
                        {12, E::BuffAoe}, {13, E::Commond},   {-1, E::Commond}};
  for (const Case& c : cases) EXPECT_EQ(VfxManager::SkillEffectFor(c.skillType), c.effect) << c.skillType;
}

// ---- components on a clock

class FakeLocal : public NullLocalPlayer {
 public:
  Vector2 at;
  Vector2 position() const override { return at; }
};

// A null `player` stands for a session that has no local character yet. WithLocal fills it in and
// binds the session.
class FakeSession : public NullSession {
 public:
  ILocalPlayer* player = nullptr;
  ILocalPlayer* myCharacter() override { return player; }
};

class Effects : public ::testing::Test {
 protected:
  // With the manual clock, engine time moves by the `dt` given to Tick and nothing else, so
  // positions and return times can be checked to the frame.
  Engine engine_{{.name = "effects", .manualClock = true}};
  // Makes the engine current, which is where GameObject::Create and ObjectPools::Current() look.
  // Declared after the engine, so it is left before the engine is destroyed.
  EngineScope scope_{engine_};
  FakeLocal local_;
  FakeSession session_;
  // Empty until WithLocal runs, so a test starts without any session bound, which is the case
  // without a local character.
  std::optional<ServiceBinding<ISession>> sessionBinding_;

  void Frame(float dt = 0.1f) { engine_.Tick(dt); }
  void Frames(float seconds, float dt = 0.1f) {
    // Rounds up to whole frames: 0.3 s at 0.1 gives three, 0.25 s also three. The small margin
    // keeps the summed rounding error of `t` from adding one frame too many.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  void WithLocal(Vector2 at) {
    local_.at = at;
    session_.player = &local_;
    sessionBinding_.emplace(&session_);
  }

  // A floating-number template: an AutoDestroy returned by its animation, with a label.
  // Made inactive, as a template is copied: the pool enables it with its fields set.
  static GameObject* MakeNumber(const std::string& pool) {
    GameObject* go = GameObject::Create(pool);
    go->SetActive(false);
    auto* label = GameObject::Create("label", go)->AddComponent<RichText>();
    auto* a = go->AddComponent<AutoDestroy>();
    a->poolName = pool;
    a->useTween = true;
    a->floatingLabel = label;
    return go;
  }
  // A timed template with a label, back after `delay`.
  static GameObject* MakeTimed(const std::string& pool, float delay) {
    // `floatingLabel` is left unset on purpose of the lookup in LabelOfOut, which finds the text
    // through the children. A negative `delay` makes a copy that does not come back by itself.
    GameObject* go = GameObject::Create(pool);
    go->SetActive(false);
    GameObject::Create("label", go)->AddComponent<RichText>();
    auto* a = go->AddComponent<AutoDestroy>();
    a->poolName = pool;
    a->delayTime = delay;
    return go;
  }
  // The key is pool/template, as in VFX/Arrow, but the name alone when both are equal, as with
  // Timed. A key that matches no pool gives 0, the same as a pool with its copies back.
  static std::size_t Out(std::string_view pool) {
    ObjectPool* p = ObjectPools::Current().Find(pool);
    return p ? p->InstanceCount() - p->FreeCount() : 0;
  }
};

TEST_F(Effects, SetSizeMovesScalableEmittersByTheirDistanceFromTheMainOne) {
  GameObject* go = GameObject::Create("aoe");
  auto* a = go->AddComponent<AutoDestroy>();
  a->radius = GameObject::Create("main", go)->AddComponent<ParticleSystem>();
  a->radius->startSize = 2;
  auto* scalable = GameObject::Create("ring", go)->AddComponent<ParticleSystem>();
  scalable->startSize = 3;
  a->psScaleableList.emplace_back(scalable);
  // The change of the main emitter is added and not multiplied: 2 to 5 is +3, so the ring goes
  // from 3 to 6, where scaling by the ratio would give 7.5. The old main size is therefore needed
  // before it is overwritten.
  a->SetSize(5);
  EXPECT_FLOAT_EQ(scalable->startSize, 6);
  EXPECT_FLOAT_EQ(a->radius->startSize, 5);
}

TEST_F(Effects, TheCountdownGateIconPlaysInTheGivenColourOnlyFromItsPool) {
  GameObject* countdown = GameObject::Create("countdown");
  countdown->transform().SetPosition({3, 7, 0});
  auto* widget = countdown->AddComponent<TimeCountDown>();
  const Color gold{1, 0.8f, 0};
  widget->SpawnVFXUI(gold);  // no pool yet: nothing spawns
  // With true the search includes inactive objects, so even a template or a free copy would be
  // found here.
  EXPECT_TRUE(FindObjectsOfType<AutoDestroy>(true).empty());

  ASSERT_TRUE(platform::EffectPools::Register(TimeCountDown::POOL_VFX_NAME, TimeCountDown::VFX_NAME, [] {
    GameObject* go = GameObject::Create(TimeCountDown::VFX_NAME);
    go->SetActive(false);
    auto* a = go->AddComponent<AutoDestroy>();
    a->poolName = TimeCountDown::POOL_VFX_NAME;
    a->objectVFX2 = GameObject::Create("sparks", go)->AddComponent<ParticleSystem>();
    a->objectVFX3 = GameObject::Create("glow", &a->objectVFX2->gameObject())->AddComponent<ParticleSystem>();
    // Neither emitter may start by itself, or isPlaying below would say nothing about what
    // SpawnVFXUI did. The glow sits under the sparks, so the emitters are nested and not siblings.
    a->objectVFX2->playOnAwake = a->objectVFX3->playOnAwake = false;
    return go;
  }));
  widget->SpawnVFXUI(gold);
  // Without the flag the search skips inactive objects, so the template is not counted and one
  // result means one spawned effect.
  std::vector<AutoDestroy*> effects = FindObjectsOfType<AutoDestroy>();
  ASSERT_EQ(effects.size(), 1u);
  AutoDestroy* a = effects.front();
  for (ParticleSystem* ps : {a->objectVFX2.get(), a->objectVFX3.get()}) {
    EXPECT_EQ(ps->startColor.g, gold.g);
    EXPECT_TRUE(ps->isPlaying());
  }
  EXPECT_FLOAT_EQ(a->transform().position().x, 3);
  EXPECT_FLOAT_EQ(a->transform().position().y, 7);

  // An effect without emitters says so and changes nothing.
  EXPECT_FALSE(GameObject::Create("bare")->AddComponent<AutoDestroy>()->SetStartColor(gold));
}

TEST_F(Effects, NormalNumberJumpsThenDriftsAndGoesBackToItsPool) {
  ASSERT_TRUE(platform::EffectPools::Register("PlayerHitEffect", "PlayerHitEffect",
                                              [] { return MakeNumber("PlayerHitEffect"); }));
  GameObject* go = platform::EffectPools::Spawn("PlayerHitEffect", "PlayerHitEffect", {10, 4});
  ASSERT_NE(go, nullptr);
  auto* a = go->GetComponent<AutoDestroy>();
  a->PlayNormal("77", true);
  EXPECT_EQ(a->floatingLabel->text(), "77");
  // The jump lasts 0.3 s and ends at its starting height: y is 4 again and x has gone 0.4 to the
  // left. The following 0.5 s take it another 0.4 to the left and one unit down, to 9.2 and 3.
  Frames(0.3f);
  EXPECT_NEAR(go->transform().position().x, 9.6f, 1e-4);
  EXPECT_NEAR(go->transform().position().y, 4.0f, 1e-4);
  Frames(0.5f);
  // The object is already back in its pool here, but the pointer stays valid and the last position
  // and alpha are still on it, since they are not reset on return.
  EXPECT_NEAR(go->transform().position().x, 9.2f, 1e-4);
  EXPECT_NEAR(go->transform().position().y, 3.0f, 1e-4);
  EXPECT_EQ(Out("PlayerHitEffect"), 0u);  // the fade ended at 0.8 s
  EXPECT_FLOAT_EQ(a->floatingLabel->color().a, 0);
}

TEST_F(Effects, CriticalNumbersSettleInsideTheirRanges) {
  ASSERT_TRUE(platform::EffectPools::Register("Crit", "Crit", [] { return MakeNumber("Crit"); }));
  // The resting place varies within a range, so one run would prove little. Each round ends with
  // the pool full again, which keeps a leftover of one round from being counted in the next.
  for (int i = 0; i < 20; ++i) {
    GameObject* go = platform::EffectPools::Spawn("Crit", "Crit", {0, 0});
    auto* a = go->GetComponent<AutoDestroy>();
    a->PlayCritBonus("x", true);
    // PlayCritBonus moves the number to its starting offset at once, before any frame has run.
    // After 0.2 s it has come down to the right, to x between 0 and 0.5 and y between 0.5 and 0.7.
    EXPECT_EQ(go->transform().position(), Vector3(-0.5f, 0.9f, 0));
    Frames(0.2f);
    Vector3 p = go->transform().position();
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 0.5f);
    EXPECT_GE(p.y, 0.5f);
    EXPECT_LE(p.y, 0.7f);
    Frames(0.7f);
    ASSERT_EQ(Out("Crit"), 0u);
  }
}

TEST_F(Effects, TimedEffectsReturnAfterTheirDelayUnlessItIsNegative) {
  ASSERT_TRUE(platform::EffectPools::Register("Timed", "Timed", [] { return MakeTimed("Timed", 0.5f); }));
  ASSERT_TRUE(platform::EffectPools::Register("Forever", "Forever", [] { return MakeTimed("Forever", -1); }));
  platform::EffectPools::Spawn("Timed", "Timed", {});
  platform::EffectPools::Spawn("Forever", "Forever", {});
  // The checks are made at 0.4 and 0.6 s, on both sides of the 0.5 s delay. At exactly 0.5 s
  // rounding could decide the result.
  Frames(0.4f);
  EXPECT_EQ(Out("Timed"), 1u);
  Frames(0.2f);
  EXPECT_EQ(Out("Timed"), 0u);
  Frames(5);
  EXPECT_EQ(Out("Forever"), 1u);
}

TEST_F(Effects, UnknownTemplatesAreLoggedAndNothingSpawns) {
  ASSERT_TRUE(platform::EffectPools::Register("VFX", "Arrow", [] { return MakeTimed("VFX", 1); }));
  LogCapture log;
  // Names are looked up as they stand and not resolved like a path, so this does not reach the
  // registered Arrow.
  EXPECT_EQ(platform::EffectPools::Spawn("VFX", "../Arrow", {}), nullptr);
  EXPECT_TRUE(log.Contains("no template"));
  EXPECT_EQ(platform::EffectPools::Spawn("Nowhere", "Arrow", {}), nullptr);
  // A second registration under the same name is refused with false, and spawning still works
  // afterwards.
  EXPECT_FALSE(platform::EffectPools::Register("VFX", "Arrow", [] { return MakeTimed("VFX", 1); }));  // taken
  GameObject* arrow = platform::EffectPools::Spawn("VFX", "Arrow", {});
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(platform::EffectPools::Return("VFX", arrow));
  // The second return is refused, which keeps one object from being in the free list twice and
  // handed out to two users.
  EXPECT_FALSE(platform::EffectPools::Return("VFX", arrow));  // already back
}

TEST_F(Effects, BulletSpeedHasAFloorAndItFliesItsTimeOut) {
  struct Case {
    float distance, maxDuration, speed;
  };
  // Speed is distance divided by the longest duration, but at least 7: 3 / 1 is raised to 7, 20 /
  // 2 gives 10. A duration of 0 takes the floor as well, so no division by zero reaches the speed.
  const Case cases[] = {{3, 1, 7}, {20, 2, 10}, {5, 0, 7}};
  for (const Case& c : cases) {
    GameObject* target = GameObject::Create("target");
    target->transform().SetPosition({0, c.distance, 0});
    auto* b = GameObject::Create("bullet")->AddComponent<Bullet>();
    b->Set(target, c.maxDuration);
    EXPECT_FLOAT_EQ(b->currentSpeed, c.speed) << c.distance;
    EXPECT_EQ(b->direction, Vector3(0, 1, 0));
  }
  ASSERT_TRUE(platform::EffectPools::Register("Shot", "Shot", [] {
    GameObject* go = GameObject::Create("Shot");
    go->AddComponent<Bullet>()->poolName = "Shot";
    return go;
  }));
  GameObject* target = GameObject::Create("target");
  target->transform().SetPosition({1, 0, 0});
  GameObject* now = platform::EffectPools::Spawn("Shot", "Shot", {});
  // With no time to fly, the bullet goes back on its first frame and has not moved from where it
  // was spawned.
  now->GetComponent<Bullet>()->Set(target, 0);
  Frame();
  EXPECT_EQ(Out("Shot"), 0u);  // back on its first frame
  EXPECT_EQ(now->transform().position(), Vector3());
  GameObject* flying = platform::EffectPools::Spawn("Shot", "Shot", {});
  // The target is 1 away with 1 s allowed, so the floor of 7 applies and 0.5 s covers 3.5. The
  // bullet keeps its direction until its time is out and does not stop at the target.
  flying->GetComponent<Bullet>()->Set(target, 1);
  Frames(0.5f);
  EXPECT_NEAR(flying->transform().position().x, 3.5f, 1e-4);  // past the hit point
}

TEST_F(Effects, RotateSpinsAHundredDegreesASecondAboutY) {
  auto* r = GameObject::Create("spin")->AddComponent<Rotate>();
  Frames(0.5f);
  // 100 degrees a second for 0.5 s. The second check reads the angle back from the rotation, so it
  // shows that the transform follows the counter; the conversion needs the wider tolerance.
  EXPECT_NEAR(r->angle.y, 50, 1e-3);
  Vector3 e = KDRMovement::QuaternionToEuler(r->transform().localRotation);
  EXPECT_NEAR(e.y, 50, 1e-2);
}

// ---- the effect player

class Vfx : public Effects {
 protected:
  VfxManager* manager_ = nullptr;
  void SetUp() override {
    // The names have to match those the manager asks for, letter by letter, or nothing spawns and
    // the counts stay 0. Numbers are returned by their animation, the timed ones below after 1 s.
    for (const char* pool :
         {"PlayerHitEffect", "EnermyHitEffect", "PlayerFuryEffect", "EnermyFuryEffect", "PlayerCriticalEffect"})
      platform::EffectPools::Register(pool, pool, [pool] { return MakeNumber(pool); });
    for (const char* pool : {"PlayerHealEffect", "PoisonEffect", "MapHitEffect"})
      platform::EffectPools::Register(pool, pool, [pool] { return MakeTimed(pool, 1); });
    manager_ = GameObject::Create("VfxManager")->AddComponent<VfxManager>();
    // Takes the manager through its first frame before a test raises events.
    Frame();
  }
  // Gives the text of the first active effect of that pool, or a marker when none is out. The
  // label is searched among the children by its base type, so templates that leave `floatingLabel`
  // unset work too.
  static std::string LabelOfOut(std::string_view pool) {
    for (Component* c : ObjectOps::CurrentComponents())
      if (auto* a = dynamic_cast<AutoDestroy*>(c);
          a && a->gameObject().activeInHierarchy() && std::string_view(a->poolName) == pool)
        if (auto* l = a->GetComponentInChildren<TextGraphic>()) return l->text();
    return "<none>";
  }
};

TEST_F(Vfx, OneManagerPerContextListensOnTheBus) {
  EXPECT_EQ(VfxManager::instance(), manager_);
  // A second manager takes over neither the instance nor the events. Were it to subscribe as well,
  // each hit would show two numbers, and the handler count would be 2.
  GameObject::Create("Second")->AddComponent<VfxManager>();
  Frame();
  EXPECT_EQ(VfxManager::instance(), manager_);
  EXPECT_EQ(EventDispatcher::HandlerCount<CB::OnSendStatCharacter>(), 1u);
  ObjectOps::DestroyImmediate(&manager_->gameObject());
  EXPECT_EQ(EventDispatcher::HandlerCount<CB::OnSendStatCharacter>(), 0u);  // nothing dangles
}

TEST_F(Vfx, HealsAndPoisonShowTheirAmountsWithoutALocalCharacter) {
  using KDR::DataModels::BaseModels::StatType;
  EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Heal, {1, 1}, false, 250});
  EXPECT_EQ(LabelOfOut("PlayerHealEffect"), "+ 250");
  // Damage over time by fire uses the poison pool and prints the bare amount, while heals carry a
  // plus sign.
  EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::FireDot, {1, 1}, true, 120});
  EXPECT_EQ(LabelOfOut("PoisonEffect"), "120");
  EventDispatcher::Raise(CharacterHealthEvents::OnAddHealthValue{12, {0, 0}});
  // The added health shares the pool with the heal raised above. No frame has run in between, so
  // both copies are still out.
  EXPECT_EQ(Out("PlayerHealEffect"), 2u);
  EventDispatcher::Raise(CB::OnSendMapPosition{{3, 3, 0}});
  EXPECT_EQ(Out("MapHitEffect"), 1u);
  Frames(1.2f);
  EXPECT_EQ(Out("PlayerHealEffect") + Out("PoisonEffect") + Out("MapHitEffect"), 0u);
}

TEST_F(Vfx, DamageNumbersNeedALocalCharacterAndEnemyOnesAUiManager) {
  using KDR::DataModels::BaseModels::StatType;
  EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Damage, {0, 0}, false, 10});
  EXPECT_EQ(Out("PlayerHitEffect"), 0u);  // no local character
  // The same event that showed nothing above shows its number from here on; the session is the one
  // thing that changed.
  WithLocal({5, 0});
  EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Damage, {0, 0}, false, 10});
  EXPECT_EQ(LabelOfOut("PlayerHitEffect"), "10");
  EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Damage, {0, 0}, true, 11});
  EXPECT_EQ(Out("EnermyHitEffect"), 0u);  // a normal enemy hit needs the UI manager's switch
  EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Fury, {0, 0}, true, 12});
  EXPECT_EQ(LabelOfOut("EnermyFuryEffect"), "<sprite index=37>12");  // fury shows without one
  EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Critical, {0, 0}, false, 13});
  EXPECT_EQ(LabelOfOut("PlayerCriticalEffect"), "<sprite index=5>13");
  EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Speed, {0, 0}, false, 14});  // shows nothing
  Frames(2);
  EXPECT_EQ(Out("PlayerHitEffect") + Out("EnermyFuryEffect") + Out("PlayerCriticalEffect"), 0u);
}

TEST_F(Vfx, TheSwitchHidesOnlyOtherPlayersNumbers) {
  using KDR::DataModels::BaseModels::StatType;
  WithLocal({0, 0});
  UIManager* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
  ui->LoadPlayerLocalSetting();
  PlayerLocalSetting* setting = ui->playerSetting();
  ASSERT_NE(setting, nullptr);
  // One setting object is switched from on to off between the rounds, so the manager has to read
  // it for each event and not keep its first value.
  for (bool off : {true, false}) {
    setting->isTurnOffOtherDamage = off;
    EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Damage, {0, 0}, true, 5});
    EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Fury, {0, 0}, true, 6});
    EventDispatcher::Raise(CB::OnSendStatCharacter{StatType::Damage, {0, 0}, false, 7});
    EXPECT_EQ(Out("EnermyHitEffect"), off ? 0u : 1u);
    EXPECT_EQ(Out("EnermyFuryEffect"), off ? 0u : 1u);
    EXPECT_EQ(Out("PlayerHitEffect"), 1u);  // an own hit always shows
    // Two seconds bring the numbers back, so that the second round counts from zero.
    Frames(2);
  }
}

TEST_F(Vfx, ASkillShowsTheEffectOfItsCardsTypeOnlyWithACardAndComesBack) {
  namespace BM = KDR::DataModels::BaseModels;
  BM::DataHolder& data = BM::DataHolder::CreateInstance();
  while (data.GetDataCount<BM::Card>() <= 3) data.AddData<BM::Card>();
  // Cards are reached by index here, so the loop above first grows the list until index 3 exists.
  // The artifact's `itemId` is that index, and 99 lies beyond the list.
  data.GetData<BM::Card>(2)->skillType = static_cast<BM::SkillType>(2);   // a teleport: shows nothing here
  data.GetData<BM::Card>(3)->skillType = static_cast<BM::SkillType>(11);  // the plain buff effect
  UIManager* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
  // Runs after the card types are set, so that what the UI manager caches from the data already
  // has them.
  ui->RefreshDataCaches();
  platform::EffectPools::Register(platform::EffectPools::kShared, "VFX Buff Commond",
                                  [] { return MakeTimed(std::string(platform::EffectPools::kShared), 1); });
  const auto artifact = [](int32_t itemId) {
    auto e = std::make_shared<BM::Equipment>();
    e->id = "artifact";
    e->itemId = itemId;
    e->equipmentType = BM::EquipmentType::Artifact;
    return e;
  };
  struct Case {
    const char* what;
    std::shared_ptr<BM::Equipment> artifact;
    std::size_t shown;
  };
  const Case cases[] = {{"no artifact", nullptr, 0},
                        {"no card", artifact(99), 0},
                        {"a type without an effect", artifact(2), 0},
                        {"the plain buff", artifact(3), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerBehaviorRaise::RpcUseSkill({1, 2}, c.artifact, false, nullptr);
    // Checked before any frame: the effect spawns while the event is being raised, not on the next
    // update. The wait that follows outlasts the template's 1 s.
    EXPECT_EQ(Out("VFX/VFX Buff Commond"), c.shown);
    Frames(1.2f);
    EXPECT_EQ(Out("VFX/VFX Buff Commond"), 0u) << "back in its pool";
  }
}

// A projectile template: a normal mover prepared with one lifetime, returned by its handler.
GameObject* MakeArrow() {
  GameObject* go = GameObject::Create("Arrow");
  // After landing, the arrow stays out for this fade of 0.5 s. The mover learns of it in SetUp, so
  // the child is added first.
  GameObject::Create("glow", go)->AddComponent<ConfigLifeTime>()->config = 0.5f;
  go->AddComponent<KDRMovement::NormalMove>()->SetUp();
  return go;
}
// Has no lifetime child, so there is no fade to wait for and a cancelled one is back in its pool
// at once.
GameObject* MakeHomingArrow() {
  GameObject* go = GameObject::Create("Seeker");
  go->AddComponent<KDRMovement::HommingMove>()->SetUp();
  return go;
}

TEST_F(Vfx, ProjectilesFlyFromRegisteredTemplatesOnlyAndGoBack) {
  platform::EffectPools::Register("VFX", "Arrow", &MakeArrow);
  platform::EffectPools::Register("VFX", "Seeker", &MakeHomingArrow);
  platform::EffectPools::Register("VFX", "Plain", [] { return GameObject::Create("Plain"); });
  LogCapture log;
  EventDispatcher::Raise(CB::ObjectMovement{Str("Missing"), {0, 0}, {4, 0}, 1, 0});
  EXPECT_TRUE(log.Contains("no template"));
  EventDispatcher::Raise(CB::ObjectMovement{Str("Plain"), {0, 0}, {4, 0}, 1, 0});
  EXPECT_EQ(Out("VFX/Plain"), 0u);  // no mover: straight back
  // The start time lies far in the past, so the flight is over on the first frame and the fade
  // alone remains. One frame later it is still out; 0.6 s more outlast the 0.5 s fade.
  EventDispatcher::Raise(CB::ObjectMovement{Str("Arrow"), {0, 0}, {4, 0}, 1, -1e9});
  EXPECT_EQ(Out("VFX/Arrow"), 1u);
  Frame();
  EXPECT_EQ(Out("VFX/Arrow"), 1u);  // shot long ago: landed at once, fading
  Frames(0.6f);
  EXPECT_EQ(Out("VFX/Arrow"), 0u);

  EventDispatcher::Raise(CB::HommingMovement{Str("Seeker"), {0, 0}, {4, 0}, 100, 0, 7, 1e12});
  EXPECT_EQ(Out("VFX/Seeker"), 1u);
  // Cancellation goes by id. The mover was raised with 7, so 8 leaves it flying and 7 sends it
  // back.
  EventDispatcher::Raise(CB::HommingMovementCancellation{8});
  EXPECT_EQ(Out("VFX/Seeker"), 1u);
  EventDispatcher::Raise(CB::HommingMovementCancellation{7});
  EXPECT_EQ(Out("VFX/Seeker"), 0u);
  EventDispatcher::Raise(CB::HommingMovement{Str("Arrow"), {0, 0}, {4, 0}, 1, 0, 9, 0});
  EXPECT_EQ(Out("VFX/Arrow"), 0u);  // not a homing template: back at once
}

// ---- rain

class Rain : public Effects {
 protected:
  void SetUp() override {
    platform::EffectPools::Register("VFX", RainFallController::kTemplate, [] {
      GameObject* go = GameObject::Create(RainFallController::kTemplate);
      auto* anim = go->AddComponent<Animator>();
      // The state names have to be the ones the controller plays; the second test compares the
      // current state with the hash of RainDropStop.
      anim->AddState("RainDropStart", 1);
      anim->AddState("RainDropStop", 1, false);
      go->AddComponent<RainFallController>()->anim = anim;
      return go;
    });
  }
  // The rain lives in the shared VFX pool, so its key is made of both names.
  static std::size_t Raining() { return Out(std::string("VFX/") + RainFallController::kTemplate); }
  static int32_t StateOf(RainFallController* r) { return r->anim->currentStateHash(); }
};

TEST_F(Rain, BadDataIsReportedAndShowsNothing) {
  struct Case {
    float duration, size;
    bool rains;
  };
  // Both values have a minimum: 1 passes for each, while a duration of 0.9 or a size of 0.5
  // refuses the whole announcement with an error in the log.
  const Case cases[] = {{1, 1, true}, {0.9f, 1, false}, {1, 0.5f, false}};
  for (const Case& c : cases) {
    LogCapture log;
    RainFallController::OnRainAnnounced({2, 3}, c.duration, c.size);
    EXPECT_EQ(Raining(), c.rains ? 1u : 0u) << c.duration << " " << c.size;
    EXPECT_EQ(log.Contains(RainFallController::kBadDataError), !c.rains);
    Frames(9);
    EXPECT_EQ(Raining(), 0u);
  }
  RainFallController* rain = RainFallController::currentRain();
  ASSERT_NE(rain, nullptr);
  LogCapture log;
  // The controller still knows the returned rain. Activating it by hand and playing it has to end
  // in the error for lacking data and not in rain with the values of the last announcement.
  rain->gameObject().SetActive(true);
  rain->PlayVFX();  // its data went with its return
  EXPECT_TRUE(log.Contains(RainFallController::kNoDataError));
}

TEST_F(Rain, ASecondAnnouncementMovesTheSameRain) {
  RainFallController::OnRainAnnounced({1, 1}, 30, 2);
  RainFallController* rain = RainFallController::currentRain();
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(rain->transform().position(), Vector3(1, 1, 0));
  Frames(2);
  // The first rain would last 30 s and is only 2 s old. The new announcement does not spawn a
  // second object but makes the running one stop first and then move.
  RainFallController::OnRainAnnounced({8, 8}, 5, 2);
  EXPECT_EQ(RainFallController::currentRain(), rain);
  Frame();
  Frame();  // the animator takes the new state on its next update
  EXPECT_EQ(StateOf(rain), Animator::StringToHash("RainDropStop"));
  // With the two frames above this makes 7.0 s since the second announcement, and the rain is
  // still in its old place while it stops. At 7.2 s it has moved to (8, 8).
  Frames(6.8f);
  EXPECT_EQ(rain->transform().position(), Vector3(1, 1, 0));
  Frames(0.2f);
  EXPECT_EQ(rain->transform().position(), Vector3(8, 8, 0));
  EXPECT_EQ(Raining(), 1u);
  // The new rain lasts its 5 s and then needs the same stopping time, about 7 s, before it
  // returns.
  Frames(5 + 7.2f);  // rains, stops, goes back
  EXPECT_EQ(Raining(), 0u);
}

}  // namespace effects_test
