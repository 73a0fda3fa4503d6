/*
 * Carries clan recruitment between the player's client and the server: settings, clan search,
 * applications and the decisions on them. A Request wrapper sends a Cmd call; the Cmd body loads
 * its caller through ClanCommandSupport::LoadCaller, checks the request against the hub's records
 * and answers with an Rpc call, whose body here updates the client's windows, raises an event or
 * logs. Commands that change records queue the saves first and hand their success answer to
 * OnceClanChangeStored. An application lives in two places, the clan's requestJoinClans and the
 * character's appliedClans, so a change to one has to be matched in the other.
 * ServeClanRecruitmentCalls ties the call names to the bodies.
 */
#include "clans/protocol/ClanRecruitmentCommands.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "clans/rules/ClanMembershipRules.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "events/ClanEvents.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IClanManagerWindow.h"
#include "ui/ports/IClanWindow.h"

namespace ClanRecruitmentCommands {
namespace {

using BM::ErrorCode;
using ClanCommandSupport::ClanCaller;
using ClanCommandSupport::LogClanRefusal;

// Looks up the full signature the call registry holds for a short method name. The result is a
// view, so the text it points to has to outlive the send it is used in.
std::string_view RecruitSignature(std::string_view method) {
  return PlayerCallRegistry::RequirePlayerSignature(method);
}

// The caller's own clan when it names it and the caller may read and change its recruitment.
bool MayManageRecruitment(const ClanCaller& caller, const Str& clanName) {
  // The order matters: caller.clan is dereferenced only after NamesOwnClan has accepted the name,
  // so a caller without a clan has to be turned away there.
  return ClanCommandSupport::NamesOwnClan(caller, clanName.str()) &&
         caller.clan->CanGetOrEditRecruitmentInfo(caller.name);
}

// Reads one integer setting through a pointer to member. The fallback counts only when there is no
// config at all; a configured 0 is returned as 0, and as a list limit it refuses every new entry.
int32_t Limit(const BM::IDataHub& hub, int32_t BM::GameDataConfig::*field, int32_t fallback) {
  const auto config = hub.GetGameDataConfig();
  return config ? (*config).*field : fallback;
}

// Null when there is no UI service or it finds no such window, so the reply bodies test the result
// before using it.
IClanManagerWindow* ClanManagerWindow() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->FindViewWith<IClanManagerWindow>() : nullptr;
}

// The window interface is cast across to BaseView to reach its open state. A null window, or one
// that is not a BaseView, counts as closed.
bool IsWindowOpen(IClanManagerWindow* window) {
  const auto* view = dynamic_cast<const BaseView*>(window);
  return view && view->IsOpen();
}

// Uses the same cross cast as IsWindowOpen; a null window or one without a BaseView is left alone.
void CloseClanManagerWindow(IClanManagerWindow* window) {
  if (auto* view = dynamic_cast<BaseView*>(window)) view->Close();
}

// The applicant joins: its applications everywhere withdrawn, both records queued.
void JoinApplicant(BM::IDataHub& hub, BM::ClanData& clan, BM::CharacterData& applicant) {
  // Nothing is checked here, so callers run AdmissionRefusal first. The newcomer enters with the
  // plain Member role, and the live player object is brought up to date later by
  // SyncLiveMembership, once the change is stored.
  ClanCommandSupport::AddMember(hub, clan, applicant, BM::MemberRole::Member);
}

// Why the applicant may not enter the clan now; Success when it may.
ErrorCode AdmissionRefusal(BM::IDataHub& hub, const BM::ClanData& clan, const BM::CharacterData& applicant) {
  // Membership is tested before cooldown and room because CmdAcceptApplyClan acts on
  // AlreadyHaveClan: it drops the application. If a full clan were reported first, that cleanup
  // would be skipped for an applicant who has already joined elsewhere.
  if (!ClanCommandSupport::IsFree(hub, applicant)) return ErrorCode::AlreadyHaveClan;
  if (ClanCommandSupport::JoinCooldownLeft(hub, applicant)) return ErrorCode::InLeaveClanCooldown;
  // The count is taken before the newcomer is added, so equality already means full. With a
  // maximum of 30, a clan of 29 admits one more and a clan of 30 refuses.
  if (static_cast<float>(clan.GetNumberMember()) >= clan.GetMaxMember()) return ErrorCode::FullClanMember;
  return ErrorCode::Success;
}

// Reaches only moderators who are online, skipping null entries. The call carries no data: the
// client just marks that a new request is waiting, and the list itself is fetched with
// CmdGetJoinClanRequests.
void TellModerators(BM::IDataHub& hub, const BM::ClanData& clan) {
  for (const auto& moderator : clan.GetModerators())
    if (PlayerBehavior* online =
            moderator ? ClanCommandSupport::OnlinePlayer(hub, moderator->playerName.str()) : nullptr)
      online->SendToOwner(RecruitSignature("RpcApplyClanToModerator"));
}

// Matches the whole name exactly, including case, unlike the name search, which folds case. A name
// that differs only in case is therefore not found in an application list.
bool ContainsName(const platform::List<platform::Str>& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(), [&](const platform::Str& s) { return s.str() == name; });
}

