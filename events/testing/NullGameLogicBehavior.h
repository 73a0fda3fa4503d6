/*
 * Gives the notification, announcement and war-phase calls empty bodies, so a test can pass the
 * object to code that expects the port while no message is sent or stored. The calls share no
 * state: what one receives never shows in the answer of another.
 */
#pragma once
// A provider of IGameLogicBehavior that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "events/ports/IGameLogicBehavior.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullGameLogicBehavior : public IGameLogicBehavior {
 public:
  void RequestSendChat(const std::string& value, const std::string& username, ChatID chatID,
                       int32_t apiToken) override {
    (void)value, (void)username, (void)chatID, (void)apiToken;
  }
  void ApplyFinalWarPhase() override {}
  // A value-initialised clock built anew on each call, so calling ApplyFinalWarPhase first changes
  // nothing here.
  KDR::DataModels::BaseModels::IDataHub::FinalWarClock GetFinalWarClock() const override { return {}; }
  // Four overloads share this name. A fake that overrides one hides the other three from calls
  // made through its own type, unless it adds a using-declaration; calls through the port still
  // reach all four.
  void SendNotification(const std::string& notification) override {}
  void SendNotification(const std::string& notification, float time) override {}
  void SendNotification(const std::string& firstText, int32_t dialogId, const std::string& lastText) override {}
  void SendNotificationLink(const std::string& linkImage, const std::string& linkTarget, bool haveCancel,
                            float time) override {}
  void ServerSendAnnouncement(const std::shared_ptr<KDR::DataModels::BaseModels::ChatData>& chatData,
                              uint8_t count) override {
    (void)chatData, (void)count;
  }
  // The target is not read, so a test may pass null.
  void SendNotification(platform::RemoteClient* target, NotifyType notifyType, int32_t dialogId,
                        const std::string& lastText) override {}
  void TargetSendNotificationLink(platform::RemoteClient* target, const std::string& linkImage,
                                  const std::string& linkTarget, bool haveCancel, float time) override {}
  void TargetReceiveCurrency(platform::RemoteClient* playerConnection, int32_t current,
                             const std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>& currencyData) override {
    (void)playerConnection, (void)current, (void)currencyData;
  }
};

#pragma GCC diagnostic pop
