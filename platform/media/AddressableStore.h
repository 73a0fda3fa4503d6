#pragma once
// The addressable asset store: assets loaded by address through a handle that reports its status
// and result and is released when the asset is no longer needed. Loads are asynchronous in form;
// WaitForCompletion finishes one on the spot (the game's loads block on the main thread).
//
//   IAddressableStore& store = AddressableStore::Instance();
//   AssetHandle h = store.LoadAssetAsync(AssetKind::Sprite, "Sprites/UI/Currency[Gold]");
//   store.WaitForCompletion(h);
//   if (h.Status() == AsyncOperationStatus::Succeeded) image->SetSprite(h.Result().sprite);
//   store.Release(h);   // every copy of the handle is invalid from now on
//
// One store per engine context; unless one is installed, the headless store over the built-in
// resources (ResourcesAddressableStore.h). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Sprite.h"

namespace platform {

enum class AssetKind : int32_t { Sprite = 0, Template = 1, AudioClip = 2 };

enum class AsyncOperationStatus : int32_t { None = 0, Succeeded = 1, Failed = 2 };

// What a load produced: the member of the kind asked for.
struct AssetResult {
  SpriteRef sprite;
  AudioClipRef audioClip;
  // A scene-object template: an inactive object kept across scene loads until its handle is released.
  Ref<GameObject> templateObject;

  bool HasValue(AssetKind kind) const;
};

// The state of one load, shared by every copy of its handle.
struct AssetOperation {
  AssetKind kind = AssetKind::Sprite;
  std::string address;
  AsyncOperationStatus status = AsyncOperationStatus::None;
  bool done = false;
  bool released = false;
  AssetResult result;
  std::string error;  // why a failed load failed, when known
};

class AssetHandle {
 public:
  AssetHandle() = default;
  explicit AssetHandle(std::shared_ptr<AssetOperation> op) : op_(std::move(op)) {}

  // Started and not yet released.
  bool IsValid() const { return op_ && !op_->released; }
  bool IsDone() const { return op_ && op_->done; }
  AsyncOperationStatus Status() const { return op_ ? op_->status : AsyncOperationStatus::None; }
  // Empty unless the load succeeded and the handle is valid.
  const AssetResult& Result() const;
  AssetKind kind() const { return op_ ? op_->kind : AssetKind::Sprite; }
  const std::string& address() const;
  const std::shared_ptr<AssetOperation>& operation() const { return op_; }
  bool operator==(const AssetHandle& o) const { return op_ == o.op_; }

 private:
  std::shared_ptr<AssetOperation> op_;
};

class IAddressableStore {
 public:
  virtual ~IAddressableStore() = default;
  virtual AssetHandle LoadAssetAsync(AssetKind kind, const std::string& address) = 0;
  // Runs the load to its end. A load that fails by an error raises it here (the handle stays valid
  // and reads Failed); a load that simply finds nothing ends Failed without raising.
  virtual void WaitForCompletion(const AssetHandle& handle) = 0;
  // Frees what the load holds; a handle that is not valid changes nothing.
  virtual void Release(const AssetHandle& handle) = 0;
};

struct AddressableStore {
  // The running context's store, made on first use (the headless store over the resources).
  static IAddressableStore& Instance();
  // Installs a store for the running context; null goes back to the default one.
  static void SetCurrent(std::shared_ptr<IAddressableStore> store);
};

}  // namespace platform
