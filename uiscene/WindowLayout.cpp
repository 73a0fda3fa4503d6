#include "uiscene/WindowLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UIBuilder.h"
#include "social/help/LanguageUI.h"
#include "ui/BaseView.h"

namespace window_layout {

void Caption(platform::GameObject& go, int32_t id) {
  auto* label = go.GetComponent<LanguageUI>();
  if (!label) label = go.AddComponent<LanguageUI>();
  if (!label) return;
  label->text = go.GetComponent<platform::RichText>();
  label->textUI = go.GetComponent<platform::Text>();
  label->dialogId = id;
  label->ChangeLanguage();
  // The window relabels it when the language changes.
  for (platform::GameObject* at = &go; at; at = at->parent()) {
    auto* view = at->GetComponent<BaseView>();
    if (!view) continue;
    const bool listed = std::any_of(view->uis.begin(), view->uis.end(),
                                    [label](const platform::Ref<platform::Component>& c) { return c.get() == label; });
    if (!listed) view->uis.emplace_back(label);
    break;
  }
}

namespace {

using platform::Color;
using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Vector2;

constexpr Color kPanel{0.13f, 0.15f, 0.2f, 0.96f};
constexpr Color kPanelRim{0.55f, 0.47f, 0.3f, 1};
constexpr Color kButton{0.25f, 0.45f, 0.75f, 1};
constexpr Color kFieldPlate{0.92f, 0.92f, 0.94f, 1};
constexpr Color kFieldText{0.12f, 0.12f, 0.15f, 1};
constexpr Color kFieldHint{0.45f, 0.45f, 0.5f, 1};
constexpr Color kTrack{0.3f, 0.32f, 0.38f, 1};
constexpr Color kCheck{0.2f, 0.7f, 0.3f, 1};
constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kWell{0.08f, 0.09f, 0.12f, 0.6f};

constexpr float kRowGap = 14;
constexpr float kCellGap = 14;
constexpr float kScreenMargin = 16;
constexpr float kRim = 6;
// A share row's height when a panel is sized to its rows.
constexpr float kShareHeight = 240;
// How much wider than in portrait a landscape panel of several columns may grow.
constexpr float kLandscapeWidth = 1760;

// Each role's height, and its text's size and alignment.
struct RoleLook {
  float height;  // below 0: a share of what is left
  float font;    // 0: the role dresses no text of its own
  platform::TextAnchor alignment;
};

RoleLook LookOf(Role role) {
  using A = platform::TextAnchor;
  switch (role) {
    case Role::Title: return {90, 44, A::MiddleCenter};
    case Role::Heading: return {64, 36, A::MiddleLeft};
    case Role::Label: return {56, 32, A::MiddleLeft};
    case Role::Caption: return {56, 32, A::MiddleCenter};
    case Role::Value: return {56, 32, A::MiddleRight};
    case Role::Text: return {-1, 30, A::UpperLeft};
    case Role::Button: return {104, 32, A::MiddleCenter};
    case Role::Tabs: return {96, 30, A::MiddleCenter};
    case Role::Field: return {96, 32, A::MiddleLeft};
    case Role::Toggle: return {80, 0, A::MiddleLeft};
    case Role::Slider: return {56, 0, A::MiddleLeft};
    case Role::Picture: return {-1, 0, A::MiddleCenter};
    case Role::Icon: return {96, 0, A::MiddleCenter};
    case Role::List:
    case Role::Grid:
    case Role::Group:
    case Role::Panel: return {-1, 0, A::MiddleCenter};
    case Role::Gap: return {24, 0, A::MiddleCenter};
    case Role::Sheet:
    case Role::Fill:
    case Role::Backdrop:
    case Role::Mark: return {0, 0, A::MiddleCenter};
    case Role::Badge: return {0, 28, A::LowerRight};
  }
  return {56, 32, A::MiddleLeft};
}

// Roles placed outside the rows.
bool OutOfFlow(Role role) {
  return role == Role::Sheet || role == Role::Fill || role == Role::Backdrop || role == Role::Mark ||
         role == Role::Badge;
}

float HeightOf(const Spot& spot) { return spot.height != 0 ? spot.height : LookOf(spot.role).height; }

// Lays each cell of a list or grid out by the list's cell table as it comes: cells a window makes
// (not copies of a laid-out template) stand like the others.
class CellPlacer : public platform::Component {
 public:
  const Table* inner = nullptr;
  Vector2 cell{};
  float rowHeight = 0;

