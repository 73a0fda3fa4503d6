/*
 * Runs the placing of a village building or a trap from a movable preview. A start method wraps
 * the choice in a policy and hands it to StartWorldPlacement; the policy's Begin builds the
 * preview, ValidatePosition judges a cell, Submit sends the request and End clears up. The
 * policies hold only the choice and the checking state, while the preview objects, their pool
 * flags and the current village live in the controller, so OnDestroy can release the previews too.
 * Server answers enter through the two response handlers and go on to CompleteSubmission. For a
 * building, card, village id and village data must be set before the preview, the village view and
 * the grids, which read them.
 */
#include "clans/placement/BuildingPlacementController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "clans/placement/BuildingPlacementGhost.h"
#include "clans/placement/BuildingPlacementGridOwner.h"
#include "clans/protocol/VillageBuildingCommands.h"
#include "clans/rules/VillagePlacementRules.h"
#include "core/utils/Numeric.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "items/actions/ItemCommands.h"
#include "items/actions/TrapPlacement.h"
#include "mobs/TrapClientVisibility.h"
#include "mobs/TrapPlacementRules.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/Resources.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Selectable.h"
#include "ui/UIManager.h"
#include "ui/manager/VillageLookup.h"
#include "world/view/MapManager.h"

namespace BM = KDR::DataModels::BaseModels;
using Rules = VillagePlacementRules;

namespace {

// Null when no local player is spawned or its object has no PlayerBehavior. Callers treat that as
// a reason to refuse or end the placement.
PlayerBehavior* LocalPlacementPlayer() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

// Without a session the token is 0, and the request is still sent with it.
int32_t RequestToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// The shared pointer keeps the clan record alive while the caller reads it. It is null without a
// clan manager, so callers test it first.
std::shared_ptr<const BM::ClanData> LocalClan() {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  return clans ? clans->clanData() : nullptr;
}

// The map's own camera is preferred, then the main one. With neither, 1.0 leads WatchCameraSize to
// its smallest size, 11.
float CameraAspect() {
  const platform::Camera* camera = nullptr;
  if (MapManager* map = MapManager::Instance()) camera = map->MainCamera.get();
  if (!camera) camera = platform::Camera::main();
  return camera ? camera->aspect() : 1.0f;
}

// The preview moved to the cell and tinted for its verdict.
void MovePreview(platform::GameObject* ghost, BuildingPlacementGhost* view, int32_t x, int32_t y, bool valid) {
  // Object and view are tested separately, since either reference may be empty; the plain float
  // cast puts the preview at the cell's whole coordinates.
  if (ghost) ghost->transform().SetPosition({static_cast<float>(x), static_cast<float>(y), 0});
  if (view) view->SetValid(valid);
}

// Without a preview the press is reported as not taken.
bool PreviewTakesPress(BuildingPlacementGhost* view, platform::Vector3 worldPosition) {
  return view && view->TryHandlePointerAction(worldPosition);
}

}  // namespace

// ---- the building policy

class BuildingPlacementController::BuildingPlacementPolicy final : public IWorldPlacementPolicy {
 public:
  // The choice is kept in the policy's own copy: the controller's cardId and villageId are filled
  // only in Begin and are emptied again in End.
  BuildingPlacementPolicy(BuildingPlacementController& owner, int32_t cardId, std::string villageId)
      : owner_(owner), selectedCardId_(cardId), selectedVillageId_(std::move(villageId)) {}

