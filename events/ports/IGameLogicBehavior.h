#pragma once
// The scene's game-logic object (server/services GameLogicBehavior), as the data hub and the client
// session see it: the notices to every player or to one, a client's chat line and the final war's
// clock. The object
// registers itself with the hub when it starts and is bound as this port for its lifetime.
#include <cstdint>
#include <memory>
#include <string>

#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/ChatRecords.h"
#include "data/records/NoticeRecords.h"
#include "platform/replication/ReplicationForward.h"

class IGameLogicBehavior {
 public:
  using NotifyType = KDR::DataModels::BaseModels::NotifyType;
  using ChatID = KDR::DataModels::BaseModels::ChatID;

  virtual ~IGameLogicBehavior() = default;

  // Client: sends a local or emote line with the sender's user name and request token.
  virtual void RequestSendChat(const std::string& value, const std::string& username, ChatID chatID,
                               int32_t apiToken) = 0;
  // Client: the current final-war phase applied once, as a change from none (after the login).
  virtual void ApplyFinalWarPhase() = 0;
  // The final war's phase and clock as the object holds them (the server sets them, the clients
  // receive them).
  virtual KDR::DataModels::BaseModels::IDataHub::FinalWarClock GetFinalWarClock() const = 0;

  // Broadcasts: a toast; a modal notice that closes itself after `time` seconds; a toast of the
  // first text, the dialog's text and the last text; a link notice.
  virtual void SendNotification(const std::string& notification) = 0;
  virtual void SendNotification(const std::string& notification, float time) = 0;
  virtual void SendNotification(const std::string& firstText, int32_t dialogId, const std::string& lastText) = 0;
  virtual void SendNotificationLink(const std::string& linkImage, const std::string& linkTarget, bool haveCancel,
                                    float time) = 0;
  // An announcement to every player's banner, shown `count` times.
  virtual void ServerSendAnnouncement(const std::shared_ptr<KDR::DataModels::BaseModels::ChatData>& chatData,
                                      uint8_t count) = 0;
  // To one client.
  virtual void SendNotification(platform::RemoteClient* target, NotifyType notifyType, int32_t dialogId,
                                const std::string& lastText) = 0;
  virtual void TargetSendNotificationLink(platform::RemoteClient* target, const std::string& linkImage,
                                          const std::string& linkTarget, bool haveCancel, float time) = 0;
  // The amount received, with the new balance of its currency.
  virtual void TargetReceiveCurrency(
      platform::RemoteClient* playerConnection, int32_t current,
      const std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>& currencyData) = 0;
};