  void PlaceNew() {
    for (const auto& child : gameObject().children()) {
      GameObject* row = child.get();
      if (std::any_of(placed_.begin(), placed_.end(),
                      [row](const platform::Ref<GameObject>& p) { return p.get() == row; }))
        continue;
      placed_.emplace_back(row);
      if (!RectTransform::Of(*row)) continue;
      if (rowHeight > 0) {
        auto* element = row->GetComponent<platform::LayoutElement>();
        if (!element) element = row->AddComponent<platform::LayoutElement>();
        if (element) element->SetPreferredHeight(rowHeight);
      }
      if (inner && cell.x > 0 && cell.y > 0) PlaceNow(*row, *inner, cell);
    }
    // Forget the cells that went, so that the list of placed ones does not grow for ever.
    std::erase_if(placed_, [](const platform::Ref<GameObject>& p) { return !p.get(); });
  }
  void Forget() { placed_.clear(); }

 protected:
  void LateUpdate() override {
    if (static_cast<std::size_t>(gameObject().transform().childCount()) != placed_.size()) PlaceNew();
  }

 private:
  std::vector<platform::Ref<GameObject>> placed_;
};

// One pass of the placer over one table's root: the frames (in the root's units, origin at its
// lower-left corner) of what it placed, so that a part deeper down is placed against its parent.
class Pass {
 public:
  Pass(GameObject& root, Vector2 size, bool landscape) : root_(root), landscape_(landscape) {
    frames_[&root] = Rect{0, 0, size.x, size.y};
  }

  void Run(const Table& table, Rect area, Rect panel) {
    area_ = area;
    panel_ = panel;
    LayOut(table, area);
  }

  // Where the table's rows go: its spots cut into columns and rows, each row as high as its role
  // asks or a share of what is left, each part as wide as its share of its row.
  void LayOut(const Table& table, Rect area) {
    struct Row {
      std::vector<const Spot*> cells;
    };
    std::vector<std::vector<Row>> columns(1);
    std::vector<std::pair<const Spot*, const Spot*>> overs;  // a spot and the one it stands over
    const Spot* last = nullptr;
    for (const Spot& spot : table.spots) {
      if (OutOfFlow(spot.role)) {
        PlaceOutOfFlow(spot);
        continue;
      }
      if (spot.flow == Flow::Over && last) {
        overs.emplace_back(&spot, last);
        continue;
      }
      std::vector<Row>& column = columns.back();
      if (spot.flow == Flow::Column && landscape_ && !column.empty()) {
        columns.emplace_back();
      } else if (spot.flow == Flow::Beside && !column.empty()) {
        column.back().cells.push_back(&spot);
        last = &spot;
        continue;
      }
      columns.back().push_back(Row{{&spot}});
      last = &spot;
    }
    const float columnWidth =
        (area.width - kCellGap * static_cast<float>(columns.size() - 1)) / static_cast<float>(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const float left = area.x + (columnWidth + kCellGap) * static_cast<float>(c);
      float fixed = 0, shares = 0;
      std::vector<float> heights;
      for (const Row& row : columns[c]) {
        float height = 0, share = 0;
        for (const Spot* spot : row.cells) {
          const float h = HeightOf(*spot);
          if (h < 0)
            share = std::max(share, -h);
          else
            height = std::max(height, h);
        }
        heights.push_back(share > 0 ? -share : height);
        if (share > 0)
          shares += share;
        else
          fixed += height;
      }
      const float gaps = kRowGap * static_cast<float>(std::max<std::size_t>(1, columns[c].size()) - 1);
      const float left_over = std::max(0.0f, area.height - fixed - gaps);
      float top = area.yMax();
      for (std::size_t r = 0; r < columns[c].size(); ++r) {
        const float h = heights[r] < 0 ? left_over * -heights[r] / shares : heights[r];
        PlaceRow(columns[c][r].cells, Rect{left, top - h, columnWidth, h});
        top -= h + kRowGap;
      }
    }
    for (const auto& [spot, under] : overs) {
      auto found = spotRects_.find(under);
      if (found != spotRects_.end()) Apply(*spot, found->second);
    }
  }

  // The height a table's rows need, the share rows at kShareHeight (the tallest column).
  static float NeededHeight(const Table& table, bool landscape) {
    float tallest = 0, column = 0;
    int rows = 0;
    bool rowOpen = false;
    float rowHeight = 0;
    const auto closeRow = [&] {
      if (!rowOpen) return;
      column += rowHeight;
      ++rows;
      rowOpen = false;
      rowHeight = 0;
    };
    for (const Spot& spot : table.spots) {
      if (OutOfFlow(spot.role) || spot.flow == Flow::Over) continue;
      if (spot.flow != Flow::Beside) closeRow();
      if (spot.flow == Flow::Column && landscape && (column > 0 || rows > 0)) {
        tallest = std::max(tallest, column + kRowGap * static_cast<float>(std::max(0, rows - 1)));
        column = 0;
        rows = 0;
      }
      const float h = HeightOf(spot);
      rowHeight = std::max(rowHeight, h < 0 ? kShareHeight * -h : h);
      rowOpen = true;
    }
    closeRow();
    return std::max(tallest, column + kRowGap * static_cast<float>(std::max(0, rows - 1)));
  }