// Folds only A to Z, by fixed offset: 'C' is 67, and 67 - 65 + 97 gives 99, 'c'. Other bytes pass
// unchanged, so multi-byte characters stay intact, but an accented letter matches only in its own
// case.
std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Recruiting clans whose name holds the text (any case), else those that pass the filter.
std::vector<std::shared_ptr<BM::ClanData>> SearchClans(BM::IDataHub& hub, const std::string& text,
                                                       const BM::ClanRecruitment* filter) {
  // Scans every clan on each search and keeps nothing between calls; paging is cut from the
  // returned list by CmdSearchClan.
  std::vector<std::shared_ptr<BM::ClanData>> found;
  const std::string wanted = LowerAscii(text);
  for (const auto& clan : hub.GetAllClanData()) {
    // This comes before both search modes, so even an exact name does not find a clan that has no
    // settings or is not recruiting.
    if (!clan || !clan->clanRecruitment || !clan->clanRecruitment->isCruiting) continue;
    if (BM::ClanData::IsNoClanOrClanNPC(clan->clanName)) continue;
    const BM::ClanRecruitment& own = *clan->clanRecruitment;
    // Text takes precedence: when it is given the filter is not looked at. With neither text nor
    // filter, every recruiting clan is returned.
    if (!text.empty()) {
      if (LowerAscii(clan->clanName.str()).find(wanted) == std::string::npos) continue;
    } else if (filter) {
      // All in the searcher's filter accepts any type; any other value has to equal the clan's own
      // type.
      if (filter->recruitType != BM::ClanRecruitType::All && filter->recruitType != own.recruitType) continue;
      // A filter's enabled condition asks the clan to require no more than the searcher offers.
      bool pass = true;
      // Only conditions enabled on both sides are compared. If the searcher enables an element
      // with 50, a clan requiring 60 of it is dropped, while a clan requiring 40, or not requiring
      // that element, stays. A clan requirement the filter does not enable has no effect here.
      for (const auto& want : filter->recruitConditions) {
        if (!want || !want->isEnable) continue;
        for (const auto& need : own.recruitConditions)
          if (need && need->isEnable && need->recruitElementType == want->recruitElementType &&
              need->requireValue > want->requireValue)
            pass = false;
      }
      if (!pass) continue;
    }
    found.push_back(clan);
  }
  // The list is rebuilt for each page request, so a fixed order by name is what lets page 2
  // continue where page 1 ended while the set of clans is unchanged. The comparison is
  // case-sensitive, so upper-case ASCII letters sort before lower-case ones.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a->clanName.str() < b->clanName.str(); });
  return found;
}

// The settings' text form of the console line.
std::string RecruitmentText(const BM::ClanRecruitment* settings) {
  // A refused update reply carries no settings, so null has to be printable.
  if (!settings) return "null";
  std::string text = std::string("isCruiting=") + (settings->isCruiting ? "True" : "False") +
                     " recruitType=" + std::string(KDR::EnumName(settings->recruitType)) + " conditions=[";
  // An enabled condition is written as its element name, ">=" and the value; a disabled one has "
  // off " in place of ">=". Each ends with a semicolon, and null entries are left out.
  for (const auto& c : settings->recruitConditions)
    if (c)
      text += std::string(KDR::EnumName(c->recruitElementType)) + (c->isEnable ? ">=" : " off ") +
              std::to_string(c->requireValue) + ";";
  return text + "]";
}

}  // namespace

// Counts the pages needed for a number of results, rounding up. If the page size were 10, 21
// results would give (21 + 9) / 10 = 3 pages and 20 results would give 29 / 10 = 2.
int32_t CalculateTotalPageSearchClan(int32_t results) {
  // An empty search still has one page, an empty one, so the page number sent back to the client
  // starts from 1 in every case.
  if (results <= 0) return 1;
  return (results + kSearchPageSize - 1) / kSearchPageSize;
}

// Pages count from 1. With 3 pages, a request for 0 or -5 gives page 1 and a request for 9 gives
// page 3. The inner max keeps the upper bound at 1 or more, because std::clamp needs its low bound
// not to exceed its high one.
int32_t ClampSearchPage(int32_t requested, int32_t totalPages) {
  return std::clamp(requested, 1, std::max(1, totalPages));
}

// ---- client: the request wrappers

void RequestGetClanRecruitmentData(PlayerBehavior& player, const std::string& clanName, int32_t apiToken) {
  // The first text is this wrapper's own signature and the second the command's; the arguments
  // after them follow the command's parameter order. The doubled "Get" is part of the name the
  // command is served under, so the two spellings have to stay equal.
  player.SendRequest("System.Void PlayerBehavior::RequestGetClanRecruitmentData(System.String,System.Int32)",
                     RecruitSignature("CmdGetGetClanRecruitmentData"), Str(clanName), apiToken);
}

// Nothing is checked on the client: null settings come back from the server as
// ClanRecruitmentIsNull and settings that fail validation as InvalidParams.
void RequestUpdateClanRecruitmentData(PlayerBehavior& player, const std::string& clanName,
                                      std::shared_ptr<BM::ClanRecruitment> settings, int32_t apiToken) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestUpdateClanRecruitmentData(System.String,"
      "KDR.DataModels.BaseModels.ClanRecruitment,System.Int32)",
      RecruitSignature("CmdUpdateClanRecruitmentData"), Str(clanName), settings, apiToken);
}

void RequestGetJoinClanRequests(PlayerBehavior& player, const std::string& clanName, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestGetJoinClanRequests(System.String,System.Int32)",
                     RecruitSignature("CmdGetJoinClanRequests"), Str(clanName), apiToken);
}

// The answer arrives as RpcApplyClan, which carries a plain number for the error code and a list
// instead of a response record.
void RequestApplyClan(PlayerBehavior& player, const std::string& clanName, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestApplyClan(System.String,System.Int32)",
                     RecruitSignature("CmdApplyClan"), Str(clanName), apiToken);
}

