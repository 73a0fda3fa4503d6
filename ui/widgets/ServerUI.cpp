#include "ui/widgets/ServerUI.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

ServerUI* ServerUI::Create(platform::GameObject* parent) {
  platform::GameObject* go = platform::GameObject::Create("ServerUI", parent);
  auto* server = go->AddComponent<ServerUI>();
  server->button = go->AddComponent<platform::Button>();
  server->regionName = platform::GameObject::Create("RegionName", go)->AddComponent<platform::Text>();
  platform::GameObject* badge = platform::GameObject::Create("New", go);
  badge->SetActive(false);
  server->isNew = badge;
  return server;
}
