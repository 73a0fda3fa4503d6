/*
 * Carries a configuration request from the client's command to the server's answer and back,
 * telling the client's world manager when the request opens and when the reply lands.
 */
#include "world/manager/WorldConfigCommands.h"

#include "events/ports/ISession.h"
#include "platform/engine/Service.h"
#include "platform/replication/SideGuards.h"
#include "world/manager/WorldManager.h"

namespace WorldConfigCommands {

void RequestWorldConfig(IPlayerBehavior& player) {
  if (!platform::GuardClient(kRequestWorldConfig)) return;
  player.CmdRequestWorldConfig();
  WorldManager::Instance()->OnRequestWorldConfig();
}

void CmdRequestWorldConfig(IPlayerBehavior& sender) {
  sender.TargetReceiveWorldConfig(WorldManager::Instance()->CurrentWorldConfig());
}

void TargetReceiveWorldConfig(std::shared_ptr<const KDR::DataModels::BaseModels::WorldConfig> config) {
  WorldManager::Instance()->ReceiveWorldConfig(std::move(config));
  // The reply is stored before the signal, so whatever runs on that progress already finds it.
  if (ISession* session = platform::Service<ISession>::Get()) session->AddLoadingProgress(kWorldConfigSignal);
}

}  // namespace WorldConfigCommands