  static int ColumnsOf(const Table& table) {
    int columns = 1;
    bool any = false;
    for (const Spot& spot : table.spots) {
      if (spot.flow == Flow::Column && any) ++columns;
      if (!OutOfFlow(spot.role)) any = true;
    }
    return columns;
  }

 private:
  void PlaceRow(const std::vector<const Spot*>& cells, Rect row) {
    float fixed = 0, weights = 0;
    for (const Spot* spot : cells) {
      if (spot->width > 0)
        fixed += spot->width;
      else
        weights += spot->width < 0 ? -spot->width : 1;
    }
    const float gaps = kCellGap * static_cast<float>(cells.size() - 1);
    const float left_over = std::max(0.0f, row.width - fixed - gaps);
    float x = row.x;
    for (const Spot* spot : cells) {
      const float w = spot->width > 0 ? spot->width : left_over * (spot->width < 0 ? -spot->width : 1) / weights;
      const float ownHeight = HeightOf(*spot);
      const float h = ownHeight < 0 ? row.height : std::min(ownHeight, row.height);
      Rect cell{x, row.y + (row.height - h) / 2, w, h};
      // A button keeps to a thumb's reach; an icon and a switch are square.
      if (spot->role == Role::Button && spot->width == 0 && cell.width > kButtonWidth) {
        cell.x += (cell.width - kButtonWidth) / 2;
        cell.width = kButtonWidth;
      } else if ((spot->role == Role::Icon || spot->role == Role::Toggle) && cell.width > cell.height) {
        if (spot->role == Role::Icon) cell.x += (cell.width - cell.height) / 2;
        cell.width = cell.height;
      }
      if (spot->role != Role::Gap) Apply(*spot, cell);
      x += w + kCellGap;
    }
  }

  void PlaceOutOfFlow(const Spot& spot) {
    GameObject* part = Find(spot);
    if (!part) return;
    Rect rect;
    switch (spot.role) {
      case Role::Sheet: rect = panel_; break;
      case Role::Backdrop: rect = frames_[&root_]; break;
      case Role::Fill: rect = FrameOf(part->parent()); break;
      case Role::Mark: {
        const Rect parent = FrameOf(part->parent());
        const float side = spot.height > 0 ? spot.height : 30;
        rect = Rect{parent.xMax() - side * 0.8f, parent.yMax() - side * 0.8f, side, side};
        break;
      }
      case Role::Badge: {
        const Rect parent = FrameOf(part->parent());
        const float height = spot.height > 0 ? spot.height : 34;
        const float width = spot.width > 0 ? spot.width : parent.width * 0.7f;
        rect = Rect{parent.xMax() - width - 4, parent.y + 2, width, height};
        break;
      }
      default: return;
    }
    Apply(spot, rect, part);
  }

  GameObject* Find(const Spot& spot) {
    if (spot.path.empty()) return &root_;
    platform::Transform* found = root_.transform().Find(spot.path);
    if (!found) {
      platform::Debug::LogWarning("[WindowLayout] " + root_.name() + " has no " + std::string(spot.path));
      return nullptr;
    }
    return &found->gameObject();
  }

  // The frame of a placed object, or of the nearest placed one above it (which a part in between
  // stretches over).
  Rect FrameOf(GameObject* go) {
    for (GameObject* at = go; at; at = at->parent()) {
      auto found = frames_.find(at);
      if (found != frames_.end()) return found->second;
    }
    return frames_[&root_];
  }

  void Apply(const Spot& spot, Rect rect, GameObject* part = nullptr) {
    if (!part) part = Find(spot);
    if (!part) return;
    spotRects_[&spot] = rect;
    if (part == &root_) {
      Dress(spot, *part, Vector2{rect.width, rect.height});
      return;
    }
    // The parts between the root and this one, not placed themselves, stretch over their parent.
    std::vector<GameObject*> between;
    for (GameObject* at = part->parent(); at && at != &root_ && !frames_.count(at); at = at->parent())
      between.push_back(at);
    for (auto it = between.rbegin(); it != between.rend(); ++it) {
      GameObject& go = **it;
      frames_[&go] = FrameOf(go.parent());
      Stretch(go, Rect{0, 0, 1, 1});
    }
    const Rect parent = FrameOf(part->parent());
    frames_[part] = rect;
    if (parent.width > 0 && parent.height > 0)
      Stretch(*part, Rect{(rect.x - parent.x) / parent.width, (rect.y - parent.y) / parent.height,
                          rect.width / parent.width, rect.height / parent.height});
    Dress(spot, *part, Vector2{rect.width, rect.height});
  }

