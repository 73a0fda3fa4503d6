/*
 * Shows the remaining protection time as a clock and keeps the end-protection buttons in step with
 * it. Each refresh reads the time from the local player and ends in ShowTimer, which switches the
 * host's Parent object and both buttons. EnableProtection and DisableProtection switch the host
 * object itself instead, so a later refresh can still hide the buttons after an enable.
 */
#include "hud/framework/HUDProtectionElement.h"

#include <cmath>

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/framework/HUDLogger.h"

using KDR::Numeric::AppendD;
using KDR::Numeric::ToInt32;
namespace SceneUtils = KDR::Scene::SceneUtils;

namespace {
constexpr std::string_view kCategory = "Protection";
}

void HUDProtectionElement::OnInitialize() {
  elementType = HUDElementType::InfoDisplay;
  stringBuilder_.reserve(16);
  HUDLogger::Log(kCategory, KDR::Numeric::FormatText("Protection element '{0}' initialized", elementId));
}

void HUDProtectionElement::OnRefresh() {
  // With no local player the last text and visibility stay as they were.
  const ILocalPlayer* player = MyCharacter();
  if (!player) return;
  const float t = player->protectionTime();
  if (t <= 0 || player->IsInBeginnerLand()) {
    ShowTimer(false);
    return;
  }
  // For t = 3725.8, whole is 3725: 3725 / 3600 gives 1 hour, the remainder 125.8 / 60 gives 2
  // minutes and 3725 % 60 gives 5 seconds, so the text reads 01:02:05.
  const int32_t whole = ToInt32(t);
  stringBuilder_.clear();
  AppendD(stringBuilder_, whole / 3600, 2);
  stringBuilder_ += ':';
  AppendD(stringBuilder_, ToInt32(std::fmod(t, 3600.0f) / 60), 2);
  stringBuilder_ += ':';
  AppendD(stringBuilder_, whole % 60, 2);
  if (UIElementHost* host = protectionUI.get())
    SceneUtils::SetText(host->FindText(UIElementType::Time), stringBuilder_);
  ShowTimer(true);
}

void HUDProtectionElement::EnableProtection() {
  SceneUtils::SetActive(platform::Ref<platform::Component>(protectionUI.get()), true);
  SetEndProtectionButtonActive(true);
  HUDLogger::Log(kCategory, "Protection enabled");
}

void HUDProtectionElement::DisableProtection() {
  SceneUtils::SetActive(platform::Ref<platform::Component>(protectionUI.get()), false);
  SetEndProtectionButtonActive(false);
  HUDLogger::Log(kCategory, "Protection disabled");
}

void HUDProtectionElement::SetEndProtectionButtonActive(bool active) {
  SceneUtils::SetActive(platform::Ref<platform::Component>(endProtectionButton.get()), active);
  SceneUtils::SetActive(platform::Ref<platform::Component>(endProtectionButtonMinimize.get()), active);
}

void HUDProtectionElement::ShowTimer(bool visible) {
  if (UIElementHost* host = protectionUI.get())
    SceneUtils::SetActive(host->FindSceneObject(UIElementType::Parent), visible);
  SetEndProtectionButtonActive(visible);
}
