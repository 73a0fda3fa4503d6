#pragma once
// A holder of one configuration set: notification templates, event definitions and the game
// version, with the server's secret key.
#include <memory>

#include "data/model/BaseModel.h"
#include "data/model/GameVersion.h"
#include "data/records/GameEvent.h"
#include "data/records/Message.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// A container of event definitions (not the scheduled-event record of the event subsystem).
struct GameEventData : BaseModel {
  platform::List<std::shared_ptr<::KDR::DataModels::BaseModels::GameEvent>> GameEvent;

  GAME_MODEL(GameEventData, BaseModel, GAME_FIELD(GameEvent))
};

struct GameDataConfiguration : BaseModel {
  // Server-side only: never written to JSON, a record map or the wire, so it reaches no client and
  // no log line. It is read from a server-side JSON file that carries it.
  platform::Str SecretKey = "";
  std::shared_ptr<::KDR::DataModels::BaseModels::LocalNotification> LocalNotification =
      std::make_shared<::KDR::DataModels::BaseModels::LocalNotification>();
  std::shared_ptr<::KDR::DataModels::BaseModels::GameEventData> GameEventData =
      std::make_shared<::KDR::DataModels::BaseModels::GameEventData>();
  std::shared_ptr<::GameVersion> GameVersion = std::make_shared<::GameVersion>();

  GAME_MODEL(GameDataConfiguration, BaseModel,
             GAME_FIELD(SecretKey, ::platform::kNotSerialized | ::platform::kNotOnWire), GAME_FIELD(LocalNotification),
             GAME_FIELD(GameEventData), GAME_FIELD(GameVersion))
};

}  // namespace KDR::DataModels::BaseModels
