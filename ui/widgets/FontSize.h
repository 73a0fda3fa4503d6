#pragma once
// Hides a name label while names are hidden (the player's name-hiding switch) by setting its font
// size to 0, and brings back its normal size when they are shown again.
#include "platform/widgets/Text.h"

class FontSize : public platform::Component {
 public:
  platform::Ref<platform::RichText> richText;  // may be absent
  platform::Ref<platform::Text> textLegacy;    // may be absent
  float originalSize = 0;                      // the label's normal size, authored with the component

  void OnFontSizeZero(bool isZero);
  void UpdateOriginalSize();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int subscription_ = 0;
};
