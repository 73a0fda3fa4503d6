#include "backend/webapi/admin/AdminTaskRecords.h"

#include "backend/webapi/WebApiJson.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::Mmo::DataModels::Common {

std::string AdminTaskTypeName(AdminTaskType type) {
  static constexpr const char* kNames[] = {"COMPLETE_TRANSFER_SERVER",
                                           "REGISTER_TOURNAMENT",
                                           "COMPLETE_TOURNAMENT",
                                           "ADD_CURRENCY",
                                           "ADD_ITEM",
                                           "ADD_BOX",
                                           "NOTIFY",
                                           "REQUEST_TRANSFER_SERVER",
                                           "FORCE_TRANSFER_SERVER",
                                           "SEND_MAIL",
                                           "SET_ROLE",
                                           "AD_REWARD",
                                           "UPDATE_ACCOUNT_STATE",
                                           "LINK_ACCOUNT",
                                           "ADD_LEADERBOARD",
                                           "MUTE_CHAT",
                                           "UNMUTE_CHAT"};
  auto index = static_cast<int32_t>(type);
  if (index >= 0 && index < static_cast<int32_t>(std::size(kNames))) return kNames[index];
  return std::to_string(index);
}

}  // namespace KDR::Mmo::DataModels::Common

namespace KDR::Mmo::DataModels::Common::Tasks {

GAME_MODEL_DEFINE(BaseTask)
GAME_MODEL_DEFINE(NotifyTask)
GAME_MODEL_DEFINE(TransferAccountTask)
GAME_MODEL_DEFINE(RegisterTournamentTask)
GAME_MODEL_DEFINE(CompleteTournamentTask)
GAME_MODEL_DEFINE(AddCurrencyTaskDetail)
GAME_MODEL_DEFINE(AddItemTaskDetail)
GAME_MODEL_DEFINE(AddBoxTaskDetail)
GAME_MODEL_DEFINE(AddLeaderboardTaskDetail)
GAME_MODEL_DEFINE(MutePlayerTaskDetail)

template <class T>
std::shared_ptr<T> ReadTaskDetail(const std::string& taskDetail) {
  return FromJsonTextAnyCase<T>(taskDetail);
}

template std::shared_ptr<AddCurrencyTaskDetail> ReadTaskDetail(const std::string&);
template std::shared_ptr<AddItemTaskDetail> ReadTaskDetail(const std::string&);
template std::shared_ptr<AddBoxTaskDetail> ReadTaskDetail(const std::string&);
template std::shared_ptr<AddLeaderboardTaskDetail> ReadTaskDetail(const std::string&);
template std::shared_ptr<AddClanRoleTaskDetail> ReadTaskDetail(const std::string&);
template std::shared_ptr<MutePlayerTaskDetail> ReadTaskDetail(const std::string&);
template std::shared_ptr<SendMailTaskDetail> ReadTaskDetail(const std::string&);
template std::shared_ptr<BaseTask> ReadTaskDetail(const std::string&);

std::string DetailToJson(const AddClanRoleTaskDetail& detail) { return platform::ToJsonText(detail); }
std::string DetailToJson(const SendMailTaskDetail& detail) { return platform::ToJsonText(detail); }

}  // namespace KDR::Mmo::DataModels::Common::Tasks
