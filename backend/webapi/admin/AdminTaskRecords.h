#pragma once
// Admin tasks: orders that travel between the admin web API and a game server, their status and
// kind, and the detail records that travel as JSON text in a task's `taskDetail`. Details are read
// with member names matched regardless of letter case; unknown members are ignored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/model/BaseModel.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::Mmo::DataModels::Common {

// Travels as its number. A game server executes only Pending tasks and reports Completed or Failed.
enum class AdminTaskStatusType : int32_t {
  Pending = 0,
  Completed = 1,
  Failed = 2,
  Cancelled = 3,
  Executing = 4,
  FailedSourceServer = 5,
  FailedSourceAccount = 6,
  FailedSourceCharacter = 7,
  FailedSourceWallet = 8,
  FailedTargetServer = 9,
  FailedTargetAccount = 10,
  FailedTargetCharacter = 11,
  FailedTargetWallet = 12,
  FailedTargetMMOGameAccount = 13,
};

// A task made from this enumeration carries the value's name as its `taskName`.
enum class AdminTaskType : int32_t {
  COMPLETE_TRANSFER_SERVER = 0,
  REGISTER_TOURNAMENT = 1,
  COMPLETE_TOURNAMENT = 2,
  ADD_CURRENCY = 3,
  ADD_ITEM = 4,
  ADD_BOX = 5,
  NOTIFY = 6,
  REQUEST_TRANSFER_SERVER = 7,
  FORCE_TRANSFER_SERVER = 8,
  SEND_MAIL = 9,
  SET_ROLE = 10,
  AD_REWARD = 11,
  UPDATE_ACCOUNT_STATE = 12,
  LINK_ACCOUNT = 13,
  ADD_LEADERBOARD = 14,
  MUTE_CHAT = 15,
  UNMUTE_CHAT = 16,
};

// The value's name; the number as text for a value without one.
std::string AdminTaskTypeName(AdminTaskType type);

}  // namespace KDR::Mmo::DataModels::Common

namespace KDR::Mmo::DataModels::Common::Tasks {

struct BaseTask : KDR::DataModels::BaseModels::BaseModel {
  int32_t id = 0;
  platform::Str username = "";
  platform::Str taskName = "";
  platform::Str taskDetail = "";
  AdminTaskStatusType status = AdminTaskStatusType::Pending;
  platform::Str receiver = "Admin";

  BaseTask(std::string username_, std::string taskName_) : BaseTask() {
    username = std::move(username_);
    taskName = std::move(taskName_);
  }

  GAME_MODEL(BaseTask, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(id), GAME_FIELD(username),
             GAME_FIELD(taskName), GAME_FIELD(taskDetail), GAME_FIELD(status), GAME_FIELD(receiver))
};

struct NotifyTask : BaseTask {
  platform::Str sourceServer = platform::Str::Null();
  platform::Str targetServer = platform::Str::Null();
  platform::Str notifyType = platform::Str::Null();

  NotifyTask(std::string username_, std::string taskName_, std::string sourceServer_, std::string targetServer_,
             std::string notifyType_)
      : NotifyTask() {
    username = std::move(username_);
    taskName = std::move(taskName_);
    sourceServer = std::move(sourceServer_);
    targetServer = std::move(targetServer_);
    notifyType = std::move(notifyType_);
  }

  GAME_MODEL(NotifyTask, BaseTask, GAME_FIELD(sourceServer), GAME_FIELD(targetServer), GAME_FIELD(notifyType))
};

struct TransferAccountTask : BaseTask {
  platform::Str sourceServer = platform::Str::Null();
  platform::Str targetServer = platform::Str::Null();

  TransferAccountTask(std::string username_, std::string taskName_, std::string sourceServer_,
                      std::string targetServer_)
      : TransferAccountTask() {
    username = std::move(username_);
    taskName = std::move(taskName_);
    sourceServer = std::move(sourceServer_);
    targetServer = std::move(targetServer_);
  }

  GAME_MODEL(TransferAccountTask, BaseTask, GAME_FIELD(sourceServer), GAME_FIELD(targetServer))
};

struct RegisterTournamentTask : BaseTask {
  platform::Str targetServer = platform::Str::Null();

