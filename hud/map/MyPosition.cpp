/*
 * Keeps the player's marker and its coordinate text in step with the character, at each call of
 * UpdatePosition. The widgets are looked up on Awake if initOnAwake is set; otherwise the owner
 * must call CachingUIElementType, as MapIngredientPanel does.
 */
#include "hud/map/MyPosition.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "events/ports/ISession.h"
#include "hud/map/ObjectSelection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"

void MyPosition::Awake() {
  if (initOnAwake) CachingUIElementType();
}

void MyPosition::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  myPos = host->FindButtonUI(UIElementType::Position);
  position = host->FindText(UIElementType::Position);
}

void MyPosition::UpdatePosition() {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  // Without a session or character the marker stays where it was last.
  if (!me) return;
  const platform::Vector2 at = me->position();
  if (TabButtonUI* marker = myPos.get()) marker->transform().SetLocalPosition({at.x, at.y, 0});
  // The text is rounded while the marker is not: at (12.4, -3.6) it reads "12,-4".
  KDR::Scene::SceneUtils::SetText(position, ObjectSelection::CoordinateText(at));
}
