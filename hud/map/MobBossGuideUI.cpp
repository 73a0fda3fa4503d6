/*
 * Shows one mob's card and swaps the default HUD view out while it is up. The caller sets the mob
 * with SetMobInfo and then calls Load; Close forgets the mob and brings the default view back.
 * Init must have found the widgets first, since Load skips those that are missing.
 */
#include "hud/map/MobBossGuideUI.h"

#include "data/model/BaseData.h"
#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "hud/widgets/AssetSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

void MobBossGuideUI::Init() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  host->isCheckNull = true;
  mobIcon = host->FindImage(UIElementType::Icon);
  mobName = host->FindText(UIElementType::Name);
  mobDes = host->FindText(UIElementType::Description);
}

// Keeps its own copy and returns the panel, so Load can be chained to it. Nothing on screen
// changes until then.
MobBossGuideUI& MobBossGuideUI::SetMobInfo(const MobInfo& info) {
  mobInfo = info;
  return *this;
}

void MobBossGuideUI::Load() {
  if (!mobInfo) return;
  const auto* cards = platform::Service<KDR::DataModels::BaseModels::IDataHolder>::Get();
  const auto card = cards ? cards->GetCard(mobInfo->mobID) : nullptr;
  // Checked before the HUD is touched, so a mob without a card does not close the default view
  // with nothing to show in its place.
  if (!card) return;
  if (UIManager* ui = UIManager::instance()) ui->CloseDefaultView();
  // The first-language name also forms the icon's asset name, so a card named Wolf looks for "Wolf
  // Icon" whatever language the player uses.
  const std::string name = card->GetName(0).str();
  if (platform::Text* text = mobName.get()) text->SetText(name);
  if (platform::Image* icon = mobIcon.get())
    if (platform::SpriteRef sprite = hudfeature::AssetSprite(name + " Icon")) icon->SetSprite(sprite);
  if (platform::Text* text = mobDes.get()) text->SetText(card->GetDescription(UIManager::GetLanguageID()).str());
  gameObject().SetActive(true);
}

void MobBossGuideUI::Close() {
  // After this a Load without a new SetMobInfo does nothing.
  mobInfo.reset();
  if (UIManager* ui = UIManager::instance()) ui->LoadDefaultView();
  gameObject().SetActive(false);
}