  RegisterTournamentTask(std::string username_, std::string taskName_, std::string targetServer_)
      : RegisterTournamentTask() {
    username = std::move(username_);
    taskName = std::move(taskName_);
    targetServer = std::move(targetServer_);
  }

  GAME_MODEL(RegisterTournamentTask, BaseTask, GAME_FIELD(targetServer))
};

struct CompleteTournamentTask : BaseTask {
  platform::Str targetServer = platform::Str::Null();

  CompleteTournamentTask(std::string username_, std::string taskName_, std::string targetServer_)
      : CompleteTournamentTask() {
    username = std::move(username_);
    taskName = std::move(taskName_);
    targetServer = std::move(targetServer_);
  }

  GAME_MODEL(CompleteTournamentTask, BaseTask, GAME_FIELD(targetServer))
};

// ---- details of `taskDetail`

struct AddCurrencyTaskDetail : BaseTask {
  int32_t currencyId = 0;
  int32_t value = 0;
  platform::Str reason = platform::Str::Null();

  GAME_MODEL(AddCurrencyTaskDetail, BaseTask, GAME_FIELD(currencyId), GAME_FIELD(value), GAME_FIELD(reason))
};

struct AddItemTaskDetail : BaseTask {
  int32_t itemId = 0;
  int32_t rarity = 0;
  int32_t quantity = 0;
  platform::Str reason = platform::Str::Null();

  GAME_MODEL(AddItemTaskDetail, BaseTask, GAME_FIELD(itemId), GAME_FIELD(rarity), GAME_FIELD(quantity),
             GAME_FIELD(reason))
};

struct AddBoxTaskDetail : BaseTask {
  platform::Str boxId = platform::Str::Null();
  bool isAllStat = false;
  int32_t quantity = 0;
  platform::Str reason = platform::Str::Null();

  GAME_MODEL(AddBoxTaskDetail, BaseTask, GAME_FIELD(boxId), GAME_FIELD(isAllStat), GAME_FIELD(quantity),
             GAME_FIELD(reason))
};

struct AddLeaderboardTaskDetail : BaseTask {
  int32_t leaderboardId = 0;
  int32_t score = 0;

  GAME_MODEL(AddLeaderboardTaskDetail, BaseTask, ::platform::MakeField(&Self::leaderboardId, "leaderboardid"),
             GAME_FIELD(score))
};

struct AddClanRoleTaskDetail {
  // No value when the detail leaves it out.
  std::optional<int32_t> roleClan;

  GAME_RECORD(AddClanRoleTaskDetail, void, GAME_FIELD(roleClan))
};

struct MutePlayerTaskDetail : KDR::DataModels::BaseModels::BaseModel {
  bool addition = false;
  int32_t duration = 0;

  MutePlayerTaskDetail(bool isAddition, int32_t durations) : MutePlayerTaskDetail() {
    addition = isAddition;
    duration = durations;
  }

  GAME_MODEL(MutePlayerTaskDetail, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(addition), GAME_FIELD(duration))
};

struct SendMailItemPackDetail {
  int32_t itemClass = 0;
  int32_t itemId = 0;
  int32_t rarity = 0;
  int32_t quantity = 0;

  GAME_RECORD(SendMailItemPackDetail, void, GAME_FIELD(itemClass), GAME_FIELD(itemId), GAME_FIELD(rarity),
              GAME_FIELD(quantity))
};

struct SendMailTaskDetail {
  platform::Str sender = platform::Str::Null();
  platform::List<platform::Str> receiver = platform::List<platform::Str>::Null();
  platform::Str title = platform::Str::Null();
  platform::Str description = platform::Str::Null();
  platform::List<SendMailItemPackDetail> itemPacks = platform::List<SendMailItemPackDetail>::Null();

  GAME_RECORD(SendMailTaskDetail, void, GAME_FIELD(sender), GAME_FIELD(receiver), GAME_FIELD(title),
              GAME_FIELD(description), GAME_FIELD(itemPacks))
};

// A detail record read from a task's `taskDetail`; null when the text does not read as one.
template <class T>
std::shared_ptr<T> ReadTaskDetail(const std::string& taskDetail);

// The JSON text of a detail record that has no BaseModel base.
std::string DetailToJson(const AddClanRoleTaskDetail& detail);
std::string DetailToJson(const SendMailTaskDetail& detail);

}  // namespace KDR::Mmo::DataModels::Common::Tasks
