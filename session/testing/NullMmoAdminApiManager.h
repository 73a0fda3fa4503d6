/*
 * Takes the admin API's calls without sending anything. Most methods drop their arguments and run
 * no callback, so a test that waits for an answer overrides the method and calls one itself. Two
 * do more: a push message reports failure at once, and a transfer is passed on as an ordinary
 * admin task.
 */
#pragma once
// A provider of IMmoAdminApiManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "session/ports/IMmoAdminApiManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMmoAdminApiManager : public IMmoAdminApiManager {
 public:
  void SendZns(const std::string& phoneNumber, const std::string& templateId,
               const std::vector<std::pair<std::string, std::string>>& templateData, Done onComplete, Failed onError,
               TimedOut onTimeout) override {}
  void SendOtp(const std::string& otp, const std::string& email, const std::string& username, Done onComplete,
               Failed onError, TimedOut onTimeout) override {}
  void GetAdminTasks(const std::string& requester, TasksReceived onComplete, Failed onError,
                     TimedOut onTimeout) override {}
  void CompleteAdminTask(const std::string& requester, int32_t taskId, int32_t status, Done onComplete, Failed onError,
                         TimedOut onTimeout) override {}
  void CreateAdminTask(const std::string& username, const std::string& taskName, const std::string& receiver,
                       const std::string& requester, Done onComplete, Failed onError, TimedOut onTimeout) override {}
  // The error callback runs before this returns, on the caller's own stack. An empty one is
  // skipped, because calling an empty std::function throws.
  void SendPushNotification(const std::vector<std::string>& receiverTokens, const std::string& title,
                            const std::string& message, Done onComplete, Failed onError, TimedOut onTimeout) override {
    (void)receiverTokens, (void)title, (void)message, (void)onComplete, (void)onTimeout;
    if (onError) onError(-1, "No push messages here");
  }
  // CreateAdminTask is virtual, so a fake that overrides only that one sees transfers too. A move
  // from S1 to S2 arrives there with receiver S2 and requester S1.
  void CreateTransferTask(const std::string& userName, const std::string& sourceServerId,
                          const std::string& targetServerId, Done onComplete, Failed onError,
                          TimedOut onTimeout) override {
    CreateAdminTask(userName, "REQUEST_TRANSFER_SERVER", targetServerId, sourceServerId, std::move(onComplete),
                    std::move(onError), std::move(onTimeout));
  }
};

#pragma GCC diagnostic pop
