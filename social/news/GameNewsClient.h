#pragma once
// Starts news loads over the game web API and holds the news session of this engine context. The
// client's UI scene carries one; the login view reaches it as IGameNewsClient.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/ports/IGameNewsClient.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "social/news/GameNewsSession.h"

namespace platform {
class WorkerPool;
}

class GameNewsClient : public platform::Component, public IGameNewsClient {
 public:
  GameNewsClient();
  ~GameNewsClient() override;

  // The client of the running context, or null.
  static GameNewsClient* Instance();

  // A reply for a session that has been replaced still lands on the session it was asked for.
  const std::shared_ptr<GameNewsSession>& Session() const { return session_; }
  void SetSession(std::shared_ptr<GameNewsSession> session);

  // Starts a load when the web API can send and the session takes one; false when nothing was sent.
  bool RequestNews(bool refreshFeed);
  // A fresh idle session and an empty picture cache (a new login round).
  void BeginProcessSession();

  // IGameNewsClient
  bool IsApiInitialized() const override;
  void Request(bool refreshFeed) override { RequestNews(refreshFeed); }
  NewsLoadState State() const override { return session_->State(); }
  bool TryClaimAutoOpen() override { return session_->ClaimAutomaticOpening(); }
  void Tick(double realtimeSeconds) override { session_->Tick(realtimeSeconds); }

  // The thread that decodes the news pictures, off the frame; made on first use.
  platform::WorkerPool* DecodePool();

  // The clock the replies read; the engine's real time unless a test sets one.
  std::function<double()> clock;
  double Now() const;

 private:
  std::shared_ptr<GameNewsSession> session_ = std::make_shared<GameNewsSession>();
  std::unique_ptr<platform::WorkerPool> decodePool_;
  platform::ServiceBinding<IGameNewsClient> binding_{this};
};
