#pragma once
// One purchasable box cell of the shops: the item's name, description, icon, rarity background and
// price; a buy event when pressed; a highlight flash; and its state passed to decorator components
// on the same object. Cells are recycled: ClearForReuse before each new Load.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/Item.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIEvent.h"

class BoxUI;
class TweenUI;

using BoxItemRef = std::shared_ptr<KDR::DataModels::BaseModels::Item>;

// A component on a box's object that follows what the box shows.
class IBoxUIDecorator {
 public:
  virtual ~IBoxUIDecorator() = default;
  virtual void OnBoxUILoaded(BoxUI& boxUI, const BoxItemRef& item) = 0;
  virtual void OnBoxUIUpdate(BoxUI& boxUI, const BoxItemRef& item) = 0;
  virtual void OnBoxUIDestroyed() = 0;
};

class BoxUI : public platform::Component {
 public:
  using RareType = KDR::DataModels::BaseModels::RareType;

  platform::Ref<platform::Image> background;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> price;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Image> iconCost;
  platform::Ref<platform::Button> buttonBuy;
  platform::Ref<platform::Text> description;
  BoxItemRef item;
  // The box's rarity, which picks the colour of its background; a box without one shows none.
  std::optional<RareType> rareType;
  platform::UIEvent<BoxUI*, int32_t> OnClickBuyBoxNormal;
  platform::UIEvent<int32_t> OnClickBuyBoxQM;
  platform::Ref<TweenUI> tweenUI;
  platform::Ref<platform::Image> hightlight;
  float activeTime = 0.2f;
  float deactiveTime = 0.2f;
  float delayTime = 0.2f;
  bool useShineOnOpen = false;
  // The premium shop's cells buy with QM coins (OnClickBuyBoxQMCoin), the others with the game's
  // currencies (OnClick).
  bool buysWithQMCoin = false;

  void Load(BoxItemRef shown, std::optional<RareType> rarity = std::nullopt);
  void SetVisual();
  void Reload();
  void ClearForReuse();
  int32_t ItemId() const { return item ? item->id : -1; }
  void HightLight();
  void OnClick();
  void OnClickBuyBoxQMCoin();
  // Binds the buy button to the buy of this cell's kind; a copied cell binds its own copy.
  void BindBuyButton();

  void RegisterDecorator(IBoxUIDecorator* decorator);
  void UnregisterDecorator(IBoxUIDecorator* decorator);
  std::vector<IBoxUIDecorator*> GetDecorators() const;
  void FindAndRegisterDecorators();
  void NotifyDecoratorsLoaded();
  void NotifyDecoratorsUpdate();

 private:
  struct Decorator {
    IBoxUIDecorator* decorator;
    platform::Ref<platform::Component> component;  // set when the decorator is a component
    bool isComponent;
    IBoxUIDecorator* get() const { return !isComponent || component ? decorator : nullptr; }
  };
  bool IsRegistered(const IBoxUIDecorator* decorator) const;
  std::vector<IBoxUIDecorator*> LiveDecorators() const;

  std::vector<Decorator> decorators;
  platform::Ref<platform::Button> boundBuyButton_;
  platform::UIListenerId buyListener_;
};

// Marks the pet-collection box sold out once the player's clan has bought it.
class BoxUIStockable : public platform::Component, public IBoxUIDecorator {
 public:
  static constexpr int32_t kPetCollectionItemId = 89;

  platform::Ref<platform::GameObject> objLock;
  platform::Ref<platform::Text> txtSoldOut;

  void OnBoxUILoaded(BoxUI& boxUI, const BoxItemRef&) override { UpdatePetCollectionStockSate(boxUI); }
  void OnBoxUIUpdate(BoxUI& boxUI, const BoxItemRef&) override { UpdatePetCollectionStockSate(boxUI); }
  void OnBoxUIDestroyed() override {}
  void UpdatePetCollectionStockSate(BoxUI& boxUI);
};
