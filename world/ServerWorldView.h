#pragma once
// The server's side of the world view: it makes the networked objects that the lands' areas ask
// for (a village totem, a jail, ...) from the network manager's spawnable templates, at their
// place, and spawns them to the clients. The map's drawing stays the clients' (MapManager). Bound
// for its lifetime; the server's world makes it beside the world manager.
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "ui/ports/IWorldView.h"

class ServerWorldView : public platform::Component, public IWorldView {
 public:
  // A template that is not registered is a configuration error, logged once per name; nothing is
  // spawned for it.
  void SpawnNetworkObject(std::string_view templateName, platform::Vector3 position) override;

 private:
  std::set<std::string, std::less<>> missing_;
  platform::ServiceBinding<IWorldView> binding_{this};
};
