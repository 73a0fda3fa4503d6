/*
 * Fills a toast row and counts down its time on screen. Both loads set the clock back to zero, so
 * a row loaded again while it shows gets a full new period, and Update adds frame time until that
 * period has passed.
 */
#include "ui/widgets/ToastUI.h"

#include "platform/engine/ObjectPool.h"
#include "platform/engine/Time.h"
#include "platform/widgets/RectTransform.h"

void ToastUI::LoadData(const std::string& des) {
  if (description) description->SetText(des);
  time = 0;
}

void ToastUI::ShowIcon(platform::Image* image, const platform::SpriteRef& sprite) {
  if (!image) return;
  if (sprite) {
    image->SetSprite(sprite);
    image->SetEnabled(true);
  } else {
    image->SetEnabled(false);
  }
}

void ToastUI::LoadData(const std::string& des, platform::SpriteRef itemSprite, platform::SpriteRef senderSprite,
                       platform::Color rarityColor) {
  if (description) {
    description->SetText(des);
    platform::RectTransform* textRect = platform::RectTransform::Of(description->gameObject());
    const float w = textRect ? textRect->sizeDelta().x : 0;
    const platform::TextGenerationSettings settings = description->GetGenerationSettings({w, 0});
    textGenerator.Populate(des, settings);
    if (backgroundRarity)
      if (platform::RectTransform* back = platform::RectTransform::Of(backgroundRarity->gameObject())) {
        // Only a text of exactly one line sets the background to its measured width; any other
        // line count gives it w, which is 0 when the text has no rect.
        const float width = textGenerator.lineCount() == 1 ? textGenerator.GetPreferredWidth(des, settings) : w;
        back->SetSizeDelta({width, back->sizeDelta().y});
      }
  }
  ShowIcon(itemIcon.get(), itemSprite);
  ShowIcon(npcIcon.get(), senderSprite);
  if (backgroundRarity) backgroundRarity->SetColor(rarityColor);
  time = 0;
}

void ToastUI::Update() {
  // Tested before the time is added, so the row goes back on the update after the sum first passes
  // closeTime.
  if (time > closeTime) {
    time = 0;
    platform::ObjectPools::Current().Return(poolName, &gameObject());
  } else {
    time += platform::Time::deltaTime();
  }
}
