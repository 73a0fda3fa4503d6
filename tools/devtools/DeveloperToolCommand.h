#pragma once
// The developer tools as commands of one program (game-tools): the batch translation and the
// colour-tag repair of the game's texts, the daily-quest design listing, and the tower-reach drawing
// aid. Each runs in the running engine context, reads its settings from the environment (the data
// folders, the translation service's address) and its options from the command line, writes what a
// person reads to `out`, and answers the program's exit code: 0 done, 1 the tool could not do its
// work (nothing written), 2 bad options.
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
}

class DeveloperToolCommand {
 public:
  static constexpr int kDone = 0, kFailed = 1, kBadOptions = 2;

  // One option of the program: its name as typed ("-translate", "-languages=") and what it does.
  struct Option {
    std::string_view name;
    std::string_view help;
  };
  static std::span<const Option> Options();
  static std::string_view Usage();

  // Runs the mode the engine's command line names (exactly one of them).
  static int Run(platform::Engine& engine, std::ostream& out);

  // ---- the modes
  // TranslateWithOpenAI over the tables and languages the options select.
  static int Translate(platform::Engine& engine, std::ostream& out);
  // FixAllExistingColorTags over every stored translation.
  static int FixColorTags(platform::Engine& engine, std::ostream& out);
  // The daily quests as the design scene lists them, sorted or filtered, with the count per
  // hardness and a quest's reward box when asked.
  static int DailyQuests(platform::Engine& engine, std::ostream& out);
  // The reach of each tower ("x,y,radius" separated by ';') as the mesh the drawing aid builds.
  static int TowerReach(platform::Engine& engine, std::ostream& out);

  // "A-B" (either order) or "A": the inclusive range; false for anything else.
  static bool ReadRange(std::string_view text, int& from, int& to);
};
