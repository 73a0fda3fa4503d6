#pragma once
// An enet peer that speaks the protocol but ignores the transport's rules.
#include <enet/enet.h>

#include <cstdint>
#include <vector>

namespace transport_test {

class RawEnetClient {
 public:
  explicit RawEnetClient(uint16_t port) {
    host_ = enet_host_create(nullptr, 1, 4, 0, 0);
    ENetAddress to{};
    enet_address_set_host_ip(&to, "127.0.0.1");
    to.port = port;
    peer_ = enet_host_connect(host_, &to, 4, 0);
  }
  ~RawEnetClient() { enet_host_destroy(host_); }
  RawEnetClient(const RawEnetClient&) = delete;
  RawEnetClient& operator=(const RawEnetClient&) = delete;

  // Services the host once, noting the connect, the disconnect and what arrives.
  void Service() {
    ENetEvent ev;
    while (enet_host_service(host_, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) disconnected = true;
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        // The bytes are copied out first, since destroying the packet frees them.
        received.emplace_back(ev.packet->data, ev.packet->data + ev.packet->dataLength);
        enet_packet_destroy(ev.packet);
      }
    }
  }
  void Send(const std::vector<uint8_t>& data, int channel, enet_uint32 flags) {
    enet_peer_send(peer_, static_cast<enet_uint8>(channel), enet_packet_create(data.data(), data.size(), flags));
    // Puts the packet on the wire now instead of at the next Service().
    enet_host_flush(host_);
  }

  bool connected = false;
  bool disconnected = false;
  std::vector<std::vector<uint8_t>> received;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
};

}  // namespace transport_test