  // An unknown village is refused before a controller field changes. A failure to build the ghost
  // comes after the fields are set, so they stay filled until End clears them.
  bool Begin(WorldPlacementController&, platform::Vector3& initialWorldPosition) override {
    // Zeroed first, so the caller's position is defined on the failing returns as well.
    initialWorldPosition = {};
    auto village = VillageLookup::Find(selectedVillageId_);
    if (!village) return false;
    // These three fields must precede the calls below: the ghost loads cardId, the watch mode
    // centres on villageData, the grids compare villageId, and the initial position is validated
    // against villageData.
    owner_.cardId = selectedCardId_;
    owner_.villageId = selectedVillageId_;
    owner_.villageData = std::move(village);
    if (!owner_.CreateBuildingGhost()) return false;
    owner_.EnterPlacementWatchMode();
    owner_.ShowClanBuildingGrids();
    initialWorldPosition = owner_.GetBuildingInitialPosition();
    return true;
  }
  bool ValidatePosition(int32_t x, int32_t y) override { return owner_.ValidateBuildingPosition(x, y); }
  void SetPreviewPosition(int32_t x, int32_t y, bool valid) override {
    MovePreview(owner_.ghostObject.get(), owner_.ghostView.get(), x, y, valid);
  }
  bool TryHandlePointerAction(platform::Vector3 worldPosition) override {
    return PreviewTakesPress(owner_.ghostView.get(), worldPosition);
  }
  void Submit(int32_t x, int32_t y) override {
    // Capturing by reference is sound because SendOrEnd calls the function before it returns and
    // does not keep it.
    owner_.SendOrEnd([&](PlayerBehavior& player, int32_t token) {
      VillageBuildingCommands::RequestCreateBuilding(player, owner_.cardId, owner_.villageId, x, y, token);
    });
  }
  // Each step tolerates having nothing to undo: an empty grid list, a null ghost, a watch flag
  // that is false. End therefore also works after a Begin that stopped halfway. Once villageData
  // is null, every building position is refused.
  void End() override {
    owner_.HideClanBuildingGrids();
    owner_.DestroyBuildingGhost();
    owner_.ExitPlacementWatchMode();
    owner_.cardId = 0;
    owner_.villageId.clear();
    owner_.villageData = nullptr;
  }

 private:
  // A plain reference: the policy may be used only while its controller lives.
  BuildingPlacementController& owner_;
  int32_t selectedCardId_;
  std::string selectedVillageId_;
};

// ---- the trap policy

class BuildingPlacementController::TrapPlacementPolicy final : public IWorldPlacementPolicy {
 public:
  TrapPlacementPolicy(BuildingPlacementController& owner, std::string equipmentId, int32_t trapCardId)
      : owner_(owner), equipmentId_(std::move(equipmentId)), trapCardId_(trapCardId) {}

  // Needs a local player, a named item and the centre land. If the ghost fails, the range circle
  // is not tried; if the circle fails, CreateTrapRangeVisual removes the ghost as well, so a false
  // result leaves no preview behind.
  bool Begin(WorldPlacementController&, platform::Vector3& initialWorldPosition) override {
    initialWorldPosition = {};
    PlayerBehavior* player = LocalPlacementPlayer();
    if (!player || equipmentId_.empty() || player->GetLandType() != BM::LandType::CenterLand) return false;
    // Position and range are taken once. The circle and the range check thus share one centre for
    // the whole placement, even if the player moves meanwhile.
    playerPosition_ = player->Position2D();
    placementRange_ = TrapPlacementRules::GetPlacementRange();
    initialWorldPosition = {playerPosition_.x, playerPosition_.y, 0};
    return owner_.CreateTrapGhost(trapCardId_) && owner_.CreateTrapRangeVisual(playerPosition_, placementRange_);
  }

  // The first rule that fails decides the result, so a cell that is both out of range and in a
  // foreign village reports OutOfRange. Only a change of result raises a notice.
  bool ValidatePosition(int32_t x, int32_t y) override {
    PlayerBehavior* player = LocalPlacementPlayer();
    if (!player) return false;
    const std::string userName = player->userName.Value().str();
    const std::string clanId = player->clanId.Value().str();
    std::string ownVillageId;
    // The clan record counts only when its name equals the player's clanId. Otherwise ownVillageId
    // stays empty and no village is passed to the rules as the player's own.
    if (const auto clan = LocalClan(); clan && !clanId.empty() && clan->clanName.str() == clanId)
      ownVillageId = clan->villageId.str();
    const platform::Vector2Int cell{x, y};
    using R = TrapPlacementResult;
    R result = R::Success;
    // Asked again although Begin checked it, because the player's land can change while the
    // preview is open.
    if (player->GetLandType() != BM::LandType::CenterLand)
      result = R::InvalidZone;
    else if (!TrapPlacementRules::IsWithinPlacementRange(
                 playerPosition_, {static_cast<float>(x), static_cast<float>(y)}, placementRange_))
      result = R::OutOfRange;
    else if (!TrapPlacementRules::IsAllowedZone(cell))
      result = R::InvalidZone;
    else if (TrapPlacementRules::IsBlockedByForeignVillage(cell, ownVillageId))
      result = R::ForeignVillage;
    else if (TrapPlacementRules::IsBlockedByVillageBuilding(cell))
      result = R::BuildingOccupied;
    else if (TrapClientVisibilityRegistry::IsOccupiedByOwnerOrClan(cell, userName, clanId))
      result = R::PositionOccupied;
    // Success resets the memory, so a problem that returns after a good cell is announced again:
    // OutOfRange, OutOfRange, Success, OutOfRange gives two notices.
    if (result == R::Success) {
      lastValidationResult_ = R::Success;
      return true;
    }
    // A notice per new problem: dragging over many cells with the same one shows it once.
    if (result != lastValidationResult_)
      if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
        notices->OnMiddleNotify(GetTrapPlacementFailureMessage(result));
    lastValidationResult_ = result;
    return false;
  }

