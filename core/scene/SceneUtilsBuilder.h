#pragma once
// The shared text buffer of SceneUtils: each use clears it first and is done with it before
// returning. One per thread.
#include <string>

namespace KDR::Scene::SceneUtils {

std::string& stringBuilder();

}  // namespace KDR::Scene::SceneUtils
