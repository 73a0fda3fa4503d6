/*
 * Fills a page about one mob from its card and closes it through a short routine. SetView must run
 * before loading, because OnLoadDataUI returns early without mobInfo. CloseRoutine clears mobInfo,
 * so the next opening needs a new SetView.
 */
#include "quests/ui/MobBossGuideView.h"

#include <string>
#include <utility>

#include "data/records/Card.h"
#include "quests/events/RegisteredSprite.h"
#include "ui/UIManager.h"

MobBossGuideView& MobBossGuideView::SetView(std::optional<MobInfo> info, bool navigation) {
  mobInfo = std::move(info);
  isNavigation = navigation;
  return *this;
}

void MobBossGuideView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  mobIcon = host->FindImage(UIElementType::Icon);
  mobName = host->FindText(UIElementType::Name);
  mobDes = host->FindText(UIElementType::Description);
}

void MobBossGuideView::OnLoadDataUI(BaseViewParamRef param) {
  (void)param;
  UIManager* ui = UIManager::instance();
  if (!mobInfo || !ui) return;
  const auto card = ui->GetCard(mobInfo->mobID);
  if (!card) return;
  CloseDefaultView();
  // The name is taken in language 0 because it also forms the sprite key: a card named Wolf looks
  // up "Wolf Icon". The description follows the player's language.
  const std::string name = card->GetName(0).str();
  if (platform::Text* text = mobName.get()) text->SetText(name);
  if (platform::SpriteRef sprite = RegisteredSprite::Find(name + " Icon"))
    if (platform::Image* icon = mobIcon.get()) icon->SetSprite(sprite);
  if (platform::Text* text = mobDes.get()) text->SetText(card->GetDescription(UIManager::GetLanguageID()).str());
  gameObject().SetActive(true);
}

void MobBossGuideView::OnClosed() { StartCoroutine(CloseRoutine()); }

platform::Routine MobBossGuideView::CloseRoutine() {
  mobInfo.reset();
  co_yield nullptr;
  if (isNavigation) {
    // Reset before going back, so the next close without navigation takes the default view.
    isNavigation = false;
    if (UIManager* ui = UIManager::instance()) ui->BackView();
    co_yield nullptr;
    gameObject().SetActive(false);
    co_return;
  }
  LoadDefaultView();
  gameObject().SetActive(false);
}
