#include "engine/text/TextLayoutCache.h"

#include <cassert>
#include <cstring>

namespace engine {

namespace {

template <class T>
void AppendBytes(std::string& key, const T& value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

void AppendText(std::string& key, std::string_view text) {
  AppendBytes(key, text.size());
  key.append(text);
}

}  // namespace

TextLayoutCache::TextLayoutCache(TextLayouter& layouter, std::size_t capacity)
    : layouter_(layouter), capacity_(capacity) {
  assert(capacity_ > 0);
}

// Every setting that changes a layout is part of the key, each text with its length in front
// so that no two different settings can spell the same key.
std::string TextLayoutCache::Key(std::string_view richText, const TextSettings& settings) {
  std::string key;
  key.reserve(richText.size() + settings.font.size() + settings.locale.size() + 80);
  AppendText(key, settings.font);
  AppendText(key, settings.locale);
  AppendBytes(key, settings.size);
  AppendBytes(key, settings.width);
  AppendBytes(key, settings.height);
  AppendBytes(key, settings.horizontal);
  AppendBytes(key, settings.vertical);
  AppendBytes(key, settings.letterSpacing);
  AppendBytes(key, settings.lineSpacing);
  AppendBytes(key, settings.wrap);
  AppendBytes(key, settings.autoSize);
  AppendBytes(key, settings.minSize);
  AppendBytes(key, settings.maxSize);
  AppendBytes(key, settings.color.r);
  AppendBytes(key, settings.color.g);
  AppendBytes(key, settings.color.b);
  AppendBytes(key, settings.color.a);
  AppendBytes(key, settings.richText);
  key.append(richText);
  return key;
}

std::shared_ptr<const TextLayout> TextLayoutCache::Get(std::string_view richText, const TextSettings& settings) {
  std::string key = Key(richText, settings);
  auto known = index_.find(key);
  if (known != index_.end()) {
    entries_.splice(entries_.begin(), entries_, known->second);
    return known->second->second;
  }
  auto layout = std::make_shared<const TextLayout>(layouter_.Layout(richText, settings));
  entries_.emplace_front(std::move(key), layout);
  index_.emplace(entries_.front().first, entries_.begin());
  if (entries_.size() > capacity_) {
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
  return layout;
}

void TextLayoutCache::Clear() {
  index_.clear();
  entries_.clear();
}

}  // namespace engine
