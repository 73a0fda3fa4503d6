#pragma once
// Mailbox messages and local notification templates (the tables "Message" and "Notification").
#include <cstdint>
#include <memory>
#include <string>

#include "core/utils/EnumNames.h"
#include "data/model/BaseData.h"
#include "data/model/ItemPack.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(NotificationSendType, int32_t, Onetime = 0, Repeate = 1)
// 0 is no member; a table value of 0 is kept as it is.
GAME_ENUM(NotificationScheduleType, int32_t, Daily = 1, Weekly = 8)
GAME_ENUM(MessageType, int32_t, Mail = 0, PushNotification = 1, FriendRequest = 2, News = 3)
GAME_ENUM(MessageStatus, int32_t, New = 0, Read = 1, Deleted = 2)
GAME_ENUM(RewardState, int32_t, None = 0, Ready = 1, Rewarded = 2, Opening = 3)

// One message of a player's mailbox. Its text `id` hides the base record's numeric one: the JSON
// member "id" is the text.
struct Message : BaseData {
  platform::Str id = "";
  platform::Str message = "";
  platform::Str sendAt = "";  // timestamps in the records' UTC text form
  platform::Str readAt = "";
  platform::Str claimAt = "";
  NotificationSendType sendType = NotificationSendType::Onetime;
  MessageType messageType = MessageType::PushNotification;
  MessageStatus status = MessageStatus::New;
  platform::List<std::shared_ptr<ItemPack>> itemPacks;
  RewardState rewardState = RewardState::None;
  platform::Str senderId = "0";
  platform::Str receiverId = "";

  GAME_MODEL(Message, BaseData, GAME_FIELD(id), GAME_FIELD(message), GAME_FIELD(sendAt), GAME_FIELD(readAt),
             GAME_FIELD(claimAt), GAME_FIELD(sendType), GAME_FIELD(messageType), GAME_FIELD(status),
             GAME_FIELD(itemPacks), GAME_FIELD(rewardState), GAME_FIELD(senderId), GAME_FIELD(receiverId))
};

// A local notification template; its title and text are the record's name and description.
struct Notification : BaseData {
  NotificationSendType sendType = NotificationSendType::Onetime;
  NotificationScheduleType scheduleType = NotificationScheduleType::Daily;
  int32_t dayToStart = 0;
  int32_t hourToStart = 0;
  int32_t minuteToStart = 0;
  platform::Str intentData = "";

  GAME_MODEL(Notification, BaseData, GAME_FIELD(sendType), GAME_FIELD(scheduleType), GAME_FIELD(dayToStart),
             GAME_FIELD(hourToStart), GAME_FIELD(minuteToStart), GAME_FIELD(intentData))

  void SetupCustomData(const platform::Str& data) { intentData = data; }
};

struct LocalNotification : BaseModel {
  platform::List<std::shared_ptr<::KDR::DataModels::BaseModels::Notification>> Notification;

  GAME_MODEL(LocalNotification, BaseModel, GAME_FIELD(Notification))
};

}  // namespace KDR::DataModels::BaseModels
