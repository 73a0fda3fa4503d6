/*
 * Carries the clan membership traffic between client and server: founding, inviting, joining,
 * leaving, kicking, changing roles and reading clan data. The request wrappers send a command, and
 * the command handler loads the sender's records from the hub, checks the rules and answers
 * through a reply handler that raises an event or updates the UI. Handlers that change membership
 * alter the hub's shared records first and confirm only once the write is stored, so live objects
 * and success replies follow the stored state. An invitation spans two commands: the invite
 * handler registers it, and the join handler must find it again under the same clan and player
 * name. The function at the end binds the method names to their handlers.
 */
#include "clans/protocol/ClanMembershipCommands.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "clans/rules/ClanApplicationRules.h"
#include "clans/rules/ClanInviteRegistry.h"
#include "clans/rules/ClanMembershipRules.h"
#include "core/log/BattleManagerLog.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IClanFoundingCost.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "events/ClanEvents.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/Texture2D.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IBadWordFilter.h"
#include "ui/ports/IClanWindow.h"
#include "ui/widgets/AutoClose.h"

namespace ClanMembershipCommands {
namespace {

using BM::ErrorCode;
using ClanCommandSupport::ClanCaller;
using ClanCommandSupport::LogClanRefusal;

// Commands and replies are both addressed through this lookup, so the short names passed here have
// to be ones the registry knows. The view is handed on as received and nothing is copied.
std::string_view MembershipSignature(std::string_view method) {
  return PlayerCallRegistry::RequirePlayerSignature(method);
}

// Gives a reply its own ClanData object instead of the hub's, made with ClanData's copy
// constructor. A null clan stays null, which lets callers pass on the result of a lookup without
// testing it first.
std::shared_ptr<BM::ClanData> CopyOf(const std::shared_ptr<BM::ClanData>& clan) {
  return clan ? std::make_shared<BM::ClanData>(*clan) : nullptr;
}

// A missing hub counts as no war. The join and leave commands depend on this, because they ask
// before the caller is loaded and may hold a null hub at that point.
bool IsFinalWarRunning(const BM::IDataHub* hub) { return hub && hub->IsFinalWar(); }

// The diamonds founding a clan costs; the hub's default when the hub binds no price.
int32_t FoundingCost() {
  constexpr int32_t kDefaultCreateClanCost = 10;
  const IClanFoundingCost* price = platform::Service<IClanFoundingCost>::Get();
  // A negative price is raised to 0, so a configured -5 founds the clan for free. CmdCreateClan
  // then skips both the balance check and the charge, and the price can never turn into a payout.
  return std::max(0, price ? price->CreateClanCost() : kDefaultCreateClanCost);
}

void SendClanReply(PlayerBehavior& player, std::string_view rpc, BM::ClanResponseType type,
                   std::shared_ptr<BM::ClanData> clan, ErrorCode code) {
  BM::ClanResponse response;
  response.ResponseType = type;
  response.ClanData = std::move(clan);
  response.ErrorCode = code;
  // The argument's type differs by reply: this one travels as a shared pointer, the others as a
  // plain ClanResponse, which is the type RpcClan takes. Sending the wrong form would not fit the
  // receiving handler's parameter.
  if (rpc == "RpcGetClanData")
    player.SendToOwner(MembershipSignature(rpc), std::make_shared<BM::ClanResponse>(std::move(response)));
  else
    player.SendToOwner(MembershipSignature(rpc), response);
}

// Clan ids carry a suffix added at founding, and this strips it for display through the UI
// manager. Without a UI manager the full id is returned unchanged.
std::string DisplayClanName(const std::string& clanName) {
  UIManager* ui = UIManager::instance();
  return ui ? ui->RemoveRegionId(clanName) : clanName;
}

// Formats red, green and blue as six uppercase digits for a colour tag and drops alpha: 255, 128,
// 0 becomes FF8000. The buffer holds exactly those six characters and the terminator, so adding
// alpha would need a larger one.
std::string HexOf(platform::Color colour) {
  const platform::Color32 c = platform::Texture2D::ToColor32(colour);
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// Without a UI service the result is empty, so callers that join it to a name still produce a
// usable text.
std::string DialogText(int32_t dialogId) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(dialogId) : std::string();
}

void Toast(const std::string& text) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->OnToastView(text);
}

// Null means either that there is no UI service or that it found no such view. Callers test the
// result before using it, since replies can arrive while the window is not there.
IClanWindow* ClanWindow() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->FindViewWith<IClanWindow>() : nullptr;
}

}  // namespace

// ---- client: the request wrappers

