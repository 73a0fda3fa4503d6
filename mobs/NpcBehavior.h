#pragma once
// A non-player character (shopkeeper, governor, teleporter, ...): a networked character of type
// Npc that never fights. On the server it may wander slowly around its home point; clients show it
// walking or standing, keeping the walk 0.2 s after it stops so that the gaps between position
// updates do not flicker, and show its card's name and title in the interface language. What the
// local player's contact with it opens comes from `npcType` (the character base).
#include <cstdint>
#include <optional>
#include <string>

#include "characters/CharacterBehavior.h"
#include "data/records/Quest.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

class CharacterBody;

class NpcBehavior : public CharacterBehavior {
 public:
  using NpcType = KDR::DataModels::BaseModels::NpcType;

  // The name shown for an NPC without a card.
  static constexpr int32_t kUnknownNpcNameDialog = 1193;
  static constexpr int32_t kFallbackBodyCardId = 33;
  // Nearer than this to its target the NPC has arrived; walking longer than kMaxMoveSeconds ends
  // the walk too.
  static constexpr float kArriveDistance = 1;
  static constexpr float kMaxMoveSeconds = 10;

  NpcType npcType = NpcType::Shop;
  bool canMove = false;
  float maxTimeWait = 10;
  float averageTimeWait = 10;
  float radius = 10;
  platform::Vector3 target{};
  float timeMove = 0;
  float timeWait = 0;
  bool isStaticPos = false;
  platform::Vector3 originalPos{};
  // The walking animation's speed the client last chose.
  float animatorSpeed = 1;

  std::optional<NpcType> GetNpcType() const override { return npcType; }
  void OnStartServer() override;
  void OnStartClient() override;
  void Initialize() override;
  void LoadCharacterBody();
  // The card's stats added at level 0 for every equipment type (added to what the sheet holds),
  // and the card's language-0 name as character and user name.
  void OnUpdateStats() override;
  // An NPC's own contacts do nothing: the player's side decides.
  void OnTriggerEnter2D(platform::Collider2D& other) override { (void)other; }
  void OnTriggerExit2D(platform::Collider2D& other) override { (void)other; }

  // Server: one wander step of `deltaTime` seconds.
  void ServerWander(float deltaTime);
  // Client: the shown state, facing and animator speed from the move since `lastPosition`.
  void ClientAnimate(float deltaTime);

 protected:
  void Update() override;

 private:
  float Speed() const;
  platform::Vector3 Clamp(platform::Vector3 position) const;
  platform::Ref<CharacterBody> body_;
};
