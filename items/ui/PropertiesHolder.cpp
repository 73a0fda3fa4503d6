/*
 * Turns an item and its card into six icon switches, then shows the whole row if at least one came
 * out on.
 */
#include "items/ui/PropertiesHolder.h"

#include "data/records/Card.h"
#include "data/records/Equipment.h"

namespace BM = KDR::DataModels::BaseModels;

bool PropertiesHolder::SetProperty(platform::GameObject* icon, bool visible) {
  if (!icon) return false;
  if (icon->activeSelf() != visible) icon->SetActive(visible);
  return visible;
}

void PropertiesHolder::LoadData(const BM::Equipment* item, const BM::Card* card) {
  // Each test below starts with this flag, so a null item or card is never dereferenced.
  const bool known = item && card;
  bool any = false;
  // The |= form still runs every call, so no icon keeps its old state.
  any |= SetProperty(canDropOnDead.get(), known && item->CanDropOnDeath());
  any |= SetProperty(canPutToWallet.get(), known && item->HasWalletProperty(card));
  any |= SetProperty(canPutToMarket.get(), known && item->HasMarketProperty(card));
  any |= SetProperty(canPutToStorage.get(), known && item->CanSendToClanStorage(card) == BM::ErrorCode::Success);
  any |= SetProperty(resetOnEndSeason.get(), known && card->isSeasonReset);
  any |= SetProperty(canCraft.get(), known && item->HasCraftProperty());
  if (gameObject().activeSelf() != any) gameObject().SetActive(any);
}
