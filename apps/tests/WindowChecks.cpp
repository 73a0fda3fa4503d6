/*
 * Walks an open window's object tree and reports what a player would see go wrong as lines of
 * text, each led by the object's path. GeometryFaults measures boxes, text room and overlaps;
 * LookFaults judges contrast, stretched pictures and blank squares; TapEveryControl taps controls
 * one by one and reopens the window when a tap closes it. They share the helpers that decide what
 * is drawn, clipped and hit, and keep no state between calls. Boxes are compared in world units
 * and text layouts in the window's own units, with UnitsPerPixel converting between them. Rects
 * are only true after a layout pass, so canvases are updated before measuring.
 */
#include "apps/tests/WindowChecks.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "social/help/LanguageUI.h"
#include "ui/BaseView.h"
#include "ui/widgets/HoldButton.h"
#include "uiscene/WindowLayout.h"

namespace window_checks {

namespace {

using platform::GameObject;
using platform::Rect;
using platform::RectTransform;

// Rounded to whole units for the messages only: {10.4, 19.6, 300, 40} reads "(10,20 300x40)".
std::string Describe(Rect r) {
  std::ostringstream out;
  out << "(" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
      << std::lround(r.height) << ")";
  return out.str();
}

// Each axis is clamped on its own, so rects that miss each other sideways may still share a
// height: {0,0,10,10} and {20,5,10,10} give width 0 and height 5. Callers must test every axis
// they care about.
Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A positive tolerance lets the inner rect stick out by that much on each side before it counts as
// outside.
bool Inside(Rect inner, Rect outer, float tolerance) {
  return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance && inner.xMax() <= outer.xMax() + tolerance &&
         inner.yMax() <= outer.yMax() + tolerance;
}

// An object counts as below itself. Reaches relies on this when a tap lands on the control's own
// graphic, and the panel check when the graphic sits on the frame itself.
bool IsBelow(const GameObject& go, const GameObject& root) {
  for (const GameObject* at = &go; at; at = at->parent())
    if (at == &root) return true;
  return false;
}

// The alpha the canvas groups above `go` leave it (0: hidden), and whether they let taps through.
float GroupAlpha(const GameObject& go) {
  // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. A group that ignores its parents still
  // adds its own alpha and then ends the walk, so the inner one alone would leave 0.5.
  float alpha = 1;
  for (const GameObject* at = &go; at; at = at->parent()) {
    if (const auto* group = at->GetComponent<platform::CanvasGroup>()) {
      alpha *= group->alpha();
      if (group->ignoreParentGroups()) break;
    }
  }
  return alpha;
}

// What the masks above `go` leave of `rect`.
Rect Clipped(const GameObject& go, Rect rect) {
  // Starts at the parent, because a mask cuts what is below it and not its own box. Nested masks
  // narrow the rect one after another, and a result with no width or height means nothing is left
  // to see.
  for (const GameObject* at = go.parent(); at; at = at->parent())
    if (at->GetComponent<platform::RectMask2D>() || at->GetComponent<platform::Mask>())
      if (const auto* mask = at->GetComponent<RectTransform>()) rect = Intersect(rect, mask->worldRect());
  return rect;
}

// An object without a RectTransform takes up no room, so Drawn and Reaches both turn it down.
Rect WorldRect(const GameObject& go) {
  const auto* rect = go.GetComponent<RectTransform>();
  return rect ? rect->worldRect() : Rect{};
}

// A graphic the screen shows: active, seen through its groups, not an icon still without its
// picture, and not cut away by a mask.
bool Drawn(const platform::Graphic& graphic, Rect& shown) {
  // The cheap tests come first, and `shown` is written only once they pass, so callers may read it
  // only after a true result.
  const GameObject& go = graphic.gameObject();
  if (!go.activeInHierarchy() || !graphic.enabled()) return false;
  if (graphic.color().a <= 0.01f || GroupAlpha(go) <= 0.01f) return false;
  // A text is neither of these two kinds and passes through even when it says nothing, so callers
  // that need words must test the parsed text themselves.
  if (auto* image = dynamic_cast<const platform::Image*>(&graphic); image && !image->sprite() && !image->drawnEmpty())
    return false;
  if (auto* raw = dynamic_cast<const platform::RawImage*>(&graphic); raw && !raw->texture() && !raw->drawnEmpty())
    return false;
  shown = Clipped(go, WorldRect(go));
  return shown.width > 0.5f && shown.height > 0.5f;
}

bool Interactive(const platform::Selectable& selectable) {
  const GameObject& go = selectable.gameObject();
  // Uses the same alpha limit as Drawn, so a control in a faded-out group is no more tappable here
  // than its graphics are visible.
  return go.activeInHierarchy() && selectable.enabled() && selectable.IsInteractable() && GroupAlpha(go) > 0.01f;
}

// The object a tap at `point` lands on first, or null.
GameObject* Hit(platform::Vector2 point) {
  auto* events = platform::EventSystem::Instance();
  if (!events) return nullptr;
  const std::vector<platform::RaycastResult> hits = events->RaycastAll(point);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool Reaches(const platform::Selectable& selectable) {
  // Tries the middle of the part the masks leave, not of the whole box: a button 100 wide with
  // only its left 40 showing is tried at 20. A hit on a child, such as the caption, counts as the
  // control. TapEveryControl taps this same point, so the two must stay in step.
  const Rect r = Clipped(selectable.gameObject(), WorldRect(selectable.gameObject()));
  if (r.width <= 0 || r.height <= 0) return false;
  GameObject* hit = Hit(r.center());
  return hit && IsBelow(*hit, selectable.gameObject());
}

// A text or a picture shows on `go` or below it.
bool SaysSomething(const GameObject& go) {
  // A plate drawn without a sprite or texture passes Drawn when it is marked to be drawn empty,
  // but it says nothing to the player, so a picture counts here only if it holds its image.
  for (platform::Graphic* graphic : go.GetComponentsInChildren<platform::Graphic>(false)) {
    Rect shown;
    if (!Drawn(*graphic, shown)) continue;
    if (auto* text = dynamic_cast<platform::TextGraphic*>(graphic)) {
      if (text->GetParsedText().find_first_not_of(" \n\t") != std::string::npos) return true;
    } else if (auto* image = dynamic_cast<platform::Image*>(graphic); image && image->sprite()) {
      return true;
    } else if (auto* raw = dynamic_cast<platform::RawImage*>(graphic); raw && raw->texture()) {
      return true;
    }
  }
  return false;
}

// Window units to one world unit: at a scale of 0.5 this is 2, so a box 20 high in the world has
// 40 units of room for text. A scale that is not positive falls back to 1 rather than dividing by
// zero.
float UnitsPerPixel(const BaseView& view) {
  const float scale = view.transform().lossyScale().x;
  return scale > 0 ? 1 / scale : 1;
}

}  // namespace

// Climbs to the window's own object: a view standing directly on a canvas that is not itself a
// view. Views nested inside a window do not stop the climb. Without such an object the path runs
// up to the topmost parent. AtPath reads these paths back, so a change of format here must be
// matched there.
std::string PathOf(const GameObject& go) {
  std::vector<const GameObject*> chain;
  for (const GameObject* at = &go; at; at = at->parent()) {
    chain.push_back(at);
    if (at->GetComponent<BaseView>() && at->parent() && !at->parent()->GetComponent<BaseView>() &&
        at->parent()->GetComponent<platform::Canvas>())
      break;
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->name();
  }
  return path;
}

std::vector<std::string> GeometryFaults(BaseView& view) {
  std::vector<std::string> faults;
  // Without this pass the rects read below could be those from before the latest layout change.
  platform::Canvas::ForceUpdateCanvases();
  GameObject& root = view.gameObject();
  const Rect screen = WorldRect(root);
  const float pixel = 1 / UnitsPerPixel(view);
  // One and a half window units expressed in world units, so the slack stays the same to the
  // layout at any screen scale: at a scale of 0.5 it is 0.75.
  const float tolerance = 1.5f * pixel;
  platform::Transform* frame = root.transform().Find("Frame");
  // A window without a "Frame" child is held to the screen alone; the panel test below also asks
  // for `frame`.
  const Rect panel = frame ? WorldRect(frame->gameObject()) : screen;
  const auto fault = [&](const GameObject& go, const std::string& what) { faults.push_back(PathOf(go) + ": " + what); };

  int drawn = 0;
  std::vector<std::pair<const platform::TextGraphic*, Rect>> texts;
  for (platform::Graphic* graphic : root.GetComponentsInChildren<platform::Graphic>(false)) {
    Rect shown;
    if (!Drawn(*graphic, shown)) continue;
    // Counted before the backdrop is skipped, so a window with nothing but a full-screen graphic
    // does not count as showing nothing.
    ++drawn;
    const GameObject& go = graphic->gameObject();
    // A backdrop over the whole screen dims it on purpose.
    if (shown.width >= screen.width * 0.99f && shown.height >= screen.height * 0.99f) continue;
    // `shown` is already cut by the masks, so list rows running past their viewport do not count
    // as leaving the screen. Graphics under the frame are held to the screen only; the panel test
    // is for those placed beside it.
    if (!Inside(shown, screen, tolerance))
      fault(go, "leaves the screen " + Describe(shown) + " of " + Describe(screen));
    else if (frame && !IsBelow(go, frame->gameObject()) && !Inside(shown, panel, tolerance))
      fault(go, "leaves the window's panel " + Describe(shown) + " of " + Describe(panel));
    auto* text = dynamic_cast<platform::TextGraphic*>(graphic);
    if (!text) continue;
    const std::string parsed = text->GetParsedText();
    if (parsed.find_first_not_of(" \n\t") == std::string::npos) continue;
    if (text->fontSize() < window_layout::kLegibleTextSize)
      fault(go, "text \"" + parsed + "\" at " + std::to_string(std::lround(text->fontSize())) +
                    " units, below the legible size");
    const Rect own = WorldRect(go);
    const platform::TextLayout layout = text->CurrentLayout();
    const float units = UnitsPerPixel(view);
    // Only truncating texts lose lines. The overhang must pass one unit and also cost a whole
    // line: a box 40 units high with lines of 18 fits 2, so three lines are a fault. The line
    // height is kept at 1 or more to avoid a division by zero.
    if (text->verticalOverflow() == platform::VerticalWrapMode::Truncate && !layout.lines.empty() &&
        layout.height > own.height * units + 1 && layout.lines.size() > 0) {
      const int fitting = static_cast<int>(own.height * units / std::max(1.0f, layout.lineHeight));
      if (fitting < static_cast<int>(layout.lines.size()))
        fault(go, "text \"" + parsed + "\" needs " + std::to_string(layout.lines.size()) + " lines, " +
                      std::to_string(fitting) + " fit");
    }
    if (layout.width > own.width * units + 1) fault(go, "text \"" + parsed + "\" is wider than its place");
    // A caption from the dialog table may say what its object is named.
    const GameObject* parent = go.parent();
    // A text equal to its object's or its parent's name is taken for a placeholder nobody filled
    // in. Objects with a LanguageUI are let off, as their caption may match by right.
    if (!go.GetComponent<LanguageUI>() && (parsed == go.name() || (parent && parsed == parent->name())))
      fault(go, "shows its object's name \"" + parsed + "\"");
    // Keeps the clipped rect, so two texts clash below only where both can be seen.
    texts.emplace_back(text, shown);
  }
  if (drawn == 0) faults.push_back(PathOf(root) + ": shows nothing");
  // Texts stacked over each other are unreadable.
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      // Boxes may share up to four tolerances, six window units, on either axis, since the boxes
      // of neighbouring texts can touch while their letters stay apart.
      const Rect both = Intersect(texts[i].second, texts[j].second);
      if (both.width > 4 * tolerance && both.height > 4 * tolerance)
        fault(texts[i].first->gameObject(), "its text lies over " + PathOf(texts[j].first->gameObject()));
    }

