// The game's data types, in load order.
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/records/Arena.h"
#include "data/records/Card.h"
#include "data/records/CharacterTitle.h"
#include "data/records/Dialog.h"
#include "data/records/GameEvent.h"
#include "data/records/Item.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/Message.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/Quest.h"
#include "data/records/SeasonEventReward.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataTableTypeImpl.h"

namespace KDR::DataModels::BaseModels {

namespace {

template <class T>
DataTableTypePtr MakeType() {
  return std::make_shared<DataTableTypeOf<T>>();
}

}  // namespace

const DataTableTypeList& GameDataTypes() {
  // The quest conditions read and write "$type" through their own codec, which creates only the
  // listed condition classes; 2D vectors are {"x", "y"} objects in every table.
  static const DataTableTypeList types = {
      MakeType<Card>(),
      MakeType<Item>(),
      MakeType<Box>(),
      MakeType<Currency>(),
      MakeType<Bundle>(),
      MakeType<Dialog>(),
      MakeType<CharacterTitle>(),
      MakeType<Quest>(),
      MakeType<GameEvent>(),
      MakeType<Arena>(),
      MakeType<NewArenaConfig>(),
      MakeType<Notification>(),
      MakeType<Message>(),
      MakeType<ServerInfo>(),
      MakeType<LeaderboardConfig>(),
      MakeType<SeasonEventReward>(),
  };
  return types;
}

}  // namespace KDR::DataModels::BaseModels
