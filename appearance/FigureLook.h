#pragma once
// A world object's drawn figure from a sheet of its own (scripts/make-pictures draws them): the
// sheet's clips become the states of the figure's animator, and the first frame of the first clip is
// the picture it shows until a state plays. Monsters, NPCs, pets, traps, chests, keys, effects and
// building parts draw this way.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Animator.h"
#include "platform/media/SpriteRenderer.h"

class FigureLook : public platform::Component {
 public:
  // The sheets by kind: "Figures/" + folder + "/" + the card's (or template's) name.
  static constexpr const char* kCharacters = "Characters";
  static constexpr const char* kBuildings = "Buildings";
  static constexpr const char* kPets = "Pets";
  static constexpr const char* kMapItems = "MapItems";
  static constexpr const char* kEffects = "Effects";

  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::SpriteRenderer> look;

  // "Figures/<folder>/<name>", or empty for a name that is no plain resource name.
  static std::string SheetPath(const char* folder, const std::string& name);
  // Takes the sheet's clips as the animator's states (dropping those it held) and shows the first
  // clip's first picture; false, with the states as they were, when the sheet has no clips.
  bool Show(const std::string& sheetPath);
  const std::string& sheet() const { return sheet_; }

  // A figure object named `name` under `parent` (null: at the root), carrying this component, an
  // animator and a sprite renderer of its own, showing the sheet; the renderer draws at `order`.
  static FigureLook* Create(const std::string& name, platform::GameObject* parent, const std::string& sheetPath,
                            int order = 0);

 private:
  std::string sheet_;
};
