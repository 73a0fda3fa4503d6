/*
 * Shows the look of one card where it is to be placed and turns presses on its confirm and cancel
 * buttons into calls on the current WorldPlacementController. Load picks the look by card id and
 * gathers its sprite renderers, which SetValid later tints together with the grid. Presses arrive
 * by two paths, the click listeners wired while the component is enabled and the world-point test
 * in TryHandlePointerAction, and both end in the same two handlers. Disabling drops the listeners
 * and the look, so Load has to run again after the preview is enabled once more.
 */
#include "clans/placement/BuildingPlacementGhost.h"

#include <algorithm>

#include "clans/placement/WorldPlacementController.h"
#include "platform/engine/Debug.h"
#include "ui/UIManager.h"

namespace {

void NoteClick() {
  if (UIManager* ui = UIManager::instance()) ui->SetLastTimeClick();
}

void Tint(const std::vector<platform::Ref<platform::SpriteRenderer>>& renderers, platform::Color color) {
  for (const auto& r : renderers)
    if (platform::SpriteRenderer* renderer = r.get()) renderer->color = color;
}

platform::SpriteRenderer* ButtonRenderer(const platform::Button* button) {
  if (!button) return nullptr;
  if (auto* own = button->GetComponent<platform::SpriteRenderer>()) return own;
  // Inactive children count too, so a button whose picture is hidden at this moment still gets its
  // renderer.
  return button->gameObject().GetComponentInChildren<platform::SpriteRenderer>(true);
}

}  // namespace

// ---- grid

void BuildingPlacementGrid::SetColor(platform::Color color) {
  // none_of is also true for an empty list, so the search runs on first use and again once all
  // cached renderers are gone. A single live entry is enough to keep the list as it is.
  if (std::none_of(gridRenderers.begin(), gridRenderers.end(), [](const auto& r) { return r.get() != nullptr; })) {
    gridRenderers.clear();
    for (platform::SpriteRenderer* r : gameObject().GetComponentsInChildren<platform::SpriteRenderer>(true))
      gridRenderers.emplace_back(r);
  }
  Tint(gridRenderers, color);
}

void BuildingPlacementGrid::SetVisible(bool visible) { gameObject().SetActive(visible); }

// ---- preview

void BuildingPlacementGhost::Awake() { CacheButtons(); }

void BuildingPlacementGhost::OnEnable() {
  CacheButtons();
  Connect();
}

void BuildingPlacementGhost::OnDisable() {
  Disconnect();
  ClearVisual();
}

void BuildingPlacementGhost::CacheButtons() {
  // Must run while the handle is at rest. Read after Load, a rest height of 1 with an offset of
  // 0.5 would be stored as 1.5, and the next Load would lift the handle to 2.
  if (platform::GameObject* handle = handleUI.get()) handleUIInitialLocalPosition = handle->transform().localPosition();
  confirmButtonRenderer = ButtonRenderer(confirmButton.get());
  cancelButtonRenderer = ButtonRenderer(cancelButton.get());
}

void BuildingPlacementGhost::Connect() {
  // Removing the earlier listeners first means a repeated Connect does not make one click confirm
  // twice.
  Disconnect();
  if (platform::Button* confirm = confirmButton.get())
    confirmListener_ = confirm->onClick.AddListener([this] { OnConfirmClicked(); });
  if (platform::Button* cancel = cancelButton.get())
    cancelListener_ = cancel->onClick.AddListener([this] { OnCancelClicked(); });
}

void BuildingPlacementGhost::Disconnect() {
  if (platform::Button* confirm = confirmButton.get(); confirm && confirmListener_)
    confirm->onClick.RemoveListener(confirmListener_);
  if (platform::Button* cancel = cancelButton.get(); cancel && cancelListener_)
    cancel->onClick.RemoveListener(cancelListener_);
  confirmListener_ = {};
  cancelListener_ = {};
}

void BuildingPlacementGhost::ClearVisual() {
  if (platform::GameObject* look = visualObject.get()) platform::Destroy(look);
  visualObject = nullptr;
  // visualObject covers just the look that Load made; whatever else sits under the root goes as
  // well, so the next look stands there alone.
  if (platform::GameObject* root = visualRoot.get())
    for (const auto& child : root->children())
      if (child) platform::Destroy(child.get());
  visualRenderers.clear();
  if (platform::GameObject* handle = handleUI.get()) handle->transform().SetLocalPosition(handleUIInitialLocalPosition);
}

