/*
 * Takes an NPC from its card to its motion in each frame. The server start adds the stats and
 * picks a first target, the client start loads the body and the texts, and both raise
 * isInitialized, which Update waits for. Update then takes one of two branches: with a server
 * active the NPC wanders by writing its transform, otherwise its animation is worked out from how
 * that transform moved since lastPosition.
 */
#include "mobs/NpcBehavior.h"

#include <cmath>

#include "characters/CharacterBody.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Stat.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkServer.h"
#include "platform/widgets/Text.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector3;

namespace {

constexpr float kStillSquared = 9.9999994e-11f;

// A vector shorter than 1e-5 gives zero instead of a division by almost nothing; (3, 4, 0) gives
// (0.6, 0.8, 0).
Vector3 Normalised(Vector3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length < 1e-5f ? Vector3{} : Vector3{v.x / length, v.y / length, v.z / length};
}

}  // namespace

void NpcBehavior::OnUpdateStats() {
  const std::shared_ptr<BM::Card> card = BM::FindCard(mobId);
  // Without a card the stats and both names stay as they are.
  if (!card) return;
  if (!statData) statData = std::make_shared<BM::StatData>();
  statData->AddStats(card->stats, 0, BM::EquipmentType::All);
  NetworkcharacterName(card->GetName(0));
  NetworkuserName(card->GetName(0));
}

void NpcBehavior::OnStartServer() {
  CharacterBehavior::OnStartServer();
  OnUpdateStats();
  // With the flag up, a later Initialize returns at once, so it does not add the card's stats a
  // second time.
  isInitialized = true;
  const Vector3 at = transform().position();
  // This first target is not clamped to the land, unlike those drawn in ServerWander; the steps
  // towards it are.
  target = {at.x + static_cast<float>(platform::Random::Range(-5, 5)),
            at.y + static_cast<float>(platform::Random::Range(-5, 5)), at.z};
}

void NpcBehavior::OnStartClient() {
  CharacterBehavior::OnStartClient();
  // No staged queue of characters runs on the client: the NPC is initialised at once.
  Initialize();
}

void NpcBehavior::LoadCharacterBody() {
  // The body is fetched once. Later calls only hand this NPC's data to it again.
  if (!body_) {
    std::shared_ptr<const BM::Card> card = BM::FindCard(mobId);
    if (!card) card = BM::FindCard(kFallbackBodyCardId);
    // The pool family "Characters" holds one body per card: "Characters/<card name> Body".
    const std::string bodyName = "Characters/" + (card ? card->GetName(0).str() : std::string()) + " Body";
    platform::ObjectPools& pools = platform::ObjectPools::Current();
    // A name without a pool leaves body_ empty, and the NPC goes on without a drawn body; the
    // users of body_ therefore test it first.
    if (pools.HasPool(bodyName))
      if (platform::GameObject* go = pools.Get(bodyName, transform().position(), &transform()))
        body_ = go->GetComponent<CharacterBody>();
  }
  if (CharacterBody* body = body_.get()) body->LoadData(this);
}

void NpcBehavior::Initialize() {
  if (isInitialized) return;
  LoadCharacterBody();
  SetDirection();
  const std::shared_ptr<BM::Card> card = BM::FindCard(mobId);
  IUIManager* ui = platform::Service<IUIManager>::Get();
  const int32_t language = ui ? ui->languageId() : 0;
  if (CharacterBody* body = body_.get()) {
    // The name falls back from the card to the UI's dialog text, and to an empty string when there
    // is no UI manager either.
    const std::string name = card ? card->GetName(language).str() : (ui ? ui->GetDialog(kUnknownNpcNameDialog) : "");
    if (platform::Text* text = body->playerNameText.get()) text->SetText(name);
    if (platform::Text* clan = body->clanNameText.get()) {
      // An NPC without a clan uses the clan line for its card's description, as a title.
      if (clanId->empty()) {
        const std::string title = card ? card->GetDescription(language).str() : std::string();
        clan->SetText(title);
        body->lastClanName = title;
      } else {
        clan->SetText(clanId.Value().str());
      }
    }
  }
  OnUpdateStats();
  isInitialized = true;
}