// clanName has to be the sender's own clan; the server refuses any other with
// ClanRecruitAccessDenied.
void RequestAcceptApplyClan(PlayerBehavior& player, const std::string& clanName, const std::string& applicant,
                            int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestAcceptApplyClan(System.String,System.String,System.Int32)",
                     RecruitSignature("CmdAcceptApplyClan"), Str(clanName), Str(applicant), apiToken);
}

void RequestRejectApplyClan(PlayerBehavior& player, const std::string& clanName, const std::string& applicant,
                            int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestRejectApplyClan(System.String,System.String,System.Int32)",
                     RecruitSignature("CmdRejectApplyClan"), Str(clanName), Str(applicant), apiToken);
}

// The filter takes effect only when clanName is empty. pageIndex counts from 1, and the server
// pulls a value outside the range to the nearest page instead of refusing it.
void RequestSearchClan(PlayerBehavior& player, const std::string& clanName, std::shared_ptr<BM::ClanRecruitment> filter,
                       int32_t pageIndex, int32_t apiToken) {
  player.SendRequest(
      "System.Void PlayerBehavior::RequestSearchClan(System.String,KDR.DataModels.BaseModels.ClanRecruitment,"
      "System.Int32,System.Int32)",
      RecruitSignature("CmdSearchClan"), Str(clanName), filter, pageIndex, apiToken);
}

// No name is sent, because the server reads the list from the character record it loads for the
// caller.
void RequestGetMyApplyClan(PlayerBehavior& player, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestGetMyApplyClan(System.Int32)",
                     RecruitSignature("CmdGetMyApplyClan"), apiToken);
}

// clanName has to match an entry of the sender's own applications exactly, or the server answers
// RequestJoinClanNotExist.
void RequestCancelApplyClan(PlayerBehavior& player, const std::string& clanName, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestCancelApplyClan(System.String,System.Int32)",
                     RecruitSignature("CmdCancelApplyClan"), Str(clanName), apiToken);
}

// ---- server: the settings and the waiting applications

void CmdGetGetClanRecruitmentData(PlayerBehavior& player, Str clanName, int32_t apiToken) {
  ClanCaller caller;
  // LoadCaller fills caller with the hub, the character, its name and its clan. When it returns
  // false the command ends, and nothing is sent from this body; the other commands begin the same
  // way.
  if (!ClanCommandSupport::LoadCaller(player, apiToken, "CmdGetGetClanRecruitmentData", caller)) return;
  BM::GetClanRecruitmentDataResponse response;
  if (!MayManageRecruitment(caller, clanName)) {
    LogClanRefusal("CmdGetGetClanRecruitmentData", caller.name, "no right on that clan");
    response.ErrorCode = ErrorCode::ClanRecruitAccessDenied;
  } else if (!caller.clan->clanRecruitment) {
    // A clan that has no settings gets its own code, so the client can tell this from a missing
    // right.
    response.ErrorCode = ErrorCode::ClanRecruitmentIsNull;
  } else {
    // The response gets its own copy, so it does not share the settings object held by the hub's
    // record.
    response.ClanRecruitmentData = std::make_shared<BM::ClanRecruitment>(*caller.clan->clanRecruitment);
  }
  player.SendToOwner(RecruitSignature("RpcGetClanRecruitmentData"), response);
}

void CmdUpdateClanRecruitmentData(PlayerBehavior& player, Str clanName, std::shared_ptr<BM::ClanRecruitment> settings,
                                  int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdUpdateClanRecruitmentData";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, kCommand, caller)) return;
  // Logs the reason, which stays on the server, and sends the client only the code. It returns
  // void, so a check can refuse and leave the command in one return statement.
  const auto refuse = [&](ErrorCode code, std::string_view why) {
    LogClanRefusal(kCommand, caller.name, why);
    BM::EditClanRecruitmentDataResponse response;
    response.ErrorCode = code;
    player.SendToOwner(RecruitSignature("RpcUpdateClanRecruitmentInfo"), response);
  };
  // The right is checked first, which also makes caller.clan usable below; null is checked before
  // validity because IsValidRecruitment takes a reference.
  if (!MayManageRecruitment(caller, clanName)) return refuse(ErrorCode::ClanRecruitAccessDenied, "no right");
  if (!settings) return refuse(ErrorCode::ClanRecruitmentIsNull, "no settings");
  if (!ClanCommandSupport::IsValidRecruitment(*settings)) return refuse(ErrorCode::InvalidParams, "settings refused");
  // The clan record and the response each get a separate copy of the settings, so a later edit of
  // the record cannot change an answer that is still waiting for the store.
  caller.clan->EditRecruitmentInfo(std::make_shared<BM::ClanRecruitment>(*settings));
  caller.hub->SaveClanData(*caller.clan);
  BM::EditClanRecruitmentDataResponse response;
  response.ClanRecruitmentData = std::make_shared<BM::ClanRecruitment>(*settings);
  // The callbacks can run after this function has returned, so the response is captured by value
  // and the player is taken from the callback's argument, not from the reference held here.
  ClanCommandSupport::OnceClanChangeStored(
      *caller.hub, player,
      [response](PlayerBehavior& p) { p.SendToOwner(RecruitSignature("RpcUpdateClanRecruitmentInfo"), response); },
      [](PlayerBehavior& p) {
        BM::EditClanRecruitmentDataResponse failed;
        failed.ErrorCode = ErrorCode::UnknownError;
        p.SendToOwner(RecruitSignature("RpcUpdateClanRecruitmentInfo"), failed);
      });
}

