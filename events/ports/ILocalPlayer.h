#pragma once
// The local player object (`PlayerBehavior` of the session's own character, characters/): what the
// client managers and the UI read of it, and its request wrappers (IPlayerCommands). It is the
// session's character (ISession::myCharacter): null before one was handed over and after a
// reload. Every operation defaults to the answer of a character that holds nothing.
#include <cstdint>
#include <string>

#include "events/ports/IPlayerCommands.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"

// The kind of land the character stands in, as the UI tells them apart.
enum class LandKind : int32_t { Other = 0, Center = 1, Undead = 2, War = 3, Survival = 4 };

class ILocalPlayer : public IPlayerCommands {
 public:
  ~ILocalPlayer() override = default;

  // ---- identity and state
  // The account's user name; empty before the character arrived.
  virtual std::string userName() const { return {}; }
  // Empty when the character is in no clan.
  virtual std::string clanId() const { return {}; }
  // The networked character finished its client set-up.
  virtual bool isInitialized() const { return false; }
  // The character data arrived and was applied.
  virtual bool isDataInitialized() const { return false; }
  virtual bool isActive() const { return false; }
  virtual float health() const { return 0; }
  virtual platform::Vector2 position() const { return {}; }
  virtual LandKind land() const { return LandKind::Other; }
  // Standing in the beginner land.
  virtual bool IsInBeginnerLand() const { return false; }
  // The premium-currency balance of the character's wallet.
  virtual int64_t walletToken() const { return 0; }
  // The id of the Viking summon item in the inventory; empty for none.
  virtual std::string GetSummonViking() const { return {}; }
  virtual void SetCraftNumber(int32_t value) { (void)value; }

  // ---- components
  // The inventory, equipment and ingredient components are in place.
  virtual bool HasCharacterInventory() const { return false; }
  virtual bool HasCharacterEquipment() const { return false; }
  virtual bool HasCharacterIngredient() const { return false; }

  // ---- rewards and maxima
  // The claimed social reward keys; a null list when nothing was claimed.
  virtual platform::List<platform::Str> ClaimedSocialRewards() const { return platform::List<platform::Str>::Null(); }
  virtual int32_t ClientGetMaxReviveClan() const { return 0; }
  // The summed VIP automation-tile bonus.
  virtual float GetTotalAutomationTileValue() const { return 0; }
};