  // Anchors `go` at the fractions `at` of its parent's rectangle.
  static void Stretch(GameObject& go, Rect at) {
    RectTransform* rect = RectTransform::Of(go);
    if (!rect) return;
    rect->SetAnchors({at.x, at.y}, {at.xMax(), at.yMax()});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
  }

  void Dress(const Spot& spot, GameObject& part, Vector2 size);
  void DressCells(const Spot& spot, GameObject& part, Vector2 size);

  GameObject& root_;
  bool landscape_;
  Rect area_, panel_;
  std::unordered_map<const GameObject*, Rect> frames_;
  std::unordered_map<const Spot*, Rect> spotRects_;
};

// The text a role dresses: the part's own, else the first one below it.
platform::TextGraphic* TextOf(GameObject& part) {
  if (auto* own = part.GetComponent<platform::TextGraphic>()) return own;
  return part.GetComponentInChildren<platform::TextGraphic>(true);
}

void Style(platform::TextGraphic& text, float size, platform::TextAnchor alignment, Color color) {
  text.SetFontSize(std::max(size, kLegibleTextSize));
  text.SetAlignment(alignment);
  text.SetColor(color);
}

// The text fills its object, `inset` in from each edge.
void Inset(platform::TextGraphic& text, float inset) {
  RectTransform* rect = text.rectTransform();
  if (!rect) return;
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({-2 * inset, -2 * inset});
  rect->SetAnchoredPosition({0, 0});
}

// The panel look: a rim and the dark ground inside it, under everything else of the object.
void Back(GameObject& panel) {
  platform::Image* rim = panel.GetComponent<platform::Image>();
  if (!rim) rim = panel.AddComponent<platform::Image>();
  if (!rim) return;
  if (!rim->sprite()) rim->SetColor(kPanelRim);
  rim->SetRaycastTarget(true);
  platform::Transform* ground = panel.transform().Find("Ground");
  if (!ground) {
    GameObject* made = GameObject::Create("Ground", &panel);
    made->AddComponent<platform::Image>()->SetRaycastTarget(false);
    ground = &made->transform();
  }
  ground->SetSiblingIndex(0);
  auto* image = ground->gameObject().GetComponent<platform::Image>();
  if (image) image->SetColor(kPanel);
  RectTransform* rect = RectTransform::Of(ground->gameObject());
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({-2 * kRim, -2 * kRim});
  rect->SetAnchoredPosition({0, 0});
}

// The label of a button, made when it has none.
platform::TextGraphic* ButtonLabel(GameObject& button) {
  if (platform::TextGraphic* label = TextOf(button)) return label;
  return platform::UIBuilder::CreateText("Text", &button, "");
}

// A button's caption in its own size, or smaller where a word of it would not fit the button's
// width (a long word in a narrow tab is broken between letters otherwise), but never below the
// legible size. Followed as the caption and the button change: the caption comes in later, in the
// player's language.
class CaptionFit : public platform::Component {
 public:
  platform::Ref<platform::TextGraphic> label;

  void FitIfChanged() {
    platform::TextGraphic* text = label.get();
    RectTransform* rect = text ? text->rectTransform() : nullptr;
    if (!rect) return;
    const float width = rect->size().x;
    if (text == followed_ && text->revision() == revision_ && width == width_) return;
    if (text->fontSize() != fitted_) own_ = text->fontSize();
    followed_ = text;
    width_ = width;
    const std::u32string visible = platform::TextMetrics::Decode(text->GetParsedText());
    float widest = 0;
    for (std::size_t at = 0; at < visible.size();) {
      std::size_t end = visible.find_first_of(U" \n", at);
      if (end == std::u32string::npos) end = visible.size();
      if (end > at)
        widest = std::max(widest, platform::TextMetrics::Layout(std::u32string_view(visible).substr(at, end - at),
                                                                platform::TextSettings{own_, 1, false, 0, text->bold()})
                                      .width);
      at = end + 1;
    }
    float size = own_;
    if (width > 0 && widest > width) size = std::max(kLegibleTextSize, std::floor(own_ * width / widest));
    fitted_ = size;
    if (text->fontSize() != size) text->SetFontSize(size);
    revision_ = text->revision();
  }

 protected:
  void LateUpdate() override { FitIfChanged(); }