void CmdGetJoinClanRequests(PlayerBehavior& player, Str clanName, int32_t apiToken) {
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, "CmdGetJoinClanRequests", caller)) return;
  BM::GetJoinClanDatasResponse response;
  // A refused caller gets the code with no list; the list is built only once the right is proven.
  if (!MayManageRecruitment(caller, clanName)) {
    LogClanRefusal("CmdGetJoinClanRequests", caller.name, "no right on that clan");
    response.ErrorCode = ErrorCode::ClanRecruitAccessDenied;
  } else {
    response.RequestJoinClanDatas = ClanCommandSupport::BuildRequestJoinClanData(*caller.hub, *caller.clan);
  }
  player.SendToOwner(RecruitSignature("RpcGetApplyClans"), response);
}

// ---- server: applying

void CmdApplyClan(PlayerBehavior& player, Str clanName, int32_t apiToken) {
  // There are two ways to succeed. A clan of type Auto takes the applicant in at once and answers
  // JoinClanSuccess; otherwise an application is written to both records and the answer is
  // ApplyClanSuccess.
  constexpr std::string_view kCommand = "CmdApplyClan";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, kCommand, caller)) return;
  BM::IDataHub& hub = *caller.hub;
  BM::CharacterData& me = *caller.character;
  // The empty list is harmless on a refusal, since RpcApplyClan reads the list only for
  // ApplyClanSuccess.
  const auto refuse = [&](ErrorCode code, std::string_view why) {
    LogClanRefusal(kCommand, caller.name, why);
    player.SendToOwner(RecruitSignature("RpcApplyClan"), static_cast<int32_t>(code), BM::ClanSearchDataBriefList());
  };
  if (hub.IsFinalWar()) return refuse(ErrorCode::InvalidState, "the final war is running");
  const auto config = hub.GetGameDataConfig();
  // Without a config, joining counts as open; only a loaded config with canJoinClan off closes it.
  if (config && !config->canJoinClan) return refuse(ErrorCode::JoinClanFail, "joining clans is closed");
  // Reserved names, those for no clan and for NPC clans, are never looked up, so they end in the
  // same InvalidClan answer as an unknown name.
  auto clan = BM::ClanData::IsNoClanOrClanNPC(clanName) ? nullptr : hub.GetClanData(clanName.str());
  if (!clan) return refuse(ErrorCode::InvalidClan, "no such clan");
  if (ErrorCode code = AdmissionRefusal(hub, *clan, me); code != ErrorCode::Success)
    return refuse(code, "not admitted");
  // This also guards the next lines, which dereference clanRecruitment without testing it again.
  if (!clan->clanRecruitment || !clan->clanRecruitment->isCruiting)
    return refuse(ErrorCode::ClanNotRecruiting, "not recruiting");
  if (!ClanCommandSupport::PassAllClanRecruitConditions(me, clan->clanRecruitment->recruitConditions))
    return refuse(ErrorCode::ClanRecruitConditionFail, "conditions not met");
  // The automatic way leaves before the duplicate and limit checks, because it records no
  // application. A player who already applied here, or whose application list is full, can still
  // join.
  if (clan->clanRecruitment->recruitType == BM::ClanRecruitType::Auto) {
    JoinApplicant(hub, *clan, me);
    // The hub is captured as a pointer and the name as a copy, since the local references end with
    // this call. Live membership is synced before the answer, so the client hears of success after
    // its player object has been updated.
    return ClanCommandSupport::OnceClanChangeStored(
        hub, player,
        [hubRef = &hub, name = caller.name](PlayerBehavior& p) {
          ClanCommandSupport::SyncLiveMembership(*hubRef, name);
          p.SendToOwner(RecruitSignature("RpcApplyClan"), static_cast<int32_t>(ErrorCode::JoinClanSuccess),
                        BM::ClanSearchDataBriefList());
        },
        [](PlayerBehavior& p) {
          p.SendToOwner(RecruitSignature("RpcApplyClan"), static_cast<int32_t>(ErrorCode::UnknownError),
                        BM::ClanSearchDataBriefList());
        });
  }
  // An entry on either side is enough to refuse, so a second application cannot add a duplicate to
  // the list that already holds one.
  if (ContainsName(clan->requestJoinClans, caller.name) || ContainsName(me.appliedClans, clan->clanName.str()))
    return refuse(ErrorCode::RequestJoinClanExist, "already applied");
  // The size is taken before adding: with a limit of 10, the tenth application goes in at size 9
  // and the eleventh is refused at size 10. The character's own limit below works the same way.
  if (static_cast<int32_t>(clan->requestJoinClans.size()) >= Limit(hub, &BM::GameDataConfig::MaxRequestJoinClan, 10))
    return refuse(ErrorCode::FullRequestJoinClan, "the clan's list is full");
  if (static_cast<int32_t>(me.appliedClans.size()) >= Limit(hub, &BM::GameDataConfig::MaxRequestApplyClan, 10))
    return refuse(ErrorCode::FullRequestApplyClan, "too many applications");
  // Both lists change together, and only after every check has passed, so a refusal leaves neither
  // side half written. The character gets the name from the clan record, the spelling later exact
  // matches compare against.
  clan->requestJoinClans.push_back(Str(caller.name));
  me.appliedClans.push_back(clan->clanName);
  hub.SaveClanData(*clan);
  hub.SaveCharacterData(me);
  ClanCommandSupport::OnceClanChangeStored(
      hub, player,
      [hubRef = &hub, name = caller.name, clanId = clan->clanName.str()](PlayerBehavior& p) {
        // The record is read again by name, so the list shows the applications as they stand when
        // the answer goes out; if the record is gone, the list is empty.
        auto record = hubRef->GetCharacterData(name);
        p.SendToOwner(RecruitSignature("RpcApplyClan"), static_cast<int32_t>(ErrorCode::ApplyClanSuccess),
                      record ? ClanCommandSupport::BuildBuildClanSearchDataBriefs(*hubRef, *record)
                             : BM::ClanSearchDataBriefList());
        // Moderators are told last and only on this path, so an application that failed to store
        // alerts nobody.
        if (auto stored = hubRef->GetClanData(clanId)) TellModerators(*hubRef, *stored);
      },
      [](PlayerBehavior& p) {
        p.SendToOwner(RecruitSignature("RpcApplyClan"), static_cast<int32_t>(ErrorCode::UnknownError),
                      BM::ClanSearchDataBriefList());
      });
}