  void SetPreviewPosition(int32_t x, int32_t y, bool valid) override {
    MovePreview(owner_.trapGhostObject.get(), owner_.trapGhostView.get(), x, y, valid);
  }
  bool TryHandlePointerAction(platform::Vector3 worldPosition) override {
    return PreviewTakesPress(owner_.trapGhostView.get(), worldPosition);
  }
  void Submit(int32_t x, int32_t y) override {
    owner_.SendOrEnd([&](PlayerBehavior& player, int32_t token) {
      ItemCommands::RequestUseTrap(player, equipmentId_, x, y, token);
    });
  }
  // Removes the ghost and the range circle together; the trap policy opens no village view and
  // shows no grids.
  void End() override { owner_.CleanupTrapPreview(); }

  TrapPlacementResult LastValidationResult() const { return lastValidationResult_; }

 private:
  BuildingPlacementController& owner_;
  std::string equipmentId_;
  int32_t trapCardId_;
  platform::Vector2 playerPosition_;
  float placementRange_ = 0;
  // Starting at Success means the very first refusal differs from it and is announced.
  TrapPlacementResult lastValidationResult_ = TrapPlacementResult::Success;
};

// ---- the controller

BuildingPlacementController* BuildingPlacementController::Instance() {
  // A current controller of another kind makes the cast give null, and no second controller is
  // created beside it.
  if (WorldPlacementController* current = WorldPlacementController::Current())
    return dynamic_cast<BuildingPlacementController*>(current);
  platform::GameObject* object = platform::GameObject::Create(kObjectName);
  return object->AddComponent<BuildingPlacementController>();
}

namespace {

// A button of the preview, drawn with its plate of the HUD's button sheet. A press reaches it only
// within its picture's bounds: where the sheet is not at hand (no resources), a picture of the same
// size without pixels keeps it pressable.
platform::Button* PreviewButton(const char* name, platform::GameObject* parent, float x) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->transform().SetLocalPosition({x, 0, 0});
  auto* renderer = go->AddComponent<platform::SpriteRenderer>();
  // "Confirm" becomes "PlaceConfirm", looked up as "Sprites/UI/HudButtons[PlaceConfirm]"; the
  // names passed in must match the sheet's entries.
  const std::string picture = std::string("Place") + name;
  renderer->sprite = platform::Resources::LoadSprite("Sprites/UI/HudButtons[" + picture + "]");
  if (!renderer->sprite) renderer->sprite = platform::Sprite::CreateEmpty(picture, {96, 96});
  return go->AddComponent<platform::Button>();
}

}  // namespace

