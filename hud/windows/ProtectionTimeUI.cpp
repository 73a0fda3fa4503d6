/*
 * Formats the local player's remaining protection time and shows or hides its root object; updates
 * do nothing until Init has run.
 */
#include "hud/windows/ProtectionTimeUI.h"

#include <cmath>

#include "core/utils/Numeric.h"

void ProtectionTimeUI::Init(ILocalPlayer*) {
  initialized_ = true;
  stringBuilder_.reserve(12);
}

// The fraction is dropped: 3725.9 seconds become 3725, which gives 01:02:05.
std::string ProtectionTimeUI::FormatProtectionTime(float seconds) {
  const auto t = static_cast<int64_t>(seconds);
  std::string out;
  KDR::Numeric::AppendD(out, t / 3600, 2);
  out += ':';
  KDR::Numeric::AppendD(out, (t % 3600) / 60, 2);
  out += ':';
  KDR::Numeric::AppendD(out, t % 60, 2);
  return out;
}

void ProtectionTimeUI::UpdateProtectionTime(ILocalPlayer* myCharacter) {
  UIElementHost* host = protectionUi.get();
  if (!initialized_ || !host) return;
  platform::GameObject* root = host->FindSceneObject(UIElementType::Parent);
  // The negated comparison also catches NaN, which hides the display instead of reaching the
  // integer cast.
  if (!myCharacter || !(myCharacter->protectionTime() > 0) || myCharacter->IsInBeginnerLand()) {
    if (root) root->SetActive(false);
    return;
  }
  stringBuilder_ = FormatProtectionTime(myCharacter->protectionTime());
  if (platform::Text* text = host->FindText(UIElementType::Time)) text->SetText(stringBuilder_);
  if (root) root->SetActive(true);
}
