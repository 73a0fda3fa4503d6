#pragma once
// The admin web API client (`MmoAdminApiManager`, backend/): the server's way of sending one-time
// codes, to a phone through the phone messaging service and by e-mail, and of fetching, reporting
// and creating the admin tasks of its own server. Reached through
// platform::Service<IMmoAdminApiManager>::Get(); null while no admin API is configured, and then
// no code can be sent. Exactly one of the three callbacks runs, on the main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class IMmoAdminApiManager {
 public:
  using Done = std::function<void()>;
  using Failed = std::function<void(int32_t code, const std::string& text)>;
  using TimedOut = std::function<void()>;

  virtual ~IMmoAdminApiManager() = default;
  // A templated message to a phone: the template id and its key/value data.
  virtual void SendZns(const std::string& phoneNumber, const std::string& templateId,
                       const std::vector<std::pair<std::string, std::string>>& templateData, Done onComplete,
                       Failed onError, TimedOut onTimeout) = 0;
  virtual void SendOtp(const std::string& otp, const std::string& email, const std::string& username, Done onComplete,
                       Failed onError, TimedOut onTimeout) = 0;

  // One admin task as the admin API delivers it (`BaseTask`); `status` is its AdminTaskStatusType
  // number (Pending 0, Completed 1, Failed 2).
  struct AdminTask {
    int32_t id = 0;
    std::string username;
    std::string taskName;
    std::string taskDetail;
    int32_t status = 0;
  };
  static constexpr int32_t kTaskPending = 0;
  static constexpr int32_t kTaskCompleted = 1;
  static constexpr int32_t kTaskFailed = 2;
  using TasksReceived = std::function<void(std::vector<AdminTask> tasks)>;

  // The tasks waiting for that requester (an absent list arrives empty); no answer logging.
  virtual void GetAdminTasks(const std::string& requester, TasksReceived onComplete, Failed onError,
                             TimedOut onTimeout) = 0;
  virtual void CompleteAdminTask(const std::string& requester, int32_t taskId, int32_t status, Done onComplete,
                                 Failed onError, TimedOut onTimeout) = 0;
  // A task with that user name, name and receiver, the task record itself as its detail.
  virtual void CreateAdminTask(const std::string& username, const std::string& taskName, const std::string& receiver,
                               const std::string& requester, Done onComplete, Failed onError, TimedOut onTimeout) = 0;
  // A push message to those registration tokens (the admin API's "PushNotification"); neither the
  // tokens nor the request reach a log line. Without an admin API it fails at once.
  virtual void SendPushNotification(const std::vector<std::string>& receiverTokens, const std::string& title,
                                    const std::string& message, Done onComplete, Failed onError,
                                    TimedOut onTimeout) = 0;
  // The back end's task that moves the user's character from one server to another: an admin
  // task "REQUEST_TRANSFER_SERVER" for the user, received by the destination and requested by the
  // server it leaves.
  virtual void CreateTransferTask(const std::string& userName, const std::string& sourceServerId,
                                  const std::string& targetServerId, Done onComplete, Failed onError,
                                  TimedOut onTimeout) = 0;
};