void CmdCancelApplyClan(PlayerBehavior& player, Str clanName, int32_t apiToken) {
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, "CmdCancelApplyClan", caller)) return;
  BM::IDataHub& hub = *caller.hub;
  BM::CharacterData& me = *caller.character;
  BM::CancelApplyClanDataResponse response;
  // May be null when the clan no longer exists; that is not an error here, since the applicant
  // must still be able to drop the entry.
  auto clan = hub.GetClanData(clanName.str());
  // The character's own list decides whether there is anything to cancel; the clan's list is not
  // consulted.
  if (!ContainsName(me.appliedClans, clanName.str())) {
    LogClanRefusal("CmdCancelApplyClan", caller.name, "no such application");
    response.ErrorCode = ErrorCode::RequestJoinClanNotExist;
    return player.SendToOwner(RecruitSignature("RpcCancelApplyClan"), response);
  }
  // With a clan record, the shared helper is given both sides. Without one only the character's
  // list is left to correct; otherwise the dead entry would keep counting toward the limit in
  // CmdApplyClan.
  if (clan) {
    ClanCommandSupport::WithdrawApplication(*clan, me);
    hub.SaveClanData(*clan);
  } else {
    me.appliedClans.erase(std::remove_if(me.appliedClans.begin(), me.appliedClans.end(),
                                         [&](const platform::Str& s) { return s.str() == clanName.str(); }),
                          me.appliedClans.end());
  }
  // Stands outside the branch because the character's list changes in both cases, while the clan
  // is saved only when it exists.
  hub.SaveCharacterData(me);
  ClanCommandSupport::OnceClanChangeStored(
      hub, player,
      [hubRef = &hub, name = caller.name](PlayerBehavior& p) {
        BM::CancelApplyClanDataResponse done;
        // If the record cannot be read any more, the answer is still a success, with an empty
        // list.
        if (auto record = hubRef->GetCharacterData(name))
          done.ApplyClanDatas = record->appliedClans.empty()
                                    ? BM::ClanSearchDataBriefList()
                                    : ClanCommandSupport::BuildBuildClanSearchDataBriefs(*hubRef, *record);
        p.SendToOwner(RecruitSignature("RpcCancelApplyClan"), done);
      },
      [](PlayerBehavior& p) {
        BM::CancelApplyClanDataResponse failed;
        failed.ErrorCode = ErrorCode::UnknownError;
        p.SendToOwner(RecruitSignature("RpcCancelApplyClan"), failed);
      });
}

void CmdGetMyApplyClan(PlayerBehavior& player, int32_t apiToken) {
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, "CmdGetMyApplyClan", caller)) return;
  // Nothing is changed, so the answer goes out at once. An empty application list is answered
  // directly, without calling the builder.
  player.SendToOwner(RecruitSignature("RpcGetMyApplyClan"),
                     caller.character->appliedClans.empty()
                         ? BM::ClanSearchDataBriefList()
                         : ClanCommandSupport::BuildBuildClanSearchDataBriefs(*caller.hub, *caller.character));
}

void CmdSearchClan(PlayerBehavior& player, Str clanName, std::shared_ptr<BM::ClanRecruitment> filter, int32_t pageIndex,
                   int32_t apiToken) {
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, "CmdSearchClan", caller)) return;
  BM::ClanSearchDataBriefResponse response;
  const std::string text = clanName.str();
  // The type goes back with the reply so the window knows which kind of search the results belong
  // to; it is set before the checks, so a refusal carries it too.
  response.SearchType = text.empty() ? BM::ClanSearchType::Filter : BM::ClanSearchType::ClanName;
  // The length is counted in bytes, not characters. The filter is validated only when it will be
  // used: beside a text it is ignored, and a missing filter is allowed and means no filtering.
  if (text.size() > kMaxSearchTextLength ||
      (text.empty() && filter && !ClanCommandSupport::IsValidRecruitment(*filter))) {
    LogClanRefusal("CmdSearchClan", caller.name, "search refused");
    response.ErrorCode = ErrorCode::InvalidParams;
    return player.SendToOwner(RecruitSignature("RpcSearchClan"), response);
  }
  const auto found = SearchClans(*caller.hub, text, filter.get());
  const int32_t total = CalculateTotalPageSearchClan(static_cast<int32_t>(found.size()));
  // The clamped page is used only to cut the results; the reply reports the total number of pages
  // but not the page served.
  const int32_t page = ClampSearchPage(pageIndex, total);
  response.TotalPage = total;
  response.ClanSearchDatas = BM::ClanSearchDataBriefList();
  // Pages start at 1 and the list at 0: if the page size were 10, page 3 would start at index 20
  // and stop at index 29 or at the end of the list, whichever comes first.
  const std::size_t first = static_cast<std::size_t>(page - 1) * kSearchPageSize;
  for (std::size_t i = first; i < found.size() && i < first + kSearchPageSize; ++i)
    response.ClanSearchDatas.push_back(ClanCommandSupport::BuildClanSearchDataBrief(*found[i]));
  player.SendToOwner(RecruitSignature("RpcSearchClan"), response);
}

