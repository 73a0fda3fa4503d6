#include "world/ServerWorldView.h"

#include "net/SpawnTemplates.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"

void ServerWorldView::SpawnNetworkObject(std::string_view templateName, platform::Vector3 position) {
  const std::string name(templateName);
  if (!platform::NetworkServer::active()) {
    platform::Debug::LogWarning(std::string("[ServerWorldView] ") + name +
                                " is not spawned: the server is not running");
    return;
  }
  const platform::SpawnTemplate* spawnable = GetSpawnTemplate(platform::NetworkManager::Instance(), templateName);
  platform::GameObject* object = spawnable ? platform::NetworkManager::Instantiate(*spawnable) : nullptr;
  if (!object) {
    if (missing_.insert(name).second)
      platform::Debug::LogError(std::string("[ServerWorldView] No spawnable template \"") + name +
                                "\" is registered: a configuration error, nothing of it is spawned");
    return;
  }
  object->transform().SetPosition(position);
  if (!platform::NetworkServer::Spawn(object)) {
    platform::Debug::LogError(std::string("[ServerWorldView] ") + name + " could not be spawned");
    platform::Destroy(object);
  }
}
