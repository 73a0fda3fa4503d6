#pragma once
// The character and pet preview of a window (`PreviewCharacterUi`): a preview lab of a kind, the
// hatch camera's ease back, a pet's body and the hatch glow. Windows hold it as a widget; without
// one they skip what they would have shown (and a camera ease counts as done at once).
#include <cstdint>
#include <functional>
#include <memory>

#include "data/ports/RecordsForward.h"

class IPreviewCharacterUi {
 public:
  // The lab of the pet hatching window.
  static constexpr int32_t kHatchPetLab = 2;

  virtual ~IPreviewCharacterUi() = default;
  virtual void Initialize(int32_t labType) = 0;
  // Eases the camera back; `onCompleted` runs once it is done.
  virtual void PlayHatchCameraReset(std::function<void()> onCompleted) = 0;
  virtual void LoadPetBody(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& pet) = 0;
  virtual void SetHatchGlow(bool on) = 0;
  virtual void Clear() = 0;
};
