/*
 * Hands out one string per thread, so threads never share its contents.
 */
#include "core/scene/SceneUtilsBuilder.h"

namespace KDR::Scene::SceneUtils {

std::string& stringBuilder() {
  thread_local std::string buffer;
  return buffer;
}

}  // namespace KDR::Scene::SceneUtils
