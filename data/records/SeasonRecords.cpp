/*
 * Registers the season family's records, enumerations and lists under their wire table names.
 * Pointer-held records go in as shared_ptr, replies and counters as plain values.
 */
#include "data/records/SeasonRecords.h"

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterSeasonWireTypes() {
  // The leading :: picks the global GameEventData, the scheduled event. Without it the name could
  // resolve to the static data container of the same name in this namespace.
  RegisterWireType<std::shared_ptr<::GameEventData>>("GameEventData");
  RegisterWireType<std::shared_ptr<GameEventTime>>("KDR.DataModels.BaseModels.GameEventTime");
  RegisterWireType<std::shared_ptr<ClanDataBrief>>("KDR.DataModels.BaseModels.ClanDataBrief");
  RegisterWireType<std::shared_ptr<LeaderboardRewardEntry>>("KDR.DataModels.BaseModels.LeaderboardRewardEntry");
  // The C++ struct is not nested; the outer part exists only in the table name.
  RegisterWireType<ClaimLeaderboardRewardResponse>("ServerLeaderBoardManager.ClaimLeaderboardRewardResponse");
  RegisterWireType<SeasonEventResponse>("SeasonEventResponse");
  RegisterWireType<PlayerInfoSimple>("PlayerInfoSimple");

  RegisterWireType<GameEventId>("KDR.DataModels.BaseModels.GameEventId");
  RegisterWireType<GameEventState>("GameEventState");
  RegisterWireType<GameEventTimeType>("KDR.DataModels.BaseModels.GameEventTimeType");
  RegisterWireType<LeaderboardType>("KDR.DataModels.BaseModels.LeaderboardType");
  RegisterWireType<RewardStatus>("KDR.DataModels.BaseModels.RewardStatus");
  RegisterWireType<SeasonEventResponseType>("SeasonEventResponseType");

  // The element needs the same :: as above.
  RegisterWireType<platform::List<std::shared_ptr<::GameEventData>>>("List<GameEventData>");
  RegisterWireType<platform::List<std::shared_ptr<GameEventTime>>>("List<KDR.DataModels.BaseModels.GameEventTime>");
  RegisterWireType<platform::List<std::shared_ptr<ClanDataBrief>>>("List<KDR.DataModels.BaseModels.ClanDataBrief>");
}

}  // namespace KDR::DataModels::BaseModels
