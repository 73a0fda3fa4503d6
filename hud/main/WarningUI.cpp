/*
 * Runs the zone warning as one coroutine at a time. Init finds the widgets through the host,
 * OnInitialize copies the zone settings and hides the panel, and each warning then sets its look,
 * shows the panel and starts the timed banner, whose end is announced through onBannerClosed.
 */
#include "hud/main/WarningUI.h"

#include "hud/widgets/HUDFeatureSupport.h"
#include "platform/widgets/Tween.h"
#include "ui/UIManager.h"
#include "world/manager/WorldManager.h"

using KDR::DataModels::BaseModels::RuntimeZoneType;

// An element the host does not find leaves the reference as it was, so one assigned beforehand
// survives.
void WarningUI::Init() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (platform::GameObject* found = host->FindSceneObject(UIElementType::Panel)) panel = found;
  if (platform::Button* found = host->FindButton(UIElementType::Close)) closeButton = found;
  if (platform::Image* found = host->FindImage(UIElementType::Icon)) icon = found;
  if (platform::Text* found = host->FindText(UIElementType::Title)) title = found;
}

// Without a world or its configuration the zone settings stay unchanged, but the panel is still
// hidden.
void WarningUI::OnInitialize() {
  if (WorldManager* world = WorldManager::Existing())
    if (auto config = world->CurrentWorldConfig(); config && !config->landConfigs.IsNull())
      for (const auto& land : config->landConfigs)
        if (land.landName == "CenterLand") {
          undeadZoneConfig = land.undeadArea;
          whiteZoneConfig = land.whiteArea;
        }
  if (platform::GameObject* p = panel.get()) p->SetActive(false);
}

void WarningUI::OnLoadDataUI_LandType(RuntimeZoneType zoneType) {
  auto look = [this](int dialog, std::size_t iconIndex) {
    if (platform::Text* t = title.get()) t->SetText(hudfeature::Dialog(dialog));
    if (platform::Image* i = icon.get(); i && iconIndex < icons.size()) i->SetSprite(icons[iconIndex]);
  };
  // Another zone type keeps the texts of the last warning.
  if (zoneType == RuntimeZoneType::White)
    look(877, 1);
  else if (zoneType == RuntimeZoneType::Undead)
    look(879, 0);
  if (platform::GameObject* p = panel.get()) p->SetActive(true);
  // A warning 4 seconds into another would otherwise be faded by the older banner after 1 second.
  // The stopped banner never reaches its Raise, so only the last one reports closing.
  if (banner_.IsRunning()) StopCoroutine(banner_);
  banner_ = StartCoroutine(Banner());
}

platform::Routine WarningUI::Banner() {
  if (platform::Animator* a = animator.get()) a->Play("WarningUI_Appear");
  co_yield platform::WaitForSeconds{kShowSeconds};
  platform::CanvasGroup* group = panel ? panel->GetComponent<platform::CanvasGroup>() : nullptr;
  if (group) platform::Tweens::Fade(group, 0, kFadeSeconds);
  // Waits as long as the fade runs, so the panel hides at 5.5 seconds, with or without a canvas
  // group.
  co_yield platform::WaitForSeconds{kFadeSeconds};
  if (platform::GameObject* p = panel.get()) p->SetActive(false);
  onBannerClosed.Raise();
  // Restores the alpha once the panel is hidden; otherwise the next banner would start
  // transparent.
  if (group) group->SetAlpha(1);
}
