/*
 * Shows an equipment's icon and swaps it with the icon of the first item its card crafts into.
 * Init takes the images and the swap button from the host; OnLoadDataUI then starts from the base
 * icon, and OnClickSwapDisplay flips isDisplayCraftOutput and redraws. The item is not stored
 * here, so the caller passes it in each time.
 */
#include "items/ui/ItemCraftOutputUI.h"

#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemWidgetServices.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"

void ItemCraftOutputUI::Awake() {
  if (initOnAwake) Init();
}

void ItemCraftOutputUI::Init() {
  UIElementHost* host = uIElementHost.get();
  if (!host) return;
  imgIcon = host->FindImage(UIElementType::Icon);
  imgBackground = host->FindImage(UIElementType::Background);
  btnUISwap = host->FindButtonUI(UIElementType::HidenVisual);
  objIcon = host->FindSceneObject(UIElementType::Icon);
}

void ItemCraftOutputUI::SetActiveIcon(bool on) { ItemUI::SetObject(objIcon.get(), on); }

void ItemCraftOutputUI::DisplayBaseIcon(const Equipment& e) {
  UIExtension::DisplayEquipmentUI(e, imgIcon.get(), imgBackground.get());
  SetActiveIcon(true);
}

bool ItemCraftOutputUI::DisplayCraftOutputIcon(const Equipment& e) {
  UIManager* m = ItemWidgetServices::Manager();
  auto card = m ? m->GetCard(e.itemId) : e.GetCard();
  if (!card || card->craftOutputIds.empty()) return false;
  const int32_t outputId = card->craftOutputIds.front();
  auto output = m ? m->GetCard(outputId) : KDR::DataModels::BaseModels::FindCard(outputId);
  if (!output) return false;
  // The output is drawn with the rarity of the base item. For craftOutputIds {40, 41} the icon is
  // that of card 40, and 41 is ignored.
  UIExtension::DisplayById(output->id, imgIcon.get(), imgBackground.get(), e.rareType);
  SetActiveIcon(true);
  return true;
}

void ItemCraftOutputUI::OnLoadDataUI(const Equipment& e) {
  // Resetting the flag makes the next swap go to the output, whichever icon the previous item was
  // showing.
  isDisplayCraftOutput = false;
  DisplayBaseIcon(e);
}

void ItemCraftOutputUI::OnClickSwapDisplay(const Equipment& current) {
  isDisplayCraftOutput = !isDisplayCraftOutput;
  platform::Text* label = btnUISwap.get() ? btnUISwap->text.get() : nullptr;
  if (!isDisplayCraftOutput) {
    if (label) label->SetText(UIManager::GetDialog(kShowBaseDialog));
    DisplayBaseIcon(current);
    return;
  }
  if (label) label->SetText(UIManager::GetDialog(kShowOutputDialog));
  DisplayCraftOutputIcon(current);
}
