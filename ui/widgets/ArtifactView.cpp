/*
 * Runs the two tabs of the artifact window. OnInitialize prepares both panels and wires the tabs
 * and the sell button; OnLoadDataUI resets the window to no selection when it opens, and
 * OnTabChange switches between selling and the shop. The item-click handler is registered with the
 * UI manager, outside this window, so loading, closing and tab changes must keep it in line with
 * the sell tab being shown.
 */
#include "ui/widgets/ArtifactView.h"

#include "data/records/ItemPrices.h"

#include "data/records/NoticeRecords.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "ui/UIManager.h"
#include "ui/widgets/FactionClanView.h"

using namespace KDR::DataModels::BaseModels;

// Null when the view is unset or doesn't implement the interface, so callers test the result.
IArtifactItemPanel* ArtifactView::ItemPanel() const { return dynamic_cast<IArtifactItemPanel*>(itemView.get()); }
IArtifactShopPanel* ArtifactView::ShopPanel() const { return dynamic_cast<IArtifactShopPanel*>(shopView.get()); }

void ArtifactView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  helpObject = host->FindSceneObject(UIElementType::Help);
  guideButton = host->FindButtonUI(UIElementType::Guide);
  sellButton = host->FindButtonUI(UIElementType::Sell);
  costText = host->FindText(UIElementType::Cost);
}

void ArtifactView::HideHelp() {
  if (platform::GameObject* help = helpObject.get()) help->SetActive(false);
  if (TabButtonUI* guide = guideButton.get()) guide->gameObject().SetActive(false);
}

void ArtifactView::NoPrice() {
  if (platform::Text* t = costText.get()) t->SetText(kNoPrice);
  SetTabButtonUsable(sellButton.get(), false);
}

void ArtifactView::SetClickHandler(bool on) {
  UIManager* m = uiManager.get();
  platform::Component* handler = artifactOnClickEquipment.get();
  if (!m || !handler) return;
  if (on)
    m->AddLogicClickEquipment(handler);
  else
    m->RemoveLogicClickEquipment(handler);
}

platform::Routine ArtifactView::OnInitialize() {
  if (BaseView* panel = itemView.get()) co_yield InitItemView(panel, false);
  HideHelp();
  if (BaseView* shop = shopView.get()) {
    shop->gameObject().SetActive(true);
    co_yield shop->InitializeInternal(uiManager.get());
    // Tested again because the view may have gone while the coroutine was suspended.
    if (shopView) shopView->Close();
  }
  if (TabsUI* tabs = tabsUI.get()) {
    tabs->Initialize();
    tabs->OnTabChange.AddPersistentListener([this](int index) { OnTabChange(index); });
  }
  if (sellButton && sellButton->uiButton)
    sellButton->uiButton->onClick.AddListener([this] {
      // Looked up at the click rather than captured, so a panel destroyed in the meantime is not
      // called.
      if (IArtifactItemPanel* panel = ItemPanel()) panel->SellShardItem();
    });
  co_yield BaseView::OnInitialize();
}

void ArtifactView::OnLoadDataUI(BaseViewParamRef /*param*/) {
  if (IArtifactShopPanel* shop = ShopPanel()) shop->ReLoadBox();
  CloseDefaultView();
  if (UIManager* m = uiManager.get())
    if (auto* hud = dynamic_cast<IHudElementSwitch*>(m->HUDSystem()))
      hud->SetElementStateDirect("InventoryGroup", true);
  if (IArtifactItemPanel* panel = ItemPanel()) panel->ClearData();
  NoPrice();
  HideHelp();
  gameObject().SetActive(true);
  if (TweenUI* t = tween.get()) t->MoveRect();
  // When the shop tab is the current one the handler stays off; OnTabChange adds it on the way
  // back to tab 0.
  if (tabsUI && tabsUI->Current() == 0) SetClickHandler(true);
}

void ArtifactView::OnClosed() {
  // Removed whichever tab was open, so item clicks no longer go to a closed window.
  SetClickHandler(false);
  if (IArtifactItemPanel* panel = ItemPanel()) panel->ClearData();
  if (TweenUI* t = tween.get()) t->RecoverMoveRect();
  gameObject().SetActive(false);
  LoadDefaultView();
}

void ArtifactView::OnTabChange(int index) {
  DisableIconFocus();
  IArtifactItemPanel* panel = ItemPanel();
  if (index != 0) {
    SetClickHandler(false);
    if (BaseView* shop = shopView.get()) shop->Load(nullptr);
    if (panel) panel->ClearData();
    HideHelp();
    return;
  }
  SetClickHandler(true);
  const std::string id = panel ? panel->shownItemId() : std::string();
  ILocalPlayer* player = UIManager::LocalPlayer();
  // The remembered id is looked up afresh, since the item may have left the inventory while the
  // shop tab was open.
  std::shared_ptr<Equipment> owned = (!id.empty() && player) ? player->GetEquipment(id) : nullptr;
  if (!owned) {
    // Also when the remembered item is no longer owned: nothing sellable is selected.
    NoPrice();
    return;
  }
  // The panel needs no null test here: owned is only set for a non-empty id, and that can only
  // come from a panel.
  panel->LoadData(owned);
  SetTabButtonUsable(sellButton.get(), true);
  if (platform::Text* t = costText.get())
    t->SetText(std::to_string(KDR::DataModels::BaseModels::ItemPrices::GetShardCost(*owned).value));
}

void ArtifactView::Reload() {
  IArtifactItemPanel* panel = ItemPanel();
  ILocalPlayer* player = UIManager::LocalPlayer();
  const std::string id = panel ? panel->shownItemId() : std::string();
  // Only turns the button off: with no player, no remembered id or an item no longer owned there
  // is nothing to sell.
  if (!player || id.empty() || !player->GetEquipment(id)) SetTabButtonUsable(sellButton.get(), false);
  if (platform::Text* t = costText.get()) t->SetText(kNoPrice);
}

void ArtifactView::ExchangeArtifactCallback(int itemId) {
  // The shop refresh and the toast are independent; the toast still goes out when there is no shop
  // panel.
  if (IArtifactShopPanel* shop = ShopPanel()) shop->OnBuyBoxSuccess();
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) {
    NotifyData toast;
    toast.Sender = Sender::NPCArtifact;
    toast.NotifyType = NotifyType::AddItem;
    toast.IntParam = itemId;
    notices->OnToastView(toast);
  }
}
