#include "ui/widgets/ServerUI.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"

ServerUI* ServerUI::Create(platform::GameObject* parent) {
  platform::GameObject* go = &platform::UIBuilder::CreateRect("ServerUI", parent)->gameObject();
  auto* server = go->AddComponent<ServerUI>();
  // Its plate is what a tap lands on.
  auto* plate = go->AddComponent<platform::Image>();
  server->button = go->AddComponent<platform::Button>();
  server->button->SetTargetGraphic(plate);
  server->regionName = platform::UIBuilder::CreateText("RegionName", go, "", platform::RectPlacement::Stretch());
  platform::GameObject* badge = &platform::UIBuilder::CreateRect("New", go)->gameObject();
  badge->SetActive(false);
  server->isNew = badge;
  return server;
}
