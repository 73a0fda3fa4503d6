#pragma once
// An element around one button: clicks act only while the element is On, the button takes input
// only in On, and a badge dot can be shown on it.
#include "core/utils/Signal.h"
#include "hud/framework/HUDElement.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"

class HUDButtonElement : public HUDElement {
 public:
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::GameObject> notificationBadge;
  // What is shown and hidden; when unset, the nearest tab button above, else the button, else the
  // element's own object.
  platform::Ref<platform::GameObject> visibilityRoot;
  KDR::Signal<> OnClickAction;

  platform::Button* Button() const { return button.get(); }
  void SetNotification(bool active);
  void SetIcon(const platform::SpriteRef& sprite);

 protected:
  void OnInitialize() override;
  void OnStateChanged(HUDElementState oldState, HUDElementState newState) override;
  void OnClicked() override;
  void ApplyVisibility() override;
  void OnDestroy() override;

 private:
  platform::GameObject* VisibilityRoot() const;
  platform::UIListenerId clickListener_;
};
