#include "platform/transport/TransportOptions.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/transport/Transport.h"

namespace platform {

std::string ResolveBindAddress(const TransportOptions& options) {
  if (!options.bindAddress.empty()) return options.bindAddress;
  if (auto fromEnv = Engine::Current().environment().GetVariable("GAME_SERVER_BIND_ADDRESS");
      fromEnv && !fromEnv->empty())
    return *fromEnv;
  return "127.0.0.1";
}

std::size_t MaxMessageSize(const TransportOptions& options, int channel) {
  switch (channel) {
    case Channels::Reliable: return options.maxReliableMessageSize;
    case Channels::Unreliable: return options.maxUnreliableMessageSize;
    default: return 0;
  }
}

std::string CheckMessage(const TransportOptions& options, std::size_t size, int channel) {
  if (channel != Channels::Reliable && channel != Channels::Unreliable)
    return "message on unknown channel " + std::to_string(channel);
  const std::size_t limit = MaxMessageSize(options, channel);
  if (size > limit)
    return "message of " + std::to_string(size) + " bytes exceeds the channel's limit of " + std::to_string(limit);
  return {};
}

bool SendAllowed(const char* who, const char* call, const TransportOptions& options, std::size_t size, int channel) {
  std::string bad = CheckMessage(options, size, channel);
  if (bad.empty()) return true;
  Debug::LogError(std::string("[") + who + "] " + call + " dropped: " + bad);
  return false;
}

}  // namespace platform
