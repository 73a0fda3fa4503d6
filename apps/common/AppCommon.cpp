#include "apps/common/AppCommon.h"

#include <charconv>
#include <csignal>

#include "appearance/PlayerLookParts.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/Numeric.h"
#include "data/static/DataHolder.h"
#include "mobs/MobManager.h"
#include "mobs/MobTemplates.h"
#include "net/GeneratedNetworkCode.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkIdentity.h"

namespace app {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

}  // namespace

void RunLifetime::Update() {
  const double now = engine().realtimeSinceStartup();
  if (StopRequested() || (quitAfter >= 0 && now >= quitAfter)) {
    platform::Debug::Log("[" + tag + "] Stopping");
    engine().Quit(0);
  }
  if (frameStatsSeconds <= 0) return;
  if (statsSince_ < 0) {
    statsSince_ = now;
    engine().TakeFrameStats();
    return;
  }
  if (now - statsSince_ < frameStatsSeconds) return;
  const platform::FrameStats stats = engine().TakeFrameStats();
  auto ms = [](double seconds) { return KDR::Numeric::FormatF(seconds * 1000, 2) + " ms"; };
  platform::Debug::Log("[" + tag + "] Frames " + std::to_string(stats.frames) + " in " +
                       KDR::Numeric::FormatF(now - statsSince_, 2) + " s: mean " + ms(stats.MeanSeconds()) + ", p50 " +
                       ms(stats.PercentileSeconds(0.5)) + ", p99 " + ms(stats.PercentileSeconds(0.99)) + ", max " +
                       ms(stats.maxSeconds) + ", over 16.6 ms " + std::to_string(stats.FramesOver(1.0 / 60)));
  statsSince_ = now;
}

void InstallSignalHandlers() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

bool StopRequested() { return stopRequested != 0; }

void InitWire() { GeneratedNetworkCode::InitReadWriters(); }

platform::SpawnTemplate PlayerTemplate() { return PlayerLookParts::PlayerTemplate(); }

void CreateMobs(bool isServer) {
  namespace BM = KDR::DataModels::BaseModels;
  if (!BM::DataHolder::hasInitialized()) BM::DataHolder::Instance().Init(false);
  platform::GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  NetworkPoolManager::Create(MobTemplates::CreatePools(MobTemplates::LoadKinds()));
  if (isServer) platform::GameObject::Create("MobManager")->AddComponent<MobManager>();
}

bool ReadPort(const platform::Environment& environment, uint16_t& port) {
  port = 7777;
  auto text = environment.ArgValue("-port=");
  if (!text) return true;
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value == 0 || value > 65535) {
    platform::Debug::LogError("Bad -port value \"" + *text + "\": give a number from 1 to 65535");
    return false;
  }
  port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace app