float NpcBehavior::Speed() const {
  if (!statData) return 0;
  const float speed = statData->GetStat(BM::StatType::Speed)->value;
  // A speed that is not finite or is below zero counts as 0, so that a bad stat cannot push the
  // position to a non-finite value or turn the walk backwards.
  return std::isfinite(speed) && speed > 0 ? speed : 0;
}

Vector3 NpcBehavior::Clamp(Vector3 position) const {
  WorldManager* world = WorldManager::Existing();
  // Cells are centred on whole numbers: x = 2.6 belongs to cell 3 and x = -0.4 to cell 0.
  const platform::Vector2Int cell{static_cast<int32_t>(std::nearbyint(position.x)),
                                  static_cast<int32_t>(std::nearbyint(position.y))};
  RuntimeLandData* land = world ? world->GetLandData(cell) : nullptr;
  // Where no land is found the position passes unchanged.
  if (!land) return position;
  const platform::Vector2 clamped = land->ClampLandPosition({position.x, position.y});
  return {clamped.x, clamped.y, position.z};
}

void NpcBehavior::ServerWander(float deltaTime) {
  if (!canMove) return;
  const Vector3 at = transform().position();
  const Vector3 toTarget = target - at;
  const bool arrived =
      toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z < kArriveDistance * kArriveDistance;
  if (arrived || timeMove > kMaxMoveSeconds) {
    timeMove = 0;
    // After arrival timeWait grows by each frame until it passes maxTimeWait. Then the next pause
    // and the next target are drawn together, and walking starts with a later update.
    if (timeWait > maxTimeWait) {
      // The average is really the upper limit: 10 gives pauses between 0 and 10 s.
      maxTimeWait = platform::Random::Range(0.0f, averageTimeWait);
      timeWait = 0;
      // A static NPC draws around originalPos and so keeps to its place; any other draws around
      // where it stands and can drift away over time.
      const Vector3 centre = isStaticPos ? originalPos : at;
      const float dx = platform::Random::Range(-radius, radius);
      const float dy = platform::Random::Range(-radius, radius);
      target = Clamp({centre.x + dx, centre.y + dy, centre.z});
    } else {
      timeWait += deltaTime;
    }
    return;
  }
  // Speed 2 over 0.05 s makes a step of 0.1. Only x and y of it are applied.
  const Vector3 step = Normalised(toTarget) * (Speed() * deltaTime);
  transform().SetPosition(Clamp({at.x + step.x, at.y + step.y, at.z}));
  timeMove += deltaTime;
}

void NpcBehavior::ClientAnimate(float deltaTime) {
  // Only the direction is kept, so how far the NPC moved in the frame does not affect the
  // animation speed.
  const Vector3 moved = Normalised(transform().position() - lastPosition);
  CharacterBody* body = body_.get();
  platform::Animator* animator = body ? body->animator.get() : nullptr;
  if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z >= kStillSquared) {
    timeRun = 0;
    // A move within the plane gives 1. If z takes part and the x-y share is 0.6, the result is
    // 0.8.
    animatorSpeed = 0.5f + 0.5f * std::sqrt(moved.x * moved.x + moved.y * moved.y);
    SetCharacterState(CharacterState::Run);
  } else if (timeRun > maxTimeRun) {
    animatorSpeed = 1;
    SetCharacterState(CharacterState::Idle);
  } else {
    SetCharacterState(CharacterState::Run);
    timeRun += deltaTime;
  }
  if (animator) animator->speed = animatorSpeed;
  // A purely vertical move keeps the last facing.
  if (moved.x > 0) direction = Direction::R;
  if (moved.x < 0) direction = Direction::L;
}

void NpcBehavior::Update() {
  if (!isInitialized) return;
  const float dt = platform::Time::deltaTime();
  if (platform::NetworkServer::active()) {
    ServerWander(dt);
  } else {
    ClientAnimate(dt);
  }
  // This has to come after ClientAnimate, which still needs the old lastPosition.
  SetupVisual();
  // Without a body in view the visual refresh keeps no position: the move is measured from here.
  if (!body_) lastPosition = transform().position();
}