void RequestInitGetClanData(PlayerBehavior& player, const std::string& clanName, int32_t apiToken) {
  // The values after the two signatures follow the command's own parameter order, here clan name
  // and then token as CmdInitGetClanData takes them. A changed command signature has to be matched
  // here.
  player.SendRequest("System.Void PlayerBehavior::RequestInitGetClanData(System.String,System.Int32)",
                     MembershipSignature("CmdInitGetClanData"), Str(clanName), apiToken);
}

// Sends no token, which is why the command identifies the sender by its connection alone.
void RequestGetClanMembers(PlayerBehavior& player, const std::string& clanName) {
  platform::Debug::Log("[RequestGetClanMembers] - ClanName: " + clanName);
  player.SendRequest("System.Void PlayerBehavior::RequestGetClanMembers(System.String)",
                     MembershipSignature("CmdGetGetClanMembers"), Str(clanName));
}

void RequestCreateClan(PlayerBehavior& player, const std::string& clanName,
                       std::shared_ptr<BM::ClanRecruitment> recruitment, int32_t apiToken) {
  // The recruitment settings may be null: the server then skips their validation and founds the
  // clan without them.
  player.SendRequest(
      "System.Void PlayerBehavior::RequestCreateClan(System.String,KDR.DataModels.BaseModels.ClanRecruitment,"
      "System.Int32)",
      MembershipSignature("CmdCreateClan"), Str(clanName), recruitment, apiToken);
}

void RequestInviteClan(PlayerBehavior& player, const std::string& clanName, const std::string& invitedUser,
                       int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestInviteClan(System.String,System.String,System.Int32)",
                     MembershipSignature("CmdInviteClan"), Str(clanName), Str(invitedUser), apiToken);
}

void RequestJoinClan(PlayerBehavior& player, const std::string& clanName, const std::string& inviter,
                     int32_t apiToken) {
  // Goes through PlayerBehavior instead of sending directly, so a join asked for here and an
  // accepted invitation take the same path and meet the same check for closed joining.
  player.RequestJoinClan(clanName, inviter, apiToken);
}

void RequestLeaveClan(PlayerBehavior& player, int32_t apiToken) { player.RequestLeaveClan(apiToken); }

void RequestKickMember(PlayerBehavior& player, const std::string& memberName, int32_t apiToken) {
  // Only the member is named. The server takes the clan from the sender's own records, so a client
  // cannot choose which clan the kick applies to; promote and demote work the same way.
  player.SendRequest("System.Void PlayerBehavior::RequestKickMember(System.String,System.Int32)",
                     MembershipSignature("CmdKickMember"), Str(memberName), apiToken);
}

void RequestPromote(PlayerBehavior& player, const std::string& memberName, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestPromote(System.String,System.Int32)",
                     MembershipSignature("CmdPromote"), Str(memberName), apiToken);
}

void RequestDemote(PlayerBehavior& player, const std::string& memberName, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestDemote(System.String,System.Int32)",
                     MembershipSignature("CmdDemote"), Str(memberName), apiToken);
}

// ---- server: reading the clan

void CmdInitGetClanData(PlayerBehavior& player, Str clanName, int32_t apiToken) {
  // Once the caller is loaded exactly one reply goes out, and its error code separates having no
  // clan from naming a different one. If loading fails, the command ends without a reply.
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, "CmdInitGetClanData", caller)) return;
  BM::InitClanDataResponse response;
  if (!caller.clan) {
    response.ErrorCode = ErrorCode::ClanNotJoin;
  } else if (!ClanCommandSupport::NamesOwnClan(caller, clanName.str())) {
    LogClanRefusal("CmdInitGetClanData", caller.name, "names another clan");
    response.ErrorCode = ErrorCode::InvalidClan;
  } else {
    response.ClanData = CopyOf(caller.clan);
  }
  player.SendToOwner(MembershipSignature("RpcInitGetClanData"), response);
}

void CmdGetClanData(PlayerBehavior& player, Str clanName, int32_t apiToken) {
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, "CmdGetClanData", caller)) return;
  // One test covers both refusals, so the error code is chosen afterwards from whether the caller
  // has a clan at all.
  if (!ClanCommandSupport::NamesOwnClan(caller, clanName.str())) {
    LogClanRefusal("CmdGetClanData", caller.name, "not the caller's clan");
    return SendClanReply(player, "RpcGetClanData", BM::ClanResponseType::Get, nullptr,
                         caller.clan ? ErrorCode::InvalidClan : ErrorCode::ClanNotJoin);
  }
  SendClanReply(player, "RpcGetClanData", BM::ClanResponseType::Get, CopyOf(caller.clan), ErrorCode::Success);
}

