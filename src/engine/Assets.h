#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The result of reading an asset: the value, or an error that names the asset and the cause.
template <class T>
struct AssetResult {
  std::optional<T> value;
  std::string error;
  explicit operator bool() const { return value.has_value(); }
};

// The loader of the installed assets folder. Asset names are relative paths with "/" between
// folders; a name that is absolute or climbs out of the folder ("..") is refused.
class Assets {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();

  // The full path of a named asset, or empty when the name is refused.
  static std::string PathOf(std::string_view name);
  static bool Exists(std::string_view name);
  static AssetResult<std::string> ReadText(std::string_view name);
  static AssetResult<nlohmann::json> ReadJson(std::string_view name);
  static AssetResult<nlohmann::json> ParseJson(std::string_view name, const std::string& text);

  // Drops loaded assets that nothing uses any more, when memory runs low. The loader keeps no
  // cache of its own yet, so there is nothing to drop; the game already calls this on a
  // low-memory notice so that caches added later are released there without further changes.
  static void ReleaseUnused() {}
};

}  // namespace engine
