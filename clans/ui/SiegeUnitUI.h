/*
 * Declares the list entry component, whose OnLoadDataUI supplies the state that the two click
 * handlers later hand to the callbacks.
 */
#pragma once
// One selectable siege unit of the forge tab, with its help page when it has one.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIEvent.h"
#include "ui/TabButtonUI.h"
#include "ui/assets/FAQDataSO.h"

class SiegeUnitUI : public platform::Component {
 public:
  using HelpPage = std::shared_ptr<FAQDataSO>;

  // ---- fields (declaration order)
  platform::Ref<TabButtonUI> buttonUI;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Button> helpButton;
  int32_t itemId = 0;
  // Null means the unit has no help page: the help button is hidden and OnClickHelp does nothing.
  HelpPage helpData;
  // May be empty; a click is then ignored.
  std::function<void(int32_t)> onSelect;
  std::function<void(const HelpPage&)> onHelp;

  void OnLoadDataUI(int32_t itemId, HelpPage helpData, std::function<void(int32_t)> onSelect,
                    std::function<void(const HelpPage&)> onHelp);
  void OnClickSelect();
  void OnClickHelp();

 protected:
  void OnDestroy() override;

 private:
  void Bind();
  void Unbind();
  // Set by Bind and cleared by Unbind; a default id means that no listener is registered.
  platform::UIListenerId selectListener_{};
  platform::UIListenerId helpListener_{};
};