void CmdGetGetClanMembers(PlayerBehavior& player, Str clanName) {
  ClanCaller caller;
  if (!ClanCommandSupport::LoadConnectionCaller(player, "CmdGetGetClanMembers", caller)) return;
  // A list of another clan would replace the caller's own member list: nothing is sent.
  if (!ClanCommandSupport::NamesOwnClan(caller, clanName.str()))
    return LogClanRefusal("CmdGetGetClanMembers", caller.name, "not the caller's clan");
  // Dereferencing the clan relies on the ownership check above having turned away callers without
  // one. Keep that check ahead of this line.
  player.SendToOwner(MembershipSignature("RpcGetClanMembers"),
                     ClanCommandSupport::MemberBriefs(*caller.hub, *caller.clan));
}

// ---- server: founding a clan

void CmdCreateClan(PlayerBehavior& player, Str clanName, std::shared_ptr<BM::ClanRecruitment> recruitment,
                   int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdCreateClan";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, kCommand, caller)) return;
  // Every refusal past this point is logged and answered with a Create reply that holds no clan,
  // so the waiting client learns the outcome. The code is for the client and the text for the log.
  const auto refuse = [&](ErrorCode code, std::string_view why) {
    LogClanRefusal(kCommand, caller.name, why);
    SendClanReply(player, "RpcClan", BM::ClanResponseType::Create, nullptr, code);
  };
  if (IsFinalWarRunning(caller.hub)) return refuse(ErrorCode::InvalidState, "the final war is running");
  // Both sources are asked because caller.clan is set only when the clan lists the player as a
  // member. A record that still names a player clan is refused even if that clan does not list it,
  // while a record with no clan or an NPC clan may go on.
  if (caller.clan || !BM::ClanData::IsNoClanOrClanNPC(caller.character->clanId))
    return refuse(ErrorCode::AlreadyHaveClan, "already in a player clan");
  const IBadWordFilter* words = platform::Service<IBadWordFilter>::Get();
  const std::string typed = clanName.str();
  // Without a word filter the bad-word flag is false, and the remaining name rules still apply.
  const auto problem = ClanMembershipRules::CheckNewClanName(typed, words && words->DetectContainsBadWord(typed));
  if (problem != ClanMembershipRules::ClanNameProblem::None) return refuse(ErrorCode::InvalidParams, "name refused");
  if (recruitment && !ClanCommandSupport::IsValidRecruitment(*recruitment))
    return refuse(ErrorCode::InvalidParams, "recruitment settings refused");
  // From here on the suffixed id is the clan's identity: the duplicate check, the creation, the
  // log and the reply all use it. The name rules above see only the text as typed.
  const std::string id = ClanMembershipRules::ClanIdWithSuffix(typed, caller.hub->serverIndex());
  if (caller.hub->GetClanData(id)) return refuse(ErrorCode::DataAlreadyExisted, "name taken");
  const int32_t cost = FoundingCost();
  // The amount is negative, so a cost of 10 gives a value of -10. The balance check and the charge
  // share this one object and therefore agree on sign and currency.
  const BM::CurrencyData price(-cost, BM::CurrencyID::Diamond);
  if (cost > 0 && !caller.hub->HaveEnoughCurrencyData(caller.name, price, false))
    return refuse(ErrorCode::InsufficientMoney, "not enough diamonds");
  // The clan is created before anything is charged, so a refusal by the hub leaves the diamonds
  // untouched.
  if (!caller.hub->CreateClan(id, recruitment.get(), caller.name))
    return refuse(ErrorCode::UnknownError, "hub refused");
  // Charged in the same store as the new clan: a failed write brings both back.
  if (cost > 0) {
    caller.hub->AddCurrencyData(caller.name, price, false, false);
    caller.hub->AddTransaction(caller.name, -1, -cost, "CreateClan");
  }
  std::string founded = "[ClanCommands] ";
  founded += caller.name;
  founded += " founded ";
  founded += id;
  founded += " for ";
  founded += std::to_string(cost);
  founded += " diamonds";
  BattleManagerLog::Log(BM::GameLogType::Info, founded);
  // The callbacks may run after this function has returned, so the name and id are captured by
  // value and the clan is read again from the hub. The hub itself is held as a plain pointer and
  // has to outlive the queued write.
  ClanCommandSupport::OnceClanChangeStored(
      *caller.hub, player,
      [hub = caller.hub, name = caller.name, id](PlayerBehavior& p) {
        // The live object is brought up to date before the reply, so the client hears of success
        // only after its player object has been given the new clan.
        ClanCommandSupport::SyncLiveMembership(*hub, name);
        SendClanReply(p, "RpcClan", BM::ClanResponseType::Create, CopyOf(hub->GetClanData(id)), ErrorCode::Success);
      },
      [](PlayerBehavior& p) {
        SendClanReply(p, "RpcClan", BM::ClanResponseType::Create, nullptr, ErrorCode::UnknownError);
      });
}

