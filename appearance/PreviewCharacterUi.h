#pragma once
// A live copy of a character shown in a preview lab: a small stage placed in the world that a
// dedicated orthographic camera films for a window. It shows the local player's body dressed in
// the worn items (with pet, name, clan and title), a planned equipment set, a combination of
// cosmetic skins on a bare body, or a freshly hatched pet, and plays the hatch camera move. Bodies
// come from the pool family "Mounts" and pets from "Pets"; everything spawned goes back to its pool
// on Clear.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/records/CharacterRecords.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/media/Animator.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Text.h"
#include "ui/ports/IPreviewCharacterUi.h"

class CharacterBodySprites;
class PetBehavior;
class PlayerBehavior;

GAME_ENUM(LabType, int32_t, CollectionLab = 0, EquipmentSetLab = 1, HatchPetLab = 2, CosmeticLab = 3)

class PreviewCharacterUi : public platform::Component, public IPreviewCharacterUi {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentVisual = KDR::DataModels::BaseModels::EquipmentVisual;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using VisualPtr = std::shared_ptr<EquipmentVisual>;

  static constexpr const char* kBodyPool = "Mounts";
  static constexpr const char* kPetPool = "Pets";
  static constexpr const char* kUnmountedBody = "Unit";
  // The camera size the second stage of the hatch move starts from.
  static constexpr float kHatchMiddleSize = 2.5f;
  static constexpr float kMinStageDuration = 0.01f;

  platform::Ref<platform::Camera> cameraChar;
  platform::Vector3 offset;
  float hatchCameraResetDuration = 1;
  float minHatchCameraSize = 2.5f;
  platform::Ref<platform::GameObject> titleAnchor;
  platform::Ref<platform::Text> playerNameText, clanNameText, titleText;
  platform::Ref<platform::GameObject> characterBody;
  platform::Ref<platform::GameObject> characterPet;
  bool cosmeticSkinsLoaded = false;
  platform::Ref<platform::GameObject> currentLab;
  platform::Ref<platform::GameObject> hatchGlow;
  float cameraInitialOrthographicSize = 0;
  bool cameraInitialOrthographicSizeCached = false;

  platform::Animator* Animator() const { return animator_.get(); }
  PetBehavior* Pet() const;

  void Initialize(LabType labType);
  void LoadPlayerBody() override;
  void ReloadPlayerBody() override;
  void LoadPlayerTitle();
  void LoadPlayerBodyEquipmentSet(const std::vector<EquipmentPtr>& equipmentsInSet);
  void ReloadPlayerBodyEquipmentSet(const std::vector<VisualPtr>& equipmentsInSet);
  bool LoadCosmeticSkins(const std::vector<VisualPtr>* skins);
  bool RefreshCosmeticSkins(const std::vector<VisualPtr>* skins);
  void LoadPetBody(const Equipment* pet);
  void SetHatchGlowActive(bool active);
  void PlayHatchCameraReset(std::function<void()> onCompleted) override;
  void Clear() override;
  // ---- IPreviewCharacterUi (the pet hatching window's preview)
  void Initialize(int32_t labType) override { Initialize(static_cast<LabType>(labType)); }
  void LoadPetBody(const EquipmentPtr& pet) override { LoadPetBody(pet.get()); }
  void SetHatchGlow(bool on) override { SetHatchGlowActive(on); }

  // A skin horse counts only when it was made from the horse in the looks, of the same rarity.
  static bool IsSkinHorseValid(const std::vector<VisualPtr>& equipmentVisuals);
  static const EquipmentVisual* GetHorseInSet(const std::vector<VisualPtr>& equipmentVisuals);
  // The first direct child named "Glow" of any canvas in the lab, inactive ones included.
  static platform::GameObject* FindHatchGlow(platform::GameObject& hatchLab);
  // The template of the body for that horse item: its card's language-0 name, "Unit" without one.
  static std::string BodyTemplateFor(const Equipment* horse);

 protected:
  void OnDestroy() override;

 private:
  void StopHatchCameraReset();
  platform::Routine HatchCameraResetCO(std::function<void()> onCompleted);
  platform::Routine TweenCameraSizeCO(float from, float to, float duration);
  static platform::Text* FindTextLabel(platform::GameObject& parent, std::string_view name);
  PlayerBehavior* LocalPlayer() const;
  bool SpawnBody(const std::string& templateName);
  void SpawnPetBeside(const Equipment& pet);
  void ReturnPet();
  void DrawLooks(const std::vector<VisualPtr>& looks);
  void LoadNames(PlayerBehavior& player);
  CharacterBodySprites* Sprites() const;

  platform::Ref<platform::Animator> animator_;
  platform::Ref<PetBehavior> pet_;
  std::string bodyTemplate_, petTemplate_;
  platform::RoutineHandle hatchCameraResetCO_;
};
