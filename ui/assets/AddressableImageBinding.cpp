#include "ui/assets/AddressableImageBinding.h"

#include "platform/engine/GameObject.h"
#include "ui/assets/UIRes.h"

bool AddressableImageBinding::Set(platform::Image* image, const std::string& key, bool useDefaultOnMissing) {
  AssetManager* manager = AssetManager::instance();
  if (!image || !manager) return false;
  auto* binding = image->GetComponent<AddressableImageBinding>();
  if (!binding) binding = image->gameObject().AddComponent<AddressableImageBinding>();
  std::unique_ptr<SpriteLease> lease = manager->AcquireSprite(key);
  if (!lease && !useDefaultOnMissing) return false;
  if (lease) {
    image->SetSprite(lease->Asset());
  } else {
    const UIResourceDatabase* db = UIRes::DB();
    image->SetSprite(db ? db->defaultIcon : nullptr);
  }
  bool taken = lease != nullptr;
  if (!binding) return taken;          // its Awake removed it: the lease goes back at once
  binding->lease_ = std::move(lease);  // the previous lease is given back after the new one was taken
  return taken;
}
