#pragma once
// A price on its button: the currency's picture beside the amount, the two centred together in the
// button (or from its left edge). The button's placer stretches its label over the whole plate; this lays the pair out again
// after it, and whenever the amount, the picture or the button's size change.
#include "platform/engine/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class PriceLine : public platform::Component {
 public:
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::TextGraphic> amount;
  float iconSide = 56;
  float gap = 10;
  // Off: the pair starts at the button's left edge (after a caption standing left of it).
  bool centred = true;

  void Fit();

 protected:
  void LateUpdate() override { Fit(); }
};