std::string BuildingPlacementGhost::MissingVisualWarning(int32_t cardId) const {
  std::string text = "[BuildingPlacementGhost] Visual prefab is not configured for cardId ";
  text += std::to_string(cardId);
  text += ".";
  return text;
}

std::string TrapPlacementGhost::MissingVisualWarning(int32_t cardId) const {
  std::string text = "[TrapPlacementGhost] Visual prefab is not configured for Trap cardId ";
  text += std::to_string(cardId);
  text += ".";
  return text;
}

void BuildingPlacementGhost::Load(int32_t cardId) {
  // Clearing comes before the checks, so a Load that fails leaves no look of the previous card
  // behind.
  ClearVisual();
  platform::GameObject* root = visualRoot.get();
  if (!root) {
    platform::Debug::LogWarning(MissingRootWarning());
    return;
  }
  // The first entry wins when a card id is listed twice.
  const auto config = std::find_if(visualConfigs.begin(), visualConfigs.end(),
                                   [cardId](const BuildingPlacementVisualConfig& c) { return c.cardId == cardId; });
  platform::GameObject* look =
      config != visualConfigs.end() && config->visualTemplate
          ? config->visualTemplate.Instantiate(root->transform().position(), &root->transform())
          : nullptr;
  if (!look) {
    platform::Debug::LogWarning(MissingVisualWarning(cardId));
    return;
  }
  look->SetActive(true);
  visualObject = look;
  if (platform::GameObject* handle = handleUI.get()) {
    platform::Vector3 at = handleUIInitialLocalPosition;
    at.y += config->handleYOffset;
    handle->transform().SetLocalPosition(at);
  }
  for (platform::SpriteRenderer* r : look->GetComponentsInChildren<platform::SpriteRenderer>(true))
    visualRenderers.emplace_back(r);
  Tint(visualRenderers, validColor);
}

void BuildingPlacementGhost::SetSortingOrder(int order) {
  // Searches the preview at the time of the call, so it has to follow Load to reach the new look.
  for (platform::SpriteRenderer* r : gameObject().GetComponentsInChildren<platform::SpriteRenderer>(true))
    r->sortingOrder = order;
}

void BuildingPlacementGhost::SetValid(bool valid) {
  Tint(visualRenderers, valid ? validColor : invalidColor);
  if (platform::Button* confirm = confirmButton.get()) confirm->SetInteractable(valid);
  if (BuildingPlacementGrid* grid = placementGrid.get()) {
    grid->SetColor(valid ? gridValidColor : gridInvalidColor);
    grid->SetVisible(true);
  }
}

bool BuildingPlacementGhost::Hits(const platform::SpriteRenderer* renderer, platform::Vector3 worldPosition) {
  return renderer && renderer->BoundsContain({worldPosition.x, worldPosition.y});
}

bool BuildingPlacementGhost::TryHandlePointerAction(platform::Vector3 worldPosition) {
  if (Hits(confirmButtonRenderer.get(), worldPosition)) {
    const platform::Button* confirm = confirmButton.get();
    if (confirm && confirm->interactable()) OnConfirmClicked();
    // A press on a disabled confirm button still counts as handled; otherwise the controller would
    // move the preview to the cell under the button.
    return true;
  }
  if (Hits(cancelButtonRenderer.get(), worldPosition)) {
    OnCancelClicked();
    return true;
  }
  return false;
}

void BuildingPlacementGhost::OnConfirmClicked() {
  NoteClick();
  if (WorldPlacementController* controller = WorldPlacementController::Current()) controller->ConfirmPlacement();
}

void BuildingPlacementGhost::OnCancelClicked() {
  NoteClick();
  if (WorldPlacementController* controller = WorldPlacementController::Current()) controller->CancelPlacement();
}

// ---- range circle

void TrapPlacementRangeVisual::SetRadius(float radius) {
  // Radius 3 with a picture 2 wide at scale 1 gives 3 * 2 / 2 = 3. A negative radius shrinks the
  // circle to nothing, and the floor of 0.01 keeps the division away from zero.
  const float scale = std::max(0.0f, radius) * 2 / std::max(0.01f, diameterAtScaleOne);
  transform().SetLocalScale({scale, scale, 1});
}

void TrapPlacementRangeVisual::OnDisable() { transform().SetLocalScale(platform::Vector3::one()); }