 private:
  // Only compared with the label followed now, never reached through.
  const platform::TextGraphic* followed_ = nullptr;
  uint64_t revision_ = 0;
  float width_ = -1, own_ = 0, fitted_ = -1;
};

// A one-line text in a cell narrower than one of its words shrinks rather than break the word.
void KeepWordsWhole(platform::TextGraphic& label) {
  auto* fit = label.gameObject().GetComponent<CaptionFit>();
  if (!fit) fit = label.gameObject().AddComponent<CaptionFit>();
  if (!fit) return;
  fit->label = &label;
  fit->FitIfChanged();
}

void DressButton(GameObject& part, int32_t caption, float font) {
  auto* selectable = part.GetComponent<platform::Selectable>();
  platform::Image* plate = selectable ? selectable->image() : nullptr;
  if (!plate) plate = part.GetComponent<platform::Image>();
  if (plate && !plate->sprite()) plate->SetColor(kButton);
  platform::TextGraphic* label = ButtonLabel(part);
  if (!label) return;
  Inset(*label, 8);
  Style(*label, font, platform::TextAnchor::MiddleCenter, Color::white());
  if (caption != kNoCaption) Caption(label->gameObject(), caption);
  KeepWordsWhole(*label);
}

void Pass::Dress(const Spot& spot, GameObject& part, Vector2 size) {
  const RoleLook look = LookOf(spot.role);
  switch (spot.role) {
    case Role::Title:
    case Role::Heading:
    case Role::Label:
    case Role::Caption:
    case Role::Value:
    case Role::Text:
    case Role::Badge:
      if (platform::TextGraphic* text = TextOf(part)) {
        Style(*text, look.font, look.alignment, Color::white());
        if (spot.role == Role::Title || spot.role == Role::Heading) text->SetFontStyle(platform::FontStyle::Bold);
        if (&text->gameObject() != &part) Inset(*text, 0);
        if (spot.caption != kNoCaption) Caption(text->gameObject(), spot.caption);
        // A name or a figure in a narrow column ("Member" in a member row) stays whole.
        if (spot.role == Role::Label || spot.role == Role::Caption || spot.role == Role::Value) KeepWordsWhole(*text);
      }
      break;
    case Role::Button: DressButton(part, spot.caption, look.font); break;
    case Role::Tabs: {
      Rect frame{0, 0, size.x, size.y};
      if (spot.inner) {
        Pass inner(part, size, landscape_);
        // A tab bar is one row.
        std::vector<Spot> row(spot.inner->spots.begin(), spot.inner->spots.end());
        for (Spot& tab : row)
          if (tab.flow == Flow::Below || tab.flow == Flow::Column) tab.flow = Flow::Beside;
        Table table{row};
        inner.LayOut(table, frame);
        break;
      }
      std::vector<GameObject*> tabs;
      for (const auto& child : part.children())
        if (child->GetComponent<platform::Selectable>()) tabs.push_back(child.get());
      const float width =
          tabs.empty() ? 0
                       : (size.x - kCellGap * static_cast<float>(tabs.size() - 1)) / static_cast<float>(tabs.size());
      for (std::size_t i = 0; i < tabs.size(); ++i) {
        const float x = (width + kCellGap) * static_cast<float>(i);
        Stretch(*tabs[i], Rect{x / size.x, 0, width / size.x, 1});
        DressButton(*tabs[i], kNoCaption, look.font);
      }
      break;
    }
    case Role::Field:
      if (auto* field = part.GetComponent<platform::InputField>()) {
        if (auto* plate = part.GetComponent<platform::Image>(); plate && !plate->sprite()) plate->SetColor(kFieldPlate);
        if (platform::Text* text = field->textComponent()) {
          Inset(*text, 16);
          Style(*text, look.font, look.alignment, kFieldText);
        }
        if (auto* hint = dynamic_cast<platform::TextGraphic*>(field->placeholder())) {
          Inset(*hint, 16);
          Style(*hint, look.font, look.alignment, kFieldHint);
          if (spot.caption != kNoCaption) Caption(hint->gameObject(), spot.caption);
        }
      }
      break;
    case Role::Toggle:
      if (auto* toggle = part.GetComponent<platform::Toggle>()) {
        if (platform::Image* box = toggle->image(); box && !box->sprite()) box->SetColor(kFieldPlate);
        if (auto* check = dynamic_cast<platform::Image*>(toggle->graphic())) {
          if (!check->sprite()) check->SetColor(kCheck);
          if (RectTransform* rect = check->rectTransform()) {
            rect->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
            rect->SetSizeDelta({0, 0});
            rect->SetAnchoredPosition({0, 0});
          }
        }
      }
      break;
    case Role::Slider:
      if (auto* track = part.GetComponent<platform::Image>(); track && !track->sprite()) track->SetColor(kTrack);
      // The knob slides between half its width in from each end, so at either bound it stays whole on
      // its bar, and the value under the finger is the one the knob shows.
      if (auto* slider = part.GetComponent<platform::Slider>();
          slider && platform::SliderAxis(slider->direction()) == 0) {
        RectTransform* knob = slider->handleRect();
        RectTransform* area = knob ? knob->parentRect() : nullptr;
        if (area && area != RectTransform::Of(part)) {
          const float half = knob->sizeDelta().x / 2;
          area->SetOffsetMin({half, area->offsetMin().y});
          area->SetOffsetMax({-half, area->offsetMax().y});
        }
      }
      break;
    case Role::Picture:
    case Role::Icon:
      if (auto* image = part.GetComponent<platform::Image>()) {
        image->SetDrawnEmpty(false);
        image->SetPreserveAspect(true);
      } else if (auto* raw = part.GetComponent<platform::RawImage>()) {
        raw->SetDrawnEmpty(false);
      }
      break;
    case Role::List:
    case Role::Grid: DressCells(spot, part, size); break;
    case Role::Group:
    case Role::Panel:
      if (spot.role == Role::Panel) Back(part);
      if (spot.inner) {
        Pass inner(part, size, landscape_);
        const float pad = spot.role == Role::Panel ? spot.inner->padding : 0;
        inner.Run(*spot.inner, Rect{pad, pad, size.x - 2 * pad, size.y - 2 * pad}, Rect{0, 0, size.x, size.y});
      }
      break;
    case Role::Sheet: {
      Back(part);
      if (spot.inner) {
        Pass inner(part, size, landscape_);
        const float pad = spot.inner->padding;
        inner.Run(*spot.inner, Rect{pad, pad, size.x - 2 * pad, size.y - 2 * pad}, Rect{0, 0, size.x, size.y});
      }
      break;
    }
    case Role::Backdrop:
      if (auto* image = part.GetComponent<platform::Image>(); image && !image->sprite()) image->SetColor(kDim);
      break;
    case Role::Fill:
    case Role::Mark:
    case Role::Gap: break;
  }
}

// A list's or grid's cells: the layout group that stands them in order, and each cell's own parts.
void Pass::DressCells(const Spot& spot, GameObject& part, Vector2 size) {
  GameObject* content = &part;
  auto* scroll = part.GetComponent<platform::ScrollRect>();
  if (scroll && scroll->content()) content = &scroll->content()->gameObject();
  // A scroll view's own plate is a dark well under its rows, not a white square.
  if (auto* well = part.GetComponent<platform::Image>(); scroll && well && !well->sprite()) well->SetColor(kWell);
  Vector2 cell = spot.cell;
  if (spot.role == Role::List) {
    // A group the placer finds in place keeps its settings (its window may have changed them).
    platform::VerticalLayoutGroup* column = nullptr;
    if (!content->GetComponent<platform::LayoutGroup>())
      column = content->AddComponent<platform::VerticalLayoutGroup>();
    if (column) {
      column->SetSpacing(12);
      column->SetChildControlWidth(true);
      column->SetChildForceExpandWidth(true);
      column->SetChildControlHeight(true);
      column->SetChildForceExpandHeight(false);
      column->SetChildAlignment(platform::TextAnchor::UpperCenter);
    }
    cell.x = size.x;
  } else {
    auto* grid = content->GetComponent<platform::GridLayoutGroup>();
    if (!grid && !content->GetComponent<platform::LayoutGroup>()) {
      grid = content->AddComponent<platform::GridLayoutGroup>();
      if (grid) {
        grid->SetSpacing({12, 12});
        grid->SetChildAlignment(platform::TextAnchor::UpperCenter);
        grid->SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount);
      }
    }
    // The columns follow the grid's width, in each orientation.
    if (grid && cell.x > 0 && cell.y > 0) {
      grid->SetCellSize(cell);
      grid->SetConstraintCount(std::max(1, static_cast<int>((size.x + 12) / (cell.x + 12))));
    }
  }
  if (scroll && content != &part) {
    auto* fit = content->GetComponent<platform::ContentSizeFitter>();
    if (!fit) fit = content->AddComponent<platform::ContentSizeFitter>();
    if (fit) fit->SetVerticalFit(platform::ContentSizeFitter::FitMode::PreferredSize);
  }
  auto* placer = content->GetComponent<CellPlacer>();
  if (!placer) placer = content->AddComponent<CellPlacer>();
  if (!placer) return;
  // A table of the other orientation places the cells otherwise: all of them again.
  if (placer->inner != spot.inner || placer->cell.x != cell.x || placer->cell.y != cell.y) placer->Forget();
  placer->inner = spot.inner;
  placer->cell = cell;
  placer->rowHeight = spot.role == Role::List ? cell.y : 0;
  placer->PlaceNew();
}

// The root's rectangle in its own units, and the safe area in them.
struct Screenful {
  Vector2 size;
  Rect safe;
};

Screenful ScreenfulOf(GameObject& root) {
  RectTransform* rect = RectTransform::Of(root);
  const Vector2 size = rect ? rect->size() : Vector2{};
  Screenful s{size, Rect{0, 0, size.x, size.y}};
  if (!rect || !platform::Canvas::Of(&root) || size.x <= 0 || size.y <= 0) return s;
  const Rect world = rect->worldRect();
  if (world.width <= 0 || world.height <= 0) return s;
  // The safe area is in screen pixels, the root's world space of a screen canvas.
  const Rect safe = platform::Screen::safeArea();
  const float kx = size.x / world.width, ky = size.y / world.height;
  const float x0 = std::clamp((safe.x - world.x) * kx, 0.0f, size.x);
  const float y0 = std::clamp((safe.y - world.y) * ky, 0.0f, size.y);
  const float x1 = std::clamp((safe.xMax() - world.x) * kx, x0, size.x);
  const float y1 = std::clamp((safe.yMax() - world.y) * ky, y0, size.y);
  if (x1 - x0 > 0 && y1 - y0 > 0) s.safe = Rect{x0, y0, x1 - x0, y1 - y0};
  return s;
}

void PlaceTop(GameObject& root, const Table& portrait) {
  const Screenful screen = ScreenfulOf(root);
  if (screen.size.x <= 0 || screen.size.y <= 0) return;
  const bool landscape = screen.size.x > screen.size.y;
  const Table& table = landscape && portrait.turned ? *portrait.turned : portrait;
  Pass pass(root, screen.size, landscape);
  const Rect safe{screen.safe.x + kScreenMargin, screen.safe.y + kScreenMargin,
                  std::max(0.0f, screen.safe.width - 2 * kScreenMargin),
                  std::max(0.0f, screen.safe.height - 2 * kScreenMargin)};
  if (table.panel.x <= 0) {
    pass.Run(table, safe, safe);
    return;
  }
  Vector2 panel = table.panel;
  if (landscape) {
    const int columns = Pass::ColumnsOf(table);
    panel.x = table.landscape.x > 0 ? table.landscape.x : (columns > 1 ? std::max(panel.x, kLandscapeWidth) : panel.x);
    panel.y = table.landscape.y > 0 ? table.landscape.y : panel.y;
  }
  if (panel.y <= 0) panel.y = Pass::NeededHeight(table, landscape) + 2 * table.padding;
  panel.x = std::min(panel.x, safe.width);
  panel.y = std::min(panel.y, safe.height);
  const Vector2 centre = safe.center();
  const Rect frame{centre.x - panel.x / 2, centre.y - panel.y / 2, panel.x, panel.y};
  // The backing, under everything else of the window.
  platform::Transform* existing = root.transform().Find("Frame");
  GameObject* back = existing ? &existing->gameObject() : GameObject::Create("Frame", &root);
  back->transform().SetSiblingIndex(0);
  const Rect whole{0, 0, screen.size.x, screen.size.y};
  RectTransform* backRect = RectTransform::Of(*back);
  backRect->SetAnchors({frame.x / whole.width, frame.y / whole.height},
                       {frame.xMax() / whole.width, frame.yMax() / whole.height});
  backRect->SetSizeDelta({0, 0});
  backRect->SetAnchoredPosition({0, 0});
  Back(*back);
  const float pad = table.padding;
  pass.Run(table, Rect{frame.x + pad, frame.y + pad, frame.width - 2 * pad, frame.height - 2 * pad}, frame);
}

// Lays a window out again when its canvas changes size or turns.
class PlacedWindow : public platform::Component {
 public:
  const Table* table = nullptr;
  Vector2 placedAt{-1, -1};

