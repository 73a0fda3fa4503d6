/*
 * Works out which keys a client trusts and which key files a server proves itself with, for TLS
 * and UDP. The four public resolvers only choose options and variable names; ResolveTrust and
 * ResolveServer hold the shared rules, with null certificate arguments marking the UDP case.
 * Configured settings come first, and the development pair is tried only when they name nothing.
 * Failures come back as text, and the caller's output is written only on success.
 */
#include "platform/transport/TransportSecurity.h"

#include <arpa/inet.h>

#include <cctype>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/transport/DevelopmentKeys.h"

namespace platform {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// May leave `pin` half written when it answers false, so the caller parses into a local one.
bool ParsePin(std::string_view text, KeyPin& pin) {
  constexpr std::string_view kPrefix = "sha256:";
  if (text.substr(0, kPrefix.size()) == kPrefix) text.remove_prefix(kPrefix.size());
  // The exact length keeps the indexing below in bounds: 32 bytes need 64 digits.
  if (text.size() != pin.size() * 2) return false;
  for (std::size_t i = 0; i < pin.size(); ++i) {
    const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    // The first digit is the high half: "a7" gives 10 << 4 | 7, which is 167.
    pin[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return true;
}

// The development pair for a side that found no keys of its own; empty `out` when it may not be used.
std::string DevelopmentPairFor(const TransportSecurity& security, DevelopmentPair& out) {
  // No error text here, though nothing was loaded: callers tell "not allowed" from success by the
  // empty `out.file`, and so must pass a fresh pair.
  if (!DevelopmentKeysAllowed(security)) return {};
  return LoadOrCreateDevelopmentPair(DevelopmentKeyFolder(security), out);
}

std::string ResolveTrust(const char* who, const TransportSecurity& security, std::string_view host,
                         const std::string& pinsOption, const char* pinsVariable, const std::string* caOption,
                         const char* caVariable, ServerTrust& out) {
  ServerTrust trust;
  const std::string pins = SecuritySetting(pinsOption, pinsVariable);
  // Pins that are set but malformed end the call, even when a CA file is configured too, rather
  // than being ignored.
  if (!pins.empty() && !ParsePins(pins, trust.pins))
    return std::string("the pinned keys (") + pinsVariable + ") are not a list of SHA-256 pins of 64 hex digits";
  if (caOption) trust.caFile = SecuritySetting(*caOption, caVariable);
  if (trust.pins.empty() && trust.caFile.empty()) {
    const std::string wanted = caOption ? std::string(caVariable) + " or " + pinsVariable : std::string(pinsVariable);
    // The development pair only ever vouches for a server on this machine, so a remote host
    // without configured trust is refused before any pair is loaded or created.
    if (!IsLoopbackHost(host)) return "no trusted key for the server " + std::string(host) + ": set " + wanted;
    DevelopmentPair pair;
    if (auto bad = DevelopmentPairFor(security, pair); !bad.empty()) return bad;
    if (pair.file.empty()) return "no trusted key for the server " + std::string(host) + ": set " + wanted;
    trust.pins.push_back(pair.pin);
    trust.developmentFile = pair.file;
    Debug::LogWarning(std::string("[") + who + "] trusting the development key pair " + pair.file + " (" +
                      PinText(pair.pin) + ") for the local server " + std::string(host) +
                      ": for local runs only; set " + wanted + " for a deployment");
  }
  out = std::move(trust);
  return {};
}

std::string ResolveServer(const char* who, const TransportSecurity& security, const std::string* certOption,
                          const char* certVariable, const std::string& keyOption, const char* keyVariable,
                          ServerKeys& out) {
  ServerKeys keys;
  if (certOption) keys.certificateFile = SecuritySetting(*certOption, certVariable);
  keys.privateKeyFile = SecuritySetting(keyOption, keyVariable);
  const std::string wanted = certOption ? std::string(certVariable) + " and " + keyVariable : std::string(keyVariable);
  // Comparing the two empty() results catches exactly one of them being set. Without this, a lone
  // certificate would be silently replaced by the development pair below.
  if (certOption && keys.certificateFile.empty() != keys.privateKeyFile.empty())
    return "set both " + wanted + ", or neither";
  if (keys.privateKeyFile.empty()) {
    DevelopmentPair pair;
    if (auto bad = DevelopmentPairFor(security, pair); !bad.empty()) return bad;
    if (pair.file.empty()) return "no server key: set " + wanted;
    if (pair.created) Debug::Log(std::string("[") + who + "] made the development key pair " + pair.file);
    // For TLS the one development file serves as both certificate and private key; UDP has no
    // certificate, so its path stays empty.
    keys.certificateFile = certOption ? pair.file : std::string();
    keys.privateKeyFile = pair.file;
    keys.developmentFile = pair.file;
    Debug::LogWarning(std::string("[") + who + "] using the development key pair " + pair.file + " (" +
                      PinText(pair.pin) + "): for local runs only; set " + wanted + " for a deployment");
  }
  out = std::move(keys);
  return {};
}

}  // namespace

std::string PinText(const KeyPin& pin) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "sha256:";
  for (uint8_t b : pin) {
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  return text;
}

// Gathers into a local list and moves it out at the end, so one bad pin among good ones leaves
// `out` as it was. Runs of separators are skipped: "A, B" and "A,,B" both give two pins.
bool ParsePins(std::string_view text, std::vector<KeyPin>& out) {
  std::vector<KeyPin> pins;
  std::size_t at = 0;
  while (at < text.size()) {
    // isspace is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    if (text[at] == ',' || std::isspace(static_cast<unsigned char>(text[at]))) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && text[end] != ',' && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    KeyPin pin{};
    if (!ParsePin(text.substr(at, end - at), pin)) return false;
    pins.push_back(pin);
    at = end;
  }
  // Text of separators alone names no pin and counts as malformed, not as an empty list.
  if (pins.empty()) return false;
  out = std::move(pins);
  return true;
}

// Judges the text alone and looks no name up: a host name other than the two spellings of
// localhost is not loopback, whatever it resolves to.
bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "localhost.") return true;
  const std::string text(host);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  std::string bare = text;
  // Strips the brackets of an IPv6 literal, since inet_pton takes "::1" but not "[::1]".
  if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  in6_addr v6{};
  if (inet_pton(AF_INET6, bare.c_str(), &v6) != 1) return false;
  // An IPv4 address written in IPv6 form ("::ffff:127.0.0.1") reaches the IPv4 loopback.
  if (IN6_IS_ADDR_V4MAPPED(&v6)) return v6.s6_addr[12] == 127;
  return IN6_IS_ADDR_LOOPBACK(&v6);
}

