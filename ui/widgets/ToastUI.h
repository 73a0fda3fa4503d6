#pragma once
// One pooled toast row: a text, optional item and sender icons and a rarity-coloured background. It
// hands itself back to its pool (`poolName`, "ToastUI" unless the spawner names its own) a little
// over 3 s (game time) after its last load.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMetrics.h"

class ToastUI : public platform::Component {
 public:
  static constexpr const char* kPoolName = "ToastUI";

  std::string poolName = kPoolName;
  float closeTime = 3;
  float time = 0;  // since the last load
  platform::Ref<platform::Text> description;
  platform::Ref<platform::Image> backgroundRarity;
  platform::Ref<platform::Image> npcIcon;   // the sender
  platform::Ref<platform::Image> itemIcon;  // the item

  void LoadData(const std::string& des);
  // The background as wide as a one-line text (else the text's box), in the rarity colour.
  void LoadData(const std::string& des, platform::SpriteRef itemSprite, platform::SpriteRef senderSprite,
                platform::Color rarityColor);

 protected:
  void Update() override;

 private:
  static void ShowIcon(platform::Image* image, const platform::SpriteRef& sprite);
  platform::TextGenerator textGenerator;
};
