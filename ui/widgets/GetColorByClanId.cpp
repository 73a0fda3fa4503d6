/*
 * The checks run from strongest to weakest: elimination first, then a missing local player, then
 * clan membership, then the places where clan mates fight each other.
 */
#include "ui/widgets/GetColorByClanId.h"

#include "events/ports/ISession.h"
#include "platform/engine/Service.h"
#include "ui/ports/IFinalWarManager.h"

bool IsEliminatedFromFinalWar(const IMarkerCharacter& character) {
  const IFinalWarManager* finalWar = platform::Service<IFinalWarManager>::Get();
  return finalWar && finalWar->IsEliminated(character);
}

platform::Color GetColorByClanId::Color(const IMarkerCharacter& character) const {
  if (IsEliminatedFromFinalWar(character)) return kEliminated;
  ISession* session = platform::Service<ISession>::Get();
  const ILocalPlayer* local = session ? session->myCharacter() : nullptr;
  if (!local) return otherClanColor;
  const std::string localClan = local->clanId();
  // The empty test matters, since two players without a clan have equal ids and would otherwise
  // pass as clan mates.
  if (localClan.empty() || localClan != character.clanId()) return otherClanColor;
  // The arena rule needs both characters to stand there, while for the undead land the local
  // player's place is enough.
  if ((local->IsStandingOnFreeForAll() && character.IsStandingOnFreeForAll()) || local->IsInUndeadLand())
    return otherClanColor;
  return sameClanColor;
}
