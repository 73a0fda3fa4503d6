// Apart from the rest of UIExtension: the client managers' service header and the window headers
// name some of the same interfaces.
#include "events/ClientManagerServices.h"
#include "ui/UIExtension.h"

std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> UIExtension::TuningValues() {
  IClientSession* session = ClientManagerServices::Current().session;
  return session ? session->gameDataConfig() : nullptr;
}