// ---- server: invitations and joining

void CmdInviteClan(PlayerBehavior& player, Str clanName, Str invitedUser, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdInviteClan";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, kCommand, caller)) return;
  // Refusals of an invitation are only logged; the inviting client gets no reply from this
  // command.
  const auto refuse = [&](std::string_view why) { LogClanRefusal(kCommand, caller.name, why); };
  if (IsFinalWarRunning(caller.hub)) return refuse("the final war is running");
  if (!ClanCommandSupport::NamesOwnClan(caller, clanName.str())) return refuse("not the caller's clan");
  BM::ClanData& clan = *caller.clan;
  if (!clan.CanInvite(caller.name)) return refuse("no right to invite");
  // Reaching the limit already counts as full: with a limit of 20, 19 members pass and 20 are
  // refused. CmdJoinClan repeats the test, because other players may join between invitation and
  // acceptance.
  if (static_cast<float>(clan.GetNumberMember()) >= clan.GetMaxMember()) return refuse("the clan is full");
  const std::string invited = invitedUser.str();
  if (invited == caller.name) return refuse("invites itself");
  auto target = caller.hub->GetCharacterData(invited);
  if (!target || target->characterType != BM::CharacterType::Player) return refuse("no such player");
  if (!ClanCommandSupport::IsFree(*caller.hub, *target)) return refuse("the player has a clan");
  if (ClanCommandSupport::JoinCooldownLeft(*caller.hub, *target)) return refuse("the player's join cool-down runs");
  // Checked before the invitation is issued, so none is registered for a player who could not be
  // shown it.
  PlayerBehavior* online = ClanCommandSupport::OnlinePlayer(*caller.hub, invited);
  if (!online) return refuse("the player is not online");
  // Registers the invitation under clan and invited player, together with the inviter and the
  // hub's time. CmdJoinClan later looks it up by the same pair. The returned token serves only as
  // a sign of success and is not sent to the client.
  const std::string token = ClanInviteRegistry::Instance().Issue(clan.clanName.str(), invited, caller.name,
                                                                 ClanCommandSupport::HubNowUtc(*caller.hub));
  if (token.empty()) return refuse("no invitation could be issued");
  online->SendToOwner(MembershipSignature("RpcInviteClan"), clan.clanName, Str(caller.name));
}

void CmdJoinClan(PlayerBehavior& player, Str clanName, Str inviter, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdJoinClan";
  // Fetched from the service because the war check and the NPC clan branch come before the caller
  // is loaded. During the final war the command ends here without a reply.
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (IsFinalWarRunning(hub)) return;
  // The two NPC clans need no invitation and are handed to PlayerBehavior's own join code. This
  // has to come before the invitation lookup, which would otherwise refuse them.
  if (clanName.str() == BM::ClanData::kAssassinClan || clanName.str() == BM::ClanData::kRoyalForceClan)
    return player.UserCode_CmdJoinClan(clanName, inviter, apiToken);
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, kCommand, caller)) return;
  const std::string clanId = clanName.str();
  bool invitationHeld = false;
  // The joiner gets a negative reply for every refusal. The inviter's name comes from the client,
  // so that player is told only once invitationHeld shows that the name matches a registered
  // invitation.
  const auto refuse = [&](std::string_view why) {
    LogClanRefusal(kCommand, caller.name, why);
    player.SendToOwner(MembershipSignature("RpcJoinClan"), clanName, false);
    // The inviter hears of a failure only for an invitation it really made.
    if (PlayerBehavior* from = invitationHeld ? ClanCommandSupport::OnlinePlayer(*caller.hub, inviter.str()) : nullptr)
      from->SendToOwner(MembershipSignature("RpcJoinClanSender"), caller.character->characterName, false);
  };
  ClanInviteRegistry::Invite invite;
  // Looks for an invitation to this clan issued to this very account, judged against the hub's
  // clock. The client's claim of being invited is never enough by itself.
  if (!ClanInviteRegistry::Instance().TryGetLive(clanId, caller.name, ClanCommandSupport::HubNowUtc(*caller.hub),
                                                 invite))
    return refuse("no invitation");
  if (invite.Inviter != inviter.str()) return refuse("the invitation names another inviter");
  invitationHeld = true;
  // A missing config leaves joining open; only a config that is present and says so closes it.
  const auto config = caller.hub->GetGameDataConfig();
  if (config && !config->canJoinClan) return refuse("joining clans is closed");
  auto clan = caller.hub->GetClanData(clanId);
  if (!clan) return refuse("no such clan");
  // The state may have changed since the invitation was sent, so the inviter's right, the free
  // place, the joiner's clan and the cool-down are all tested again here. An invitation reserves
  // no place.
  if (!clan->CanInvite(invite.Inviter)) return refuse("the inviter lost the right to invite");
  if (static_cast<float>(clan->GetNumberMember()) >= clan->GetMaxMember()) return refuse("the clan is full");
  if (!ClanCommandSupport::IsFree(*caller.hub, *caller.character)) return refuse("already in a clan");
  if (ClanCommandSupport::JoinCooldownLeft(*caller.hub, *caller.character)) return refuse("the join cool-down runs");
  // Used once, whatever the write brings.
  ClanInviteRegistry::Instance().Consume(clanId, caller.name);
  // Refusals above leave the invitation registered, so the player can try again while it is live.
  // From this point it is spent and the hub's records have changed.
  ClanCommandSupport::AddMember(*caller.hub, *clan, *caller.character, BM::MemberRole::Member);
  BattleManagerLog::Log(BM::GameLogType::Info, "[ClanCommands] " + caller.name + " joined " + clanId);
  ClanCommandSupport::OnceClanChangeStored(
      *caller.hub, player,
      [hub = caller.hub, name = caller.name, joiner = caller.character->characterName, clanName,
       from = invite.Inviter](PlayerBehavior& p) {
        ClanCommandSupport::SyncLiveMembership(*hub, name);
        p.SendToOwner(MembershipSignature("RpcJoinClan"), clanName, true);
        // The inviter is looked up by name when the write completes, not held from before, since
        // that player may have gone offline in the meantime.
        if (PlayerBehavior* sender = ClanCommandSupport::OnlinePlayer(*hub, from))
          sender->SendToOwner(MembershipSignature("RpcJoinClanSender"), joiner, true);
      },
      [clanName](PlayerBehavior& p) { p.SendToOwner(MembershipSignature("RpcJoinClan"), clanName, false); });
}