// ---- server: the leaders decide

void CmdAcceptApplyClan(PlayerBehavior& player, Str clanName, Str applicant, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdAcceptApplyClan";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, kCommand, caller)) return;
  BM::IDataHub& hub = *caller.hub;
  const auto refuse = [&](ErrorCode code, std::string_view why) {
    LogClanRefusal(kCommand, caller.name, why);
    BM::AcceptJoinClanDataResponse response;
    response.ErrorCode = code;
    if (caller.clan && code != ErrorCode::ClanRecruitAccessDenied)
      response.RequestJoinClanDatas = ClanCommandSupport::BuildRequestJoinClanData(hub, *caller.clan);
    player.SendToOwner(RecruitSignature("RpcAcceptApplyClan"), response);
  };
  if (hub.IsFinalWar()) return refuse(ErrorCode::InvalidState, "the final war is running");
  // From here on caller.clan may be used; the check above it needs only the hub.
  if (!MayManageRecruitment(caller, clanName)) return refuse(ErrorCode::ClanRecruitAccessDenied, "no right");
  BM::ClanData& clan = *caller.clan;
  const std::string name = applicant.str();
  // The name has to be on this clan's waiting list before its record is loaded, so a player who
  // never applied cannot be pulled in. A listed name without a record gets the same answer as one
  // not listed.
  auto record = ContainsName(clan.requestJoinClans, name) ? hub.GetCharacterData(name) : nullptr;
  if (!record) return refuse(ErrorCode::RequestJoinClanNotExist, "no such application");
  // Admission is tested again because the applicant or the clan may have changed since the
  // application. The recruitment conditions, by contrast, are tested only when applying.
  if (ErrorCode code = AdmissionRefusal(hub, clan, *record); code != ErrorCode::Success) {
    // Only this refusal removes the application. A cooldown or a full clan may pass, so in those
    // cases it stays and can be accepted later.
    if (code == ErrorCode::AlreadyHaveClan) {
      // The applicant is in a clan by now: its application here is void.
      ClanCommandSupport::WithdrawApplication(clan, *record);
      hub.SaveClanData(clan);
      hub.SaveCharacterData(*record);
    }
    // Comes after any withdrawal, so the list built for the answer no longer shows the void
    // application.
    return refuse(code, "not admitted");
  }
  JoinApplicant(hub, clan, *record);
  ClanCommandSupport::OnceClanChangeStored(
      hub, player,
      [hubRef = &hub, name, clanId = clan.clanName.str()](PlayerBehavior& p) {
        // It is the applicant's membership that changed, not that of the leader who sent the
        // command, so the applicant's name is synced.
        ClanCommandSupport::SyncLiveMembership(*hubRef, name);
        BM::AcceptJoinClanDataResponse done;
        if (auto stored = hubRef->GetClanData(clanId))
          done.RequestJoinClanDatas = ClanCommandSupport::BuildRequestJoinClanData(*hubRef, *stored);
        p.SendToOwner(RecruitSignature("RpcAcceptApplyClan"), done);
        // The new member may be offline and then gets no call. The list sent is empty because
        // joining withdrew all its applications, and Accept makes its client close the clan
        // manager window if it is open.
        if (PlayerBehavior* joined = ClanCommandSupport::OnlinePlayer(*hubRef, name))
          joined->SendToOwner(RecruitSignature("RpcUpdateApplyClanData"), BM::ClanSearchDataBriefList(),
                              BM::ClanRecruitActionType::Accept);
      },
      [](PlayerBehavior& p) {
        BM::AcceptJoinClanDataResponse failed;
        failed.ErrorCode = ErrorCode::UnknownError;
        p.SendToOwner(RecruitSignature("RpcAcceptApplyClan"), failed);
      });
}

