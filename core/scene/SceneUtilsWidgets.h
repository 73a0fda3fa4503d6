#pragma once
// SceneUtils: the null-safe widget, layout, animation and picture operations every window uses. A
// target is present when it is set and not yet destroyed (Ref<T>), and each setter with a presence
// test does nothing for a missing one, so a window may call them on widgets its layout lacks.
//
// Player-typed text goes into labels through EscapeRichText / SetPlayerText: every label here reads
// markup, and a player must not be able to style, link or hide text in another player's window.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture2D.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMetrics.h"

namespace KDR::Scene::SceneUtils {

// ---- visibility: the active-self flag is written only when it differs

void SetActive(const platform::Ref<platform::Component>& component, bool isActive);
void SetActive(const platform::Ref<platform::GameObject>& gameObject, bool isActive);
// True exactly when the flag was changed.
bool SetActiveResult(const platform::Ref<platform::Component>& component, bool isActive);
bool SetActiveResult(const platform::Ref<platform::GameObject>& gameObject, bool isActive);
// Writes the flag without comparing first.
void SetActiveUISceneObject(const platform::Ref<platform::UIBehaviour>& uiBehaviour, bool isActive);

// ---- texts

void SetText(const platform::Ref<platform::Text>& text, std::string_view s);
void SetText(const platform::Ref<platform::Text>& text, int32_t s);
// Through the shared text builder.
void SetText(const platform::Ref<platform::RichText>& text, std::string_view s);
void SetText(const platform::Ref<platform::RichText>& text, const std::vector<std::string>& str);
// The elements joined with nothing between them.
std::string GetText(const std::vector<std::string>& str);

// `playerText` shown exactly as typed in a label that reads markup: every '<' is kept from opening
// a tag. The game's own texts (dialogs, server notices) are not passed through it.
std::string EscapeRichText(std::string_view playerText);
// SetText of the escaped text.
void SetPlayerText(const platform::Ref<platform::Text>& text, std::string_view playerText);
void SetPlayerText(const platform::Ref<platform::RichText>& text, std::string_view playerText);

// The standard HTML colour forms: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the colour names red,
// cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white, silver, grey, black, orange,
// brown, maroon, green, olive, navy, teal, aqua and magenta (any case).
bool TryParseHtmlString(std::string_view html, platform::Color& color);
// The widget's colour from an HTML colour text; nothing when the text does not parse.
void AddColorWithoutChangingTextFormat(const platform::Ref<platform::Text>& text, std::string_view color);
void AddColorWithoutChangingRichTextFormat(const platform::Ref<platform::RichText>& text, std::string_view color);

// The height `description` needs in `text`'s style at the width of `descriptionPanel` (rich text on,
// scale 1). A null generator is replaced by a new one.
float GetPreferredHeight(std::string_view description, const platform::RectTransform& descriptionPanel,
                         const platform::Text& text, platform::TextGenerator* textGenerator);

// ---- pictures, colours and values

void SetSpriteForImage(const platform::Ref<platform::Image>& image, platform::SpriteRef sprite);
void SetColor(const platform::Ref<platform::Graphic>& graphic, platform::Color color);
void SetApha(const platform::Ref<platform::Graphic>& graphic, float a);
void SetRaycast(const std::vector<platform::Graphic*>& graphics, bool active);
void SetMaterial(const std::vector<platform::Image*>& graphic, const platform::MaterialRef& material);
// The raycast-target flag of every image under the component's object, inactive ones included.
void SetSelectableForImages(const platform::Ref<platform::Component>& component, bool isSelectable);
void SetSlider(const platform::Ref<platform::Slider>& slider, float current, float require);
void SetSlider(const platform::Ref<platform::Slider>& slider, float value);
void SetFill(const platform::Ref<platform::Image>& image, float current, float require);
void SetFill(const platform::Ref<platform::Image>& image, float fillAmount);
// Shows the picture at `avatarURL` (downloaded in the background) or hides the image when the
// address fails IsSafeWebAddress or the download fails. `defaultImage` is not used.
void SetAvatar(const platform::Ref<platform::Image>& image, const std::string& avatarURL,
               const platform::SpriteRef& defaultImage);

// ---- layout and pointer

void SetStretchAnchorAll(const platform::Ref<platform::RectTransform>& t);
void SetStretchAnchorLeft(const platform::Ref<platform::RectTransform>& t);
void SetStretchAnchorRight(const platform::Ref<platform::RectTransform>& t);
void SetStretchAnchorTop(const platform::Ref<platform::RectTransform>& t);
void SetStretchAnchorBottom(const platform::Ref<platform::RectTransform>& t);
void SetStretchAnchorToSide(const platform::Ref<platform::RectTransform>& t, platform::Vector2 stretch);
void SetStretchAnchorToFarSide(const platform::Ref<platform::RectTransform>& t, platform::Vector2 stretch);
// Sizes `_mRect` to its new parent and moves it under `_parent`, keeping its world position.
void SetAndStretchToParentSize(const platform::Ref<platform::RectTransform>& _mRect,
                               const platform::Ref<platform::RectTransform>& _parent);
// Rebuilds the layout below `rect` now.
void ForceRebuildLayoutCoroutine(const platform::Ref<platform::RectTransform>& rect);
// Whether the rectangle's top-right corner lies past the right edge of its screen (`checkX`) or
// above its top. UI coordinates are screen pixels; the screen is the one its root canvas covers.
bool IsUIOutOfScreen(const platform::RectTransform& tooltipRect, bool checkX);
// Whether a UI hit test at the pointer's last position (the mouse, else the first touch) hits any
// element; false without an event system or a pointer.
bool IsPointerOverUIObject();
// The content position that brings `child` into view.
platform::Vector2 SnapTo(platform::ScrollRect& scroller, const platform::RectTransform& child);
// The same, ignoring the axes the scroll view does not scroll along.
platform::Vector2 SnapToNew(platform::ScrollRect& scroller, const platform::RectTransform& child);

// ---- animation: for any animator component with the usual parameter operations

template <class A>
void SetTrigger(const platform::Ref<A>& animator, int32_t hash) {
  if (animator) animator->SetTrigger(hash);
}
template <class A>
void SetTrigger(const platform::Ref<A>& animator, const std::string& name) {
  if (animator) animator->SetTrigger(name);
}
template <class A>
void Play(const platform::Ref<A>& animator, int32_t hash) {
  if (animator) animator->Play(hash);
}
template <class A>
void SetBool(const platform::Ref<A>& animator, int32_t hash, bool boolean) {
  if (animator) animator->SetBool(hash, boolean);
}

// ---- pictures: each makes a new picture; the source is left as it is (the caller drops it).
// A null source, or a size that is not a positive picture size, gives null and an error line.

// A readable RGBA copy with mipmaps.
std::shared_ptr<platform::Texture2D> DeCompress(const std::shared_ptr<platform::Texture2D>& source);
// A sprite of the whole picture, pivot at the centre, 100 pixels per unit.
platform::SpriteRef CreateSprite(const std::shared_ptr<platform::Texture2D>& sourceTex);
// Nearest-neighbour scaling to (int)(w × scale) by (int)(h × scale), RGB.
std::shared_ptr<platform::Texture2D> Resize(float scale, const std::shared_ptr<platform::Texture2D>& sourceTex);
// Scaled so that the shorter side becomes `height`, ARGB.
std::shared_ptr<platform::Texture2D> Resize(int32_t height, const std::shared_ptr<platform::Texture2D>& sourceTex);
// The centred square of side min(w, h).
std::shared_ptr<platform::Texture2D> CropSquare(const std::shared_ptr<platform::Texture2D>& sourceTex);
// The `size` × `size` square around `pos`; reads past an edge follow the source's wrap mode.
std::shared_ptr<platform::Texture2D> CropSquare(const std::shared_ptr<platform::Texture2D>& sourceTex,
                                                platform::Vector2 pos, int32_t size);
// Same size; pixels outside the centred circle of radius (w + h) / 4 transparent.
std::shared_ptr<platform::Texture2D> CropCircle(const std::shared_ptr<platform::Texture2D>& sourceTex);
// `size` × `size`; the disc of diameter `size` around `pos`, the rest transparent.
std::shared_ptr<platform::Texture2D> CropCircle(const std::shared_ptr<platform::Texture2D>& sourceTex,
                                                platform::Vector2 pos, int32_t size);
// Same size; pixels equal to `color` (the engine's colour equality) transparent.
std::shared_ptr<platform::Texture2D> ClearColor(const std::shared_ptr<platform::Texture2D>& sourceTex,
                                                platform::Color color);

}  // namespace KDR::Scene::SceneUtils
