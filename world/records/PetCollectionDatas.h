#pragma once
// The authored icons of the pet collection, by card id.
#include <cstdint>
#include <string>
#include <vector>

struct PetCollectionData {
  int32_t cardId = 0;
  std::string IconName;
};

struct PetCollectionDatas {
  std::vector<PetCollectionData> datas;

  void Add(PetCollectionData data) { datas.push_back(std::move(data)); }
  // The icon of the first entry of that card; empty when none matches.
  std::string GetIconName(int32_t cardId) const {
    for (const PetCollectionData& entry : datas)
      if (entry.cardId == cardId) return entry.IconName;
    return {};
  }
};