void CmdRejectApplyClan(PlayerBehavior& player, Str clanName, Str applicant, int32_t apiToken) {
  constexpr std::string_view kCommand = "CmdRejectApplyClan";
  ClanCaller caller;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, kCommand, caller)) return;
  BM::IDataHub& hub = *caller.hub;
  const auto refuse = [&](ErrorCode code, std::string_view why) {
    LogClanRefusal(kCommand, caller.name, why);
    BM::RejectJoinClanDataResponse response;
    response.ErrorCode = code;
    player.SendToOwner(RecruitSignature("RpcRejectApplyClan"), response);
  };
  if (!MayManageRecruitment(caller, clanName)) return refuse(ErrorCode::ClanRecruitAccessDenied, "no right");
  BM::ClanData& clan = *caller.clan;
  const std::string name = applicant.str();
  // Checked before loading the record, as an entry can outlive the character it names; the code
  // below handles both cases.
  if (!ContainsName(clan.requestJoinClans, name)) return refuse(ErrorCode::RequestJoinClanNotExist, "no application");
  auto record = hub.GetCharacterData(name);
  // With a record, both sides are updated and the character is saved as well. Without one, only
  // the clan's list can be cleaned, and erase with remove_if drops every entry of that name.
  if (record) {
    ClanCommandSupport::WithdrawApplication(clan, *record);
    hub.SaveCharacterData(*record);
  } else {
    clan.requestJoinClans.erase(std::remove_if(clan.requestJoinClans.begin(), clan.requestJoinClans.end(),
                                               [&](const platform::Str& s) { return s.str() == name; }),
                                clan.requestJoinClans.end());
  }
  // Needed in both cases, since the clan's list changes either way.
  hub.SaveClanData(clan);
  ClanCommandSupport::OnceClanChangeStored(
      hub, player,
      [hubRef = &hub, name, clanId = clan.clanName.str()](PlayerBehavior& p) {
        BM::RejectJoinClanDataResponse done;
        if (auto stored = hubRef->GetClanData(clanId))
          done.RequestJoinClanDatas = ClanCommandSupport::BuildRequestJoinClanData(*hubRef, *stored);
        p.SendToOwner(RecruitSignature("RpcRejectApplyClan"), done);
        // Read after the store, so the rejected player is sent the applications it still has. It
        // is told only when it is online and its record is found; the leader's answer does not
        // depend on that.
        auto record = hubRef->GetCharacterData(name);
        if (PlayerBehavior* rejected = ClanCommandSupport::OnlinePlayer(*hubRef, name); rejected && record)
          rejected->SendToOwner(RecruitSignature("RpcUpdateApplyClanData"),
                                record->appliedClans.empty()
                                    ? BM::ClanSearchDataBriefList()
                                    : ClanCommandSupport::BuildBuildClanSearchDataBriefs(*hubRef, *record),
                                BM::ClanRecruitActionType::Reject);
      },
      [](PlayerBehavior& p) {
        BM::RejectJoinClanDataResponse failed;
        failed.ErrorCode = ErrorCode::UnknownError;
        p.SendToOwner(RecruitSignature("RpcRejectApplyClan"), failed);
      });
}

// ---- client: the replies

void RpcGetClanRecruitmentData(PlayerBehavior&, platform::RemoteClient*, BM::GetClanRecruitmentDataResponse response) {
  // Passes the reply on unfiltered, errors included, so listeners have to look at ErrorCode
  // themselves. The other replies that only raise an event do the same.
  PlayerBehaviorRaise::RpcGetClanRecruitmentData(response);
}

void RpcUpdateClanRecruitmentInfo(PlayerBehavior&, platform::RemoteClient*,
                                  BM::EditClanRecruitmentDataResponse response) {
  // This reply changes no window. The console line names the call RpcEditClanRecruitmentData, so
  // that is the text to look for in the log.
  platform::Debug::Log(
      "RpcEditClanRecruitmentData called with ErrorCode: " + std::string(KDR::EnumName(response.ErrorCode)) +
      " | Data: " + RecruitmentText(response.ClanRecruitmentData.get()));
}

void RpcGetApplyClans(PlayerBehavior&, platform::RemoteClient*, BM::GetJoinClanDatasResponse response) {
  PlayerBehaviorRaise::RpcGetApplyClans(response);
}

void RpcApplyClan(PlayerBehavior& player, platform::RemoteClient*, int32_t code, BM::ClanSearchDataBriefList applied) {
  // Without the window the whole reply is dropped, notices included.
  IClanManagerWindow* window = ClanManagerWindow();
  if (!window) return;
  // Runs before the code is read, so the detail panel is reset after a refusal as well as after a
  // success.
  window->ResetDataClanDetailInfoPanelUI();
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  const auto error = static_cast<ErrorCode>(code);
  switch (error) {
    case ErrorCode::ApplyClanSuccess:
      window->HandleUpdateMyApplyClanData(applied);
      if (notices) notices->Notify(error);
      return;
    case ErrorCode::InLeaveClanCooldown: {
      const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
      // The server's clock is preferred, so a wrong clock on the player's machine does not distort
      // the wait; the local clock stands in only when there is no hub. Both are brought to UTC.
      const platform::DateTime now = (hub ? hub->ServerNow() : platform::DateTime::Now()).ToUniversalTime();
      const auto config = hub ? hub->GetGameDataConfig() : nullptr;
      // The server sends only the code, so the time left is worked out here from the player's
      // leave time and the configured cooldown, or the built-in default when no config is loaded.
      const auto left = ClanMembershipRules::GetJoinClanRemanningTime(
          now, player.GetLeaveClanTime().str(),
          config ? config->joinClanCooldown : ClanMembershipRules::kDefaultJoinClanCooldownSeconds);
      // The remaining time is appended to the standard text for this code, so this case cannot use
      // the plain Notify(error) of the others.
      if (notices) notices->Notify(notices->GetDialogContent(error) + ClanMembershipRules::CooldownText(left));
      return;
    }
    // A direct join shows no notice; closing the window is the only visible reaction here.
    case ErrorCode::JoinClanSuccess: CloseClanManagerWindow(window); return;
    default:
      // Every other code ends here, including refusals and a number that matches no named case.
      if (notices) notices->Notify(error);
  }
}

