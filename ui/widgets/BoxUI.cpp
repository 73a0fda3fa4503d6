/*
 * Fills a shop cell from an item and reports presses through two events. Load stores the item,
 * writes the price and the visuals, and only then tells the decorators, so they see a finished
 * cell. A cloned cell comes from CopyBoxUI, which copies the settings, points the widget
 * references into the cloned tree and binds the buy button there. Decorators are kept as raw
 * pointers beside a reference to their component, which tells whether they still exist.
 */
#include "ui/widgets/BoxUI.h"

#include <algorithm>
#include <string>

#include "core/ports/ISoundManager.h"
#include "data/model/BaseItem.h"
#include "data/records/Card.h"
#include "data/static/DataHolder.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Tween.h"
#include "ui/BaseView.h"
#include "ui/TweenUI.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIRes.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

constexpr const char* kGenericBoxPicture = "Wooden Crate";

platform::SpriteRef DefaultIcon() {
  const UIResourceDatabase* db = UIRes::DB();
  return db ? db->defaultIcon : nullptr;
}

void PlayBuySound() {
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("UpgradeItem", 0);
}

// The one thing a box gives whatever it draws (a pouch of one coin, a box of one item), or null when
// it may give several things.
const BM::RandomPack* SoleContent(const BM::Box& box) {
  const BM::RandomPack* sole = nullptr;
  for (const auto& pack : box.randomPacks) {
    if (!pack) continue;
    // Packs are compared by class and id alone, so two packs of one item that differ in rareType
    // still count as one thing, and the later pack is returned. Packs (Currency, 1) and (Card, 1)
    // share an id but not a class, which gives null. A box without packs gives null as well.
    if (sole && (pack->itemClass != sole->itemClass || pack->itemId != sole->itemId)) return nullptr;
    sole = pack.get();
  }
  return sole;
}

// What a box cell pictures: the item's own picture; else what its box gives, when it gives one
// thing only (that currency's coin, that item's picture); else the box's own picture; else the
// game's chest, which only a box of mixed contents (or an item without a box) shows.
void ShowPicture(platform::Image& image, const BM::Item& item) {
  AssetManager* assets = AssetManager::instance();
  if (!assets) return;
  platform::Ref<platform::Image> target = &image;
  const auto show = [target](const platform::SpriteRef& sprite) {
    if (platform::Image* i = target.get()) i->SetSprite(sprite ? sprite : DefaultIcon());
  };
  // Lookups complete at once; a miss calls nothing back.
  const auto byName = [&](const std::string& name) {
    // The callback captures this local by reference, which works only because LoadSprite calls
    // back before it returns. With a deferred callback, byName would already have answered false.
    bool found = false;
    if (!name.empty())
      assets->LoadSprite(name, [&found, &show](const platform::SpriteRef& sprite) {
        found = true;
        show(sprite);
      });
    return found;
  };
  // Pictures are looked up by the name in language 0, not in the player's language as SetVisual
  // does for the title, so the picture does not depend on the language chosen.
  if (byName(item.GetName(0).str())) return;
  // A negative boxId means the item has no box. The shared pointer also keeps alive the pack that
  // SoleContent returns, which belongs to the box.
  const std::shared_ptr<BM::Box> box =
      item.boxId < 0 ? nullptr : BM::DataHolder::Instance().GetData<BM::Box>(item.boxId);
  if (box) {
    // Only a currency with a sprite or a card known to the data holder ends the search here. Any
    // other sole content goes on to the box's own name.
    if (const BM::RandomPack* sole = SoleContent(*box)) {
      if (sole->itemClass == BM::ItemClass::Currency) {
        if (platform::SpriteRef coin =
                UIRes::FindUIElement<BM::CurrencyID, platform::SpriteRef>(static_cast<BM::CurrencyID>(sole->itemId))) {
          image.SetSprite(coin);
          return;
        }
      } else if (sole->itemClass == BM::ItemClass::Card && BM::DataHolder::Instance().GetData<BM::Card>(sole->itemId)) {
        UIExtension::DisplayById(sole->itemId, &image, nullptr, sole->rareType);
        return;
      }
    }
    if (byName(box->GetName(0).str())) return;
  }
  assets->LoadSprite(kGenericBoxPicture, show);
}

