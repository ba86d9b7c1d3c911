#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextLayouter.h"

namespace engine {

// Remembers layouts by text and settings, so that a text component that shows the same text
// every frame lays it out once. The least recently used layouts are dropped beyond the
// capacity; layouts handed out stay valid for as long as their holders keep them.
class TextLayoutCache {
 public:
  static constexpr std::size_t DEFAULT_CAPACITY = 512;

  explicit TextLayoutCache(TextLayouter& layouter, std::size_t capacity = DEFAULT_CAPACITY);

  std::shared_ptr<const TextLayout> Get(std::string_view richText, const TextSettings& settings);

  std::size_t Size() const { return entries_.size(); }
  void Clear();

 private:
  using Entry = std::pair<std::string, std::shared_ptr<const TextLayout>>;

  static std::string Key(std::string_view richText, const TextSettings& settings);

  TextLayouter& layouter_;
  std::size_t capacity_;
  // Most recently used first.
  std::list<Entry> entries_;
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

}  // namespace engine