  // Controls a tap reaches must not lie over each other, and a button says what it does.
  std::vector<platform::Selectable*> reachable;
  // A control whose middle is covered is dropped here, so the overlap test below finds pairs that
  // partly cover each other while both still take taps at their middle.
  for (platform::Selectable* selectable : root.GetComponentsInChildren<platform::Selectable>(false))
    if (Interactive(*selectable) && Reaches(*selectable)) reachable.push_back(selectable);
  // An empty cell of a grid shows its slot's plate, as the bag's empty slots do.
  const auto emptyCell = [](const platform::Selectable& selectable) {
    // Only a direct child of a grid qualifies, and its plate must really be drawn; an invisible
    // button in a grid is still a fault.
    const GameObject* parent = selectable.gameObject().parent();
    Rect shown;
    return parent && parent->GetComponent<platform::GridLayoutGroup>() && selectable.targetGraphic() &&
           Drawn(*selectable.targetGraphic(), shown);
  };
  // Toggles and other controls that are not buttons need no caption. A button as large as the
  // screen is let off too, as it has no plate to label.
  for (platform::Selectable* selectable : reachable)
    if (const Rect r = WorldRect(selectable->gameObject());
        dynamic_cast<platform::Button*>(selectable) && !SaysSomething(selectable->gameObject()) &&
        !emptyCell(*selectable) && !(r.width >= screen.width * 0.99f && r.height >= screen.height * 0.99f))
      fault(selectable->gameObject(), "a button that shows neither a text nor a picture");
  for (std::size_t i = 0; i < reachable.size(); ++i)
    for (std::size_t j = i + 1; j < reachable.size(); ++j) {
      const GameObject& a = reachable[i]->gameObject();
      const GameObject& b = reachable[j]->gameObject();
      // A control inside another, such as a button in a tappable row, lies over it by design.
      if (IsBelow(a, b) || IsBelow(b, a)) continue;
      const Rect both = Intersect(Clipped(a, WorldRect(a)), Clipped(b, WorldRect(b)));
      if (both.width > tolerance && both.height > tolerance) fault(a, "lies over " + PathOf(b));
    }