// A variable set to an empty string reads the same as one not set, so callers need only test for
// empty.
std::string SecuritySetting(const std::string& option, const char* variable) {
  if (!option.empty()) return option;
  if (auto value = Engine::Current().environment().GetVariable(variable); value) return *value;
  return {};
}

bool DevelopmentKeysAllowed(const TransportSecurity& security) {
  if (!security.developmentKeys) return false;
  auto value = Engine::Current().environment().GetVariable("GAME_TRANSPORT_DEV_KEYS");
  // An unset variable leaves the pair allowed. The variable can only turn it off: with the option
  // false it is not even read.
  return !value || !(*value == "0" || *value == "false" || *value == "off" || *value == "no");
}

std::string DevelopmentKeyFolder(const TransportSecurity& security) {
  if (!security.developmentKeyFolder.empty()) return security.developmentKeyFolder;
  return Engine::Current().environment().persistentDataPath() + "/transport-security";
}

std::string ResolveTlsTrust(const char* who, const TransportSecurity& security, std::string_view host,
                            ServerTrust& out) {
  return ResolveTrust(who, security, host, security.pinnedKeys, "GAME_TLS_PIN", &security.caFile, "GAME_TLS_CA", out);
}

std::string ResolveUdpTrust(const char* who, const TransportSecurity& security, std::string_view host,
                            ServerTrust& out) {
  // The null CA arguments leave pins as the only configured trust, and messages then name just the
  // pin variable.
  return ResolveTrust(who, security, host, security.udpPinnedKeys, "GAME_UDP_PIN", nullptr, nullptr, out);
}

std::string ResolveTlsServerKeys(const char* who, const TransportSecurity& security, ServerKeys& out) {
  return ResolveServer(who, security, &security.certificateFile, "GAME_TLS_CERT", security.privateKeyFile,
                       "GAME_TLS_KEY", out);
}

std::string ResolveUdpServerKeys(const char* who, const TransportSecurity& security, ServerKeys& out) {
  return ResolveServer(who, security, nullptr, nullptr, security.udpKeyFile, "GAME_UDP_KEY", out);
}

}  // namespace platform
