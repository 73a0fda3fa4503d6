#pragma once
// The preview of a building (or a trap) being placed: the card's look under its look root, a grid
// under it coloured for the verdict on the cell, and confirm and cancel buttons drawn in the world.
// A missing button is skipped everywhere (wiring, sprite lookup, usability, the pointer test). The
// trap preview differs in its warning texts and in starting invalid (its controller sets that).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/widgets/Selectable.h"
#include "world/view/ObjectTemplate.h"

// The look of one card and how far the button holder sits above its initial place for it.
struct BuildingPlacementVisualConfig {
  int32_t cardId = 0;
  ObjectTemplate visualTemplate;
  float handleYOffset = 0;
};
using TrapPlacementVisualConfig = BuildingPlacementVisualConfig;

class BuildingPlacementGrid : public platform::Component {
 public:
  // None set: every sprite renderer of the grid and its children, inactive ones included.
  std::vector<platform::Ref<platform::SpriteRenderer>> gridRenderers;

  void SetColor(platform::Color color);
  void SetVisible(bool visible);
};

class BuildingPlacementGhost : public platform::Component {
 public:
  platform::Ref<platform::GameObject> visualRoot;
  platform::Ref<platform::GameObject> handleUI;
  std::vector<BuildingPlacementVisualConfig> visualConfigs;
  platform::Ref<BuildingPlacementGrid> placementGrid;
  platform::Ref<platform::Button> confirmButton, cancelButton;
  platform::Color validColor{1, 1, 1, 0.6f};
  platform::Color invalidColor{1, 0.45f, 0.45f, 0.6f};
  platform::Color gridValidColor{0.1f, 1, 0.25f, 0.45f};
  platform::Color gridInvalidColor{1, 0.1f, 0.1f, 0.45f};
  platform::Ref<platform::GameObject> visualObject;
  std::vector<platform::Ref<platform::SpriteRenderer>> visualRenderers;
  platform::Ref<platform::SpriteRenderer> confirmButtonRenderer, cancelButtonRenderer;
  platform::Vector3 handleUIInitialLocalPosition;

  void Load(int32_t cardId);
  void SetSortingOrder(int order);
  void SetValid(bool valid);
  // A press at that world point on the confirm or cancel button; true when it hit one.
  bool TryHandlePointerAction(platform::Vector3 worldPosition);
  void OnConfirmClicked();
  void OnCancelClicked();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual std::string MissingRootWarning() const { return "[BuildingPlacementGhost] Visual root is not assigned."; }
  virtual std::string MissingVisualWarning(int32_t cardId) const;

 private:
  void CacheButtons();
  void Connect();
  void Disconnect();
  void ClearVisual();
  static bool Hits(const platform::SpriteRenderer* renderer, platform::Vector3 worldPosition);

  platform::UIListenerId confirmListener_, cancelListener_;
};

class TrapPlacementGhost : public BuildingPlacementGhost {
 protected:
  std::string MissingRootWarning() const override { return "[TrapPlacementGhost] Visual root is not assigned."; }
  std::string MissingVisualWarning(int32_t cardId) const override;
};

// The circle of the trap placement range around the player.
class TrapPlacementRangeVisual : public platform::Component {
 public:
  // The circle picture's diameter at scale 1.
  float diameterAtScaleOne = 1;
  void SetRadius(float radius);

 protected:
  void OnDisable() override;
};