  void PlaceIfChanged() {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!table || !rect) return;
    const Vector2 size = rect->size();
    if (size.x == placedAt.x && size.y == placedAt.y) return;
    placedAt = size;
    PlaceTop(gameObject(), *table);
  }

 protected:
  void OnEnable() override { PlaceIfChanged(); }
  void LateUpdate() override { PlaceIfChanged(); }
};

}  // namespace

void Place(platform::GameObject& root, const Table& table) {
  auto* placed = root.GetComponent<PlacedWindow>();
  if (!placed) placed = root.AddComponent<PlacedWindow>();
  if (!placed) return;
  placed->table = &table;
  placed->placedAt = {-1, -1};
  placed->PlaceIfChanged();
}

void PlaceNow(platform::GameObject& root, const Table& table) {
  RectTransform* rect = RectTransform::Of(root);
  if (!rect) return;
  PlaceNow(root, table, rect->size());
}

void PlaceNow(platform::GameObject& root, const Table& table, platform::Vector2 size) {
  if (size.x <= 0 || size.y <= 0) return;
  Pass pass(root, size, size.x > size.y);
  const float pad = table.padding;
  pass.Run(table, Rect{pad, pad, size.x - 2 * pad, size.y - 2 * pad}, Rect{0, 0, size.x, size.y});
}

