#include "ui/widgets/GetColorByClanId.h"

#include "platform/engine/Engine.h"

MarkerColorServices& MarkerColorServices::Current() {
  static const platform::ContextLocal<MarkerColorServices> slot;
  return slot.Get();
}

bool MarkerColorServices::IsEliminated(const IMarkerCharacter& character) {
  const auto& check = Current().isEliminated;
  return check && check(character);
}

const IMarkerCharacter* MarkerColorServices::LocalCharacter() {
  const auto& local = Current().localCharacter;
  return local ? local() : nullptr;
}

platform::Color GetColorByClanId::Color(const IMarkerCharacter& character) const {
  if (MarkerColorServices::IsEliminated(character)) return kEliminated;
  const IMarkerCharacter* local = MarkerColorServices::LocalCharacter();
  if (!local) return otherClanColor;
  const std::string localClan = local->clanId();
  if (localClan.empty() || localClan != character.clanId()) return otherClanColor;
  if ((local->IsStandingOnFreeForAll() && character.IsStandingOnFreeForAll()) || local->IsInUndeadLand())
    return otherClanColor;
  return sameClanColor;
}
