#include "arenas/events/EventCalls.h"

#include "arenas/events/EventManager.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/replication/PeerConnection.h"
#include "session/NetworkManagerMMO.h"

namespace EventCalls {

void GetGameEventDatas(PlayerBehavior& player, platform::RemoteClient* sender) {
  if (!sender || sender != player.connectionToClient()) {
    platform::Debug::LogWarning("[EventManager] CmdGetGameEventDatas refused: the sender does not own the player");
    return;
  }
  const NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (!network || network->AccountOf(sender).empty()) {
    platform::Debug::LogWarning("[EventManager] CmdGetGameEventDatas refused: the connection has no logged-in account");
    return;
  }
  if (EventManager* manager = EventManager::Instance(); manager && !manager->TakeClientRequest(*sender)) return;
  const IEventManager* events = platform::Service<IEventManager>::Get();
  platform::List<std::shared_ptr<GameEventData>> list =
      events ? events->GetGameEventDatasForClient() : platform::List<std::shared_ptr<GameEventData>>{};
  if (list.IsNull()) list = platform::List<std::shared_ptr<GameEventData>>{};
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetGameEventDatasCallback"), list);
}

}  // namespace EventCalls

void ServeEventCalls() {
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetGameEventDatas", &EventCalls::GetGameEventDatas);
    return true;
  }();
  (void)served;
}
