/*
 * Shows a building's sprite unless the session has a character of type Building under the
 * building's id. LoadData and RefreshDisplay work this out again in both directions, while a
 * player entering can only cause hiding. isDisplay keeps the last result for the enter and exit
 * handlers.
 */
#include "world/view/BuildingBaseBehavior.h"

#include "data/ports/IDataHub.h"
#include "events/ports/ISession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/IWorldPlacementController.h"

using KDR::DataModels::BaseModels::IDataHub;

using KDR::DataModels::BaseModels::CharacterType;

void BuildingBaseBehavior::Awake() {
  n = platform::Random::Range(0, 120);
  isDisplay = true;
  if (!spriteRenderer) spriteRenderer = GetComponentInChildren<platform::SpriteRenderer>(true);
}

void BuildingBaseBehavior::SetDisplay(bool display) {
  isDisplay = display;
  if (platform::SpriteRenderer* renderer = spriteRenderer.get()) renderer->SetEnabled(display);
}

void BuildingBaseBehavior::LoadData(std::shared_ptr<KDR::DataModels::BaseModels::VillageBuilding> building) {
  villageBuilding = std::move(building);
  RefreshDisplay();
}

void BuildingBaseBehavior::RefreshDisplay() { SetDisplay(!IsOccupied()); }

bool BuildingBaseBehavior::IsOccupied() const {
  // With no building, data hub or session the building counts as free, so its sprite is shown.
  if (!villageBuilding) return false;
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  const ISession* session = platform::Service<ISession>::Get();
  if (!hub || !session) return false;
  // An unknown id gives an empty optional, which does not equal Building.
  return session->GetCharacterType(hub->GetBuildingId(*villageBuilding)) == CharacterType::Building;
}

void BuildingBaseBehavior::OnLocalPlayerEnter() {
  if (const IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get())
    if (placement->IsPlacing()) return;
  if (isDisplay && IsOccupied()) SetDisplay(false);
}

void BuildingBaseBehavior::OnLocalPlayerExit() {
  // A hidden building leaves the NPC button alone.
  if (!isDisplay) return;
  if (UIManager* ui = UIManager::instance()) ui->DisableNpcButton();
}