// Builds the tree root, Visual, Grid and Handle, then wires the parts into the ghost component.
// The root is returned still inactive; CreateBuildingGhost or CreateTrapGhost switches it on.
platform::GameObject* BuildingPlacementController::BuildDefaultGhost(bool trap) {
  // Made inactive: the preview reads its parts when it first wakes.
  platform::GameObject* root = platform::GameObject::Create(trap ? "TrapPlacementGhost" : "BuildingPlacementGhost");
  root->SetActive(false);
  platform::GameObject* look = platform::GameObject::Create("Visual", root);
  platform::GameObject* gridObject = platform::GameObject::Create("Grid", root);
  gridObject->AddComponent<platform::SpriteRenderer>();
  // A building's grid is 2 * 1 + 1 = 3 units on each side, matching its footprint; a trap's grid
  // covers one cell.
  gridObject->transform().SetLocalScale(
      trap ? platform::Vector3::one()
           : platform::Vector3{2 * FootprintHalfSize + 1.0f, 2 * FootprintHalfSize + 1.0f, 1});
  platform::GameObject* handle = platform::GameObject::Create("Handle", root);
  // At height 1 + 1 = 2 the buttons sit one row above the footprint's top row, which is at 1.
  handle->transform().SetLocalPosition({0, FootprintHalfSize + 1.0f, 0});
  BuildingPlacementGhost* ghost =
      trap ? root->AddComponent<TrapPlacementGhost>() : root->AddComponent<BuildingPlacementGhost>();
  ghost->visualRoot = look;
  ghost->handleUI = handle;
  ghost->placementGrid = gridObject->AddComponent<BuildingPlacementGrid>();
  // The offsets are relative to the handle: confirm 0.6 to the right, cancel 0.6 to the left.
  ghost->confirmButton = PreviewButton("Confirm", handle, 0.6f);
  ghost->cancelButton = PreviewButton("Cancel", handle, -0.6f);
  return root;
}

// Returned inactive and without a radius; CreateTrapRangeVisual places it, activates it and then
// sets the radius.
platform::GameObject* BuildingPlacementController::BuildDefaultRangeVisual() {
  platform::GameObject* root = platform::GameObject::Create("TrapPlacementRangeVisual");
  root->SetActive(false);
  root->AddComponent<platform::SpriteRenderer>();
  root->AddComponent<TrapPlacementRangeVisual>();
  return root;
}

BuildingPlacementController* BuildingPlacementController::CreateInScene() {
  BuildingPlacementController* controller = Instance();
  if (!controller) return nullptr;
  // Each template is tested on its own, so one that is already assigned is kept while the others
  // get their default.
  if (!controller->ghostTemplate)
    controller->ghostTemplate = {"BuildingPlacementGhost", [] { return BuildDefaultGhost(false); }};
  if (!controller->trapGhostTemplate)
    controller->trapGhostTemplate = {"TrapPlacementGhost", [] { return BuildDefaultGhost(true); }};
  if (!controller->trapRangeVisualTemplate)
    controller->trapRangeVisualTemplate = {"TrapPlacementRangeVisual", [] { return BuildDefaultRangeVisual(); }};
  return controller;
}

void BuildingPlacementController::Awake() { WorldPlacementController::Awake(); }

// The two cleanups are harmless if the previews are already gone: null objects are skipped, and
// both calls reset their references and pool flags.
void BuildingPlacementController::OnDestroy() {
  WorldPlacementController::OnDestroy();
  CleanupTrapPreview();
  DestroyBuildingGhost();
}

// The choice travels inside the policy, so the controller's cardId and villageId do not change
// before Begin runs. The outcome of the start is not reported to the caller.
void BuildingPlacementController::StartPlacement(int32_t buildingCardId, const std::string& buildingVillageId) {
  StartWorldPlacement(std::make_shared<BuildingPlacementPolicy>(*this, buildingCardId, buildingVillageId));
}

// The view is copied into a string because the policy outlasts this call and the caller's text may
// not.
bool BuildingPlacementController::StartTrapPlacement(std::string_view equipmentId, int32_t trapCardId) {
  return StartWorldPlacement(std::make_shared<TrapPlacementPolicy>(*this, std::string(equipmentId), trapCardId));
}

// The second argument stands where the trap handler passes KeepsPlacementOpen. For buildings it is
// fixed at true, whatever the error code; for traps it depends on the result.
void BuildingPlacementController::HandleCreateBuildingResponse(ErrorCode code) {
  CompleteSubmission(code == ErrorCode::Success, true);
}

void BuildingPlacementController::HandleUseTrapResponse(TrapPlacementResult result) {
  CompleteSubmission(result == TrapPlacementResult::Success, TrapPlacement::KeepsPlacementOpen(result));
}

