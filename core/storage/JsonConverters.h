#pragma once
// Serialiser settings for JSON texts that hold 2D vectors. The record JSON layer already writes
// Vector2 and Vector2Int as {"x": .., "y": ..} objects (integers for Vector2Int, floats for Vector2)
// and reads "x" and "y" by name in any order, ignoring other members and leaving a missing one as
// it was; what is left to choose is the layout of the text:
//
//   platform::ToJsonText(value, JsonConverters::SafeVectorSettings(pretty).indent)
struct JsonConverters {
  struct Settings {
    int indent = -1;  // -1: compact; otherwise spaces per level
  };
  static Settings SafeVectorSettings(bool pretty) { return Settings{pretty ? 2 : -1}; }
};
