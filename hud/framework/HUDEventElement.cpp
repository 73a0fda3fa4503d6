/*
 * Turns the last time and position given to an event element into text and decides whether its
 * parent object shows. The setters only store values, which reach the screen at the next
 * OnRefresh, while ClearData hides the parent at once. hasData_ links the two sides, and
 * displayMode picks the form of the text.
 */
#include "hud/framework/HUDEventElement.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/framework/HUDLogger.h"
#include "hud/widgets/UiTimeHelper.h"
#include "ui/UIManager.h"

using KDR::Numeric::FormatText;
using KDR::Numeric::RoundToInt;
namespace SceneUtils = KDR::Scene::SceneUtils;

void HUDEventElement::SetTimerData(float timeRemaining) {
  eventTimeRemaining_ = timeRemaining;
  hasData_ = timeRemaining > 0;
}

void HUDEventElement::SetPositionData(float timeRemaining, platform::Vector2 position) {
  eventTimeRemaining_ = timeRemaining;
  eventPosition_ = position;
  hasData_ = true;
}

void HUDEventElement::ClearData() {
  hasData_ = false;
  eventTimeRemaining_ = 0;
  SceneUtils::SetActive(parentObject, false);
}

void HUDEventElement::OnInitialize() {
  elementType = HUDElementType::EventDisplay;
  HUDLogger::Log("Event", FormatText("Event element '{0}' initialized (mode={1})", elementId, displayMode));
}

void HUDEventElement::OnRefresh() {
  const ILocalPlayer* player = MyCharacter();
  // Without a character the display stays as it is. Past this line player is non-null whenever
  // hasData_ is true, and the condition below relies on that when it dereferences player.
  if (hasData_ && !player) return;
  if (!hasData_ || player->IsInBeginnerLand() || player->land() == LandKind::War) {
    SceneUtils::SetActive(parentObject, false);
    return;
  }
  if (displayMode == EventDisplayMode::PositionAndTimer)
    ShowPositionAndTimer();
  else
    ShowTimerOnly();
}

void HUDEventElement::ShowTimerOnly() {
  if (eventTimeRemaining_ <= 0) {
    SceneUtils::SetActive(parentObject, false);
    return;
  }
  // Counts the minute in progress as a full one: 59 seconds show 1, 60 show 2 and 125 show 3.
  const int32_t minutes = KDR::Numeric::ToInt32(eventTimeRemaining_) / 60 + 1;
  SceneUtils::SetText(textBottom, FormatText("{0} {1}", minutes, UIManager::GetDialog(1101)));
  SceneUtils::SetActive(parentObject, true);
}

void HUDEventElement::ShowPositionAndTimer() {
  if (eventTimeRemaining_ <= 0) {
    SceneUtils::SetActive(parentObject, false);
    return;
  }
  UiTimeHelper::UpdateTimeText(eventTimeRemaining_, textBottom);
  // A position of 0,0 counts as none and leaves the text of textTop as it was.
  if (textTop && (eventPosition_.x != 0 || eventPosition_.y != 0))
    SceneUtils::SetText(textTop, FormatText("{0},{1}", RoundToInt(eventPosition_.x), RoundToInt(eventPosition_.y)));
  SceneUtils::SetActive(parentObject, true);
}