// Dialog number 0 means there is nothing to say and gives an empty text.
std::string BuildingPlacementController::GetTrapPlacementFailureMessage(TrapPlacementResult result) {
  const int32_t dialog = TrapPlacement::FailureDialog(result);
  if (dialog == 0) return {};
  // The running UI manager's texts; the built-in table without one.
  if (IUIManager* ui = platform::Service<IUIManager>::Get()) return ui->GetDialog(dialog);
  return UIManager::GetDialog(dialog);
}

// Aspect 1.78 gives 11, aspect 0.5 gives 22, and an aspect of 0 is held at 0.01 and gives 1100.
// For aspects of at least 0.01, size times aspect never falls below 11, so a narrow screen still
// shows the same width.
float BuildingPlacementController::WatchCameraSize(float aspect) {
  // NaN must be replaced here: std::max(0.01f, NaN) returns 0.01, which would blow the size up to
  // 1100.
  if (!std::isfinite(aspect)) aspect = 1;
  return std::max(11.0f, 11.0f / std::max(0.01f, aspect));
}

// ---- where a building may go

bool BuildingPlacementController::IsInsideVillageSquare(int32_t x, int32_t y) const {
  const VillageData* village = villageData.get();
  // Half size 0 tests the single cell, not a building's footprint. With the centre at (50, 50) the
  // cell (59, 50) is inside, yet a building centred there would reach column 60. Without a village
  // nothing is inside.
  return village &&
         Rules::IsFootprintInsideVillage(village->centerPosX, village->centerPosY, Rules::kVillageHalfSize, x, y, 0);
}

// Collects the active building characters among the spawned objects, skipping empty entries.
std::vector<VillageOccupant> BuildingPlacementController::ClientBuildingOccupants() {
  std::vector<VillageOccupant> objects;
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    const CharacterBehavior* c = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (!c || !c->IsType(BM::CharacterType::Building) || !c->gameObject().activeInHierarchy()) continue;
    // Health is not tested here; it goes along in the entry for the occupancy rule.
    objects.push_back({true, c->GetHealth(), c->Position2D()});
  }
  return objects;
}

// The occupants are gathered anew on every call, so a building that appears during the placement
// counts at the next check.
bool BuildingPlacementController::ValidateBuildingPosition(int32_t x, int32_t y) const {
  return ValidateBuildingPosition(x, y, ClientBuildingOccupants());
}

bool BuildingPlacementController::IsBuildingPositionOccupied(int32_t x, int32_t y) const {
  return IsBuildingPositionOccupied(x, y, ClientBuildingOccupants());
}

// The whole 3 x 3 footprint must fit: with the village centre at 50 and a half size of 9, building
// centres from 42 to 58 pass on each axis. Without a village every cell is refused.
bool BuildingPlacementController::ValidateBuildingPosition(int32_t x, int32_t y,
                                                           std::span<const VillageOccupant> objects) const {
  const VillageData* village = villageData.get();
  if (!village) return false;
  if (!Rules::IsFootprintInsideVillage(village->centerPosX, village->centerPosY, Rules::kVillageHalfSize, x, y,
                                       FootprintHalfSize))
    return false;
  return !IsBuildingPositionOccupied(x, y, objects);
}

// Asks three sources in turn: the village's building records, the clan's list of building ids, and
// the given objects. One hit is enough. False is also the answer without a village, so it means
// "free" only once a village is set; ValidateBuildingPosition checks that first.
bool BuildingPlacementController::IsBuildingPositionOccupied(int32_t x, int32_t y,
                                                             std::span<const VillageOccupant> objects) const {
  const VillageData* village = villageData.get();
  if (!village) return false;
  const std::string ownId = village->id.str();
  for (const auto& [id, building] : village->villageBuildings) {
    if (!building) continue;
    const std::string of = building->villageId.str();
    // A record without a village id counts as belonging to this village. Footprints centred at
    // columns 10 and 12 share column 11; centres 10 and 13 are clear of each other.
    if ((of.empty() || of == ownId) && Rules::IsFootprintOverlap(x, y, building->posX, building->posY)) return true;
  }
  // The clan's ids matter only when its village is the one being built in. An id that yields no
  // cell does not block.
  if (const auto clan = LocalClan(); clan && !clan->clanBuildings.empty() && clan->villageId.str() == ownId)
    for (const platform::Str& id : clan->clanBuildings)
      if (const auto cell = TryGetClanBuildingCell(id.str()); cell && Rules::IsFootprintOverlap(x, y, cell->x, cell->y))
        return true;
  // The rule takes a building record, so a temporary one carrying just the cell stands for the
  // building to be placed.
  BM::VillageBuilding probe;
  probe.posX = x;
  probe.posY = y;
  return Rules::IsBuildingFootprintOccupied(*village, probe, objects);
}