// ---- server: leaving and roles

void CmdLeaveClan(PlayerBehavior& player, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdLeaveClan";
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (IsFinalWarRunning(hub)) return;
  // The live clan id decides here, not the stored record, because the two NPC clans are passed to
  // PlayerBehavior's own leave code before any record is loaded.
  const std::string live = player.NetworkclanId().str();
  if (live == BM::ClanData::kAssassinClan || live == BM::ClanData::kRoyalForceClan)
    return player.UserCode_CmdLeaveClan(apiToken);
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, kCommand, caller)) return;
  if (!caller.clan) return LogClanRefusal(kCommand, caller.name, "in no player clan");
  BM::ClanData& clan = *caller.clan;
  // The members to tell, before the leaver's entry goes.
  std::vector<std::string> members;
  // The list still contains the leaver, so the leaver receives the same reply as the remaining
  // members. Null entries are skipped.
  for (const auto& m : clan.clanMembers)
    if (m) members.push_back(m->playerName.str());
  ClanCommandSupport::RemoveMember(*caller.hub, clan, *caller.character);
  BM::LeaveClanResponse response;
  response.memberName = Str(caller.name);
  response.memberCharacterName = caller.character->characterName;
  ClanCommandSupport::OnceClanChangeStored(
      *caller.hub, player,
      [hub = caller.hub, name = caller.name, members = std::move(members), response](PlayerBehavior&) {
        ClanCommandSupport::SyncLiveMembership(*hub, name);
        for (const auto& member : members) {
          if (auto* online = ClanCommandSupport::OnlinePlayer(*hub, member)) {
            // The others are synchronised too because a leaving leader passes the lead on, which
            // changes another member's role. The leaver was already handled above and is skipped
            // here.
            if (member != name) ClanCommandSupport::SyncLiveMembership(*hub, member);
            online->SendToOwner(MembershipSignature("RpcLeaveClan"), response);
          }
        }
      },
      [](PlayerBehavior&) {});
}

void CmdKickMember(PlayerBehavior& player, Str memberName, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdKickMember";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, kCommand, caller)) return;
  const auto refuse = [&](std::string_view why) { LogClanRefusal(kCommand, caller.name, why); };
  if (IsFinalWarRunning(caller.hub)) return refuse("the final war is running");
  if (!caller.clan) return refuse("in no player clan");
  BM::ClanData& clan = *caller.clan;
  if (!clan.CanKickMember(caller.name)) return refuse("no right to kick");
  const std::string target = memberName.str();
  // A kick can hit neither the caller nor the leader, whoever holds the kick right. Leaving has
  // its own command, which also notifies the members.
  if (target == caller.name || clan.IsLeader(target)) return refuse("cannot kick the leader");
  // The clan's member list decides first and the character record is fetched only for a listed
  // member. An unknown name and a member without a record therefore end in the same refusal.
  auto record = clan.GetClanMember(target) ? caller.hub->GetCharacterData(target) : nullptr;
  if (!record) return refuse("not a member");
  ClanCommandSupport::RemoveMember(*caller.hub, clan, *record);
  BM::KickClanMemberResponse response;
  response.memberName = Str(target);
  response.memberCharacterName = record->characterName;
  ClanCommandSupport::OnceClanChangeStored(
      *caller.hub, player,
      [hub = caller.hub, target, response](PlayerBehavior& p) {
        // The kicked player's live object loses the clan first. Then the kicker receives the
        // response with the names, and the kicked player, if online, a separate notice without
        // arguments.
        ClanCommandSupport::SyncLiveMembership(*hub, target);
        p.SendToOwner(MembershipSignature("RpcLeaderKickMember"), response);
        if (PlayerBehavior* kicked = ClanCommandSupport::OnlinePlayer(*hub, target))
          kicked->SendToOwner(MembershipSignature("RpcKickFromClan"));
      },
      [](PlayerBehavior&) {});
}

