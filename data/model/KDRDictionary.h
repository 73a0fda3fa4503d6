#pragma once
// A text-keyed dictionary that scene serialisation can save and load: it saves the two parallel
// lists _keys and _values and rebuilds the dictionary from them. At run time the dictionary is the
// source of truth; the lists mean something only around a save and a load.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

template <class T>
class KDRDictionary : public std::map<std::string, T> {
 public:
  platform::List<platform::Str> _keys;
  platform::List<T> _values;

  GAME_RECORD(KDRDictionary, void, GAME_FIELD(_keys), GAME_FIELD(_values))

  // Fills the lists from the dictionary, in its order.
  void OnBeforeSerialize() {
    _keys = platform::List<platform::Str>();
    _values = platform::List<T>();
    _keys.reserve(this->size());
    _values.reserve(this->size());
    for (const auto& [key, value] : *this) {
      _keys.push_back(platform::Str(key));
      _values.push_back(value);
    }
  }

  // Rebuilds the dictionary from the pairs of the lists; the longer list's extra items are ignored.
  // A null key or a key that comes a second time stops the rebuild with std::invalid_argument at
  // that pair: the pairs before it stay.
  void OnAfterDeserialize() {
    this->clear();
    std::size_t n = std::min(_keys.size(), _values.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (_keys[i].IsNull()) throw std::invalid_argument("KDRDictionary: a null key");
      if (!this->emplace(_keys[i].str(), _values[i]).second)
        throw std::invalid_argument("KDRDictionary: the key '" + _keys[i].str() + "' comes twice");
    }
  }
};
