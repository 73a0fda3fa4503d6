#pragma once
// How a widget shows an icon by name: the image's object carries this component, which holds the
// lease on the sprite it shows. Rebinding takes the new lease before it gives the old one back, so
// showing the same key again never unloads the sprite in between; destroying the component gives
// its lease back.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/widgets/Image.h"
#include "ui/assets/AssetManager.h"

class AddressableImageBinding : public platform::Component {
 public:
  // Shows the sprite named `key` on `image`. On a miss the image is left as it is, unless
  // `useDefaultOnMissing`: then it shows the UI resource database's default icon (and the old lease
  // is given back). Answers whether a lease was taken; false without an image or an asset manager.
  static bool Set(platform::Image* image, const std::string& key, bool useDefaultOnMissing);

  const SpriteLease* lease() const { return lease_.get(); }

 protected:
  void OnDestroy() override { lease_.reset(); }

 private:
  std::unique_ptr<SpriteLease> lease_;
};
