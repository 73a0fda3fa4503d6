#include "social/news/GameNewsClient.h"

#include "data/ports/IMmoApiManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorkerPool.h"
#include "social/news/NewsImageBinding.h"

namespace {
// One picture decodes at a time; a few wait, the rest retry later.
constexpr std::size_t kNewsDecodeQueue = 8;
}  // namespace

GameNewsClient::GameNewsClient() = default;
GameNewsClient::~GameNewsClient() = default;

platform::WorkerPool* GameNewsClient::DecodePool() {
  if (!decodePool_) decodePool_ = std::make_unique<platform::WorkerPool>(1, kNewsDecodeQueue);
  return decodePool_.get();
}

GameNewsClient* GameNewsClient::Instance() {
  return dynamic_cast<GameNewsClient*>(platform::Service<IGameNewsClient>::Get());
}

void GameNewsClient::SetSession(std::shared_ptr<GameNewsSession> session) {
  session_ = session ? std::move(session) : std::make_shared<GameNewsSession>();
}

double GameNewsClient::Now() const { return clock ? clock() : platform::Time::realtimeSinceStartupAsDouble(); }

bool GameNewsClient::IsApiInitialized() const {
  IMmoApiManager* api = platform::Service<IMmoApiManager>::Get();
  return api && api->CanRequest();
}

bool GameNewsClient::RequestNews(bool refreshFeed) {
  IMmoApiManager* api = platform::Service<IMmoApiManager>::Get();
  if (!api || !api->CanRequest()) return false;
  std::shared_ptr<GameNewsSession> session = session_;
  int32_t requestId = 0;
  if (!session->TryBeginRequest(Now(), refreshFeed, requestId)) return false;
  NewsImageBinding::BeginFeed();
  // The callbacks hold the session, not this component: they may run after either is replaced.
  std::function<double()> now = [clock = clock] {
    return clock ? clock() : platform::Time::realtimeSinceStartupAsDouble();
  };
  const bool sent = api->GetGameNews(
      [session, requestId, now](const std::shared_ptr<const IMmoApiManager::GameNewsList>& news) {
        session->Complete(requestId, news.get(), now());
      },
      [session, requestId, now](int, const std::string&) { session->Fail(requestId, now()); },
      [session, requestId, now] { session->Fail(requestId, now()); });
  // A provider that cannot send news ends the load at once, with the usual back-off.
  if (!sent) session->Fail(requestId, now());
  return sent;
}

void GameNewsClient::BeginProcessSession() {
  session_ = std::make_shared<GameNewsSession>();
  NewsImageBinding::BeginFeed();
}
