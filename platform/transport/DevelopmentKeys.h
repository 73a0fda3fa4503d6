#pragma once
// The development key pair: an Ed25519 key and a self-signed certificate for "localhost", 127.0.0.1
// and ::1, made on the first start in the development key folder and reused from then on. Servers
// without configured keys prove themselves with it and clients trust it for loopback servers only,
// so a local server and client work with no set-up while a deployment still needs its own keys.
// The file holds the private key: it is written owner-only, in a folder that is owner-only.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/transport/TransportSecurity.h"

namespace platform {

struct DevelopmentPair {
  std::string file;  // the private key, then the certificate, PEM
  KeyPin pin;
  bool created = false;  // made by this call
};

inline constexpr const char* kDevelopmentPairFile = "development-server.pem";

// Loads the pair in `folder`, making the folder and the pair when absent. Processes that race make
// one pair: each writes a temporary file and the first to link it into place wins. Answers an empty
// string, or why there is no pair; a damaged file is reported and left for the user to delete.
std::string LoadOrCreateDevelopmentPair(const std::string& folder, DevelopmentPair& out);

// The 32-byte seed of the Ed25519 private key in a PEM file. Answers an empty string or the error.
// The caller wipes the seed when done with it.
std::string ReadEd25519Seed(const std::string& pemFile, std::array<uint8_t, 32>& seed);

// The pin of a raw Ed25519 public key (the hash of its SubjectPublicKeyInfo, as for a certificate).
KeyPin PinOfEd25519(std::span<const uint8_t, 32> publicKey);

}  // namespace platform
