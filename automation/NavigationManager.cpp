/*
 * Walks the player's character to a target by feeding the joystick a direction on every frame.
 * GoNPC, GoToFireCraft and GoToIngredient each turn a request into a position and hand it to Go,
 * which checks the token, stores the target and switches auto mode on. Update then steers from the
 * current position until the target is near enough and calls Stop, which releases the stick and
 * closes the panel. Awake keeps a single instance registered.
 */
#include "automation/NavigationManager.h"

#include <cmath>
#include <limits>

#include "arenas/events/EventManager.h"
#include "data/records/Card.h"
#include "data/records/QuestData.h"
#include "events/ClientQuestManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "ui/BaseView.h"
#include "ui/ports/IHUDView.h"
#include "world/view/MapManager.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector3;

namespace {

// Gives null both for a missing view and for one that is no IHudWorld, so callers test the result
// and navigation works without a HUD.
IHudWorld* NavigationHud(BaseView* view) { return dynamic_cast<IHudWorld*>(view); }

float NavigationDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void NavigationManager::Awake() {
  NavigationManager* current = Instance();
  if (current && current != this) {
    // A second instance destroys its object before registered_ is set, so its OnDestroy returns
    // early and leaves the first instance's registration alone.
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  registered_ = true;
  binding_.emplace(this);
}

void NavigationManager::OnDestroy() {
  if (!registered_) return;
  registered_ = false;
  binding_.reset();
  ClearInstanceIf(this);
}

bool NavigationManager::AcceptsToken(const std::string& clientToken) {
  const ISession* session = platform::Service<ISession>::Get();
  return !session || session->IsCorrectClientToken(clientToken);
}

// Kinds without a name here give an empty string, on which GoNPC gives up.
std::string NavigationManager::NpcName(NpcType npcType) {
  switch (npcType) {
    case NpcType::Shop: return "Mira";
    case NpcType::Assasin: return "Malice";
    case NpcType::Clan: return "Nami";
    case NpcType::Artifact: return "Anbe";
    case NpcType::Merge: return "Donx";
    case NpcType::ChangeName: return "Oliver";
    case NpcType::Teleport: return "Branwyn";
    default: return {};
  }
}

void NavigationManager::Go(Vector3 target, const std::string& clientToken) {
  if (!AcceptsToken(clientToken)) return;
  // A NaN target would make the distance in Update NaN, which never compares as within
  // ArrivalDistance, so the walk would not end by itself.
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return;
  targetPosition = target;
  isInAutoMode_ = true;
  if (IHudWorld* hud = NavigationHud(HUDView)) hud->OpenNavigationPanel(AutoMovePanelKind);
}

void NavigationManager::Stop() {
  // Update sends directions only in auto mode, so without these zeros the last direction would
  // remain the last one sent.
  SetJoystickValues({});
  isInAutoMode_ = false;
  if (IHudWorld* hud = NavigationHud(HUDView)) hud->CloseNavigationPanel();
}

void NavigationManager::GoNPC(NpcType npcType, const std::string& clientToken) {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  // The conditional yields a temporary, and binding it to a const reference keeps it alive to the
  // end of the function.
  const auto& quest = quests ? quests->GetCyclicQuestData() : nullptr;
  if (!quest) {
    platform::Debug::Log("Quest data Error");
    return;
  }
  if (quest->questId == -1) return;
  const std::string name = NpcName(npcType);
  if (name.empty()) return;
  const EventManager* events = EventManager::Instance();
  if (!events) {
    platform::Debug::LogWarning("[NavigationManager] EventManager.instance is null - cannot find the NPC " + name);
    return;
  }
  const platform::Vector2 at = events->GetNpcPosition(name, BM::LandType::CenterLand);
  Go({at.x, at.y, 0}, clientToken);
}

void NavigationManager::GoToFireCraft(const std::string& clientToken) {
  const MapManager* map = MapManager::Instance();
  if (!map) {
    platform::Debug::LogWarning("[NavigationManager] MapManager.instance is null - cannot navigate in headless mode");
    return;
  }
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = session ? session->myCharacter() : nullptr;
  const platform::Vector2 own = player ? player->position() : platform::Vector2{};
  const Vector3 from{own.x, own.y, 0};
  const Vector3 sentinel{1, 1, 1};
  Vector3 nearest = sentinel;
  float best = std::numeric_limits<float>::infinity();
  for (const Vector3& location : map->FireCraftLocation) {
    const float d = NavigationDistance(from, location);
    // The first of equally near places wins. From (0, 0), places at (3, 4, 0) and (6, 8, 0) are 5
    // and 10 away, so the first is kept. An empty list leaves the sentinel in place, which is
    // reported below.
    if (d < best) {
      best = d;
      nearest = location;
    }
  }
  if (nearest == sentinel) {
    platform::Debug::Log("No nearest Fire Craft found!");
    return;
  }
  Go(nearest, clientToken);
}

void NavigationManager::GoToIngredient(int32_t ingredientId, const std::string& clientToken) {
  // Go checks the token too; testing it here first spares a refused request the look-ups and their
  // warnings.
  if (!AcceptsToken(clientToken)) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) {
    platform::Debug::LogWarning("[NavigationManager] UIManager.instance is null - cannot get card in headless mode");
    return;
  }
  const auto card = ui->GetCard(ingredientId);
  if (!card || card->equipmentType != BM::EquipmentType::Ingredient) return;
  const MapManager* map = MapManager::Instance();
  if (!map) {
    platform::Debug::LogWarning(
        "[NavigationManager] MapManager.instance is null - cannot get ingredient coordinates in headless mode");
    return;
  }
  const platform::Vector2 at = map->GetIngredientCoordinates(ingredientId);
  Go({at.x, at.y, 0}, clientToken);
}

void NavigationManager::SetJoystickValues(Vector3 direction) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) {
    platform::Debug::LogWarning(
        "[NavigationManager] UIManager.instance is null - cannot set joystick in headless mode");
    return;
  }
  // The stick has two axes, so z is dropped.
  ui->SetJoystickValues(direction.x, direction.y);
}

void NavigationManager::Update() {
  if (!isInAutoMode_) return;
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = session ? session->myCharacter() : nullptr;
  if (!player || !player->isInitialized()) return;
  const platform::Vector2 own = player->position();
  const Vector3 from{own.x, own.y, 0};
  const float d = NavigationDistance(from, targetPosition);
  // The distance is cut, not rounded: 7.9 shows as 7. Infinity must be kept out because converting
  // it to an integer is undefined.
  if (IHudWorld* hud = NavigationHud(HUDView); hud && std::isfinite(d))
    hud->SetNavigationDistance(static_cast<int32_t>(std::trunc(d)));
  if (d <= ArrivalDistance) return Stop();
  const Vector3 gap{targetPosition.x - from.x, targetPosition.y - from.y, targetPosition.z - from.z};
  // The distance from the gap to the origin is its length. Dividing by it gives a direction of
  // length 1, so (3, 4, 0) becomes (0.6, 0.8, 0); a gap near zero sends no direction instead of
  // dividing by almost nothing.
  const float length = NavigationDistance(gap, {});
  SetJoystickValues(length < 0.00001f ? Vector3{} : Vector3{gap.x / length, gap.y / length, gap.z / length});
}
