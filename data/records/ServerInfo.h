#pragma once
// One game server of the server list (the table "ServerInfo").
#include <cstdint>

#include "core/utils/EnumNames.h"
#include "data/model/BaseItem.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(ServerType, int32_t, All = 0, Normal = 1, Tournament = 2, Beginner = 3, FinalWar = 4)
GAME_ENUM(ServerLocation, int32_t, Global = 0, Asia = 1, Us = 2, Eu = 3)

struct ServerInfo : BaseItem {
  platform::Str ServerId = "";
  platform::Str ServerName = "";       // the first language entry's name at creation, when there is one
  platform::Str startServerDate = "";  // the server's opening time, in the records' UTC text form
  bool AllowTransfer = false;          // characters may transfer away
  bool AllowTransferIn = false;        // characters may transfer in
  platform::Str GroupName = "";
  ::KDR::DataModels::BaseModels::ServerType serverType = ::KDR::DataModels::BaseModels::ServerType::Normal;
  ::KDR::DataModels::BaseModels::ServerLocation serverLocation = ::KDR::DataModels::BaseModels::ServerLocation::Global;

  GAME_MODEL(ServerInfo, BaseItem, GAME_FIELD(ServerId), GAME_FIELD(ServerName), GAME_FIELD(startServerDate),
             GAME_FIELD(AllowTransfer), GAME_FIELD(AllowTransferIn), GAME_FIELD(GroupName), GAME_FIELD(serverType),
             GAME_FIELD(serverLocation))

  template <class T>
  void Init() {
    BaseItem::Init<T>();
    if (!languageItem.empty() && languageItem[0]) ServerName = languageItem[0]->Name;
  }
};

}  // namespace KDR::DataModels::BaseModels
