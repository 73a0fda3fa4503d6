#pragma once
// What the server's clan commands share: the sender and its clan as the hub holds them, the one way
// a player enters or leaves a player clan (member entry, character record, withdrawn applications,
// the live object following the stored change), the summaries the replies carry, and the
// recruitment checks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/ports/IDataHub.h"
#include "data/records/ClanResponses.h"
#include "platform/engine/Object.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;

namespace KDR::DataModels::BaseModels {
struct CharacterData;
}  // namespace KDR::DataModels::BaseModels

namespace ClanCommandSupport {

namespace BM = KDR::DataModels::BaseModels;

struct ClanCaller {
  BM::IDataHub* hub = nullptr;
  std::string name;  // the connection's account
  std::shared_ptr<BM::CharacterData> character;
  std::shared_ptr<BM::ClanData> clan;  // the caller's player clan; null for none
};

// The sender from the connection and its record, with its player clan when the clan lists it as a
// member; false (logged) without an account, a hub or a record.
bool LoadCaller(PlayerBehavior& player, int32_t apiToken, std::string_view command, ClanCaller& caller);
// The same for a command that carries no request token: the connection's own account.
bool LoadConnectionCaller(PlayerBehavior& player, std::string_view command, ClanCaller& caller);
// The records of `caller.name`, as above.
bool LoadCallerRecords(std::string_view command, ClanCaller& caller);
// The caller belongs to exactly the clan a command names.
bool NamesOwnClan(const ClanCaller& caller, std::string_view clanName);

void LogClanRefusal(std::string_view command, const std::string& name, std::string_view why);

// The reply that confirms a stored change: `send(player)` once the queued records are stored,
// `failed(player)` when the write failed; neither once the player object is gone.
template <class Send, class Failed>
void OnceClanChangeStored(BM::IDataHub& hub, PlayerBehavior& player, Send send, Failed failed) {
  hub.WhenStored([ref = platform::Ref<PlayerBehavior>(&player), send = std::move(send),
                  failed = std::move(failed)](bool stored) mutable {
    if (PlayerBehavior* p = ref.get()) stored ? send(*p) : failed(*p);
  });
}

// The hub's clock as UTC.
platform::DateTime HubNowUtc(const BM::IDataHub& hub);
// The join cool-down left of that record (none when it may join).
std::optional<platform::TimeSpan> JoinCooldownLeft(const BM::IDataHub& hub, const BM::CharacterData& character);
// No clan in the record nor on its live object.
bool IsFree(const BM::IDataHub& hub, const BM::CharacterData& character);
// The live player object of that account; null when it is not online.
PlayerBehavior* OnlinePlayer(const BM::IDataHub& hub, std::string_view userName);

// The character joins the clan with that role: its member entry, the record's clan and role, its
// clan quests reset for the join, and every application it had pending withdrawn; the records are
// queued.
void AddMember(BM::IDataHub& hub, BM::ClanData& clan, BM::CharacterData& character, BM::MemberRole role);
// The member leaves: entry removed, the record's clan cleared, its clan quests locked and its leave
// time set (the join cool-down starts); a leaving leader hands the lead to the first co-leader, else the first member.
void RemoveMember(BM::IDataHub& hub, BM::ClanData& clan, BM::CharacterData& character);
// A joiner's clan quests: lists drawn on an earlier day go, so the new clan's are drawn at the next
// quest load; lists of today stay as they are, locked ones included, so leaving one clan and
// joining another never pays one day's clan quests twice.
void ResetClanQuestForJoin(const BM::IDataHub& hub, BM::CharacterData& character);
// The live object takes the stored clan and role (run once the change is stored).
void SyncLiveMembership(BM::IDataHub& hub, std::string_view userName);
// The member list reply of the clan, online flags from the hub's live objects.
platform::List<std::shared_ptr<BM::CharacterBrief>> MemberBriefs(BM::IDataHub& hub, const BM::ClanData& clan);

// ---- recruitment
std::shared_ptr<BM::ClanSearchDataBrief> BuildClanSearchDataBrief(const BM::ClanData& clan);
// One brief per applied clan the hub still holds, in the record's order.
BM::ClanSearchDataBriefList BuildBuildClanSearchDataBriefs(BM::IDataHub& hub, const BM::CharacterData& character);
BM::RequestJoinClanDataList BuildRequestJoinClanData(BM::IDataHub& hub, const BM::ClanData& clan);
// Every enabled condition is met by the record.
bool PassAllClanRecruitConditions(const BM::CharacterData& character,
                                  const platform::List<std::shared_ptr<BM::ClanRecruitCondition>>& conditions);
// Settings a client may store: a known type, at most one condition per known element, values not
// negative.
bool IsValidRecruitment(const BM::ClanRecruitment& recruitment);
// The application's pair is withdrawn from both records (nothing queued).
void WithdrawApplication(BM::ClanData& clan, BM::CharacterData& character);

}  // namespace ClanCommandSupport
