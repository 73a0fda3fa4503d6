#pragma once
// Test support for the web API clients: a real HTTP server on 127.0.0.1 that records every request
// and answers each operation as the test says, an engine context with a fixed device identity and
// its own data and resources folders, and a counter of the three callbacks. Tests only.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ports/IDevice.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/testing/NullDevice.h"
#include "core/utils/DataUtilsCommon.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/testing/LocalHttpServer.h"
#include "platform/testing/ScratchFolder.h"

namespace backend::testing {

struct RecordedRequest {
  std::string method;
  std::string path;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // The multipart file field "UploadedFile", when the request carried one.
  bool hasFile = false;
  std::string fileName;
  std::string fileContent;

  std::string Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
      if (k == name) return v;
    return {};
  }
  bool HasHeader(const std::string& name) const {
    for (const auto& h : headers)
      if (h.first == name) return true;
    return false;
  }
};

class WebApiTestServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  WebApiTestServer() {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_.server().Post(R"(/.*)", handle);
    server_.server().Get(R"(/.*)", handle);
    server_.server().Put(R"(/.*)", handle);
    // One request per connection, so stopping never waits for an idle kept-alive one.
    server_.server().set_keep_alive_max_count(1);
    server_.Start();
  }
  ~WebApiTestServer() {
    Release();
    server_.Stop();
  }

  // "http://127.0.0.1:<port>" (no trailing "/"), as a client's apiUrl.
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }

  // How the operation named by the path's last segment answers; unset ones answer an empty success.
  void On(const std::string& operation, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[operation] = std::move(handler);
  }
  void OnJson(const std::string& operation, int status, std::string body) {
    On(operation, [status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    });
  }
  // The operation holds its answer until Release (or a generous safety limit).
  void Stall(const std::string& operation) {
    On(operation, [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(stallMutex_);
      stallCv_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
      res.set_content(R"({"status":0})", "application/json");
    });
  }
  void Release() {
    {
      std::lock_guard lock(stallMutex_);
      released_ = true;
    }
    stallCv_.notify_all();
  }

  std::vector<RecordedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::size_t RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
  }
  RecordedRequest Last() const {
    std::lock_guard lock(mutex_);
    return requests_.empty() ? RecordedRequest{} : requests_.back();
  }

  // An answer envelope; `data` is JSON text, none leaves the member out.
  static std::string Envelope(int status, const std::string& error, const std::optional<std::string>& data,
                              const std::optional<std::string>& checksum = std::nullopt) {
    std::string out = "{\"code\":200,\"status\":" + std::to_string(status) + ",\"error\":\"" + error + "\"";
    if (data) out += ",\"data\":" + *data;
    if (checksum) out += ",\"checksum\":\"" + *checksum + "\"";
    return out + "}";
  }
  // The checksum the game API server puts beside `dataJson`.
  static std::string ChecksumOf(const std::string& dataJson, const std::string& secret) {
    std::string md5 = KDR::DataModel::Utils::DataUtils::Md5Sum(dataJson + secret);
    return md5.substr(24);
  }
  static std::string SignedEnvelope(const std::string& dataJson, const std::string& secret) {
    return Envelope(0, "", dataJson, ChecksumOf(dataJson, secret));
  }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    r.body = req.body;
    for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);
    if (req.has_file("UploadedFile")) {
      auto file = req.get_file_value("UploadedFile");
      r.hasFile = true;
      r.fileName = file.filename;
      r.fileContent = file.content;
    }
    std::string operation = req.path.substr(req.path.rfind('/') + 1);
    Handler handler;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(std::move(r));
      if (auto it = handlers_.find(operation); it != handlers_.end()) handler = it->second;
    }
    if (handler)
      handler(req, res);
    else
      res.set_content(R"({"status":0})", "application/json");
  }

  platform::testing::LocalHttpServer server_;
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<RecordedRequest> requests_;
  std::mutex stallMutex_;
  std::condition_variable stallCv_;
  bool released_ = false;
};

