/*
 * Keeps a checker registered with DistanceManager from its start until its destruction.
 */
#include "world/view/DistanceChecker.h"

#include "world/view/DistanceManager.h"

void DistanceChecker::Start() { DistanceManager::AddChecker(this); }
void DistanceChecker::OnDestroy() { DistanceManager::RemoveChecker(this); }
