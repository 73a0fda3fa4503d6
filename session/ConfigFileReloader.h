#pragma once
// The data files the login view downloaded and still has to load into the static data registry,
// and the version of each that was last loaded. One list per engine context, kept across the
// login view's openings: files that arrive while a player is in the game wait for the next login,
// so a running game never sees its tables change under it.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class ConfigFileReloader {
 public:
  // Names without ".txt" that were downloaded and not loaded yet.
  static std::vector<std::string>& downloadedFilesToReload();
  // For each name, the local manifest version last loaded from its downloaded file.
  static std::map<std::string, int>& appliedLocalConfigVersion();

  // A download ended: `collected` (names without ".txt") less the `failed` files (with ".txt")
  // are the ones to load.
  static void OnFilesDownloaded(const std::vector<std::string>& collected, const std::vector<std::string>& failed);
  // Loads each waiting file whose local manifest version was not loaded yet from the data folder;
  // a missing or unreadable file is logged and skipped. The number loaded; the UI's data caches
  // are refreshed when it is above 0.
  static std::size_t ReloadDataHolderIfNeeded();
  static void ClearPendingDataHolderReinit();
};
