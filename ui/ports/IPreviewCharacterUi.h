#pragma once
// The character and pet preview of a window (`PreviewCharacterUi`): a preview lab of a kind, the
// local player's dressed body, the hatch camera's ease back, a pet's body and the hatch glow. Windows hold it as a widget; without
// one they skip what they would have shown (and a camera ease counts as done at once).
#include <cstdint>
#include <functional>
#include <memory>

#include "data/ports/RecordsForward.h"

class IPreviewCharacterUi {
 public:
  // The lab of the character and collection windows, and that of the pet hatching window.
  static constexpr int32_t kCollectionLab = 0;
  static constexpr int32_t kHatchPetLab = 2;

  virtual ~IPreviewCharacterUi() = default;
  virtual void Initialize(int32_t labType) = 0;
  // The local player's body, pet, names and title, spawned anew; or only dressed again in what the
  // player wears.
  virtual void LoadPlayerBody() = 0;
  virtual void ReloadPlayerBody() = 0;
  // Eases the camera back; `onCompleted` runs once it is done.
  virtual void PlayHatchCameraReset(std::function<void()> onCompleted) = 0;
  virtual void LoadPetBody(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& pet) = 0;
  virtual void SetHatchGlow(bool on) = 0;
  virtual void Clear() = 0;
};
