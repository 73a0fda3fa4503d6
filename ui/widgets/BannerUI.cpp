/*
 * Picks a sprite for a season event type and puts it on the banner image. The type is stored in
 * the local settings as an integer, which lets Init show the same banner again; LoadBanner stores
 * it only when asked.
 */
#include "ui/widgets/BannerUI.h"

#include "core/storage/LocalPrefs.h"
#include "ui/assets/UIRes.h"

void BannerUI::Init() {
  const int32_t stored = LocalPrefs::Load<int32_t>(BANNER_KEY, 0);
  SetBanner(GetBanner(static_cast<SeasonEventType>(stored)));
}

void BannerUI::LoadBanner(SeasonEventType seasonEventType, bool isSavePrefs) {
  SetBanner(GetBanner(seasonEventType));
  if (isSavePrefs) SaveBanner(seasonEventType);
}

platform::SpriteRef BannerUI::GetBanner(SeasonEventType seasonEventType) {
  const UIResourceDatabase* db = UIRes::DB();
  if (!db) return nullptr;
  if (platform::SpriteRef sprite = db->loadingBanners.Find(seasonEventType)) return sprite;
  return db->loadingBanners.Find(SeasonEventType::None);
}

void BannerUI::SetBanner(const platform::SpriteRef& sprite) {
  // With no database, or no sprite for the type or for None, the image keeps the sprite it has.
  if (!sprite) return;
  if (platform::Image* image = banner.get()) image->SetSprite(sprite);
}

void BannerUI::SaveBanner(SeasonEventType seasonEventType) {
  LocalPrefs::Save<int32_t>(BANNER_KEY, static_cast<int32_t>(seasonEventType));
}
