/*
 * Builds a drawn figure from a named sheet of animation clips. Create attaches the renderer and
 * the animator, then hands over to Show, which loads the clips, makes them the animator's states
 * and gives an empty renderer a first picture.
 */
#include "appearance/FigureLook.h"

#include "characters/CharacterResourceNames.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Resources.h"

std::string FigureLook::SheetPath(const char* folder, const std::string& name) {
  if (!CharacterResourceNames::IsSafe(name)) return {};
  return std::string("Figures/") + folder + "/" + name;
}

bool FigureLook::Show(const std::string& sheetPath) {
  if (sheetPath.empty()) return false;
  const std::vector<platform::AnimationClipRef> clips = platform::Resources::LoadClips(sheetPath);
  if (clips.empty()) {
    platform::Debug::LogWarning("[FigureLook] the sheet \"" + sheetPath + "\" has no frames to show");
    return false;
  }
  // Recorded only after the clips are known to exist, so a failed call keeps the earlier path.
  sheet_ = sheetPath;
  if (platform::Animator* a = animator.get()) {
    a->ClearStates();
    for (const platform::AnimationClipRef& clip : clips) a->AddState(clip);
    a->Rebind();
  }
  // Until a state plays, the first picture of the first state.
  if (platform::SpriteRenderer* r = look.get(); r && !r->sprite)
    for (const auto& frame : clips.front()->frames)
      for (const platform::AnimationKey& key : frame)
        if (key.setsSprite && key.sprite && clips.front()->tracks[key.track].empty()) {
          // Reached only while the renderer has no sprite and for a key whose track entry is
          // empty. If no key fits, Show still returns true.
          r->sprite = key.sprite;
          return true;
        }
  return true;
}

FigureLook* FigureLook::Create(const std::string& name, platform::GameObject* parent, const std::string& sheetPath,
                               int order) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  auto* figure = go->AddComponent<FigureLook>();
  figure->look = go->AddComponent<platform::SpriteRenderer>();
  figure->look->sortingOrder = order;
  figure->animator = go->AddComponent<platform::Animator>();
  // The result is ignored: without clips the figure is still returned, just with no states.
  figure->Show(sheetPath);
  return figure;
}
