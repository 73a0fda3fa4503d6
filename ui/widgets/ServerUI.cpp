/*
 * Builds a server entry in code: a button whose object carries the component, with a label and a
 * badge beneath it.
 */
#include "ui/widgets/ServerUI.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"

ServerUI* ServerUI::Create(platform::GameObject* parent) {
  // A plate a tap reaches, drawn and laid out like the list it joins.
  platform::Button* button =
      platform::UIBuilder::CreateButton("ServerUI", parent, platform::RectPlacement::At({}, {600, 100}));
  platform::GameObject* go = &button->gameObject();
  auto* server = go->AddComponent<ServerUI>();
  server->button = button;
  server->regionName = platform::UIBuilder::CreateText("RegionName", go, "", platform::RectPlacement::Stretch());
  // The label is stretched over the plate; with raycasts off it lets the tap through to the
  // button.
  server->regionName->SetRaycastTarget(false);
  server->regionName->SetAlignment(platform::TextAnchor::MiddleCenter);
  platform::GameObject* badge =
      &platform::UIBuilder::CreateImage("New", go, platform::RectPlacement::At({260, 30}, {60, 30}))->gameObject();
  // Hidden at first; isNew gives access to the badge for showing it later.
  badge->SetActive(false);
  server->isNew = badge;
  return server;
}
