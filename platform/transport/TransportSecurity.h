#pragma once
// How the TCP and UDP transports prove the server and protect the traffic. Both are encrypted by
// default: TCP speaks TLS 1.3, UDP seals every message after a handshake signed by the server's
// long-term Ed25519 key. Every path and key below is a setting: an option set here wins, else the
// named variable of the running engine context; with neither, the development pair is used (see
// DevelopmentKeys.h), always with a warning.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TransportSecurity {
  // No encryption and no server check: only by this explicit option (tests of other layers, local
  // tools). There is deliberately no variable for it, so a setting cannot downgrade a deployment.
  bool plaintext = false;

  // TCP server: certificate chain and private key, PEM ("GAME_TLS_CERT", "GAME_TLS_KEY").
  std::string certificateFile;
  std::string privateKeyFile;
  // TCP client: the servers it accepts. CA certificates, PEM ("GAME_TLS_CA"), and/or pinned keys
  // ("GAME_TLS_PIN"); when both are set, both must hold.
  std::string caFile;
  std::string pinnedKeys;

  // UDP server: its long-term Ed25519 private key, PEM ("GAME_UDP_KEY"). UDP client: the pinned keys
  // it accepts ("GAME_UDP_PIN"). One Ed25519 key may serve both transports, with the same pin.
  std::string udpKeyFile;
  std::string udpPinnedKeys;

  // The development pair stands in for missing server keys, and clients trust it for loopback
  // servers. "GAME_TRANSPORT_DEV_KEYS"=0 turns it off, so a deployment that lacks its keys fails.
  bool developmentKeys = true;
  // Where the development pair lives; empty: "<persistent data>/transport-security".
  std::string developmentKeyFolder;
};

// SHA-256 of a key's DER SubjectPublicKeyInfo: what a pin names.
using KeyPin = std::array<uint8_t, 32>;

// "sha256:" and 64 lowercase hex digits.
std::string PinText(const KeyPin& pin);

// A list of pins, each 64 hex digits with an optional "sha256:" prefix, separated by commas or
// spaces. False (and `out` untouched) on anything else.
bool ParsePins(std::string_view text, std::vector<KeyPin>& out);

// "localhost", "localhost.", 127.0.0.0/8, ::1 and ::ffff:127.0.0.0/104: servers that only this machine
// can be.
bool IsLoopbackHost(std::string_view host);

// The option when set, else the engine context's variable, else empty.
std::string SecuritySetting(const std::string& option, const char* variable);

bool DevelopmentKeysAllowed(const TransportSecurity& security);
std::string DevelopmentKeyFolder(const TransportSecurity& security);

// What a client trusts for one server, after the settings and the development fallback.
struct ServerTrust {
  std::vector<KeyPin> pins;
  std::string caFile;           // TLS only
  std::string developmentFile;  // set when the development pair is what is trusted
};

// The key files a server proves itself with, after the settings and the development fallback.
struct ServerKeys {
  std::string certificateFile;  // TLS only
  std::string privateKeyFile;
  std::string developmentFile;  // set when the development pair stands in
};

// Each answers an empty string, or why the side cannot run safely. `who` prefixes the warning that
// is logged whenever the development pair is used.
std::string ResolveTlsTrust(const char* who, const TransportSecurity& security, std::string_view host,
                            ServerTrust& out);
std::string ResolveUdpTrust(const char* who, const TransportSecurity& security, std::string_view host,
                            ServerTrust& out);
std::string ResolveTlsServerKeys(const char* who, const TransportSecurity& security, ServerKeys& out);
std::string ResolveUdpServerKeys(const char* who, const TransportSecurity& security, ServerKeys& out);

}  // namespace platform
