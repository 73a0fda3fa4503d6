#pragma once
// The player object's clan recruitment calls: the client's request wrappers, the server's handling
// of the recruitment settings, applications, their search and paging, acceptance and rejection,
// and the client's bodies of their replies.
//
// The settings and the waiting applications are read and changed only by the clan's leader and
// co-leaders (CanGetOrEditRecruitmentInfo) and only for their own clan; an applicant must belong to
// no clan, be out of its join cool-down and meet the clan's enabled conditions. A clan recruiting
// with Auto takes an applicant at once; Permission keeps the application for the leaders.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/ClanResponses.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace ClanRecruitmentCommands {

namespace BM = KDR::DataModels::BaseModels;
using Str = platform::Str;

// Clans on one page of a search.
inline constexpr int32_t kSearchPageSize = 10;
// Longest name text a search takes.
inline constexpr std::size_t kMaxSearchTextLength = 64;

// Pages for `results` clans (at least 1) and the page a request gets: 1..pages.
int32_t CalculateTotalPageSearchClan(int32_t results);
int32_t ClampSearchPage(int32_t requested, int32_t totalPages);

// ---- client: the request wrappers
void RequestGetClanRecruitmentData(PlayerBehavior& player, const std::string& clanName, int32_t apiToken);
void RequestUpdateClanRecruitmentData(PlayerBehavior& player, const std::string& clanName,
                                      std::shared_ptr<BM::ClanRecruitment> settings, int32_t apiToken);
void RequestGetJoinClanRequests(PlayerBehavior& player, const std::string& clanName, int32_t apiToken);
void RequestApplyClan(PlayerBehavior& player, const std::string& clanName, int32_t apiToken);
void RequestAcceptApplyClan(PlayerBehavior& player, const std::string& clanName, const std::string& applicant,
                            int32_t apiToken);
void RequestRejectApplyClan(PlayerBehavior& player, const std::string& clanName, const std::string& applicant,
                            int32_t apiToken);
void RequestSearchClan(PlayerBehavior& player, const std::string& clanName, std::shared_ptr<BM::ClanRecruitment> filter,
                       int32_t pageIndex, int32_t apiToken);
void RequestGetMyApplyClan(PlayerBehavior& player, int32_t apiToken);
void RequestCancelApplyClan(PlayerBehavior& player, const std::string& clanName, int32_t apiToken);

// ---- server: the command bodies
void CmdGetGetClanRecruitmentData(PlayerBehavior& player, Str clanName, int32_t apiToken);
void CmdUpdateClanRecruitmentData(PlayerBehavior& player, Str clanName, std::shared_ptr<BM::ClanRecruitment> settings,
                                  int32_t apiToken);
void CmdGetJoinClanRequests(PlayerBehavior& player, Str clanName, int32_t apiToken);
void CmdApplyClan(PlayerBehavior& player, Str clanName, int32_t apiToken);
void CmdAcceptApplyClan(PlayerBehavior& player, Str clanName, Str applicant, int32_t apiToken);
void CmdRejectApplyClan(PlayerBehavior& player, Str clanName, Str applicant, int32_t apiToken);
void CmdSearchClan(PlayerBehavior& player, Str clanName, std::shared_ptr<BM::ClanRecruitment> filter, int32_t pageIndex,
                   int32_t apiToken);
void CmdGetMyApplyClan(PlayerBehavior& player, int32_t apiToken);
void CmdCancelApplyClan(PlayerBehavior& player, Str clanName, int32_t apiToken);

// ---- client: the reply bodies
void RpcGetClanRecruitmentData(PlayerBehavior& player, platform::RemoteClient* target,
                               BM::GetClanRecruitmentDataResponse response);
void RpcUpdateClanRecruitmentInfo(PlayerBehavior& player, platform::RemoteClient* target,
                                  BM::EditClanRecruitmentDataResponse response);
void RpcGetApplyClans(PlayerBehavior& player, platform::RemoteClient* target, BM::GetJoinClanDatasResponse response);
void RpcApplyClan(PlayerBehavior& player, platform::RemoteClient* target, int32_t code,
                  BM::ClanSearchDataBriefList applied);
void RpcApplyClanToModerator(PlayerBehavior& player, platform::RemoteClient* target);
void RpcUpdateApplyClanData(PlayerBehavior& player, platform::RemoteClient* target, BM::ClanSearchDataBriefList applied,
                            BM::ClanRecruitActionType action);
void RpcAcceptApplyClan(PlayerBehavior& player, platform::RemoteClient* target,
                        BM::AcceptJoinClanDataResponse response);
void RpcRejectApplyClan(PlayerBehavior& player, platform::RemoteClient* target,
                        BM::RejectJoinClanDataResponse response);
void RpcSearchClan(PlayerBehavior& player, platform::RemoteClient* target, BM::ClanSearchDataBriefResponse response);
void RpcGetMyApplyClan(PlayerBehavior& player, platform::RemoteClient* target, BM::ClanSearchDataBriefList applied);
void RpcCancelApplyClan(PlayerBehavior& player, platform::RemoteClient* target,
                        BM::CancelApplyClanDataResponse response);

void ServeClanRecruitmentCalls();

}  // namespace ClanRecruitmentCommands