  // A list with rows shows its first one.
  for (platform::RecyclingListView* list : root.GetComponentsInChildren<platform::RecyclingListView>(false)) {
    if (!list->gameObject().activeInHierarchy() || GroupAlpha(list->gameObject()) <= 0.01f) continue;
    // A list with no source or no rows has nothing to show and is not a fault.
    if (!list->source || list->source->GetNumberOfCells() == 0) continue;
    bool shows = false;
    // One active cell with some height left inside its masks and the screen is enough, whichever
    // row it holds.
    for (const auto& active : list->ActiveCells()) {
      platform::Component* cell = active.cell.get();
      Rect shown;
      if (cell && cell->gameObject().activeInHierarchy() &&
          Intersect(Clipped(cell->gameObject(), WorldRect(cell->gameObject())), screen).height > 0)
        shows = true;
    }
    if (!shows) fault(list->gameObject(), "holds rows but shows none");
  }
  for (platform::ScrollRect* scroll : root.GetComponentsInChildren<platform::ScrollRect>(false)) {
    if (!scroll->gameObject().activeInHierarchy() || GroupAlpha(scroll->gameObject()) <= 0.01f) continue;
    RectTransform* content = scroll->content();
    if (!content) continue;
    const Rect view_rect = WorldRect(scroll->gameObject());
    // Judges the first switched-on child alone and stops there, since later rows may well lie
    // below the viewport. Inactive children, such as a hidden row template, are passed over.
    for (const auto& child : content->gameObject().children()) {
      if (!child->activeSelf()) continue;
      if (Intersect(WorldRect(*child), view_rect).height <= 0) fault(*child, "the list's first row does not show");
      break;
    }
  }
  return faults;
}

namespace {

// The relative luminance of a colour and the contrast of two, as the web's guidelines define them.
float Luminance(platform::Color c) {
  // Turns a gamma-coded channel into linear light before weighting. The weights add up to 1, so
  // black gives 0 and white gives 1.
  const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(platform::Color a, platform::Color b) {
  // The order of the colours does not matter. White on black gives 1.05 / 0.05 = 21; white on a
  // 0.6 grey (luminance about 0.32) gives about 2.85, just under the legible limit of 3.
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Below this a short text is hard to read on its plate (the guidelines' figure for large text).
constexpr float kLegibleContrast = 3;

}  // namespace

// The texts come in the order of the child walk. Blank ones are included, because Drawn looks at
// the box and colour and not at the words.
std::vector<std::string> ShownTexts(BaseView& view) {
  platform::Canvas::ForceUpdateCanvases();
  std::vector<std::string> shown;
  for (platform::TextGraphic* text : view.gameObject().GetComponentsInChildren<platform::TextGraphic>(false)) {
    Rect drawn;
    if (Drawn(*text, drawn)) shown.push_back(text->GetParsedText());
  }
  return shown;
}

// One walk judges texts and pictures as it meets them and gathers the plain plates; the blank
// squares have to wait until the walk ends, because a text lying on a plate is met after it.
std::vector<std::string> LookFaults(BaseView& view) {
  std::vector<std::string> faults;
  platform::Canvas::ForceUpdateCanvases();
  GameObject& root = view.gameObject();
  const auto fault = [&](const GameObject& go, const std::string& what) { faults.push_back(PathOf(go) + ": " + what); };
  // The plates of controls: a field's or a switch's light plate is meant to be blank.
  std::vector<const platform::Graphic*> plates;
  for (platform::Selectable* selectable : root.GetComponentsInChildren<platform::Selectable>(false))
    if (selectable->targetGraphic()) plates.push_back(selectable->targetGraphic());
  const auto isPlate = [&](const platform::Graphic* g) {
    return std::find(plates.begin(), plates.end(), g) != plates.end();
  };

  // In drawing order: each text is judged against the last plain plate drawn under its middle.
  std::vector<std::pair<const platform::Image*, Rect>> drawnPlain;
  std::vector<std::pair<const platform::TextGraphic*, Rect>> texts;
  for (platform::Graphic* graphic : root.GetComponentsInChildren<platform::Graphic>(false)) {
    Rect shown;
    if (!Drawn(*graphic, shown)) continue;
    if (auto* text = dynamic_cast<platform::TextGraphic*>(graphic)) {
      if (text->GetParsedText().find_first_not_of(" \n\t") == std::string::npos) continue;
      texts.emplace_back(text, shown);
      const platform::Vector2 middle = shown.center();
      // Searches from the latest plate back, so the first one under the text's middle is the one
      // on top. The search ends there even when that plate is too faint to judge, and the text
      // then goes without a contrast check.
      for (auto it = drawnPlain.rbegin(); it != drawnPlain.rend(); ++it) {
        const Rect& under = it->second;
        if (middle.x < under.x || middle.x > under.xMax() || middle.y < under.y || middle.y > under.yMax()) continue;
        const platform::Color plate = it->first->color();
        if (plate.a >= 0.5f && Contrast(text->color(), plate) < kLegibleContrast)
          fault(text->gameObject(),
                "text \"" + text->GetParsedText() + "\" is hard to read on " + PathOf(it->first->gameObject()));
        break;
      }
      continue;
    }
    auto* image = dynamic_cast<platform::Image*>(graphic);
    if (!image) continue;
    if (!image->sprite()) {
      drawnPlain.emplace_back(image, shown);
      continue;
    }
    // A picture keeps its proportions unless it is meant to stretch (a sliced plate, a filled bar).
    if (image->type() != platform::Image::Type::Simple || image->preserveAspect()) continue;
    // Takes the whole box and not the clipped one, since a mask cutting a picture in half does not
    // stretch it.
    const Rect own = WorldRect(image->gameObject());
    const platform::Rect& cut = image->sprite()->rect();
    if (own.height <= 0 || cut.height <= 0) continue;
    // Compared both ways, so too wide and too tall are caught alike: a square picture drawn 300 by
    // 100 has a ratio of 3 and is a fault, while 200 by 100 still passes.
    const float drawnRatio = own.width / own.height, pictureRatio = cut.width / cut.height;
    if (drawnRatio > 2.5f * pictureRatio || pictureRatio > 2.5f * drawnRatio)
      fault(image->gameObject(), "its picture is stretched out of its proportions " + Describe(own));
  }
  // A blank white square: a picture's place drawn without its picture, with nothing on it.
  for (const auto& [image, shown] : drawnPlain) {
    // All three colour channels and the alpha must be near full; a tinted or see-through plate is
    // not a missing picture, and neither is the plate of a control.
    const platform::Color c = image->color();
    if (c.r < 0.9f || c.g < 0.9f || c.b < 0.9f || c.a < 0.9f || isPlate(image)) continue;
    // `rect = shown` gives the lambda its own name for the rect, because a structured binding
    // cannot be captured directly in C++17.
    const bool carriesText = std::any_of(texts.begin(), texts.end(), [&, rect = shown](const auto& text) {
      return Intersect(text.second, rect).width > 0 && Intersect(text.second, rect).height > 0;
    });
    if (!carriesText) fault(image->gameObject(), "a blank white square " + Describe(shown));
  }
  return faults;
}

namespace {

// Whether a tap on `go` runs anything: a button's listeners, a switch's, a hold button's.
bool Bound(const GameObject& go) {
  // A hold button with no listeners of its own falls through to the button or toggle on the same
  // object. An object with none of the three counts as bound.
  if (auto* hold = go.GetComponent<HoldButton>();
      hold && (hold->onClick.HasListeners() || hold->onLongPress.HasListeners()))
    return true;
  if (auto* button = go.GetComponent<platform::Button>()) return button->onClick.HasListeners();
  if (auto* toggle = go.GetComponent<platform::Toggle>()) return toggle->onValueChanged.HasListeners();
  return true;
}

// Counts the runs of what a tap on `go` sets off, while it lives.
class Probe {
 public:
  // Hooks one event only, asking for the hold button first as Bound does. The listener added here
  // would itself make HasListeners true, so Bound has to be asked before a Probe exists.
  explicit Probe(GameObject& go) {
    if (auto* hold = go.GetComponent<HoldButton>()) {
      hold_ = hold;
      id_ = hold->onClick.AddListener([this] { ++runs_; });
    } else if (auto* button = go.GetComponent<platform::Button>()) {
      button_ = button;
      id_ = button->onClick.AddListener([this] { ++runs_; });
    } else if (auto* toggle = go.GetComponent<platform::Toggle>()) {
      toggle_ = toggle;
      id_ = toggle->onValueChanged.AddListener([this](bool) { ++runs_; });
    }
  }
  ~Probe() {
    // At most one of the three references was set, so each is tested before the listener is taken
    // off.
    if (HoldButton* h = hold_.get()) h->onClick.RemoveListener(id_);
    if (platform::Button* b = button_.get()) b->onClick.RemoveListener(id_);
    if (platform::Toggle* t = toggle_.get()) t->onValueChanged.RemoveListener(id_);
  }
  // The listener holds `this`: a copy would never count a run, and its destructor would remove the
  // listener of the original.
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  int runs() const { return runs_; }

 private:
  platform::Ref<HoldButton> hold_;
  platform::Ref<platform::Button> button_;
  platform::Ref<platform::Toggle> toggle_;
  platform::UIListenerId id_{};
  int runs_ = 0;
};

// A control its list has scrolled out of sight is scrolled into it first, as a player would.
void ScrollIntoView(platform::Selectable& selectable) {
  if (Reaches(selectable)) return;
  // Only the nearest scroll area that moves vertically is tried; sideways ones are passed over.
  for (GameObject* at = selectable.gameObject().parent(); at; at = at->parent()) {
    auto* scroll = at->GetComponent<platform::ScrollRect>();
    if (!scroll || !scroll->vertical) continue;
    constexpr int kSteps = 40;
    // Goes from 1 (the top) to 0 (the bottom) in steps of 0.025, 41 positions in all. The canvases
    // are updated at each one, or Reaches would measure the old place. If no position works, the
    // list is put back to the top.
    for (int step = 0; step <= kSteps; ++step) {
      scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(step) / kSteps);
      platform::Canvas::ForceUpdateCanvases();
      if (Reaches(selectable)) return;
    }
    scroll->SetVerticalNormalizedPosition(1);
    return;
  }
}

bool IsControl(const GameObject& go) {
  return go.GetComponent<platform::Button>() || go.GetComponent<platform::Toggle>() || go.GetComponent<HoldButton>();
}

// The object at `path` (as PathOf wrote it) under the window's object.
GameObject* AtPath(BaseView& view, const std::string& path) {
  const std::string prefix = view.gameObject().name() + "/";
  // A path that does not start with this window's name belongs elsewhere and gives null, as does
  // the path of the window's own object, which has no slash after it.
  if (path.rfind(prefix, 0) != 0) return nullptr;
  platform::Transform* found = view.gameObject().transform().Find(path.substr(prefix.size()));
  return found ? &found->gameObject() : nullptr;
}

}  // namespace

TapReport TapEveryControl(BaseView& first, const std::function<BaseView*()>& reopen,
                          const std::function<void()>& settle) {
  TapReport report;
  std::vector<std::string> paths;
  // Passing true takes in inactive controls as well, so one that is bound to nothing is reported
  // even while it is hidden.
  for (platform::Selectable* selectable : first.gameObject().GetComponentsInChildren<platform::Selectable>(true)) {
    GameObject& go = selectable->gameObject();
    if (!IsControl(go)) continue;
    if (!Bound(go)) {
      report.faults.push_back(PathOf(go) + ": bound to nothing");
      continue;
    }
    // Kept as paths and not pointers, because a tap may close the window and each control is then
    // looked up afresh in the reopened one.
    paths.push_back(PathOf(go));
  }
  BaseView* view = &first;
  bool lastRan = false;
  for (std::size_t at = 0; at < paths.size(); ++at) {
    const std::string& path = paths[at];
    lastRan = false;
    // The second attempt is for a window that was closed, or covered at the control's place, and
    // has been reopened. A null from `reopen` ends the loop and is dealt with below it.
    for (int attempt = 0; attempt < 2 && view; ++attempt) {
      GameObject* go = AtPath(*view, path);
      auto* selectable = go ? go->GetComponent<platform::Selectable>() : nullptr;
      // A control its masks cut away wholly (a row scrolled out, a panel slid out) is hidden.
      const bool clippedAway = go && [&] {
        const Rect shown = Clipped(*go, WorldRect(*go));
        return shown.width <= 0 || shown.height <= 0;
      }();
      if (!selectable || !Interactive(*selectable) || clippedAway) {
        // In an open window the control is simply out of play, so it is counted and left. In a
        // closed one its state says nothing, so the window is reopened and the control looked up
        // again.
        if (attempt == 0 && view->IsOpen()) ++report.hidden;
        if (attempt == 0 && view->IsOpen()) break;
        view = reopen();
        continue;
      }
      // Some part of the control shows by now, as one cut away wholly was left above; scrolling
      // helps when the middle of that part cannot be hit.
      ScrollIntoView(*selectable);
      if (!Reaches(*selectable)) {
        // Only a miss that survives a fresh window is a fault; the first may come from something
        // an earlier tap left lying on top.
        if (attempt == 1) {
          GameObject* hit = Hit(Clipped(*go, WorldRect(*go)).center());
          report.faults.push_back(path + ": a tap on it lands on " + (hit ? PathOf(*hit) : std::string("nothing")));
          break;
        }
        view = reopen();
        continue;
      }
      // Must be in place before the tap and outlive `settle`, so that a listener which runs late
      // is still counted.
      Probe probe(*go);
      if (auto* events = platform::EventSystem::Instance()) events->Tap(Clipped(*go, WorldRect(*go)).center());
      // `settle` may be empty, and it is called only when the tap has run nothing yet, to let
      // pending work finish before the control is judged.
      if (probe.runs() == 0 && settle) settle();
      if (probe.runs() > 0) {
        ++report.tapped;
        lastRan = true;
      } else
        report.faults.push_back(path + ": a tap on it runs nothing");
      if (!view->IsOpen()) view = reopen();
      break;
    }
    // With five paths, if the tap on index 1 ran and the window would not reopen, indexes 2 to 4
    // are listed as untried. If nothing ran for this control, the failed reopening is itself the
    // fault.
    if (!view) {
      // A tap that did its work may leave the player where the window no longer opens (a trip):
      // the controls after it go untried, and are named.
      if (lastRan)
        report.untried.assign(paths.begin() + static_cast<std::ptrdiff_t>(at) + 1, paths.end());
      else
        report.faults.push_back(path + ": the window could not be opened again");
      break;
    }
  }
  return report;
}

}  // namespace window_checks
