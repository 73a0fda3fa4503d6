/*
 * Defines the replies to clan actions as plain value structs, each of which declares its fields
 * and then lists them again in GAME_RECORD. Clan data, recruitment data and list elements are held
 * through shared pointers, so copying a reply shares them instead of cloning them. Where a reply
 * has an ErrorCode it starts as Success, so a failure has to be set explicitly.
 * RegisterClanWireTypes covers the replies together with the records they carry.
 */
#pragma once
// The replies about a clan, its recruitment and the join requests, and the wire table entries of
// the clan and recruitment family (ClanData and its parts live in Clan.h, the join request in
// ClanRequests.h).
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/records/Clan.h"
#include "data/records/ClanRequests.h"
#include "data/records/ErrorCode.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// None is the starting value of ClanResponse, so a reply whose kind was not set can be told from
// the other three.
GAME_ENUM(ClanResponseType, int32_t, None = 0, Create = 1, Get = 2, Update = 3)
GAME_ENUM(ClanRecruitActionType, int32_t, Accept = 0, Reject = 1, Kick = 2)
GAME_ENUM(ClanSearchType, int32_t, ClanName = 0, Filter = 1)

using RequestJoinClanDataList = platform::List<std::shared_ptr<RequestJoinClanData>>;
using ClanSearchDataBriefList = platform::List<std::shared_ptr<ClanSearchDataBrief>>;

// One reply type serves creating, getting and updating a clan; ResponseType tells which it was.
struct ClanResponse {
  ClanResponseType ResponseType = ClanResponseType::None;
  // The member has the same name as its type, so the type is written from the global namespace to
  // keep the two apart. ErrorCode is declared in the same way.
  std::shared_ptr<::KDR::DataModels::BaseModels::ClanData> ClanData;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(ClanResponse, void, GAME_FIELD(ResponseType), GAME_FIELD(ClanData), GAME_FIELD(ErrorCode))
};

// Carries the same clan data as ClanResponse but has no kind field.
struct InitClanDataResponse {
  std::shared_ptr<::KDR::DataModels::BaseModels::ClanData> ClanData;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(InitClanDataResponse, void, GAME_FIELD(ClanData), GAME_FIELD(ErrorCode))
};

// Names the member who left. There is no ErrorCode here, so the reply itself cannot report a
// failure.
struct LeaveClanResponse {
  platform::Str memberName = nullptr;
  platform::Str memberCharacterName = nullptr;

  GAME_RECORD(LeaveClanResponse, void, GAME_FIELD(memberName), GAME_FIELD(memberCharacterName))
};

// Has the fields of LeaveClanResponse, but stays a type of its own, which lets a receiver tell a
// kick from a leave.
struct KickClanMemberResponse {
  platform::Str memberName = nullptr;
  platform::Str memberCharacterName = nullptr;

  GAME_RECORD(KickClanMemberResponse, void, GAME_FIELD(memberName), GAME_FIELD(memberCharacterName))
};

// ClanRecruitmentData starts as a null pointer, so a reader has to check it before use.
struct GetClanRecruitmentDataResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  std::shared_ptr<ClanRecruitment> ClanRecruitmentData;

  GAME_RECORD(GetClanRecruitmentDataResponse, void, GAME_FIELD(ErrorCode), GAME_FIELD(ClanRecruitmentData))
};

// Same layout as the get reply above, as a distinct type for the result of an edit.
struct EditClanRecruitmentDataResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  std::shared_ptr<ClanRecruitment> ClanRecruitmentData;

  GAME_RECORD(EditClanRecruitmentDataResponse, void, GAME_FIELD(ErrorCode), GAME_FIELD(ClanRecruitmentData))
};

// The join requests waiting for a clan.
struct GetJoinClanDatasResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  // Starts as a null list, which is a different state from a list with no requests in it.
  RequestJoinClanDataList RequestJoinClanDatas = nullptr;

  GAME_RECORD(GetJoinClanDatasResponse, void, GAME_FIELD(ErrorCode), GAME_FIELD(RequestJoinClanDatas))
};

// Carries a list of join requests beside the result of accepting, not just a single request.
struct AcceptJoinClanDataResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  RequestJoinClanDataList RequestJoinClanDatas = nullptr;

  GAME_RECORD(AcceptJoinClanDataResponse, void, GAME_FIELD(ErrorCode), GAME_FIELD(RequestJoinClanDatas))
};

// Mirrors the accept reply field by field; only the type tells the two outcomes apart.
struct RejectJoinClanDataResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  RequestJoinClanDataList RequestJoinClanDatas = nullptr;

  GAME_RECORD(RejectJoinClanDataResponse, void, GAME_FIELD(ErrorCode), GAME_FIELD(RequestJoinClanDatas))
};

struct ClanSearchDataBriefResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  // ClanName is the starting value, so a reply that leaves this unset reads as a search by name.
  ClanSearchType SearchType = ClanSearchType::ClanName;
  ClanSearchDataBriefList ClanSearchDatas = nullptr;
  int32_t TotalPage = 0;

  GAME_RECORD(ClanSearchDataBriefResponse, void, GAME_FIELD(ErrorCode), GAME_FIELD(SearchType),
              GAME_FIELD(ClanSearchDatas), GAME_FIELD(TotalPage))
};

// Its list holds clan search entries, not join requests as in the accept and reject replies.
struct CancelApplyClanDataResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  ClanSearchDataBriefList ApplyClanDatas = nullptr;

  GAME_RECORD(CancelApplyClanDataResponse, void, GAME_FIELD(ErrorCode), GAME_FIELD(ApplyClanDatas))
};

// The clan records, the replies above, their enumerations and lists. Idempotent.
void RegisterClanWireTypes();

}  // namespace KDR::DataModels::BaseModels