// Shop lists clone their template cell: the copy keeps its settings, its widgets are those of the
// copied tree, and it answers only the listeners added to it.
platform::Component* CopyBoxUI(const platform::Component& original, platform::GameObject& target,
                               platform::CloneMap& map) {
  // The cast holds because this function is registered below for typeid(BoxUI).
  const auto& from = static_cast<const BoxUI&>(original);
  auto* to = target.AddComponent<BoxUI>();
  if (!to) return nullptr;
  // These references still point at the original's widgets until the step after the copy replaces
  // them. The item, the event listeners and the decorators are left out, so ItemId answers -1
  // until the copy is loaded.
  to->background = from.background;
  to->icon = from.icon;
  to->price = from.price;
  to->title = from.title;
  to->iconCost = from.iconCost;
  to->buttonBuy = from.buttonBuy;
  to->description = from.description;
  to->tweenUI = from.tweenUI;
  to->hightlight = from.hightlight;
  to->rareType = from.rareType;
  to->activeTime = from.activeTime;
  to->deactiveTime = from.deactiveTime;
  to->delayTime = from.delayTime;
  to->useShineOnOpen = from.useShineOnOpen;
  to->buysWithQMCoin = from.buysWithQMCoin;
  map.AfterCopy([copy = platform::Ref<BoxUI>(to)](const platform::CloneMap& copies) {
    BoxUI* cell = copy.get();
    if (!cell) return;
    const auto mend = [&copies](auto& ref) { ref = copies.CopyOrSelf(ref.get()); };
    mend(cell->background);
    mend(cell->icon);
    mend(cell->price);
    mend(cell->title);
    mend(cell->iconCost);
    mend(cell->buttonBuy);
    mend(cell->description);
    mend(cell->tweenUI);
    mend(cell->hightlight);
    // Must follow the mending: bound earlier, the listener would sit on the original's button, and
    // a press there would buy from the copy.
    cell->BindBuyButton();
  });
  return to;
}

// Initialising this constant is what registers CopyBoxUI; its value is not read here.
const bool kBoxUICopyRegistered = platform::ComponentCopies::Register(typeid(BoxUI), &CopyBoxUI);

}  // namespace

// Only the first cost is shown. With a null item the rarity is stored, but nothing is drawn and no
// decorator is called.
void BoxUI::Load(BoxItemRef shown, std::optional<RareType> rarity) {
  item = std::move(shown);
  rareType = rarity;
  // The price as every other price shows it: its amount beside its own currency's picture.
  if (item && !item->cost.empty())
    UIExtension::DisplayCost(item->cost.front().get(), price.get(), iconCost.get(), nullptr, false);
  SetVisual();
  NotifyDecoratorsLoaded();
}

void BoxUI::SetVisual() {
  if (!item) return;
  const int language = UIManager::GetLanguageID();
  if (platform::Text* t = title.get()) t->SetText(item->GetName(language));
  if (platform::Text* d = description.get()) {
    const std::string& text = item->GetDescription(language);
    // An empty description leaves the label as it is. Blanking the previous item's text is the
    // work of ClearForReuse, which is why it has to run before a recycled cell is loaded.
    if (!text.empty()) d->SetText(text);
  }
  if (tweenUI && useShineOnOpen) tweenUI->Shine();
  if (platform::Image* bg = background.get()) {
    // No rarity (or one the colour table does not know) draws nothing rather than a blank strip.
    const platform::Color colour = rareType ? UIRes::GetColor(*rareType) : platform::Color::clear();
    bg->SetColor(colour);
    // A background on its own object is switched off while its colour is fully transparent. One
    // that sits on the cell's own object is left alone, since switching that off would hide the
    // whole cell.
    if (platform::GameObject& band = bg->gameObject(); &band != &gameObject() && band.activeSelf() != (colour.a > 0))
      band.SetActive(colour.a > 0);
  }
  if (platform::Image* image = icon.get()) ShowPicture(*image, *item);
}

void BoxUI::Reload() {
  // Renews the title alone, and only for an item with a languageItem; icon, price and description
  // stay as Load left them.
  if (title && item && !item->languageItem.empty()) title->SetText(item->GetName(UIManager::GetLanguageID()));
  NotifyDecoratorsUpdate();
}

void BoxUI::ClearForReuse() {
  // Until the next Load, ItemId answers -1 and the decorators get no notifications, though they
  // stay registered.
  item = nullptr;
  if (platform::Text* d = description.get()) d->SetText("");
  if (platform::Text* t = title.get()) t->SetText("");
  if (platform::Image* i = icon.get()) i->SetSprite(DefaultIcon());
}

void BoxUI::HightLight() {
  if (platform::Image* image = hightlight.get()) {
    platform::Ref<platform::Image> target = image;
    auto setAlpha = [target](float a) {
      if (platform::Image* i = target.get()) {
        // Only the alpha is replaced, so the flash keeps the image's own colour.
        platform::Color c = i->color();
        c.a = a;
        i->SetColor(c);
      }
    };
    platform::Tweens::Value(0, 1, activeTime, setAlpha).SetLink(image);
    // Both tweens are started together, so the fade-out follows the fade-in only while delayTime
    // is at least activeTime. With the defaults, alpha rises from 0 to 0.2 seconds and falls from
    // 0.2 to 0.4.
    platform::Tweens::Value(1, 0, deactiveTime, setAlpha).SetDelay(delayTime).SetLink(image);
  }
  if (TweenUI* t = tweenUI.get()) t->Shine();
}

void BoxUI::OnClick() {
  PlayBuySound();
  if (OnClickBuyBoxNormal.HasListeners()) OnClickBuyBoxNormal.Invoke(this, ItemId());
}

void BoxUI::OnClickBuyBoxQMCoin() {
  PlayBuySound();
  if (OnClickBuyBoxQM.HasListeners()) OnClickBuyBoxQM.Invoke(ItemId());
}