namespace {

// Whether the part at `index` of shown parts laid `perRow` to a row (0: one row) starts a row.
bool RowStarts(std::size_t index, int perRow) {
  return perRow > 0 ? index % static_cast<std::size_t>(perRow) == 0 : index == 0;
}

class ShownRow : public platform::Component {
 public:
  int perRow = 0;  // 0: all in one row

  // The row's parts, found once: the row looks at them every frame.
  void SetSpots(std::span<const Spot> row) {
    spots = row;
    parts_.clear();
    for (const Spot& spot : spots) {
      platform::Transform* part = gameObject().transform().Find(std::string(spot.path));
      parts_.emplace_back(part ? &part->gameObject() : nullptr);
    }
    placedAt_ = {-1, -1};
  }

  void PlaceIfChanged() {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    const Vector2 size = rect->size();
    std::vector<bool> shown;
    shown.reserve(parts_.size());
    for (const platform::Ref<GameObject>& part : parts_) shown.push_back(part && part->activeSelf());
    if (size.x == placedAt_.x && size.y == placedAt_.y && shown == shown_) return;
    placedAt_ = size;
    shown_ = shown;
    std::vector<Spot> row;
    for (std::size_t i = 0; i < spots.size(); ++i) {
      if (!shown[i]) continue;
      Spot spot = spots[i];
      spot.caption = kNoCaption;
      spot.flow = RowStarts(row.size(), perRow) ? Flow::Below : Flow::Beside;
      row.push_back(spot);
    }
    // A short last row keeps the columns of the rows above: empty places after its parts.
    while (perRow > 0 && row.size() % static_cast<std::size_t>(perRow) != 0)
      row.push_back(Spot{.role = Role::Gap, .flow = Flow::Beside});
    if (!row.empty()) PlaceNow(gameObject(), Table{row, {}, {}, 0}, size);
  }

