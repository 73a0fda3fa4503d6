/*
 * Turns the shared options into the values a transport runs with and judges message sizes against
 * them. Both resolvers look in the running engine context only when the option leaves the choice
 * open, and end in a built-in value. The size checks form a chain: SendAllowed logs what
 * CheckMessage answers, and CheckMessage takes its limit from MaxMessageSize.
 */
#include "platform/transport/TransportOptions.h"

#include <algorithm>
#include <charconv>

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

int ResolveUdpPeerSlots(const TransportOptions& options) {
  // enet numbers its peers with 12 bits.
  constexpr int kMostSlots = 4095;
  int slots = options.udpPeerSlots;
  if (slots <= 0) {
    slots = TransportOptions::kDefaultUdpPeerSlots;
    if (auto text = Engine::Current().environment().GetVariable("GAME_UDP_PEER_SLOTS"); text && !text->empty()) {
      int value = 0;
      // The number must fill the whole text: "64" gives 64, while "64x" stops early and " 64"
      // fails at its first character, so both are logged and leave 32.
      const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
      if (ec == std::errc() && end == text->data() + text->size() && value >= 1 && value <= kMostSlots)
        slots = value;
      else
        Debug::LogWarning("[UdpTransport] GAME_UDP_PEER_SLOTS=\"" + *text + "\" is not a number from 1 to " +
                          std::to_string(kMostSlots) + ": " + std::to_string(slots) + " slots");
    }
  }
  // The connection limit caps the option and the variable alike: 100 slots with maxConnections 40
  // give 40, and a maxConnections of 0 still gives 1.
  return std::clamp(std::min(slots, options.maxConnections), 1, kMostSlots);
}

std::size_t MaxMessageSize(const TransportOptions& options, int channel) {
  switch (channel) {
    case Channels::Reliable: return options.maxReliableMessageSize;
    case Channels::Unreliable: return options.maxUnreliableMessageSize;
    default: return 0;
  }
}

std::string CheckMessage(const TransportOptions& options, std::size_t size, int channel) {
  // Tested before the size, because an unknown channel's limit of 0 would let an empty message
  // through.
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
