#pragma once
// Tells a short tap from a long press (0.5 s by default) and fills a progress image while held.
// A tap gives onClick at the first check after the release; holding gives onLongPress once the hold
// lasts holdDuration, and no onClick. Neither runs while the button is not interactable.
#include <cstdint>

#include "platform/routines/Routine.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/UIEvent.h"

class HoldButton : public platform::Component,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler {
 public:
  static constexpr float kFirstCheck = 0.1f;
  static constexpr float kCheckInterval = 0.02f;

  float holdDuration = 0.5f;
  platform::UIEvent<> onLongPress;
  platform::UIEvent<> onClick;
  platform::Ref<platform::Image> progressImage;  // a filled image; may be absent
  bool isPointerDown = false;
  bool isLongPressed = false;
  double pressTime = 0;  // real seconds since start-up of the last press
  platform::Ref<platform::Button> button;

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnPointerUp(platform::PointerEventData& e) override;

 protected:
  void Awake() override;

 private:
  // Watches press number `press` only: a later press has its own timer.
  platform::Routine Timer(std::uint64_t press);
  bool Interactable() const;
  void SetFill(float v);
  std::uint64_t press_ = 0;
};
