// The developer tools, one mode a run (DeveloperToolCommand lists them all):
//   game-tools -translate -languages=fr,de [-tables=dialog,quest] [-dialogIds=100-200] [-retranslate]
//   game-tools -fixColorTags
//   game-tools -dailyQuests [-sort=id|name|hardness|day] [-hardness=<n> | -day=<n>] [-statistics]
//              [-reward=<quest id>]
//   game-tools -towerReach=<x,y,radius>[;<x,y,radius>...] [-segments=<n>]
// The translation sends the game's texts to the text service TRANSLATION_API_URL (https, or a
// loopback address) with the key of the developer's key file (never logged) and writes the
// translated tables under GAME_DATA_EDIT_DIR; without the key, or when the service translates
// nothing, it writes nothing and exits 1. Exit codes: 0 done, 1 the tool could not do its work,
// 2 bad options.
#include <iostream>
#include <string>
#include <vector>

#include "apps/common/AppCommon.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "tools/devtools/DeveloperToolCommand.h"

int main(int argc, char** argv) {
  std::vector<app::Flag> flags;
  for (const DeveloperToolCommand::Option& option : DeveloperToolCommand::Options())
    flags.push_back({option.name, option.help});
  if (auto code = app::CheckCommandLine(argc, argv, DeveloperToolCommand::Usage(), flags)) return *code;
  platform::Engine engine(platform::EngineOptions{"tools", false, 60});
  platform::EngineScope scope(engine);
  engine.SetBatchMode(true);
  engine.environment().SetCommandLineArgs(argc, argv);
  const int code = DeveloperToolCommand::Run(engine, std::cout);
  std::cout.flush();
  engine.Shutdown();
  return code;
}
