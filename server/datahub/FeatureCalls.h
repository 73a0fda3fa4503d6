#pragma once
// The later subsystems (items, markets, clans, ...) serve the player object's calls they own; each
// contributes one line to ServeFeatureCalls. Runs once per process, from the data hub's Awake, so
// every engine context with a hub (the server's, and the client's) has every feature's bodies in
// place before its first connection.
void ServeFeatureCalls();