void RpcApplyClanToModerator(PlayerBehavior&, platform::RemoteClient*) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IClanWindow* clanWindow = ui ? ui->FindViewWith<IClanWindow>() : nullptr;
  // The mark is set whether or not the window is open, so it is there when the window is opened
  // later.
  if (clanWindow) clanWindow->SetHaveNewRequestJoinClan(true);
  const auto* view = dynamic_cast<const BaseView*>(clanWindow);
  // An open clan window already carries the mark, so the menu notice is skipped. A missing window
  // gives a null view, which falls through to the menu notice.
  if (view && view->IsOpen()) return;
  if (UIManager* manager = UIManager::instance()) manager->SetNotifyMenuPanel(NotifyMenuPanel::NewRequestJoinClan);
}

void RpcUpdateApplyClanData(PlayerBehavior&, platform::RemoteClient*, BM::ClanSearchDataBriefList applied,
                            BM::ClanRecruitActionType action) {
  IClanManagerWindow* window = ClanManagerWindow();
  if (!window) return;
  // A closed window does not take the list; it is only marked as out of date. The action is not
  // kept either, and there is nothing to close in that case.
  if (!IsWindowOpen(window)) return window->SetRequestApplyIsDirty(true);
  window->HandleUpdateMyApplyClanData(applied);
  // After Accept or Kick the window is closed, right after its list was refreshed; a Reject leaves
  // it open with the remaining applications.
  if (action == BM::ClanRecruitActionType::Accept || action == BM::ClanRecruitActionType::Kick)
    CloseClanManagerWindow(window);
}

void RpcAcceptApplyClan(PlayerBehavior&, platform::RemoteClient*, BM::AcceptJoinClanDataResponse response) {
  PlayerBehaviorRaise::RpcAcceptApplyClan(response);
}

void RpcRejectApplyClan(PlayerBehavior&, platform::RemoteClient*, BM::RejectJoinClanDataResponse response) {
  PlayerBehaviorRaise::RpcRejectApplyClan(response);
}

void RpcSearchClan(PlayerBehavior&, platform::RemoteClient*, BM::ClanSearchDataBriefResponse response) {
  // A refused search is dropped without a notice, and the window keeps what it was showing.
  if (response.ErrorCode != ErrorCode::Success) return;
  if (IClanManagerWindow* window = ClanManagerWindow())
    window->SearchClanCallback(response.ClanSearchDatas, response.SearchType, response.TotalPage);
}

void RpcGetMyApplyClan(PlayerBehavior&, platform::RemoteClient*, BM::ClanSearchDataBriefList applied) {
  // Unlike RpcUpdateApplyClanData, this fills the window without asking whether it is open, since
  // the list was requested by this client.
  if (IClanManagerWindow* window = ClanManagerWindow()) window->HandleUpdateMyApplyClanData(applied);
}

void RpcCancelApplyClan(PlayerBehavior&, platform::RemoteClient*, BM::CancelApplyClanDataResponse response) {
  PlayerBehaviorRaise::RpcCancelApplyClan(response);
}

void ServeClanRecruitmentCalls() {
  // A function-local static is initialised once, even with several threads calling, so repeated
  // calls register nothing twice. The lambda returns true only to give the static a value.
  static const bool served = [] {
    // The clan records travel as arguments and replies of the calls below, so their wire types are
    // registered before any of them is served.
    BM::RegisterClanWireTypes();
    // Each name given here has to equal the one passed to RecruitSignature at the sending side; a
    // rename has to be made in both places.
    PlayerCallRegistry::Serve("CmdGetGetClanRecruitmentData", &CmdGetGetClanRecruitmentData);
    PlayerCallRegistry::Serve("CmdUpdateClanRecruitmentData", &CmdUpdateClanRecruitmentData);
    PlayerCallRegistry::Serve("CmdGetJoinClanRequests", &CmdGetJoinClanRequests);
    PlayerCallRegistry::Serve("CmdApplyClan", &CmdApplyClan);
    PlayerCallRegistry::Serve("CmdAcceptApplyClan", &CmdAcceptApplyClan);
    PlayerCallRegistry::Serve("CmdRejectApplyClan", &CmdRejectApplyClan);
    PlayerCallRegistry::Serve("CmdSearchClan", &CmdSearchClan);
    PlayerCallRegistry::Serve("CmdGetMyApplyClan", &CmdGetMyApplyClan);
    PlayerCallRegistry::Serve("CmdCancelApplyClan", &CmdCancelApplyClan);
    // The client's reply bodies are registered in the same pass as the server's commands, so both
    // ends run this one function.
    PlayerCallRegistry::Serve("RpcGetClanRecruitmentData", &RpcGetClanRecruitmentData);
    PlayerCallRegistry::Serve("RpcUpdateClanRecruitmentInfo", &RpcUpdateClanRecruitmentInfo);
    PlayerCallRegistry::Serve("RpcGetApplyClans", &RpcGetApplyClans);
    PlayerCallRegistry::Serve("RpcApplyClan", &RpcApplyClan);
    PlayerCallRegistry::Serve("RpcApplyClanToModerator", &RpcApplyClanToModerator);
    PlayerCallRegistry::Serve("RpcUpdateApplyClanData", &RpcUpdateApplyClanData);
    PlayerCallRegistry::Serve("RpcAcceptApplyClan", &RpcAcceptApplyClan);
    PlayerCallRegistry::Serve("RpcRejectApplyClan", &RpcRejectApplyClan);
    PlayerCallRegistry::Serve("RpcSearchClan", &RpcSearchClan);
    PlayerCallRegistry::Serve("RpcGetMyApplyClan", &RpcGetMyApplyClan);
    PlayerCallRegistry::Serve("RpcCancelApplyClan", &RpcCancelApplyClan);
    return true;
  }();
  (void)served;
}

}  // namespace ClanRecruitmentCommands