namespace {

// Promote (Member to Co-leader) or demote (Co-leader to Member) one member of the caller's clan.
void ChangeRole(PlayerBehavior& player, Str memberName, int32_t apiToken, bool promote) {
  // Both names are views of string literals, which live for the whole program. That is why the
  // stored callbacks below can capture rpc by value without copying its text.
  const std::string_view command = promote ? "CmdPromote" : "CmdDemote";
  const std::string_view rpc = promote ? "RpcPromote" : "RpcDemote";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, command, caller)) return;
  const std::string target = memberName.str();
  auto record = caller.hub->GetCharacterData(target);
  // Read before the checks so that a refusal can also name the player. The text is empty when the
  // hub has no such record.
  const Str shownName = record ? record->characterName : Str("");
  const auto refuse = [&](std::string_view why) {
    LogClanRefusal(command, caller.name, why);
    player.SendToOwner(MembershipSignature(rpc), false, shownName);
  };
  if (IsFinalWarRunning(caller.hub)) return refuse("the final war is running");
  if (!caller.clan) return refuse("in no player clan");
  BM::ClanData& clan = *caller.clan;
  // Each direction has its own right, so a caller may hold one without the other.
  if (!(promote ? clan.CanPromote(caller.name) : clan.CanDemote(caller.name))) return refuse("no right");
  auto member = clan.GetClanMember(target);
  if (!member || !record || clan.IsLeader(target)) return refuse("not a member the leader may change");
  const BM::MemberRole from = promote ? BM::MemberRole::Member : BM::MemberRole::Coleader;
  const BM::MemberRole to = promote ? BM::MemberRole::Coleader : BM::MemberRole::Member;
  // Only one step is possible in each direction. Promoting a co-leader is refused because the
  // starting role must be Member, and demoting a plain member because it must be Coleader. A
  // repeated request thus changes nothing.
  if (member->memberRole != from) return refuse("the member has another role");
  // The role is kept twice, in the clan's member entry and in the character record. Both are
  // changed and both queued, otherwise the clan list and the player's own record would disagree.
  member->memberRole = to;
  record->memberRole = to;
  caller.hub->SaveClanData(clan);
  caller.hub->SaveCharacterData(*record);
  ClanCommandSupport::OnceClanChangeStored(
      *caller.hub, player,
      [hub = caller.hub, target, rpc, shownName](PlayerBehavior& p) {
        ClanCommandSupport::SyncLiveMembership(*hub, target);
        p.SendToOwner(MembershipSignature(rpc), true, shownName);
      },
      [rpc, shownName](PlayerBehavior& p) { p.SendToOwner(MembershipSignature(rpc), false, shownName); });
}

}  // namespace

void CmdPromote(PlayerBehavior& player, Str memberName, int32_t apiToken) {
  ChangeRole(player, std::move(memberName), apiToken, true);
}

void CmdDemote(PlayerBehavior& player, Str memberName, int32_t apiToken) {
  ChangeRole(player, std::move(memberName), apiToken, false);
}

// Sends the clan's current point value to each member who is online. It neither changes nor saves
// the value, so the caller must have updated clanDailyQuestPoint beforehand.
void OnClanQuestPointChange(BM::ClanData& clan) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  BM::ClanQuestPointResponse response;
  response.Value = clan.clanDailyQuestPoint;
  for (const auto& m : clan.clanMembers)
    if (PlayerBehavior* online = m ? ClanCommandSupport::OnlinePlayer(*hub, m->playerName.str()) : nullptr)
      online->SendToOwner(MembershipSignature("RpcOnClanQuestPointChange"), response);
}

// ---- client: the replies

void RpcInitGetClanData(PlayerBehavior&, platform::RemoteClient*, BM::InitClanDataResponse response) {
  PlayerBehaviorRaise::RpcInitGetClanData(response);
}

