#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One registered font: the name texts ask for, the file it comes from (with the face index
// inside a font collection such as a .ttc), and the names of the fonts to try, in order, for
// characters this one does not have.
struct FontEntry {
  std::string name;
  std::filesystem::path file;
  int faceIndex = 0;
  std::vector<std::string> fallbacks;
};

// The font-set asset: an ordered list of fonts by name. The file is JSON of the form
//
//   { "fonts": [ { "name": "NotoSansJP",
//                  "file": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
//                  "face": 0,
//                  "fallback": ["DejaVuSans"] }, ... ] }
//
// "file" is an absolute path or one relative to the assets folder; "face" and "fallback" may
// be left out. The order is kept because callers walk the set in order. Loading only reads
// the description: whether the font files exist is the font library's business.
class FontSet {
 public:
  // Reads the asset at `file`. A missing or unreadable file, or text that is not a font set,
  // is logged and yields the entries that could be read (possibly none).
  static FontSet Load(const std::filesystem::path& file, const std::filesystem::path& assetDir);
  // Parses asset text; `origin` names it in log lines.
  static FontSet Parse(std::string_view json, const std::filesystem::path& assetDir,
                       std::string_view origin);

  // Adds a font; a name that is already registered is logged and the first entry kept.
  void Add(FontEntry entry);

  const std::vector<FontEntry>& Fonts() const { return fonts_; }
  // The entry of that name, or null.
  const FontEntry* Find(std::string_view name) const;

 private:
  std::vector<FontEntry> fonts_;
};

}  // namespace engine
