#include "backend/webapi/admin/AdminApiRecords.h"

#include "backend/webapi/MmoApiSettings.h"
#include "backend/webapi/WebApiJson.h"
#include "core/scene/SceneUtilsDevice.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::Mmo::DataModels::Admin::Request {

GAME_MODEL_DEFINE(BaseMmoAdminRequest)
GAME_MODEL_DEFINE(RegisterAdminDeviceRequest)
GAME_MODEL_DEFINE(GetPlayerDataRequest)
GAME_MODEL_DEFINE(SearchPlayerRequest)
GAME_MODEL_DEFINE(CreateAdminTaskRequest)
GAME_MODEL_DEFINE(GetAdminTasksRequest)
GAME_MODEL_DEFINE(CompleteAdminTaskRequest)
GAME_MODEL_DEFINE(SendOtpRequest)
GAME_MODEL_DEFINE(SendSmsRequest)
GAME_MODEL_DEFINE(SendZnsRequest)
GAME_MODEL_DEFINE(RestartServerRequest)
GAME_MODEL_DEFINE(DeployServerRequest)
GAME_MODEL_DEFINE(GetRequestBannedUsersRequest)
GAME_MODEL_DEFINE(UpdateBannedStatusForUsersRequest)
GAME_MODEL_DEFINE(UploadGameDataRequest)
GAME_MODEL_DEFINE(CreateRemoteConfigRequest)
GAME_MODEL_DEFINE(PushNotificationRequest)
GAME_MODEL_DEFINE(GetAdminRemoteConfigRequest)
GAME_MODEL_DEFINE(CheckUserLocationRequest)

void BaseMmoAdminRequest::Prepare() {
  adminDeviceId = KDR::Scene::SceneUtils::GetDeviceID();
  adminDeviceOS = KDR::Scene::SceneUtils::GetDeviceOS();
  Common::SetHeader(headers, MmoApiSettings::HEADER_DEVICE_UUID, adminDeviceId);
  Common::SetHeader(headers, MmoApiSettings::HEADER_CONTENT_TYPE, "application/json");
  Common::SetHeader(headers, MmoApiSettings::HEADER_ACCEPT, "application/json");
}

void BaseMmoAdminRequest::SetUploadFile(std::string bytes) {
  UploadFile = std::move(bytes);
  Common::RemoveHeader(headers, MmoApiSettings::HEADER_CONTENT_TYPE);
  Common::RemoveHeader(headers, MmoApiSettings::HEADER_ACCEPT);
}

CreateAdminTaskRequest::CreateAdminTaskRequest(platform::Str username_, platform::Str taskName_,
                                               platform::Str taskDetail_, platform::Str receiver_,
                                               platform::Str requester_)
    : CreateAdminTaskRequest() {
  username = std::move(username_);
  taskName = std::move(taskName_);
  taskDetail = std::move(taskDetail_);
  receiver = receiver_.empty() ? platform::Str("Admin") : std::move(receiver_);
  requester = requester_.IsNull() ? platform::Str("") : std::move(requester_);
}

}  // namespace KDR::Mmo::DataModels::Admin::Request

namespace KDR::Mmo::DataModels::Admin::Response {

GAME_MODEL_DEFINE(BaseMmoAdminResponse)
GAME_MODEL_DEFINE(RegisterAdminDeviceResponse)
GAME_MODEL_DEFINE(CreateAdminTaskResponse)
GAME_MODEL_DEFINE(CompleteAdminTaskResponse)
GAME_MODEL_DEFINE(SendOtpResponse)
GAME_MODEL_DEFINE(SendSmsResponse)
GAME_MODEL_DEFINE(SendZnsResponse)
GAME_MODEL_DEFINE(RestartServerResponse)
GAME_MODEL_DEFINE(DeployServerResponse)
GAME_MODEL_DEFINE(UpdateBannedStatusForUsersResponse)
GAME_MODEL_DEFINE(UploadGameDataResponse)
GAME_MODEL_DEFINE(PushNotificationResponse)
GAME_MODEL_DEFINE(GetPlayerDataResponse)
GAME_MODEL_DEFINE(SearchPlayerResponse)
GAME_MODEL_DEFINE(GetAdminTasksResponse)
GAME_MODEL_DEFINE(GetRequestBannedUsersResponse)
GAME_MODEL_DEFINE(CreateRemoteConfigResponse)
GAME_MODEL_DEFINE(GetAdminRemoteConfigResponse)
GAME_MODEL_DEFINE(CheckUserLocationResponse)

}  // namespace KDR::Mmo::DataModels::Admin::Response

namespace KDR::Mmo {

// The readers of the operations' answers, for callers that do not include the JSON reader.
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::RegisterAdminDeviceResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::CreateAdminTaskResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::CompleteAdminTaskResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::SendOtpResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::SendSmsResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::SendZnsResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::RestartServerResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::DeployServerResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::UpdateBannedStatusForUsersResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::UploadGameDataResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::PushNotificationResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::GetPlayerDataResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::SearchPlayerResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::GetAdminTasksResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::GetRequestBannedUsersResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::CreateRemoteConfigResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::GetAdminRemoteConfigResponse>();
template AnswerReader ReadAnswerAs<DataModels::Admin::Response::CheckUserLocationResponse>();

}  // namespace KDR::Mmo
