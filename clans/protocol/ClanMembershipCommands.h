#pragma once
// The player object's clan membership calls: the client's request wrappers, the server's handling
// of load, get, members, create, invite, join, leave, kick, promote and demote, and the client's
// bodies of their replies.
//
// The server takes the sender from the connection and checks each right against the clan record
// (ClanData's predicates), that a command naming a clan names the caller's own, the member cap and
// the join cool-down. A join into a player clan needs the invitation the server issued for
// (clan, the joining account) and a claimed inviter that still holds the right to invite; the two
// NPC clans keep their own join. A refusal changes nothing; a confirmed change is answered once
// it is stored, and the live objects take the new clan and role then.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/ClanBuildingRecords.h"
#include "data/records/ClanResponses.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace ClanMembershipCommands {

namespace BM = KDR::DataModels::BaseModels;
using Str = platform::Str;
using CharacterBriefList = platform::List<std::shared_ptr<BM::CharacterBrief>>;

inline constexpr float kInviteNoticeSeconds = 30;
inline constexpr int32_t kInviteDialog = 24;
inline constexpr int32_t kJoinedDialog = 38;
inline constexpr int32_t kOtherJoinedDialog = 39;
inline constexpr int32_t kOtherJoinFailedDialog = 40;
inline constexpr int32_t kKickedDialog = 42;
inline constexpr int32_t kDemotedDialog = 202;
inline constexpr int32_t kPromotedDialog = 204;
inline constexpr int32_t kJoinClosedDialog = 1214;

// ---- client: the request wrappers (the clan record itself: IPlayerCommands::RequestGetClanData)
void RequestInitGetClanData(PlayerBehavior& player, const std::string& clanName, int32_t apiToken);
void RequestGetClanMembers(PlayerBehavior& player, const std::string& clanName);
void RequestCreateClan(PlayerBehavior& player, const std::string& clanName,
                       std::shared_ptr<BM::ClanRecruitment> recruitment, int32_t apiToken);
void RequestInviteClan(PlayerBehavior& player, const std::string& clanName, const std::string& invitedUser,
                       int32_t apiToken);
// The NPC clans' windows and the invitation notice; PlayerBehavior::RequestJoinClan holds the gate.
void RequestJoinClan(PlayerBehavior& player, const std::string& clanName, const std::string& inviter, int32_t apiToken);
void RequestLeaveClan(PlayerBehavior& player, int32_t apiToken);
void RequestKickMember(PlayerBehavior& player, const std::string& memberName, int32_t apiToken);
void RequestPromote(PlayerBehavior& player, const std::string& memberName, int32_t apiToken);
void RequestDemote(PlayerBehavior& player, const std::string& memberName, int32_t apiToken);

// ---- server: the command bodies
void CmdInitGetClanData(PlayerBehavior& player, Str clanName, int32_t apiToken);
void CmdGetClanData(PlayerBehavior& player, Str clanName, int32_t apiToken);
void CmdGetGetClanMembers(PlayerBehavior& player, Str clanName);
void CmdCreateClan(PlayerBehavior& player, Str clanName, std::shared_ptr<BM::ClanRecruitment> recruitment,
                   int32_t apiToken);
void CmdInviteClan(PlayerBehavior& player, Str clanName, Str invitedUser, int32_t apiToken);
void CmdJoinClan(PlayerBehavior& player, Str clanName, Str inviter, int32_t apiToken);
void CmdLeaveClan(PlayerBehavior& player, int32_t apiToken);
void CmdKickMember(PlayerBehavior& player, Str memberName, int32_t apiToken);
void CmdPromote(PlayerBehavior& player, Str memberName, int32_t apiToken);
void CmdDemote(PlayerBehavior& player, Str memberName, int32_t apiToken);
// The worn items (ids, levels, locks) of another member of the sender's own player clan. A sender
// outside a player clan, or naming someone who is not a member of it, is sent nothing.
void CmdGetOtherEquipments(PlayerBehavior& player, Str targetUser);

// Server: the clan's daily quest points to its online members.
void OnClanQuestPointChange(BM::ClanData& clan);

// ---- client: the reply bodies
void RpcInitGetClanData(PlayerBehavior& player, platform::RemoteClient* target, BM::InitClanDataResponse response);
void RpcClan(PlayerBehavior& player, platform::RemoteClient* target, BM::ClanResponse response);
void RpcGetClanMembers(PlayerBehavior& player, platform::RemoteClient* target, CharacterBriefList members);
void RpcInviteClan(PlayerBehavior& player, platform::RemoteClient* target, Str clanName, Str inviter);
void RpcJoinClan(PlayerBehavior& player, platform::RemoteClient* target, Str clanName, bool success);
void RpcJoinClanSender(PlayerBehavior& player, platform::RemoteClient* target, Str joinerName, bool success);
void RpcLeaveClan(PlayerBehavior& player, platform::RemoteClient* target, BM::LeaveClanResponse response);
void RpcLeaderKickMember(PlayerBehavior& player, platform::RemoteClient* target, BM::KickClanMemberResponse response);
void RpcKickFromClan(PlayerBehavior& player, platform::RemoteClient* target);
void RpcPromote(PlayerBehavior& player, platform::RemoteClient* target, bool success, Str memberName);
void RpcDemote(PlayerBehavior& player, platform::RemoteClient* target, bool success, Str memberName);
void RpcOnClanQuestPointChange(PlayerBehavior& player, platform::RemoteClient* target,
                               BM::ClanQuestPointResponse response);

// The invitation notice's accept: the join unless the tuning closes joining (toast 1214).
void AcceptInvitation(PlayerBehavior& local, const std::string& clanName, const std::string& inviter);

// Serves the calls above, once per process (ServeFeatureCalls; the folder's tests call it too).
void ServeClanMembershipCalls();

}  // namespace ClanMembershipCommands