// Which of the three callbacks ran, and with what.
template <class T>
struct Outcome {
  int completed = 0;
  int errors = 0;
  int timeouts = 0;
  std::shared_ptr<T> answer;
  int32_t code = 0;
  std::string text;

  int total() const { return completed + errors + timeouts; }
  std::function<void(std::shared_ptr<T>)> OnComplete() {
    return [this](std::shared_ptr<T> a) {
      ++completed;
      answer = std::move(a);
    };
  }
  std::function<void(int32_t, const std::string&)> OnError() {
    return [this](int32_t c, const std::string& t) {
      ++errors;
      code = c;
      text = t;
    };
  }
  std::function<void()> OnTimeout() {
    return [this] { ++timeouts; };
  }
};

// The local player as the requests read it: its names.
class FakeCharacter : public NullLocalPlayer {
 public:
  FakeCharacter(std::string user, std::string character) : user_(std::move(user)), character_(std::move(character)) {}
  std::string userName() const override { return user_; }
  std::string characterName() const override { return character_; }

 private:
  std::string user_;
  std::string character_;
};

class FakeSession : public NullSession {
 public:
  std::optional<ServerRegion> activeRegion() const override { return region; }
  ILocalPlayer* myCharacter() override { return character ? &*character : nullptr; }
  std::optional<int32_t> myAdSkipNumber() const override { return adSkipNumber; }
  void SetPushTokenId(const std::string& token) override { pushTokenId = token; }
  void CloseAd() override { ++closedAds; }
  std::optional<ServerRegion> region;
  std::optional<FakeCharacter> character;
  std::optional<int32_t> adSkipNumber;
  std::optional<std::string> pushTokenId;
  int closedAds = 0;
};

// A device with a fixed identifier whose network is always reachable.
class FixedDevice : public NullDevice {
 public:
  explicit FixedDevice(std::string id) : id_(std::move(id)) {}
  std::optional<std::string> DeviceUniqueIdentifier() const override { return id_; }
  ScreenOrientation orientation() const override { return ScreenOrientation::Portrait; }
  bool IsNetworkReachable() const override { return true; }
  void SetNeverSleep() override {}
  bool GetPrimaryDown() const override { return false; }
  bool GetPrimaryUp() const override { return false; }
  platform::Vector2 pointerPosition() const override { return {}; }

 private:
  std::string id_;
};

// One engine context with its own folders, device identity "device-1" and game name "TestGame".
class WebApiContext {
 public:
  static constexpr const char* kDeviceId = "device-1";

  explicit WebApiContext(bool withGameName = true) : scope_(engine) {
    auto& env = engine.environment();
    env.SetPersistentDataPath((scratch.path() / "data").string());
    env.SetResourcesPath((scratch.path() / "resources").string());
    env.SetVariable("ENCRYPTION_PASSWORD", "web-api-test-password");
    env.SetVersion("9.8.7");
    if (withGameName)
      platform::testing::WriteFileBytes(scratch.path() / "resources" / "DefaultMmoApiConfig.json",
                                        R"({"gameName":"TestGame"})");
    deviceBinding_.emplace(&device_);
  }

  // Ticks until `done` (real time bounded, so a fault fails instead of hanging), then a few more
  // frames, so a second callback would show.
  bool Pump(const std::function<bool()>& done) {
    bool ok = platform::testing::TickUntil(engine, done, 20);
    for (int i = 0; i < 5; ++i) engine.Tick(0.016f);
    return ok;
  }

  platform::testing::ScratchFolder scratch;
  platform::Engine engine{platform::EngineOptions{"web-api-test", true, -1}};

 private:
  platform::EngineScope scope_;
  FixedDevice device_{kDeviceId};
  std::optional<platform::ServiceBinding<IDevice>> deviceBinding_;
};

}  // namespace backend::testing
