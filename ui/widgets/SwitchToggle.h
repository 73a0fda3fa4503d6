#pragma once
// The on/off switch of the settings panels: a toggle whose knob jumps to the mirrored side of its
// designed place when on, with on and off sprites for the knob and its track.
#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Toggle.h"

class SwitchToggle : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> uiHandleRectArea;
  platform::SpriteRef backgroundActive, handleActive, backgroundDefault, handleDefault;
  platform::Ref<platform::Image> backgroundImage;
  platform::Ref<platform::Image> handleImage;
  platform::Ref<platform::Toggle> toggle;
  platform::Vector2 handlePostion;

  // The toggle of this object, taken once.
  platform::Toggle* Toggle();
  void OnSwitch(bool isOn);
  void SwitchWithOutNotify(bool isOn);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::UIListenerId listener_;
};
