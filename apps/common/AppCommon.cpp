#include "apps/common/AppCommon.h"

#include <charconv>
#include <csignal>

#include "items/containers/PlayerItemParts.h"
#include "net/GeneratedNetworkCode.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"

namespace app {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

}  // namespace

void RunLifetime::Update() {
  if (StopRequested() || (quitAfter >= 0 && engine().realtimeSinceStartup() >= quitAfter)) {
    platform::Debug::Log("[" + tag + "] Stopping");
    engine().Quit(0);
  }
}

void InstallSignalHandlers() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

bool StopRequested() { return stopRequested != 0; }

void InitWire() { GeneratedNetworkCode::InitReadWriters(); }

platform::SpawnTemplate PlayerTemplate() { return PlayerItemParts::PlayerTemplate(); }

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
