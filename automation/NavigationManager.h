#pragma once
// Walks the local player to a chosen place by holding the on-screen joystick toward it, as the
// player's hand would, until the character is within 0.5 of it: the quest guide's way to a quest
// NPC, the nearest fire-craft spot or where an ingredient is found. It moves under the normal,
// player-driven movement and needs no server setting. The HUD's navigation panel shows the trip.
#include <cstdint>
#include <optional>
#include <string>

#include "data/records/Quest.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "ui/ports/INavigationManager.h"

class NavigationManager : public platform::Component,
                          public platform::SingleInstance<NavigationManager>,
                          public INavigationManager {
 public:
  using NpcType = KDR::DataModels::BaseModels::NpcType;
  using Vector3 = platform::Vector3;

  static constexpr float ArrivalDistance = 0.5f;
  // The kind the HUD's navigation panel opens with for a guided walk.
  static constexpr int32_t AutoMovePanelKind = 0;

  Vector3 targetPosition;
  // Set by the UI manager when it opens the HUD; may be absent.
  BaseView* HUDView = nullptr;

  bool IsInAutoMode() const override { return isInAutoMode_; }
  void SetHudView(BaseView* hudView) override { HUDView = hudView; }

  void Go(Vector3 target, const std::string& clientToken) override;
  void Stop() override;
  void GoNPC(NpcType npcType, const std::string& clientToken) override;
  void GoToFireCraft(const std::string& clientToken) override;
  void GoToIngredient(int32_t ingredientId, const std::string& clientToken) override;
  void SetJoystickValues(Vector3 direction);
  // The NPC name the guide looks for; empty for a type it does not guide to.
  static std::string NpcName(NpcType npcType);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool AcceptsToken(const std::string& clientToken);

  bool isInAutoMode_ = false;
  bool registered_ = false;
  std::optional<platform::ServiceBinding<INavigationManager>> binding_;
};
