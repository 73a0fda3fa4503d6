/*
 * Answers the player object's requests for the event list and the area-clash buildings, and takes
 * in the buildings' reply on the client. A request passes the ownership check, then the manager's
 * per-connection rate limit, and only then is a list built and sent to the owner. ServeEventCalls
 * ties the handlers to their command names and has to run before those commands can be answered
 * here.
 */
#include "arenas/events/EventCalls.h"

#include "arenas/events/EventManager.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/replication/PeerConnection.h"
#include "session/NetworkManagerMMO.h"
#include "ui/UIManager.h"
#include "ui/ports/IWorldMapWindow.h"

namespace EventCalls {

// A null sender fails the first test, so callers may dereference the sender once this returns
// true.
bool SenderOwns(const PlayerBehavior& player, platform::RemoteClient* sender, std::string_view command) {
  if (!sender || sender != player.connectionToClient()) {
    platform::Debug::LogWarning("[EventManager] " + std::string(command) +
                                " refused: the sender does not own the player");
    return false;
  }
  const NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!network || network->AccountOf(sender).empty()) {
    platform::Debug::LogWarning("[EventManager] " + std::string(command) +
                                " refused: the connection has no logged-in account");
    return false;
  }
  return true;
}

void GetGameEventDatas(PlayerBehavior& player, platform::RemoteClient* sender) {
  if (!SenderOwns(player, sender, "CmdGetGameEventDatas")) return;
  // Taken after the ownership check, so a refused sender does not use up an allowance. Without a
  // manager there is no limit to apply and the reply is an empty list or whatever the service
  // gives.
  if (EventManager* manager = EventManager::Instance(); manager && !manager->TakeClientRequest(*sender)) return;
  const IEventManager* events = platform::Service<IEventManager>::Get();
  platform::List<std::shared_ptr<GameEventData>> list =
      events ? events->GetGameEventDatasForClient() : platform::List<std::shared_ptr<GameEventData>>{};
  // A null list is replaced by an empty one, so the owner gets a list in either case.
  if (list.IsNull()) list = platform::List<std::shared_ptr<GameEventData>>{};
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetGameEventDatasCallback"), list);
}

void GetAreaClashMapData(PlayerBehavior& player, platform::Str eventKey, platform::RemoteClient* sender) {
  if (!SenderOwns(player, sender, "CmdGetAreaClashMapData")) return;
  const std::string key = eventKey.str();
  // The key is checked before the rate limit, so a malformed key does not cost the connection its
  // next request.
  if (key.empty() || key.size() > EventManager::kMaxAreaClashEventKeyLength) {
    platform::Debug::LogWarning("[EventManager] CmdGetAreaClashMapData refused: the event key is empty or too long");
    return;
  }
  EventManager* manager = EventManager::Instance();
  if (manager && !manager->TakeAreaClashRequest(*sender)) return;
  platform::List<KDR::DataModels::BaseModels::AreaClashMapData> list =
      manager ? platform::List<KDR::DataModels::BaseModels::AreaClashMapData>(manager->GetAreaClashBuildings(key))
              : platform::List<KDR::DataModels::BaseModels::AreaClashMapData>{};
  // The key goes back with the list because the client files the reply under it.
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetAreaClashMapDataCallback"), eventKey, list);
}

void ReceiveAreaClashMapData(PlayerBehavior&, platform::RemoteClient*, platform::Str eventKey,
                             platform::List<KDR::DataModels::BaseModels::AreaClashMapData> list) {
  EventManager* manager = EventManager::Instance();
  if (!manager) return;
  // Stored before the refresh, so a redraw that reads the manager finds the new buildings.
  manager->SetLocalAreaClashMapData(eventKey.str(), list);
  if (UIManager* ui = UIManager::instance())
    if (IWorldMapWindow* map = ui->FindViewWith<IWorldMapWindow>()) map->RefreshAreaClashMap();
}

}  // namespace EventCalls

void ServeEventCalls() {
  // The static's initializer runs once even when callers race, so later calls do not register the
  // handlers again.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetGameEventDatas", &EventCalls::GetGameEventDatas);
    PlayerCallRegistry::Serve("CmdGetAreaClashMapData", &EventCalls::GetAreaClashMapData);
    PlayerCallRegistry::Serve("RpcGetAreaClashMapDataCallback", &EventCalls::ReceiveAreaClashMapData);
    return true;
  }();
  (void)served;
}
