#pragma once
// The records and event payloads the client managers read, under the names the managers use.
//
// The event types of the catalogue that are records of their own (EventDataUpdateMultiQuestCallback,
// OnGetShop, LeaderboardEventData, LeaderboardEventRewardEntry) come with the event headers.
//
// PENDING: the clan window's row of another member's clan quests (ClanQuestData) belongs to the
// clan subsystem, which is not in the tree yet. It is defined below in namespace clientmgr_pending
// with the fields the quest manager fills and named by an alias; when the real type lands, delete
// the definition and point the alias at it.
#include <cstdint>
#include <memory>
#include <string>

#include "core/utils/EnumNames.h"
#include "data/model/CurrencyData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/ClanResponses.h"
#include "data/records/Equipment.h"
#include "data/records/ErrorCode.h"
#include "data/records/FriendRecords.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/MailRecords.h"
#include "data/records/QuestData.h"
#include "data/records/QuestReciveCondition.h"
#include "data/records/QuestWireRecords.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ShopRecords.h"
#include "events/LeaderboardEvents.h"
#include "events/MailEvents.h"
#include "events/QuestEvents.h"
#include "platform/records/Nullable.h"

namespace clientmgr_pending {

using namespace KDR::DataModels::BaseModels;  // NOLINT: the record vocabulary

template <class T>
using Ptr = std::shared_ptr<T>;
template <class T>
using PtrList = platform::List<std::shared_ptr<T>>;

// One clan member's clan daily quests (the clan window's row).
struct ClanQuestData {
  platform::Str userName = nullptr;
  // The member's display name and look, from the clan's member list once it has arrived.
  platform::Str playerName = nullptr;
  PtrList<QuestData> questDatas;
  PtrList<EquipmentVisual> playerAvatars = nullptr;
  QuestCategory questCategory = QuestCategory::ClanDailyQuest;
  bool enableQuest = false;
  float cellSize = 0;
};

}  // namespace clientmgr_pending

// The records.
using GetQuestDataResponse = KDR::DataModels::BaseModels::GetQuestDataResponse;
using GetQuestEvent = KDR::DataModels::BaseModels::GetQuestEvent;
using UpdateMultiQuestData = KDR::DataModels::BaseModels::UpdateMultiQuestData;
using GetClanDailyQuestDataResponse = KDR::DataModels::BaseModels::GetClanDailyQuestDataResponse;
using OtherClanDailyQuestDatas = KDR::DataModels::BaseModels::OtherClanDailyQuestDatas;
using NewCyclicQuestPointReponse = KDR::DataModels::BaseModels::NewCyclicQuestPointReponse;
using FinishBeginnerStep1Response = KDR::DataModels::BaseModels::FinishBeginnerStep1Response;
using ClaimQuestResponse = KDR::DataModels::BaseModels::ClaimQuestResponse;
using OnLoginPointChange = KDR::DataModels::BaseModels::OnLoginPointChange;
using OnQuestScoreChange = KDR::DataModels::BaseModels::OnQuestScoreChange;
using RerollQuestResponse = KDR::DataModels::BaseModels::RerollQuestResponse;
using RerollOtherQuestResponse = KDR::DataModels::BaseModels::RerollOtherQuestResponse;
using RerollQuestErrorResponse = KDR::DataModels::BaseModels::RerollQuestErrorResponse;
using AbandonQuestErrorResponse = KDR::DataModels::BaseModels::AbandonQuestErrorResponse;
using KickClanMemberResponse = KDR::DataModels::BaseModels::KickClanMemberResponse;
using LeaveClanResponse = KDR::DataModels::BaseModels::LeaveClanResponse;
using MailState = KDR::DataModels::BaseModels::MailState;
using MailData = KDR::DataModels::BaseModels::MailData;
using InitMailDatasResponse = KDR::DataModels::BaseModels::InitMailDatasResponse;
using CreateMailDataResponse = KDR::DataModels::BaseModels::CreateMailDataResponse;
using UpdateMailDataResponse = KDR::DataModels::BaseModels::UpdateMailDataResponse;
using ClaimAllMailDatasResponse = KDR::DataModels::BaseModels::ClaimAllMailDatasResponse;
using DeleteAllMailDatasResponse = KDR::DataModels::BaseModels::DeleteAllMailDatasResponse;
using FriendOperationType = KDR::DataModels::BaseModels::FriendOperationType;
using FriendListSnapshot = KDR::DataModels::BaseModels::FriendListSnapshot;
using ShopId = KDR::DataModels::BaseModels::ShopId;
using PromotionTag = KDR::DataModels::BaseModels::PromotionTag;
using ShopItemData = KDR::DataModels::BaseModels::ShopItemData;
using ShopData = KDR::DataModels::BaseModels::ShopData;
using ClaimLeaderboardRewardResponse = KDR::DataModels::BaseModels::ClaimLeaderboardRewardResponse;
using FriendListUpdatedEvent = KDR::DataModels::BaseModels::FriendListUpdatedEvent;
using FriendOperationResultEvent = KDR::DataModels::BaseModels::FriendOperationResultEvent;
// PENDING: the type defined above.
using ClanQuestData = clientmgr_pending::ClanQuestData;