void BoxUI::BindBuyButton() {
  // Unbinding the button bound last keeps one press from buying twice when this is called again,
  // even if buttonBuy has since been pointed at another button.
  if (platform::Button* previous = boundBuyButton_.get()) previous->onClick.RemoveListener(buyListener_);
  boundBuyButton_ = buttonBuy;
  platform::Button* button = buttonBuy.get();
  if (!button) return;
  buyListener_ = button->onClick.AddListener([self = platform::Ref<BoxUI>(this)] {
    BoxUI* cell = self.get();
    if (!cell) return;
    // The kind is read at the press, so changing buysWithQMCoin later needs no new binding.
    if (cell->buysWithQMCoin)
      cell->OnClickBuyBoxQMCoin();
    else
      cell->OnClick();
  });
}

// Dead entries do not match, so a new decorator that happens to reuse the address of a destroyed
// one can still be registered.
bool BoxUI::IsRegistered(const IBoxUIDecorator* decorator) const {
  return std::any_of(decorators.begin(), decorators.end(),
                     [&](const Decorator& d) { return d.get() && d.decorator == decorator; });
}

// The notify methods walk this copy, so a decorator that registers or unregisters during its
// callback does not disturb their loop.
std::vector<IBoxUIDecorator*> BoxUI::LiveDecorators() const {
  std::vector<IBoxUIDecorator*> out;
  for (const Decorator& d : decorators)
    if (IBoxUIDecorator* live = d.get()) out.push_back(live);
  return out;
}

void BoxUI::RegisterDecorator(IBoxUIDecorator* decorator) {
  if (!decorator || IsRegistered(decorator)) return;
  // A decorator that is not a component has no reference to show that it is gone. It counts as
  // live until it is unregistered, so its owner must do that before destroying it.
  auto* component = dynamic_cast<platform::Component*>(decorator);
  decorators.push_back(Decorator{decorator, component, component != nullptr});
  // A decorator that joins after Load is told of the current item at once.
  if (item) decorator->OnBoxUILoaded(*this, item);
}

void BoxUI::UnregisterDecorator(IBoxUIDecorator* decorator) {
  if (!decorator) return;
  std::erase_if(decorators, [&](const Decorator& d) { return d.decorator == decorator; });
  // Called even when the decorator was not in the list, so the pointer must still be valid here.
  decorator->OnBoxUIDestroyed();
}

std::vector<IBoxUIDecorator*> BoxUI::GetDecorators() const { return LiveDecorators(); }

// Adds without notifying, unlike RegisterDecorator: NotifyDecoratorsLoaded calls the whole list
// right afterwards and would otherwise reach new decorators twice.
void BoxUI::FindAndRegisterDecorators() {
  std::erase_if(decorators, [](const Decorator& d) { return !d.get(); });
  for (IBoxUIDecorator* found : gameObject().GetComponents<IBoxUIDecorator>())
    if (!IsRegistered(found)) {
      auto* component = dynamic_cast<platform::Component*>(found);
      decorators.push_back(Decorator{found, component, component != nullptr});
    }
}

void BoxUI::NotifyDecoratorsLoaded() {
  // The object is searched only while no live decorator is known. One added later beside a
  // registered one has to be registered explicitly or by FindAndRegisterDecorators.
  if (LiveDecorators().empty()) FindAndRegisterDecorators();
  if (!item) return;
  for (IBoxUIDecorator* d : LiveDecorators()) d->OnBoxUILoaded(*this, item);
}

void BoxUI::NotifyDecoratorsUpdate() {
  if (!item) return;
  for (IBoxUIDecorator* d : LiveDecorators()) d->OnBoxUIUpdate(*this, item);
}

void BoxUIStockable::UpdatePetCollectionStockSate(BoxUI& boxUI) {
  const bool petCollection = boxUI.ItemId() == kPetCollectionItemId;
  platform::Button* buy = boxUI.buttonBuy.get();
  // Cells are recycled, so any other item has to undo the lock that the pet collection may have
  // left.
  if (!petCollection) {
    if (platform::GameObject* lock = objLock.get()) lock->SetActive(false);
    if (buy) buy->SetInteractable(true);
    return;
  }
  const int32_t limit = 1;
  // Stays 0, which means sold out, when there is no local player or no known count. A count of 0
  // gives 1 - 0 = 1; a count of 3 is clamped to 1 and gives 0.
  int32_t remaining = 0;
  if (ILocalPlayer* player = UIManager::LocalPlayer())
    if (std::optional<int32_t> bought = player->clanPurchasePet())
      remaining = limit - std::clamp(*bought, 0, limit);  // a replicated count: never trusted to be in range
  if (buy)
    if (auto* block = buy->gameObject().GetComponent<BlockInteractable>()) {
      if (remaining < 1)
        block->Disable(true);
      else
        block->Enable(true);
    }
  if (platform::Text* t = txtSoldOut.get()) t->SetText(UIManager::GetDialog(993));
  if (platform::GameObject* lock = objLock.get()) lock->SetActive(remaining == 0);
}