void RpcClan(PlayerBehavior&, platform::RemoteClient*, BM::ClanResponse response) {
  PlayerBehaviorRaise::RpcClan(response);
}

void RpcGetClanMembers(PlayerBehavior&, platform::RemoteClient*, CharacterBriefList members) {
  PlayerBehaviorRaise::RpcGetClanMembers(std::move(members));
}

// Runs when the player accepts the notice, so the API token is read at that moment and not when
// the invitation arrived.
void AcceptInvitation(PlayerBehavior& local, const std::string& clanName, const std::string& inviter) {
  // PlayerBehavior::RequestJoinClan shows toast 1214 and sends nothing while joining is closed.
  local.RequestJoinClan(clanName, inviter, local.GetApiToken());
}

void RpcInviteClan(PlayerBehavior& player, platform::RemoteClient*, Str clanName, Str inviter) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) return;
  INotificationView* view = ui->FindViewWith<INotificationView>();
  // Without a notification view the clan name is shown in white, which gives the tag FFFFFF.
  const std::string colour = HexOf(view ? view->HighlightColor() : platform::Color::white());
  const std::string text = player.NetworkcharacterName().str() + " " + ui->GetDialog(kInviteDialog) + " <color=#" +
                           colour + ">" + DisplayClanName(clanName.str()) + "</color>";
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) {
    // The notice may be answered long after this call, so the clan and inviter are copied and the
    // player is held through a Ref. If the player object is gone by then, accepting does nothing.
    notices->Notify(text, [ref = platform::Ref<PlayerBehavior>(&player), clan = clanName.str(), from = inviter.str()] {
      if (PlayerBehavior* local = ref.get()) AcceptInvitation(*local, clan, from);
    });
  }
  if (view && view->sceneObject()) {
    platform::GameObject* object = view->sceneObject();
    // An existing AutoClose is reused, so repeated invitations restart one timer component instead
    // of adding another to the same object.
    AutoClose* closer = object->GetComponent<AutoClose>();
    if (!closer) closer = object->AddComponent<AutoClose>();
    closer->SetupAutoClose(dynamic_cast<BaseView*>(view), kInviteNoticeSeconds);
  }
  // There is room for one pending invitation: a later one overwrites the clan and inviter of the
  // earlier. This happens even if no notice could be shown.
  if (UIManager* manager = UIManager::instance()) {
    manager->haveInviteClan = true;
    manager->clanInvite = clanName.str();
    manager->userInvite = inviter.str();
  }
}

void RpcJoinClan(PlayerBehavior& player, platform::RemoteClient*, Str clanName, bool success) {
  if (!success) {
    // The joined toast would tell the player it is in the clan: a failure shows its own notice.
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(ErrorCode::JoinClanFail);
    return;
  }
  // Only the two NPC clans trigger a stats update here; joining a player clan shows the toast
  // alone.
  if (clanName.str() == BM::ClanData::kAssassinClan || clanName.str() == BM::ClanData::kRoyalForceClan)
    player.OnUpdateStats();
  Toast(DialogText(kJoinedDialog) + " " + clanName.str());
}

// The inviter sees a toast for either outcome, but the clan window is told only of a success,
// since a failed join leaves the member list as it was.
void RpcJoinClanSender(PlayerBehavior&, platform::RemoteClient*, Str joinerName, bool success) {
  Toast(joinerName.str() + " " + DialogText(success ? kOtherJoinedDialog : kOtherJoinFailedDialog));
  if (!success) return;
  if (IClanWindow* window = ClanWindow()) window->OnOtherPlayerJoinClan();
}

void RpcLeaveClan(PlayerBehavior&, platform::RemoteClient*, BM::LeaveClanResponse response) {
  PlayerBehaviorRaise::RpcLeaveClan(response);
}

void RpcLeaderKickMember(PlayerBehavior&, platform::RemoteClient*, BM::KickClanMemberResponse response) {
  PlayerBehaviorRaise::RpcLeaderKickMember(response);
}

// The three steps are independent, so a missing notice manager or clan manager does not keep the
// rest from running. The clan data is asked to reload before an open window handles the departure.
void RpcKickFromClan(PlayerBehavior&, platform::RemoteClient*) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->OnToastView(kKickedDialog);
  if (IClientClanManager* clans = platform::Service<IClientClanManager>::Get()) clans->OnReload();
  if (IClanWindow* window = ClanWindow()) window->RequestLeaveClanCallback();
}

// The window's callback runs for failures as well, so it learns how its request ended; the toast
// appears only on success. The name shown is the character name ChangeRole sent, not the account
// name. RpcDemote follows the same pattern.
void RpcPromote(PlayerBehavior&, platform::RemoteClient*, bool success, Str memberName) {
  if (success) Toast(memberName.str() + " " + DialogText(kPromotedDialog));
  if (IClanWindow* window = ClanWindow()) window->RequestPromoteCallback(success);
}

