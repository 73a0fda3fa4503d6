/*
 * Gathers every wire type registration behind one guarded call. The built-in and replication types
 * go in first, then the game's record families, and last the market filter's own pair of
 * functions. The families share one table that belongs to the process, not to a connection, so the
 * call has to come before anything is written or read with it.
 */
#include "net/GeneratedNetworkCode.h"

#include <mutex>

#include "data/records/ArenaReplies.h"
#include "data/records/AuthMessages.h"
#include "data/records/ChatRecords.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/ClanResponses.h"
#include "data/records/FriendRecords.h"
#include "data/records/LootRecords.h"
#include "data/records/MailRecords.h"
#include "data/records/MarketFilter.h"
#include "data/records/NoticeRecords.h"
#include "data/records/PlayerActionRecords.h"
#include "data/records/QuestWireRecords.h"
#include "data/records/RecordWireFamilies.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldLandRecords.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/WireTypeTable.h"

void GeneratedNetworkCode::InitReadWriters() {
  static std::once_flag once;
  // Threads that arrive together wait here until the first has finished, so none returns with the
  // table half filled. If a registration throws, the flag stays unset and the next call runs the
  // whole list again.
  std::call_once(once, [] {
    platform::WireTypeTable::RegisterBuiltIns();
    platform::RegisterReplicationWireTypes();
    // Game record families.
    KDR::DataModels::BaseModels::RegisterAuthMessageWireTypes();
    // A new family belongs in this list: once it has completed, the body does not run again.
    KDR::DataModels::BaseModels::RegisterArenaConfigWireTypes();
    KDR::DataModels::BaseModels::RegisterItemWireTypes();
    KDR::DataModels::BaseModels::RegisterNoticeWireTypes();
    KDR::DataModels::BaseModels::RegisterAccountWireTypes();
    KDR::DataModels::BaseModels::RegisterReplyCodeWireTypes();
    KDR::DataModels::BaseModels::RegisterCharacterBriefAndArenaWireTypes();
    KDR::DataModels::BaseModels::RegisterAuctionWireTypes();
    KDR::DataModels::BaseModels::RegisterRewardAndOrderWireTypes();
    KDR::DataModels::BaseModels::RegisterClanWireTypes();
    KDR::DataModels::BaseModels::RegisterClanBuildingWireTypes();
    KDR::DataModels::BaseModels::RegisterQuestWireTypes();
    KDR::DataModels::BaseModels::RegisterMailWireTypes();
    KDR::DataModels::BaseModels::RegisterFriendWireTypes();
    KDR::DataModels::BaseModels::RegisterChatWireTypes();
    KDR::DataModels::BaseModels::RegisterSeasonWireTypes();
    KDR::DataModels::BaseModels::RegisterShopWireTypes();
    KDR::DataModels::BaseModels::RegisterPlayerActionWireTypes();
    KDR::DataModels::BaseModels::RegisterWorldConfigWireTypes();
    // Hand-written pairs.
    KDR::DataModels::BaseModels::MarketFilterSerializers::RegisterReadWriters();
  });
}
