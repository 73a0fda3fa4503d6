/*
 * Draws one frame with a temporary off-screen renderer and saves it, handing back the first
 * failure as text and an empty string on success.
 */
#include "platform/render/ScreenCapture.h"

#include <filesystem>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/render/FrameRenderer.h"
#include "platform/widgets/Screen.h"

namespace platform {

std::string ScreenCapture::WritePng(Engine& engine, const std::string& path) {
  if (path.empty()) return "no file named";
  EngineScope scope(engine);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare file name has no parent folder, so there is nothing to create.
  if (!folder.empty())
    if (std::string error = CreateFolders(folder.string()); !error.empty()) return error;
  std::string error;
  auto renderer = FrameRenderer::CreateOffscreen(Screen::width(), Screen::height(), &error);
  if (!renderer) return error;
  renderer->Draw(engine);
  // Missing text is only logged: the picture is still written without it.
  if (!renderer->textError().empty()) Debug::LogWarning("[Renderer] The picture has no text: " + renderer->textError());
  if (!renderer->WritePng(path, &error)) return error;
  return {};
}

}  // namespace platform
