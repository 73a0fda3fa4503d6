/*
 * Reads load results through handles and keeps one asset store per engine context, creating the
 * resource-backed one on first use.
 */
#include "platform/media/AddressableStore.h"

#include "platform/engine/ContextLocal.h"
#include "platform/media/ResourcesAddressableStore.h"

namespace platform {

namespace {

const ContextLocal<std::shared_ptr<IAddressableStore>> kStore;

// Result() returns a reference, so the empty case needs an object that outlives the call.
const AssetResult& EmptyResult() {
  static const AssetResult empty;
  return empty;
}

}  // namespace

bool AssetResult::HasValue(AssetKind kind) const {
  switch (kind) {
    case AssetKind::Sprite: return sprite != nullptr;
    case AssetKind::Template: return static_cast<bool>(templateObject);
    case AssetKind::AudioClip: return audioClip != nullptr;
  }
  // Reached for a value outside the enumerators.
  return false;
}

const AssetResult& AssetHandle::Result() const {
  // A released handle reads as empty even if its load succeeded.
  if (!IsValid() || op_->status != AsyncOperationStatus::Succeeded) return EmptyResult();
  return op_->result;
}

const std::string& AssetHandle::address() const {
  static const std::string none;
  return op_ ? op_->address : none;
}

IAddressableStore& AddressableStore::Instance() {
  auto& slot = kStore.Get();
  // Also refills the slot after SetCurrent(null).
  if (!slot) slot = std::make_shared<ResourcesAddressableStore>();
  return *slot;
}

void AddressableStore::SetCurrent(std::shared_ptr<IAddressableStore> store) { kStore.Set(std::move(store)); }

}  // namespace platform