void RpcDemote(PlayerBehavior&, platform::RemoteClient*, bool success, Str memberName) {
  if (success) Toast(memberName.str() + " " + DialogText(kDemotedDialog));
  if (IClanWindow* window = ClanWindow()) window->RequestDemoteCallback(success);
}

void RpcOnClanQuestPointChange(PlayerBehavior&, platform::RemoteClient*, BM::ClanQuestPointResponse response) {
  PlayerBehaviorRaise::RpcOnClanQuestPointChange(response);
}

void CmdGetOtherEquipments(PlayerBehavior& player, Str targetUser) {
  constexpr std::string_view kCommand = "CmdGetOtherEquipments";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadConnectionCaller(player, kCommand, caller)) return;
  if (!caller.clan) return LogClanRefusal(kCommand, caller.name, "not in a player clan");
  const std::string target = targetUser.str();
  // Only clan mates may be looked at. An empty name is refused before the member list is searched.
  if (target.empty() || !caller.clan->GetClanMember(target))
    return LogClanRefusal(kCommand, caller.name, "the player asked for is not in the clan");
  const std::shared_ptr<BM::CharacterData> record = caller.hub->GetCharacterData(target);
  // The member list and the character record must agree: a player still listed here whose record
  // names another clan is refused with the same message as a stranger.
  if (!record || record->clanId.str() != caller.clan->clanName.str())
    return LogClanRefusal(kCommand, caller.name, "the player asked for is not in the clan");
  platform::List<std::shared_ptr<BM::Equipment>> worn;
  // Empty equipment slots are left out, so positions in the list do not match those in the record.
  // The items are shared with the record, not copied, and a player wearing nothing yields an empty
  // list that is still sent.
  for (const auto& item : record->equipments)
    if (item) worn.push_back(item);
  player.SendToOwner(MembershipSignature("RpcGetOtherEquipments"), worn);
}

void ServeClanMembershipCalls() {
  // The initialiser of a function-local static runs once, even with concurrent first calls, so
  // calling this function again binds nothing a second time.
  static const bool served = [] {
    // The clan wire types are registered before any handler is bound, so no handler is reachable
    // ahead of the types it exchanges. Each name below must match the short name used to look up
    // its signature.
    BM::RegisterClanWireTypes();
    PlayerCallRegistry::Serve("CmdInitGetClanData", &CmdInitGetClanData);
    PlayerCallRegistry::Serve("CmdGetClanData", &CmdGetClanData);
    PlayerCallRegistry::Serve("CmdGetGetClanMembers", &CmdGetGetClanMembers);
    PlayerCallRegistry::Serve("CmdCreateClan", &CmdCreateClan);
    PlayerCallRegistry::Serve("CmdInviteClan", &CmdInviteClan);
    PlayerCallRegistry::Serve("CmdJoinClan", &CmdJoinClan);
    PlayerCallRegistry::Serve("CmdLeaveClan", &CmdLeaveClan);
    PlayerCallRegistry::Serve("CmdKickMember", &CmdKickMember);
    PlayerCallRegistry::Serve("CmdPromote", &CmdPromote);
    PlayerCallRegistry::Serve("CmdDemote", &CmdDemote);
    PlayerCallRegistry::Serve("CmdGetOtherEquipments", &CmdGetOtherEquipments);
    PlayerCallRegistry::Serve("RpcInitGetClanData", &RpcInitGetClanData);
    PlayerCallRegistry::Serve("RpcClan", &RpcClan);
    PlayerCallRegistry::Serve("RpcGetClanMembers", &RpcGetClanMembers);
    PlayerCallRegistry::Serve("RpcInviteClan", &RpcInviteClan);
    PlayerCallRegistry::Serve("RpcJoinClan", &RpcJoinClan);
    PlayerCallRegistry::Serve("RpcJoinClanSender", &RpcJoinClanSender);
    PlayerCallRegistry::Serve("RpcLeaveClan", &RpcLeaveClan);
    PlayerCallRegistry::Serve("RpcLeaderKickMember", &RpcLeaderKickMember);
    PlayerCallRegistry::Serve("RpcKickFromClan", &RpcKickFromClan);
    PlayerCallRegistry::Serve("RpcPromote", &RpcPromote);
    PlayerCallRegistry::Serve("RpcDemote", &RpcDemote);
    PlayerCallRegistry::Serve("RpcOnClanQuestPointChange", &RpcOnClanQuestPointChange);
    return true;
  }();
  (void)served;
}

}  // namespace ClanMembershipCommands
