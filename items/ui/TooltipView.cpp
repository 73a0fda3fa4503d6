/*
 * Opens, fills, places and hides one shared tooltip box in answer to pointer presses. OnUpdate
 * polls the device and passes a press to OnClickScreen, which finds the source under the pointer
 * and starts one of three fill routines. A fill activates the box while transparent, writes its
 * content through a SetData overload, and hands over to PlaceAndShow, which waits a frame before
 * positioning and revealing it. The handle fill_ and currentTooltip are the shared state: the
 * first lets a newer press cancel a waiting fill, the second recognises a repeated press on the
 * same source.
 */
#include "items/ui/TooltipView.h"

#include "core/log/BattleManagerLog.h"
#include "core/ports/IDevice.h"
#include "items/ui/StatUI.h"
#include "platform/engine/Service.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"
#include "ui/TooltipFAQ.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

namespace {

// Setting the active state only when it differs avoids needless activation work, and a null
// component is accepted because any widget of the box may be unassigned.
void ShowTooltipPart(platform::Component* c, bool on) {
  if (c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}

void ShowTooltipObject(platform::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetTooltipText(platform::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// The title and body of a help page's dialog row; empty for a page without one.
std::pair<std::string, std::string> TooltipPageDialog(const FAQDataSO& page) {
  return UIManager::GetFullDialog(page.dialogId);
}

}  // namespace

UIManager* TooltipView::Manager() const {
  // An assigned manager takes precedence over the global instance. The result can still be null,
  // which the stat fills check before using it.
  if (UIManager* m = uiManager.get()) return m;
  return UIManager::instance();
}

void TooltipView::OnUpdate() {
  BaseView::OnUpdate();
  IDevice* device = platform::Service<IDevice>::Get();
  if (device && device->GetPrimaryDown()) OnClickScreen();
}

void TooltipView::OnClickScreen() {
  // The vector is a member reused between presses, so old hits must go first. Without a device or
  // event system it then stays empty, and the press counts as one on nothing.
  raycastResults.clear();
  IDevice* device = platform::Service<IDevice>::Get();
  platform::EventSystem* events = platform::EventSystem::Instance();
  if (device && events) {
    platform::PointerEventData data;
    data.position = device->pointerPosition();
    events->RaycastAll(data, raycastResults);
  }
  // Only the front hit counts, and the tooltip interface is looked up on that very object. A plain
  // widget lying over a stat row therefore hides the box instead of opening the row's tooltip.
  platform::GameObject* top = raycastResults.empty() ? nullptr : raycastResults.front().gameObject.get();
  ITooltip* source = top ? top->GetComponent<ITooltip>() : nullptr;
  if (!source) {
    if (fill_) StopCoroutine(fill_);
    fill_ = {};
    SetActiveTooltip(false);
    currentTooltip = nullptr;
    return;
  }
  // For a stat row this call also refreshes the current value and cap texts, so it has to come
  // before the fill that reads them.
  platform::Component* content = source->GetValueAsComponent();
  // Returning here leaves a running fill alone, so a second press on the same source does not
  // restart it or make the box blink.
  if (content == currentTooltip.get() && content) return;
  currentTooltip = content;
  if (!content) return;
  // A fill still waiting for its layout would otherwise show the previous source over this one.
  if (fill_) StopCoroutine(fill_);
  fill_ = {};
  // The concrete type of the returned component selects the fill. For stat rows, statValueType
  // then decides between the explanation of a cap and the current value with its limits.
  if (auto* row = dynamic_cast<StatUI*>(content)) {
    if (row->statValueType == StatUI::StatValueType::Max) {
      fill_ = StartCoroutine(FillStatMax(row));
    } else if (row->statValueType == StatUI::StatValueType::Add) {
      fill_ = StartCoroutine(FillStatAdd(row));
    }
    return;
  }
  if (auto* faq = dynamic_cast<TooltipFAQ*>(content)) {
    fill_ = StartCoroutine(FillHelpPage(faq->faqdata, platform::RectTransform::Of(faq->gameObject()),
                                        source->GetOffsetPosition(), source->GetTranslatedCondition()));
  }
}

void TooltipView::SetActiveTooltip(bool active) { ShowTooltipObject(tooltip.get(), active); }

void TooltipView::OnClickClose() {
  if (fill_) StopCoroutine(fill_);
  fill_ = {};
  SetActiveTooltip(false);
  // Forgetting the source lets the next press on it open the box again; otherwise OnClickScreen
  // would take it as already shown and return early.
  currentTooltip = nullptr;
}

void TooltipView::BeginFill() {
  SetActiveTooltip(true);
  // The box has to be active for its layout to be computed, so it is hidden by alpha instead.
  // PlaceAndShow brings the alpha back to 1.
  if (platform::CanvasGroup* fade = fadeGroupTooltip.get()) fade->SetAlpha(0);
}

platform::Routine TooltipView::PlaceAndShow(platform::Ref<platform::RectTransform> source, platform::Vector2 offset) {
  if (platform::RectTransform* area = txtInfoRectArea.get()) {
    // The height comes from the text already in txtInfo, so SetData has to run before this
    // routine. The width is kept, and without a text widget the height becomes 0.
    const float height = txtInfo ? txtInfo->preferredHeight() : 0;
    area->SetSizeDelta({area->sizeDelta().x, height});
  }
  // The layout settles in the next frame; the box is placed from its settled size.
  co_yield platform::NextFrame{};
  // The source is fetched from its reference only after the wait. If it is null by then,
  // Setposition leaves the box where it is, and the box still becomes visible.
  Setposition(source.get(), offset);
  if (platform::CanvasGroup* fade = fadeGroupTooltip.get()) fade->SetAlpha(1);
}

// The row is passed by value because the routine continues in a later frame; a reference parameter
// would depend on the caller's variable still existing.
platform::Routine TooltipView::FillStatAdd(platform::Ref<StatUI> row) {
  UIManager* m = Manager();
  if (!row || !m) co_return;
  BeginFill();
  FAQDataSORef page = m->GetFaqStat(row->statType);
  if (!page) co_return;
  // An ingredient page is optional. A null icon makes SetData hide the ingredient image together
  // with its label and the label's parent.
  FAQDataSORef ingredient = m->GetFaqIngredient(row->statType);
  auto [title, body] = TooltipPageDialog(*page);
  SetData(title, body, row->currentStat, row->maxStatBase, row->maxStatBonus, page->icon,
          ingredient ? ingredient->icon : nullptr);
  co_yield PlaceAndShow(platform::RectTransform::Of(row->gameObject()), row->GetOffsetPosition());
}

platform::Routine TooltipView::FillStatMax(platform::Ref<StatUI> row) {
  UIManager* m = Manager();
  if (!row || !m) co_return;
  BeginFill();
  FAQDataSORef page = m->GetFaqStat(row->statType);
  if (!page) co_return;
  // The cap explanation takes only the body of its dialog, the second part of the pair. SetData
  // adds the stat's name to both the title and this body.
  SetData(page->icon, page->question, UIManager::GetFullDialog(kCapExplanationDialog).second);
  co_yield PlaceAndShow(platform::RectTransform::Of(row->gameObject()), row->GetOffsetPosition());
}

platform::Routine TooltipView::FillHelpPage(FAQDataSORef page, platform::Ref<platform::RectTransform> source,
                                            platform::Vector2 offset, bool translatedName) {
  if (!page) co_return;
  // Mob pages are refused before BeginFill, so the log entry is the only effect and the box is not
  // touched.
  if (page->wikiType == WikiType::Mob) {
    BattleManagerLog::Log(KDR::DataModels::BaseModels::GameLogType::Error, "WikiType not supported!");
    co_return;
  }
  BeginFill();
  auto [title, body] = TooltipPageDialog(*page);
  // The source decides whether the heading is the dialog's title or the question stored in the
  // page; the body comes from the dialog in both cases.
  SetData(translatedName ? title : page->question, body, page->icon);
  co_yield PlaceAndShow(source, offset);
}

void TooltipView::SetData(const std::string& statName, const std::string& info, const std::string& currentStat,
                          const std::string& maxStatBase, const std::string& maxStatBonus,
                          const platform::SpriteRef& iconStat, const platform::SpriteRef& iconIngredient) {
  const bool hasIngredient = static_cast<bool>(iconIngredient);
  if (platform::Image* image = imageIngredient.get()) {
    image->SetSprite(iconIngredient);
    ShowTooltipPart(image, hasIngredient);
  }
  if (platform::Text* label = txtIngredient.get()) {
    ShowTooltipPart(label, hasIngredient);
    // The label's parent is switched as well, so that the whole ingredient row disappears and not
    // just its text.
    if (platform::Transform* row = label->transform().parent()) ShowTooltipObject(&row->gameObject(), hasIngredient);
  }
  SetTooltipText(txtStat.get(), statName);
  SetTooltipText(txtInfo.get(), info);
  ShowTooltipPart(txtInfo.get(), !info.empty());

  std::string cap = UIManager::GetDialog(dialogMaxId);
  cap += ": ";
  cap += maxStatBase;
  // With a base text of 450 and a bonus text of 50, the line reads 450 followed by +50 in green.
  // Without a bonus only the base follows the colon.
  if (!maxStatBonus.empty()) {
    cap += " <color=green>+";
    cap += maxStatBonus;
    cap += "</color>";
  }
  SetTooltipText(txtMaxStat.get(), cap);
  // Visibility depends on the base text alone, so a stat without a fixed cap loses the line even
  // though its label was just written.
  ShowTooltipPart(txtMaxStat.get(), !maxStatBase.empty());

  std::string current = UIManager::GetDialog(dialogCurrentId);
  current += ": ";
  current += currentStat;
  SetTooltipText(txtCurrent.get(), current);
  ShowTooltipPart(txtCurrent.get(), !currentStat.empty());

  if (platform::Image* image = imageStat.get()) {
    image->SetSprite(iconStat);
    ShowTooltipPart(image, static_cast<bool>(iconStat));
  }
}

void TooltipView::SetData(const std::string& title, const std::string& info, const platform::SpriteRef& icon) {
  // A stat shown earlier may have left its value, cap and ingredient widgets visible in the shared
  // box, and a help page has no content for them.
  ShowTooltipPart(txtCurrent.get(), false);
  if (platform::Image* image = imageIngredient.get()) {
    image->SetSprite(nullptr);
    ShowTooltipPart(image, false);
  }
  if (platform::Text* label = txtIngredient.get()) {
    ShowTooltipPart(label, false);
    if (platform::Transform* row = label->transform().parent()) ShowTooltipObject(&row->gameObject(), false);
  }
  ShowTooltipPart(txtMaxStat.get(), false);
  SetTooltipText(txtStat.get(), title);
  SetTooltipText(txtInfo.get(), info);
  ShowTooltipPart(txtInfo.get(), !info.empty());
  if (platform::Image* image = imageStat.get()) {
    image->SetSprite(icon);
    ShowTooltipPart(image, static_cast<bool>(icon));
  }
}

void TooltipView::SetData(const platform::SpriteRef& iconStat, const std::string& statName, const std::string& des) {
  ShowTooltipPart(imageIngredient.get(), false);
  ShowTooltipPart(txtMaxStat.get(), false);
  if (platform::Text* label = txtIngredient.get())
    if (platform::Transform* row = label->transform().parent()) ShowTooltipObject(&row->gameObject(), false);
  ShowTooltipPart(txtCurrent.get(), false);
  if (platform::Image* image = imageStat.get()) image->SetSprite(iconStat);
  // For a stat named Dodge the title becomes "Max Dodge", and the body is the explanation followed
  // by a space and "Dodge".
  std::string title = "Max ";
  title += statName;
  SetTooltipText(txtStat.get(), title);
  std::string body = des;
  body += " ";
  body += statName;
  SetTooltipText(txtInfo.get(), body);
}

void TooltipView::Setposition(platform::RectTransform* target, platform::Vector2 offset) {
  platform::GameObject* box = tooltip.get();
  if (!box || !target) return;
  platform::RectTransform* rect = platform::RectTransform::Of(box);
  // The pivot is reset to the lower left before measuring, because an earlier placement may have
  // left it flipped and the overflow tests assume a box growing right and up.
  rect->SetPivot({0, 0});
  // The source position is converted into this view's local space, since the box is placed by
  // local position.
  platform::Vector3 local = platform::InverseTransformPoint(transform(), target->transform().position());
  box->transform().SetLocalPosition({local.x + offset.x, local.y + offset.y, 0});
  // Both tests run before the new pivot is applied, so each measures the unflipped box. At unit
  // scale, a box 300 wide starting at x 1700 on a 1920 screen would end at 2000, so its pivot
  // moves to the right edge and it covers 1400 to 1700.
  rect->SetPivot({IsTooltipOutOfScreenX(rect) ? 1.0f : 0.0f, IsTooltipOutOfScreenY(rect) ? 1.0f : 0.0f});
}

// UI canvases draw in screen space, so the world corner is the screen point.
bool TooltipView::IsTooltipOutOfScreenX(const platform::RectTransform* tooltipRect) {
  if (!tooltipRect) return false;
  // Corner 2 is the upper right one. Touching the screen edge exactly does not count as leaving
  // it.
  return tooltipRect->GetWorldCorners()[2].x > static_cast<float>(platform::Screen::width());
}

bool TooltipView::IsTooltipOutOfScreenY(const platform::RectTransform* tooltipRect) {
  if (!tooltipRect) return false;
  // The vertical limit is the top of the safe area, not the full screen height, so the box flips
  // down before it enters a cutout or system bar.
  return tooltipRect->GetWorldCorners()[2].y > platform::Screen::safeArea().yMax();
}

platform::Routine TooltipView::OnInitialize() {
  // The pointer press is seen only in its own frame.
  updatePerSecond = 0;
  SetActiveTooltip(false);
  // The heading is switched on once here because no SetData overload changes its visibility; they
  // only replace its text.
  ShowTooltipPart(txtStat.get(), true);
  co_yield BaseView::OnInitialize();
}

void TooltipView::CachingUIElementType() {
  BaseView::CachingUIElementType();
  raycastResults.clear();
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  // Each lookup replaces a reference only when it finds something, so widgets assigned beforehand
  // survive a host that lacks the element.
  if (platform::GameObject* box = host->FindSceneObject(UIElementType::View)) tooltip = box;
  if (platform::Text* t = host->FindText(UIElementType::InProgress)) txtCurrent = t;
  if (platform::Text* t = host->FindText(UIElementType::Description)) {
    txtInfo = t;
    // The area is taken from the same object as the info text, so the height set in PlaceAndShow
    // applies to the text it was measured from.
    txtInfoRectArea = platform::RectTransform::Of(t->gameObject());
  }
  if (platform::Image* i = host->FindImage(UIElementType::Stat)) imageStat = i;
  if (platform::Image* i = host->FindImage(UIElementType::Ingredient)) imageIngredient = i;
  if (platform::Text* t = host->FindText(UIElementType::Max)) txtMaxStat = t;
  if (TabButtonUI* b = host->FindButtonUI(UIElementType::Close)) btnClose = b;
  if (platform::Text* t = host->FindText(UIElementType::Ingredient)) txtIngredient = t;
  if (platform::Text* t = host->FindText(UIElementType::Stat)) txtStat = t;
  if (platform::CanvasGroup* g = host->FindFadeGroup(UIElementType::Popup)) fadeGroupTooltip = g;
}

// Loading activates only the view itself; the box inside stays hidden until a press on a source
// fills it.
void TooltipView::OnLoadDataUI(BaseViewParamRef) { ShowTooltipObject(&gameObject(), true); }

void TooltipView::OnClosed() {
  // The box is switched off separately from the view, so activating the view again does not bring
  // back the last tooltip.
  SetActiveTooltip(false);
  ShowTooltipObject(&gameObject(), false);
}
