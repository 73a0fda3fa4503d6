#pragma once
// What the UI asks of the client session: the session manager (`ClientManager`) and the local
// player object (`PlayerBehavior`). The session layer implements both and installs the manager in
// UIServices; until then the UI runs without a session (no player, nothing to reload).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Vector.h"

// One report of the login initialisation's progress.
struct LoginInitProgressInfo {
  std::string CurrentStep;
  std::string Detail;
  std::string Summary;
  float Progress01 = 0;
  bool IsCompleted = false;
  bool IsFailed = false;
};

// The local player object.
class IPlayerBehavior {
 public:
  virtual ~IPlayerBehavior() = default;
  // The character data arrived and was applied.
  virtual bool isInitialized() const = 0;
  // The inventory and map components are in place.
  virtual bool HasCharacterInventory() const = 0;
  virtual bool HasCharacterMap() const = 0;
  // The character's body (its scene presence) exists.
  virtual bool HasBody() const = 0;
  virtual std::string characterName() const = 0;
  // Empty when the character is in no clan.
  virtual std::string clanId() const = 0;
  // Seconds played in this session.
  virtual double playTime() const = 0;
  // Standing in a runtime zone of kind Village.
  virtual bool IsInVillageZone() const = 0;
  virtual void RequestBeginnerQuestData(int32_t apiToken) = 0;
  virtual void RecomputeStats() = 0;
};

class IClientManager {
 public:
  virtual ~IClientManager() = default;

  // ---- the player and the account
  // The local player object; null before one was handed over and after a reload.
  virtual IPlayerBehavior* myCharacter() = 0;
  virtual std::string GetPassword() const = 0;
  virtual std::string walletPassCode() const = 0;
  // The account's user name and the server the account belongs to.
  virtual std::string userName() const = 0;
  virtual std::string originalServer() const = 0;
  // Whether the local character's clan data is known.
  virtual bool HasMyClanData() const = 0;
  virtual int32_t GetApiToken() const = 0;
  // The last log-in created the account.
  virtual bool IsRegistration() const = 0;
  // A scripted session with no player at the screen.
  virtual bool IsBotSession() const = 0;
  // Seconds of play before the rate prompt.
  virtual float rateUsTime() const = 0;

  // ---- the connection and the login initialisation
  virtual bool IsClientConnected() const = 0;
  // Answers an id for RemoveLoginInitProgressListener.
  virtual int AddLoginInitProgressListener(std::function<void(const LoginInitProgressInfo*)> listener) = 0;
  virtual void RemoveLoginInitProgressListener(int id) = 0;
  virtual void StopLoginInitRoutine() = 0;
  // The session's own part of the return to the login window.
  virtual void OnReload() = 0;
  // Ends the session the safe way (it reloads the UI).
  virtual void EndQuitClient() = 0;
};
