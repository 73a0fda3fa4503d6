/*
 * Applies values to widgets and makes new pictures out of existing ones. Setters that take a Ref
 * change nothing when it is empty, so callers need no check of their own. The RichText setters and
 * GetText assemble their text in one shared string builder, cleared before each use. The picture
 * functions check the source, get their target from NewPicture, fill it pixel by pixel and end in
 * Finish; a refusal logs an error and gives null, and the source is only read. SetAvatar works
 * asynchronously: its callbacks change the image after the call has returned.
 */
#include "core/scene/SceneUtilsWidgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/scene/SceneUtilsBuilder.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/utils/WebAddress.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/LayoutRebuilder.h"

namespace KDR::Scene::SceneUtils {

using platform::Color;
using platform::Ref;
using platform::Texture2D;
using platform::TextureFormat;
using platform::Vector2;
using TexturePtr = std::shared_ptr<Texture2D>;

// ---- visibility

bool SetActiveResult(const Ref<platform::GameObject>& gameObject, bool isActive) {
  platform::GameObject* go = gameObject.get();
  // True is reported only for a real change. The comparison uses the object's own flag, so an
  // object that is switched on under a hidden parent counts as active already.
  if (!go || go->activeSelf() == isActive) return false;
  go->SetActive(isActive);
  return true;
}

bool SetActiveResult(const Ref<platform::Component>& component, bool isActive) {
  platform::Component* c = component.get();
  return c && SetActiveResult(Ref<platform::GameObject>(&c->gameObject()), isActive);
}

void SetActive(const Ref<platform::Component>& component, bool isActive) { SetActiveResult(component, isActive); }
void SetActive(const Ref<platform::GameObject>& gameObject, bool isActive) { SetActiveResult(gameObject, isActive); }

void SetActiveUISceneObject(const Ref<platform::UIBehaviour>& uiBehaviour, bool isActive) {
  // The flag is passed on without comparing it first, unlike in SetActiveResult.
  if (platform::UIBehaviour* b = uiBehaviour.get()) b->gameObject().SetActive(isActive);
}

// ---- texts

void SetText(const Ref<platform::Text>& text, std::string_view s) {
  if (platform::Text* t = text.get()) t->SetText(s);
}

void SetText(const Ref<platform::Text>& text, int32_t s) {
  if (platform::Text* t = text.get()) t->SetText(std::to_string(s));
}

void SetText(const Ref<platform::RichText>& text, std::string_view s) {
  platform::RichText* t = text.get();
  if (!t) return;
  // The buffer still holds the previous text, hence the clear. `s` must not be a view into this
  // same buffer, because it would be wiped before being read.
  std::string& sb = stringBuilder();
  sb.clear();
  sb.append(s);
  t->SetText(sb);
}

void SetText(const Ref<platform::RichText>& text, const std::vector<std::string>& str) {
  platform::RichText* t = text.get();
  if (!t) return;
  std::string& sb = stringBuilder();
  sb.clear();
  for (const std::string& element : str) sb += element;
  t->SetText(sb);
}

std::string GetText(const std::vector<std::string>& str) {
  std::string& sb = stringBuilder();
  sb.clear();
  for (const std::string& element : str) sb += element;
  // Returning by value copies the buffer, so the result survives the next use of the builder.
  return sb;
}

std::string EscapeRichText(std::string_view playerText) {
  // A lone '<' inside noparse is shown as it is and cannot start a tag; nothing the player types can
  // close the noparse early, since it holds no other character.
  static constexpr std::string_view kLessThan = "<noparse><</noparse>";
  std::string out;
  // Room for a text without less-than signs; each such sign grows from one byte to 20, and the
  // string then extends itself.
  out.reserve(playerText.size());
  for (char c : playerText) {
    if (c == '<')
      out += kLessThan;
    else
      out += c;
  }
  return out;
}

void SetPlayerText(const Ref<platform::Text>& text, std::string_view playerText) {
  // Testing the reference first saves the escaping for an empty one. The view points into a
  // temporary that lives until the end of this statement.
  if (text) SetText(text, std::string_view(EscapeRichText(playerText)));
}

void SetPlayerText(const Ref<platform::RichText>& text, std::string_view playerText) {
  if (text) SetText(text, std::string_view(EscapeRichText(playerText)));
}

namespace {

// The digit's value 0 to 15, or -1 for any other character, which the parser takes as a refusal of
// the whole colour.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // std::tolower is undefined for negative values, and a plain char may be negative for non-ASCII
  // bytes, hence the casts.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

bool TryParseHtmlString(std::string_view html, Color& color) {
  // Accepts "#" with 3, 4, 6 or 8 hex digits, or one of the names below in any case. `color` is
  // written only on success, so after false it keeps the caller's value.
  if (html.empty()) return false;
  if (html.front() == '#') {
    std::string_view hex = html.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255, so the forms with 3 or 6 digits, which never reach the fourth channel,
    // come out opaque.
    int channels[4] = {0, 0, 0, 255};
    const bool shortForm = hex.size() <= 4;
    const std::size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
      if (shortForm) {
        int d = HexDigit(hex[i]);
        if (d < 0) return false;
        // Times 17 repeats the digit: 8 becomes 136, which is 0x88, and f becomes 255. So "#f80"
        // gives 255, 136, 0.
        channels[i] = d * 17;
      } else {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = hi * 16 + lo;
      }
    }
    color = Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
    return true;
  }
  static const struct {
    const char* name;
    uint32_t rgb;
  } kNames[] = {{"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
                {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
                {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0}, {"grey", 0x808080},
                {"black", 0x000000},     {"orange", 0xFFA500}, {"brown", 0xA52A2A},  {"maroon", 0x800000},
                {"green", 0x008000},     {"olive", 0x808000},  {"navy", 0x000080},   {"teal", 0x008080},
                {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF}};
  for (const auto& n : kNames) {
    if (!EqualsIgnoreCase(html, n.name)) continue;
    // Red sits in the top byte of the 24 bits: orange, 0xFFA500, splits into 255, 165 and 0. Names
    // are always opaque.
    color = Color(((n.rgb >> 16) & 0xFF) / 255.0f, ((n.rgb >> 8) & 0xFF) / 255.0f, (n.rgb & 0xFF) / 255.0f, 1);
    return true;
  }
  return false;
}

void AddColorWithoutChangingTextFormat(const Ref<platform::Text>& text, std::string_view color) {
  Color c;
  // A text that is no colour leaves the widget's present colour alone; `c` is read only after a
  // successful parse.
  if (text && TryParseHtmlString(color, c)) text->SetColor(c);
}

void AddColorWithoutChangingRichTextFormat(const Ref<platform::RichText>& text, std::string_view color) {
  Color c;
  if (text && TryParseHtmlString(color, c)) text->SetColor(c);
}

float GetPreferredHeight(std::string_view description, const platform::RectTransform& descriptionPanel,
                         const platform::Text& text, platform::TextGenerator* textGenerator) {
  platform::TextGenerator made;
  // A generator passed in is used for the layout and so is changed by the call; without one a
  // temporary does the work.
  platform::TextGenerator& generator = textGenerator ? *textGenerator : made;
  // The panel's width goes into the settings, so line breaks follow the panel and not the text
  // widget's own size.
  platform::TextGenerationSettings settings = text.GetGenerationSettings({descriptionPanel.rect().width, 0});
  settings.richText = true;
  settings.scaleFactor = 1;
  settings.updateBounds = true;
  settings.generateOutOfBounds = false;
  return generator.GetPreferredHeight(description, settings);
}

// ---- pictures, colours and values

void SetSpriteForImage(const Ref<platform::Image>& image, platform::SpriteRef sprite) {
  if (platform::Image* i = image.get()) i->SetSprite(std::move(sprite));
}

void SetColor(const Ref<platform::Graphic>& graphic, Color color) {
  if (platform::Graphic* g = graphic.get()) g->SetColor(color);
}

void SetApha(const Ref<platform::Graphic>& graphic, float a) {
  platform::Graphic* g = graphic.get();
  if (!g) return;
  // Reading the colour first keeps red, green and blue; only the alpha changes.
  Color c = g->color();
  c.a = a;
  g->SetColor(c);
}

void SetRaycast(const std::vector<platform::Graphic*>& graphics, bool active) {
  for (platform::Graphic* g : graphics)
    if (g) g->SetRaycastTarget(active);
}

void SetMaterial(const std::vector<platform::Image*>& graphic, const platform::MaterialRef& material) {
  for (platform::Image* g : graphic)
    if (g) g->SetMaterial(material);
}

void SetSelectableForImages(const Ref<platform::Component>& component, bool isSelectable) {
  platform::Component* c = component.get();
  if (!c) return;
  for (platform::Image* image : c->gameObject().GetComponentsInChildren<platform::Image>(true))
    image->SetRaycastTarget(isSelectable);
}

void SetSlider(const Ref<platform::Slider>& slider, float current, float require) {
  // 30 of 120 sets 0.25. The quotient is passed on as it is, so `require` must not be zero: that
  // would give infinity or NaN.
  if (platform::Slider* s = slider.get()) s->SetValue(current / require);
}

void SetSlider(const Ref<platform::Slider>& slider, float value) {
  if (platform::Slider* s = slider.get()) s->SetValue(value);
}

void SetFill(const Ref<platform::Image>& image, float current, float require) {
  // The same quotient as in SetSlider, with the same condition that `require` is not zero.
  if (platform::Image* i = image.get()) i->SetFillAmount(current / require);
}

void SetFill(const Ref<platform::Image>& image, float fillAmount) {
  if (platform::Image* i = image.get()) i->SetFillAmount(fillAmount);
}

void SetAvatar(const Ref<platform::Image>& image, const std::string& avatarURL, const platform::SpriteRef&) {
  // An address that fails the check starts no download; the image is hidden at once, as after a
  // failed download.
  if (!KDR::DataModel::Utils::IsSafeWebAddress(avatarURL)) {
    SetActive(Ref<platform::Component>(image), false);
    return;
  }
  // The callbacks run in a later frame, when the `image` parameter no longer exists, so they
  // capture this copy. Until then the image keeps its present picture and visibility.
  Ref<platform::Image> target = image;
  DownloadImage(
      avatarURL,
      [target](const DownloadedImage& picture) {
        // The picture is known by its size; the headless platform keeps no decoded pixels.
        SetSpriteForImage(target, platform::Sprite::CreateEmpty("avatar", Vector2(static_cast<float>(picture.width),
                                                                                  static_cast<float>(picture.height))));
        // Shown only after the sprite is set, so a hidden image never appears with its old
        // picture.
        SetActive(Ref<platform::Component>(target), true);
      },
      [target] { SetActive(Ref<platform::Component>(target), false); });
}

// ---- layout and pointer

namespace {

void SetStretch(platform::RectTransform* t, Vector2 pivot, Vector2 min, Vector2 max, Vector2 sizeDelta) {
  t->SetPivot(pivot);
  t->SetAnchorMin(min);
  t->SetAnchorMax(max);
  t->SetAnchoredPosition(Vector2::zero());
  // The size is relative to the span between the anchors: on a stretched axis 0 means exactly as
  // large as the parent, on a fixed axis it is the full size.
  t->SetSizeDelta(sizeDelta);
}

}  // namespace

void SetStretchAnchorAll(const Ref<platform::RectTransform>& t) {
  if (platform::RectTransform* r = t.get()) SetStretch(r, {0.5f, 0.5f}, {0, 0}, {1, 1}, {0, 0});
}

void SetStretchAnchorToSide(const Ref<platform::RectTransform>& t, Vector2 s) {
  platform::RectTransform* r = t.get();
  if (!r) return;
  // Read before SetStretch moves the anchors, because the size depends on them.
  const Vector2 size = r->size();
  // A 1 in `s` stretches that axis; a 0 pins it to the low edge and keeps its size. Left is {0,
  // 1}: a 200 by 50 panel gets pivot (0, 0.5), anchors (0, 0) to (0, 1) and size delta (200, 0),
  // so it stays 200 wide and takes the parent's height.
  SetStretch(r, {s.x / 2, s.y / 2}, {0, 0}, {s.x, s.y}, {size.x * (1 - s.x), size.y * (1 - s.y)});
}

void SetStretchAnchorToFarSide(const Ref<platform::RectTransform>& t, Vector2 s) {
  platform::RectTransform* r = t.get();
  if (!r) return;
  const Vector2 size = r->size();
  // Here `s` reads the other way round: a 1 pins the axis to the far edge and keeps its size, a 0
  // stretches it. Right is {1, 0}: pivot (1, 0.5), anchors (1, 0) to (1, 1), and the old width as
  // size delta.
  SetStretch(r, {(s.x + 1) / 2, (s.y + 1) / 2}, {s.x, s.y}, {1, 1}, {s.x * size.x, s.y * size.y});
}

void SetStretchAnchorLeft(const Ref<platform::RectTransform>& t) { SetStretchAnchorToSide(t, {0, 1}); }
void SetStretchAnchorBottom(const Ref<platform::RectTransform>& t) { SetStretchAnchorToSide(t, {1, 0}); }
void SetStretchAnchorRight(const Ref<platform::RectTransform>& t) { SetStretchAnchorToFarSide(t, {1, 0}); }
void SetStretchAnchorTop(const Ref<platform::RectTransform>& t) { SetStretchAnchorToFarSide(t, {0, 1}); }

void SetAndStretchToParentSize(const Ref<platform::RectTransform>& _mRect,
                               const Ref<platform::RectTransform>& _parent) {
  platform::RectTransform* rect = _mRect.get();
  platform::RectTransform* parent = _parent.get();
  if (!rect || !parent) return;
  platform::Vector3 world = parent->transform().position();
  rect->SetAnchoredPosition({world.x, world.y});
  rect->SetAnchorMin({1, 0});
  rect->SetAnchorMax({0, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(parent->size());
  rect->transform().SetParent(&parent->transform(), true);
}

void ForceRebuildLayoutCoroutine(const Ref<platform::RectTransform>& rect) {
  if (platform::RectTransform* r = rect.get()) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

bool IsUIOutOfScreen(const platform::RectTransform& tooltipRect, bool checkX) {
  // Corner 2 is the top right one, so only leaving the screen at the right or at the top is
  // noticed, not at the left or bottom.
  platform::Vector3 corner = tooltipRect.GetWorldCorners()[2];
  Vector2 screenPoint = platform::RectTransformUtility::WorldToScreenPoint(corner);
  // The default size stands in for a rect without a canvas. Otherwise the root canvas decides,
  // since a nested one need not cover the screen.
  Vector2 screen = platform::Canvas::kDefaultScreenSize;
  if (platform::Canvas* canvas = platform::Canvas::Of(&tooltipRect.gameObject()))
    if (platform::Canvas* root = canvas->rootCanvas()) screen = root->screenSize();
  // The headless screen has no cut-outs: its safe area is the whole screen.
  return checkX ? screenPoint.x > screen.x : screenPoint.y > screen.y;
}

bool IsPointerOverUIObject() {
  platform::EventSystem* events = platform::EventSystem::Instance();
  if (!events) return false;
  const platform::PointerEventData* pointer = events->GetPointerData(-1);
  // Pointer 0 is asked only when pointer -1 has no data; other pointers are not looked at. Without
  // an event system or pointer the answer is false.
  if (!pointer) pointer = events->GetPointerData(0);
  if (!pointer) return false;
  return !events->RaycastAll(pointer->position).empty();
}

namespace {

Vector2 SnapOffset(platform::ScrollRect& scroller, const platform::RectTransform& child, bool keepX, bool keepY) {
  // Pending layout has to be carried out first, or the positions read below could be out of date.
  platform::Canvas::ForceUpdateCanvases();
  const platform::Transform& space = scroller.transform();
  platform::RectTransform* content = scroller.content();
  platform::Vector3 a =
      content ? platform::InverseTransformPoint(space, content->transform().position()) : platform::Vector3{};
  platform::Vector3 b = platform::InverseTransformPoint(space, child.transform().position());
  // The position that brings the child to the scroller's origin: content at (0, 0) and child at
  // (0, -300) give (0, 300). An axis not kept returns the content's own coordinate, so applying
  // the result leaves that axis in place. Nothing is moved here.
  return {a.x - (keepX ? b.x : 0), a.y - (keepY ? b.y : 0)};
}

}  // namespace

Vector2 SnapTo(platform::ScrollRect& scroller, const platform::RectTransform& child) {
  return SnapOffset(scroller, child, true, true);
}

Vector2 SnapToNew(platform::ScrollRect& scroller, const platform::RectTransform& child) {
  // Only the axes the scroller can move along are snapped.
  return SnapOffset(scroller, child, scroller.horizontal, scroller.vertical);
}

// ---- pictures

namespace {

// Always false, so a check can log and refuse in one statement.
bool Refuse(const char* what) {
  platform::Debug::LogError(std::string("[SceneUtils] ") + what);
  return false;
}

bool UsableSource(const TexturePtr& source, const char* operation) {
  if (!source) return Refuse((std::string(operation) + ": no picture").c_str());
  return true;
}

// A new picture, or null (and an error line) for a size the platform cannot hold.
TexturePtr NewPicture(double width, double height, TextureFormat format, bool mipChain, const char* operation) {
  // The sizes arrive as doubles so that a huge product is refused before the cast to int, which is
  // undefined out of range. NaN needs the finite test, since every comparison with it is false.
  if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1 || width > Texture2D::kMaxSize ||
      height > Texture2D::kMaxSize) {
    Refuse((std::string(operation) + ": refused picture size").c_str());
    return nullptr;
  }
  return Texture2D::Create(static_cast<int>(width), static_cast<int>(height), format, mipChain);
}

TexturePtr Finish(TexturePtr tex) {
  // Applied once, after the last pixel is written, so callers hand the picture over only when it
  // is full.
  tex->Apply();
  return tex;
}

TexturePtr ResizeBy(double scale, const TexturePtr& source, TextureFormat format, const char* operation) {
  if (!std::isfinite(scale) || scale <= 0) {
    Refuse((std::string(operation) + ": refused scale").c_str());
    return nullptr;
  }
  // Truncated as the single-precision product, like the source sizes the callers compute with.
  const float fscale = static_cast<float>(scale);
  TexturePtr out = NewPicture(std::trunc(static_cast<double>(source->width() * fscale)),
                              std::trunc(static_cast<double>(source->height() * fscale)), format, false, operation);
  if (!out) return nullptr;
  // Nearest-pixel sampling without blending: each target pixel is divided back by the scale and
  // truncated. At scale 0.5 a 100 by 60 source gives 50 by 30, and pixel (10, 5) reads (20, 10).
  for (int j = 0; j < out->height(); ++j)
    for (int i = 0; i < out->width(); ++i)
      out->SetPixel(i, j,
                    source->GetPixel(static_cast<int>(static_cast<float>(i) / fscale),
                                     static_cast<int>(static_cast<float>(j) / fscale)));
  return Finish(out);
}

}  // namespace

TexturePtr DeCompress(const TexturePtr& source) {
  if (!UsableSource(source, "DeCompress")) return nullptr;
  TexturePtr out = NewPicture(source->width(), source->height(), TextureFormat::RGBA32, true, "DeCompress");
  if (!out) return nullptr;
  for (int j = 0; j < out->height(); ++j)
    for (int i = 0; i < out->width(); ++i) out->SetPixel(i, j, source->GetPixel(i, j));
  return Finish(out);
}

platform::SpriteRef CreateSprite(const TexturePtr& sourceTex) {
  if (!UsableSource(sourceTex, "CreateSprite")) return nullptr;
  return platform::Sprite::Create(
      sourceTex, platform::Rect{0, 0, static_cast<float>(sourceTex->width()), static_cast<float>(sourceTex->height())},
      {0.5f, 0.5f}, 100);
}

TexturePtr Resize(float scale, const TexturePtr& sourceTex) {
  if (!UsableSource(sourceTex, "Resize")) return nullptr;
  // The argument's type picks the overload: 2.0f doubles the picture, while the integer 2 asks for
  // a shorter side of 2 pixels. RGB24 has no alpha channel, so transparency is lost here but kept
  // by the other overload.
  return ResizeBy(scale, sourceTex, TextureFormat::RGB24, "Resize");
}

TexturePtr Resize(int32_t height, const TexturePtr& sourceTex) {
  if (!UsableSource(sourceTex, "Resize")) return nullptr;
  // `height` is the wanted length of the shorter side, whichever that is: with 100, a 400 by 200
  // picture becomes 200 by 100 and a 200 by 400 one 100 by 200.
  int shorter = std::min(sourceTex->width(), sourceTex->height());
  if (shorter <= 0 || height <= 0) {
    Refuse("Resize: refused picture size");
    return nullptr;
  }
  return ResizeBy(static_cast<float>(height) / static_cast<float>(shorter), sourceTex, TextureFormat::ARGB32, "Resize");
}

TexturePtr CropSquare(const TexturePtr& sourceTex) {
  if (!UsableSource(sourceTex, "CropSquare")) return nullptr;
  const int w = sourceTex->width(), h = sourceTex->height();
  const int side = std::min(w, h);
  TexturePtr out = NewPicture(side, side, TextureFormat::ARGB32, false, "CropSquare");
  if (!out) return nullptr;
  // Only the longer axis is shifted. An odd surplus is cut unevenly: 7 by 4 gives dx 1, so columns
  // 1 to 4 stay, with one dropped at the left and two at the right.
  const int dx = w > h ? (w - h) / 2 : 0;
  const int dy = w > h ? 0 : (h - w) / 2;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) out->SetPixel(i, j, sourceTex->GetPixel(i + dx, j + dy));
  return Finish(out);
}

namespace {

TexturePtr CropAround(const TexturePtr& source, Vector2 pos, int32_t size, bool circle, const char* operation) {
  if (!UsableSource(source, operation)) return nullptr;
  // The bound of 1e9 keeps the casts below and the sums x0 + i inside the range of int.
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || std::fabs(pos.x) > 1e9f || std::fabs(pos.y) > 1e9f) {
    Refuse((std::string(operation) + ": refused position").c_str());
    return nullptr;
  }
  TexturePtr out = NewPicture(size, size, TextureFormat::ARGB32, false, operation);
  if (!out) return nullptr;
  const int half = size / 2;
  // `pos` is the centre in source pixels: 50 with size 20 covers 40 to 59. The square may reach
  // past the source, and such coordinates go to GetPixel unclamped.
  const int x0 = static_cast<int>(pos.x) - half;
  const int y0 = static_cast<int>(pos.y) - half;
  const float r = static_cast<float>(size) * 0.5f;
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      const int sx = x0 + i, sy = y0 + j;
      bool inside = true;
      if (circle) {
        const float ddx = static_cast<float>(sx) - pos.x, ddy = static_cast<float>(sy) - pos.y;
        // Comparing squares avoids a root, and the rim counts as inside. The distance is taken
        // from the untruncated `pos`, so a fractional centre shifts the circle slightly within the
        // square.
        inside = r * r >= ddx * ddx + ddy * ddy;
      }
      out->SetPixel(i, j, inside ? source->GetPixel(sx, sy) : Color::clear());
    }
  }
  return Finish(out);
}

}  // namespace

TexturePtr CropSquare(const TexturePtr& sourceTex, Vector2 pos, int32_t size) {
  return CropAround(sourceTex, pos, size, false, "CropSquare");
}

TexturePtr CropCircle(const TexturePtr& sourceTex, Vector2 pos, int32_t size) {
  return CropAround(sourceTex, pos, size, true, "CropCircle");
}

TexturePtr CropCircle(const TexturePtr& sourceTex) {
  if (!UsableSource(sourceTex, "CropCircle")) return nullptr;
  const int w = sourceTex->width(), h = sourceTex->height();
  TexturePtr out = NewPicture(w, h, TextureFormat::ARGB32, false, "CropCircle");
  if (!out) return nullptr;
  // The radius is half the mean side, in 64 bits so that sums and squares cannot overflow. A 100
  // by 100 picture gets 50; 200 by 100 gets 75, so the circle is cut off at top and bottom. The
  // picture keeps its size.
  const int64_t r = (static_cast<int64_t>(w) + h) / 4;
  const int64_t cx = w / 2, cy = h / 2;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int64_t dx = i - cx, dy = j - cy;
      out->SetPixel(i, j, r * r >= dx * dx + dy * dy ? sourceTex->GetPixel(i, j) : Color::clear());
    }
  return Finish(out);
}

TexturePtr ClearColor(const TexturePtr& sourceTex, Color color) {
  if (!UsableSource(sourceTex, "ClearColor")) return nullptr;
  const int w = sourceTex->width(), h = sourceTex->height();
  // The target needs an alpha channel, because matching pixels turn transparent while the others
  // are copied.
  TexturePtr out = NewPicture(w, h, TextureFormat::ARGB32, false, "ClearColor");
  if (!out) return nullptr;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Color c = sourceTex->GetPixel(i, j);
      out->SetPixel(i, j, c == color ? Color::clear() : c);
    }
  return Finish(out);
}

}  // namespace KDR::Scene::SceneUtils