// Parts are counted from the left, so the text before the first number must not contain '_'
// itself.
std::optional<platform::Vector2Int> BuildingPlacementController::TryGetCellFromBuildingId(std::string_view id) {
  std::vector<std::string_view> parts;
  // Empty parts are kept: "house__34_a" has an empty second part and is refused by the number
  // check instead of shifting 34 into its place.
  for (std::size_t start = 0;;) {
    const std::size_t end = id.find('_', start);
    parts.push_back(id.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // "house_12_34" has only three parts and is refused.
  if (parts.size() <= 3) return std::nullopt;
  const auto whole = [](std::string_view text, int32_t& value) {
    const char* last = text.data() + text.size();
    // The number must use up the whole part: "12a", "+12" and values beyond 32 bits fail, while
    // "-3" passes.
    const auto [ptr, ec] = std::from_chars(text.data(), last, value);
    return !text.empty() && ec == std::errc() && ptr == last;
  };
  platform::Vector2Int cell;
  if (!whole(parts[1], cell.x) || !whole(parts[2], cell.y)) return std::nullopt;
  return cell;
}

// Prefers the position stored in the hub and falls back to the cell in the id. The result is a
// cell inside the village square or nothing.
std::optional<platform::Vector2Int> BuildingPlacementController::TryGetClanBuildingCell(
    const std::string& buildingId) const {
  if (buildingId.empty()) return std::nullopt;
  // A client runs no hub: the building's id names its cell.
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  std::optional<platform::Vector2Int> cell;
  if (const auto data = hub ? hub->GetCharacterData(buildingId) : nullptr;
      data && std::isfinite(data->posX) && std::isfinite(data->posY)) {
    // A stored position outside the square is passed over for the id. With the village centre at
    // (50, 50), a stored (0, 0) and the id "house_52_48_x", the result is (52, 48).
    const platform::Vector2Int stored = Rules::CellOf({data->posX, data->posY});
    cell = IsInsideVillageSquare(stored.x, stored.y) ? stored : TryGetCellFromBuildingId(buildingId);
  } else {
    cell = TryGetCellFromBuildingId(buildingId);
  }
  // The stored cell has passed this test already; it is the cell read from the id that can still
  // fail here.
  if (cell && !IsInsideVillageSquare(cell->x, cell->y)) return std::nullopt;
  return cell;
}

// Starts at the player's cell if a building may stand there, otherwise at the village centre. The
// centre is not validated, so the preview may begin on an occupied cell. Without a village it
// starts at (0, 0).
platform::Vector3 BuildingPlacementController::GetBuildingInitialPosition() const {
  const VillageData* village = villageData.get();
  const platform::Vector2Int centre =
      village ? platform::Vector2Int{village->centerPosX, village->centerPosY} : platform::Vector2Int{};
  platform::Vector2Int cell = centre;
  if (const PlayerBehavior* player = LocalPlacementPlayer())
    if (const auto at = CellOf(player->transform().position())) cell = *at;
  if (!ValidateBuildingPosition(cell.x, cell.y)) cell = centre;
  return {static_cast<float>(cell.x), static_cast<float>(cell.y), 0};
}

// ---- previews

void BuildingPlacementController::SendOrEnd(const std::function<void(PlayerBehavior&, int32_t)>& send) {
  if (PlayerBehavior* player = LocalPlacementPlayer()) {
    send(*player, RequestToken());
    return;
  }
  // Nothing was sent, so no answer will come to finish the submission; the flag is dropped here
  // before the placement is torn down.
  isSubmitting = false;
  ForceCleanupPlacement();
}

// Without a map the previews are created with no parent.
platform::Transform* BuildingPlacementController::PreviewParent() const {
  MapManager* map = MapManager::Instance();
  return map ? &map->transform() : nullptr;
}

// Tries the named pool first, then the template; an empty name, a missing pool or a pool that
// yields nothing all lead to the template. The caller must store the flag with the object, as
// DespawnOrDestroy needs it to choose the way back.
platform::GameObject* BuildingPlacementController::SpawnFromPool(const std::string& poolName,
                                                                 const ObjectTemplate& objectTemplate,
                                                                 bool& spawnedFromPool) const {
  spawnedFromPool = false;
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  if (!poolName.empty() && pools.HasPool(poolName))
    if (platform::GameObject* pooled = pools.Get(poolName, {}, PreviewParent())) {
      spawnedFromPool = true;
      return pooled;
    }
  return objectTemplate.Instantiate({}, PreviewParent());
}

void BuildingPlacementController::DespawnOrDestroy(platform::GameObject* object, const std::string& poolName,
                                                   bool spawnedFromPool) {
  if (!object) return;
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  // Only an object that came from the pool goes back to it. If the pool has gone or does not take
  // the object, it is destroyed instead.
  if (spawnedFromPool && pools.HasPool(poolName) && pools.Return(poolName, object)) return;
  platform::Destroy(object);
}

// Needs cardId to be set. The controller's references are filled only after the component is
// found; before that, a failed object is discarded right here.
bool BuildingPlacementController::CreateBuildingGhost() {
  if (!ghostTemplate) {
    platform::Debug::LogError("[BuildingPlacementController] Ghost prefab is not assigned.");
    return false;
  }
  platform::GameObject* ghost = SpawnFromPool(ghostPoolName, ghostTemplate, ghostSpawnedFromPool);
  BuildingPlacementGhost* view = ghost ? ghost->GetComponent<BuildingPlacementGhost>() : nullptr;
  if (!view) {
    platform::Debug::LogError("[BuildingPlacementController] Ghost prefab must have BuildingPlacementGhost component.");
    // Also reached with no object at all, which DespawnOrDestroy ignores.
    DespawnOrDestroy(ghost, ghostPoolName, ghostSpawnedFromPool);
    ghostSpawnedFromPool = false;
    return false;
  }
  ghostObject = ghost;
  ghostView = view;
  // A pooled ghost may still carry the scale of an earlier use.
  ghost->transform().SetLocalScale(platform::Vector3::one());
  // Activation comes before Load, because a default ghost is built inactive and reads its parts
  // when it first wakes.
  ghost->SetActive(true);
  view->Load(cardId);
  view->SetSortingOrder(kPreviewSortingOrder);
  view->SetValid(true);
  return true;
}

// The pool flag is read before it is reset; a second call finds null and does nothing.
void BuildingPlacementController::DestroyBuildingGhost() {
  DespawnOrDestroy(ghostObject.get(), ghostPoolName, ghostSpawnedFromPool);
  ghostObject = nullptr;
  ghostView = nullptr;
  ghostSpawnedFromPool = false;
}

bool BuildingPlacementController::CreateTrapGhost(int32_t trapCardId) {
  if (!trapGhostTemplate) {
    platform::Debug::LogError("[BuildingPlacementController] Trap Ghost prefab is not assigned.");
    return false;
  }
  platform::GameObject* ghost = SpawnFromPool(trapGhostPoolName, trapGhostTemplate, trapGhostSpawnedFromPool);
  // Stored before the component check, unlike the building ghost, so that CleanupTrapPreview can
  // find and release the object on failure.
  trapGhostObject = ghost;
  TrapPlacementGhost* view = ghost ? ghost->GetComponent<TrapPlacementGhost>() : nullptr;
  if (!view) {
    platform::Debug::LogError(
        "[BuildingPlacementController] Trap Ghost prefab must have TrapPlacementGhost component.");
    CleanupTrapPreview();
    return false;
  }
  trapGhostView = view;
  ghost->transform().SetLocalScale(platform::Vector3::one());
  ghost->SetActive(true);
  view->Load(trapCardId);
  view->SetSortingOrder(kPreviewSortingOrder);
  // Shown as invalid until a cell has been judged; the building ghost starts as valid.
  view->SetValid(false);
  return true;
}

// Runs after the ghost exists. Every failure goes through CleanupTrapPreview, which takes that
// ghost away too.
bool BuildingPlacementController::CreateTrapRangeVisual(platform::Vector2 centre, float range) {
  if (!trapRangeVisualTemplate) {
    platform::Debug::LogError("[BuildingPlacementController] Trap Range Visual prefab is not assigned.");
    CleanupTrapPreview();
    return false;
  }
  platform::GameObject* circle =
      SpawnFromPool(trapRangeVisualPoolName, trapRangeVisualTemplate, trapRangeVisualSpawnedFromPool);
  trapRangeVisualObject = circle;
  TrapPlacementRangeVisual* visual = circle ? circle->GetComponent<TrapPlacementRangeVisual>() : nullptr;
  if (!visual) {
    platform::Debug::LogError(
        "[BuildingPlacementController] Trap Range Visual prefab requires TrapPlacementRangeVisual.");
    CleanupTrapPreview();
    return false;
  }
  trapRangeVisual = visual;
  // Set once in world coordinates; later preview moves shift only the ghost, so the circle stays
  // where the placement began.
  circle->transform().SetPosition({centre.x, centre.y, 0});
  circle->SetActive(true);
  visual->SetRadius(range);
  return true;
}

// Handles a half-built preview as well: whichever object is missing is skipped, and all references
// and flags end in their initial state.
void BuildingPlacementController::CleanupTrapPreview() {
  DespawnOrDestroy(trapGhostObject.get(), trapGhostPoolName, trapGhostSpawnedFromPool);
  DespawnOrDestroy(trapRangeVisualObject.get(), trapRangeVisualPoolName, trapRangeVisualSpawnedFromPool);
  trapGhostObject = nullptr;
  trapGhostView = nullptr;
  trapGhostSpawnedFromPool = false;
  trapRangeVisualObject = nullptr;
  trapRangeVisual = nullptr;
  trapRangeVisualSpawnedFromPool = false;
}

// ---- the village view and the existing buildings' grids

void BuildingPlacementController::EnterPlacementWatchMode() {
  UIManager* ui = UIManager::instance();
  const VillageData* village = villageData.get();
  // If a watch mode is already open, the flag stays false, so ending the placement does not close
  // a view it did not open.
  if (!ui || ui->IsWatchMode() || !village) {
    enteredWatchModeForPlacement = false;
    return;
  }
  enteredWatchModeForPlacement = true;
  ui->EnterPlacementWatchMode(static_cast<float>(village->centerPosX), static_cast<float>(village->centerPosY),
                              WatchCameraSize(CameraAspect()));
}

// Clearing the flag makes a second call do nothing, and it is cleared even when the UI manager is
// gone.
void BuildingPlacementController::ExitPlacementWatchMode() {
  if (enteredWatchModeForPlacement)
    if (UIManager* ui = UIManager::instance()) ui->ExitPlacementWatchMode();
  enteredWatchModeForPlacement = false;
}

void BuildingPlacementController::ShowClanBuildingGrids() {
  // Starts from an empty list, so grids left from an earlier call are switched off and not
  // forgotten.
  HideClanBuildingGrids();
  const auto clan = LocalClan();
  // Grids appear only when the local clan's village is the one being built in.
  if (!clan || clan->villageId.str() != villageId || clan->clanBuildings.empty()) return;
  const std::string clanId = clan->clanName.str();
  for (const platform::Str& id : clan->clanBuildings) {
    // Ids without a grid owner are skipped, and an owner already in the list is not added twice.
    BuildingPlacementGridOwner* owner = BuildingPlacementGridOwner::TryGet(id.str(), clanId);
    if (!owner || std::any_of(activePlacementGridOwners.begin(), activePlacementGridOwners.end(),
                              [owner](const auto& shown) { return shown.get() == owner; }))
      continue;
    owner->HideBuildingRange();
    owner->SetPlacementGridVisible(true);
    activePlacementGridOwners.emplace_back(owner);
  }
}

void BuildingPlacementController::HideClanBuildingGrids() {
  // A building can vanish while its grid is shown, so each reference is tested before use.
  for (const auto& shown : activePlacementGridOwners)
    if (BuildingPlacementGridOwner* owner = shown.get()) owner->SetPlacementGridVisible(false);
  activePlacementGridOwners.clear();
}
