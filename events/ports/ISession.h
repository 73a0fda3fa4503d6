#pragma once
// The client session manager (`ClientManager`, session/): its character, the request token, the
// wallet PIN the player entered, the connection and the login initialisation's progress. Reached
// through platform::Service<ISession>::Get(); null while no session runs (a server, tests): the
// callers skip what they would have asked of it. Every operation defaults to the answer of a
// session that holds nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "events/ports/ILocalPlayer.h"

class ISession {
 public:
  virtual ~ISession() = default;
  // The local player object; null before a character was handed over and after a reload.
  virtual ILocalPlayer* myCharacter() { return nullptr; }
  // The request token to send; 0 before the server pushed one.
  virtual int32_t GetApiToken() const { return 0; }
  // The wallet PIN the player entered; empty when none.
  virtual std::string walletPassCode() const { return {}; }
  virtual bool IsClientConnected() const { return false; }
  // One finished step of the login initialisation.
  virtual void AddLoadingProgress(std::string_view source) { (void)source; }
};
