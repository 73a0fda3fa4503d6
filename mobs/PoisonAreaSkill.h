#pragma once
// A growing circle of poison around its owner (the nearest character among its parents). Every
// second the circle widens by 0.2 up to its cap; every period each player inside loses a twentieth
// of its maximum health, and a player the poison kills loses 30 % of its gold. The server does the
// damage and grows the radius; the radius is synchronised so every client sizes its trigger and
// drawn circle alike, and each poisoned player alone is told the damage (RpcShowPoisonDamage).
//
// Whether a player may be poisoned is judged when it enters, and a player is listed once however
// many colliders it has.
//
// State: full, the float radius; delta, the 64-bit dirty mask, then the radius when bit 1 is set. A
// radius that is not a finite number is refused on reading.
#include <cstdint>
#include <string_view>
#include <vector>

#include "characters/CharacterBehavior.h"
#include "mobs/RangeMembership.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics2D.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

class PlayerBehavior;

class PoisonAreaSkill : public platform::NetworkBehaviour, public platform::ITriggerListener2D {
 public:
  static constexpr float DefaultRadius = 2.0f;
  static constexpr float kGrowthPerStep = 0.2f;
  static constexpr std::string_view kShowPoisonDamageSignature =
      "System.Void PoisonAreaSkill::RpcShowPoisonDamage(RemoteClient,Vector3,System.Int32)";

  int32_t maxRadius = 25;
  bool disable = false;
  std::vector<platform::Ref<PlayerBehavior>> targets;
  int32_t maxTimeHeal = 1;
  float timeHeal = 0;
  float timeRadius = 0;
  platform::Ref<platform::CircleCollider2D> circleCollider2D;
  platform::Ref<CharacterBehavior> characterBehavior;
  // The drawn circle: the child "Radius" of the owner's body.
  platform::Ref<platform::GameObject> radiusVisual;
  platform::SyncVar<float> radius{this, DefaultRadius};

  PoisonAreaSkill();

  // The damage of one tick for a maximum health: -(max / 20), truncated toward zero.
  static int32_t PoisonDamage(int32_t maxHealth);
  // The gold a player the poison killed keeps (70 %, truncated); the rest is lost.
  static int64_t GoldKept(int64_t gold);

  void OnStartServer() override;
  void OnStartClient() override;
  void ResetAreaState();
  void SetLogicRadius();
  void UpdateRadiusVisual();
  void OnRadiusChanged(float oldValue, float newValue);
  // One growth step: on the server +0.2 up to the cap; everywhere the trigger and circle follow.
  void SetRadius();
  // Server: one damage tick over the listed players.
  void TakePoisonDamage();
  // Server: the damage to the poisoned player's client.
  void RpcShowPoisonDamage(platform::RemoteClient* connection, platform::Vector3 position, int32_t damage);
  void UserCode_RpcShowPoisonDamage(platform::RemoteClient* connection, platform::Vector3 position, int32_t damage);
  void Clear();
  // One frame of the timers.
  void Step(float deltaTime);

  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool CanBePoisoned(PlayerBehavior& player);
  RangeMembership inRange_;
};
