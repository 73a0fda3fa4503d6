/*
 * Declares the plain data records that carry quest state, quest requests and refusals, each with a
 * field list next to its members. GetQuestDataResponse is the central one: the initial, clan and
 * claim messages embed it whole, while the update and reroll messages carry only what changed.
 * Lists, strings and shared pointers start out null, so code that receives a record has to allow
 * for null as well as empty.
 */
#pragma once
// The quest replies and requests between client and server, and the wire table entries of the
// quest family (QuestData lives in QuestData.h).
#include <cstdint>
#include <memory>

#include "data/model/CurrencyData.h"
#include "data/records/Equipment.h"
#include "data/records/QuestData.h"
#include "data/records/QuestReciveCondition.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

using QuestDataList = platform::List<std::shared_ptr<QuestData>>;

// The full state of one quest category.
struct GetQuestDataResponse {
  // Tutorial is the enumeration's 0 and a real category, so a record left at its defaults cannot
  // be told from one about Tutorial.
  QuestCategory CompleteQuestCategory = QuestCategory::Tutorial;
  QuestDataList QuestDatas = nullptr;
  int32_t RerollNumber = 0;
  int32_t QuestPointStatistic = 0;
  platform::List<int32_t> QuestIdsCompleted = nullptr;

  GAME_RECORD(GetQuestDataResponse, void, GAME_FIELD(CompleteQuestCategory), GAME_FIELD(QuestDatas),
              GAME_FIELD(RerollNumber), GAME_FIELD(QuestPointStatistic), GAME_FIELD(QuestIdsCompleted))
};

// Can cover several categories in one message, as each entry names its own.
struct GetQuestEvent {
  platform::List<GetQuestDataResponse> dataResponses = nullptr;
  bool isInit = false;

  GAME_RECORD(GetQuestEvent, void, GAME_FIELD(dataResponses), GAME_FIELD(isInit))
};

// The changed quests of one category.
struct UpdateMultiQuestData {
  // Reroll number, point statistic and completed ids are not part of this message;
  // GetQuestDataResponse has them.
  QuestCategory Category = QuestCategory::Tutorial;
  QuestDataList QuestDataChange = nullptr;

  GAME_RECORD(UpdateMultiQuestData, void, GAME_FIELD(Category), GAME_FIELD(QuestDataChange))
};

// One clan member's clan daily quests.
struct GetClanDailyQuestDataResponse {
  // Held by value, so it is present even when nothing was filled in; its lists are then null.
  GetQuestDataResponse data;
  platform::Str username = nullptr;

  GAME_RECORD(GetClanDailyQuestDataResponse, void, GAME_FIELD(data), GAME_FIELD(username))
};

struct OtherClanDailyQuestDatas {
  platform::List<GetClanDailyQuestDataResponse> datas = nullptr;

  GAME_RECORD(OtherClanDailyQuestDatas, void, GAME_FIELD(datas))
};

// The two quests are separate pointers, and either may be null without the other.
struct NewCyclicQuestPointReponse {
  std::shared_ptr<QuestData> CyclicQuest;
  std::shared_ptr<QuestData> CyclicQuestPoint;
  int32_t QuestPoint = 0;
  int32_t RerollNumber = 0;

  GAME_RECORD(NewCyclicQuestPointReponse, void, GAME_FIELD(CyclicQuest), GAME_FIELD(CyclicQuestPoint),
              GAME_FIELD(QuestPoint), GAME_FIELD(RerollNumber))
};

// Completes the listed quests of one category, with an equipment id and an answer where the quest
// asks for one.
struct CompleteQuestRequest {
  // One category applies to the whole list, so quests of two categories take two requests.
  platform::List<int32_t> QuestWantToComplete = nullptr;
  platform::Str EquipmentId = nullptr;
  platform::Str Anwser = nullptr;
  ::KDR::DataModels::BaseModels::QuestCategory QuestCategory = ::KDR::DataModels::BaseModels::QuestCategory::Tutorial;

  GAME_RECORD(CompleteQuestRequest, void, GAME_FIELD(QuestWantToComplete), GAME_FIELD(EquipmentId), GAME_FIELD(Anwser),
              GAME_FIELD(QuestCategory))
};

struct FinishBeginnerStep1Response {
  // The type is written with its full path because the member has the same name: inside the struct
  // a bare QuestData would mean the member. CompleteQuestRequest does the same for QuestCategory.
  std::shared_ptr<::KDR::DataModels::BaseModels::QuestData> QuestData;

  GAME_RECORD(FinishBeginnerStep1Response, void, GAME_FIELD(QuestData))
};

// Brings the category's state together with the rewards, which sit in two lists by kind, equipment
// and currency.
struct ClaimQuestResponse {
  GetQuestDataResponse Data;
  platform::List<std::shared_ptr<Equipment>> EquipmentsReward = nullptr;
  platform::List<std::shared_ptr<CurrencyData>> CurrenciesReward = nullptr;

  GAME_RECORD(ClaimQuestResponse, void, GAME_FIELD(Data), GAME_FIELD(EquipmentsReward), GAME_FIELD(CurrenciesReward))
};

struct OnLoginPointChange {
  int32_t LoginPoint = 0;

  GAME_RECORD(OnLoginPointChange, void, GAME_FIELD(LoginPoint))
};

struct OnQuestScoreChange {
  int32_t QuestScore = 0;

  GAME_RECORD(OnQuestScoreChange, void, GAME_FIELD(QuestScore))
};

struct RerollQuestResponse {
  QuestCategory CompleteQuestCategory = QuestCategory::Tutorial;
  std::shared_ptr<QuestData> NewQuest;
  // Starts at 0, unlike QuestData::questId, where -1 stands for no quest.
  int32_t OldQuestIdTarget = 0;
  int32_t RerollNumber = 0;

  GAME_RECORD(RerollQuestResponse, void, GAME_FIELD(CompleteQuestCategory), GAME_FIELD(NewQuest),
              GAME_FIELD(OldQuestIdTarget), GAME_FIELD(RerollNumber))
};

// Wraps the ordinary reroll reply unchanged and adds whose quest it was. The member is spelled
// userName here but username in GetClanDailyQuestDataResponse.
struct RerollOtherQuestResponse {
  platform::Str userName = nullptr;
  RerollQuestResponse rerollQuestResponse;

  GAME_RECORD(RerollOtherQuestResponse, void, GAME_FIELD(userName), GAME_FIELD(rerollQuestResponse))
};

// Besides the text and category it gives a waiting time in whole seconds, which
// AbandonQuestErrorResponse does not have.
struct RerollQuestErrorResponse {
  platform::Str ErrorMessage = nullptr;
  QuestCategory Category = QuestCategory::Tutorial;
  int32_t RemainingSeconds = 0;

  GAME_RECORD(RerollQuestErrorResponse, void, GAME_FIELD(ErrorMessage), GAME_FIELD(Category),
              GAME_FIELD(RemainingSeconds))
};

struct AbandonQuestErrorResponse {
  platform::Str ErrorMessage = nullptr;
  QuestCategory Category = QuestCategory::Tutorial;

  GAME_RECORD(AbandonQuestErrorResponse, void, GAME_FIELD(ErrorMessage), GAME_FIELD(Category))
};

// QuestData, the records above, their enumerations and lists. Idempotent.
void RegisterQuestWireTypes();

}  // namespace KDR::DataModels::BaseModels
