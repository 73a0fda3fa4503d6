#pragma once
// The admin web API client (`MmoAdminApiManager`, backend/): the server's way of sending one-time
// codes, to a phone through the phone messaging service and by e-mail. Reached through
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
};