 protected:
  void OnEnable() override { PlaceIfChanged(); }
  void LateUpdate() override { PlaceIfChanged(); }

 private:
  std::span<const Spot> spots;
  std::vector<platform::Ref<GameObject>> parts_;
  Vector2 placedAt_{-1, -1};
  std::vector<bool> shown_;
};

}  // namespace

void PlaceShownInRow(platform::GameObject& row, std::span<const Spot> spots) { PlaceShownInRows(row, spots, 0); }

void PlaceShownInRows(platform::GameObject& rows, std::span<const Spot> spots, int perRow) {
  // Dressed and captioned once as all of them; the shown ones then fill the rows in order.
  std::vector<Spot> all(spots.begin(), spots.end());
  for (std::size_t i = 0; i < all.size(); ++i) all[i].flow = RowStarts(i, perRow) ? Flow::Below : Flow::Beside;
  RectTransform* rect = RectTransform::Of(rows);
  const Vector2 size = rect && rect->size().x > 0 && rect->size().y > 0 ? rect->size() : Vector2{kButtonWidth, 104};
  PlaceNow(rows, Table{all, {}, {}, 0}, size);
  auto* shown = rows.GetComponent<ShownRow>();
  if (!shown) shown = rows.AddComponent<ShownRow>();
  if (!shown) return;
  shown->perRow = perRow;
  shown->SetSpots(spots);
  shown->PlaceIfChanged();
}

void ScreenFit::Apply() {
  auto* scaler = gameObject().GetComponent<platform::CanvasScaler>();
  if (!scaler) return;
  const bool landscape = platform::Screen::width() > platform::Screen::height();
  const Vector2 reference = landscape ? Vector2{1920, 1080} : platform::Canvas::kDefaultScreenSize;
  const float match = landscape ? 1.0f : 0.0f;
  if (scaler->referenceResolution.x == reference.x && scaler->referenceResolution.y == reference.y &&
      scaler->matchWidthOrHeight == match)
    return;
  scaler->referenceResolution = reference;
  scaler->matchWidthOrHeight = match;
  scaler->Apply();
}

}  // namespace window_layout
