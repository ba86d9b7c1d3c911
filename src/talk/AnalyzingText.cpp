#include "talk/AnalyzingText.h"

#include <random>

#include "engine/GameObject.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Text.h"
#include "localization/AppLang.h"

ENGINE_REGISTER_COMPONENT(AnalyzingText);

namespace {

// A well-mixed 64-bit value from another (splitmix64), so that every character of an
// arrangement draws its own numbers from the arrangement's seed without a generator to keep.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A number from 0 to 1 out of the top bits of a mixed value.
float Unit(std::uint64_t x) { return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24); }

float Horizontal(engine::TextAnchor anchor) {
  switch (anchor) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft:
      return 0;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight:
      return 1;
    default:
      return 0.5f;
  }
}

}  // namespace

void AnalyzingText::Awake() {
  if (!graph) graph = gameObject()->GetComponent<engine::Text>();
  seed_ = std::random_device{}();
}

void AnalyzingText::OnEnable() {
  if (!graph) return;
  engine::Ref<AnalyzingText> self(this);
  graph->vertexHook = [self](engine::CharacterQuad& quad) {
    if (self) self->ModifyMesh(quad);
  };
}

void AnalyzingText::OnDisable() {
  if (graph) graph->vertexHook = {};
}

void AnalyzingText::UpdateArrangement() {
  timing = 1 - timing;
  seed_ = Mix(seed_);
}

void AnalyzingText::MapLines(const engine::TextLayout& layout) {
  mapped_ = &layout;
  mappedQuads_ = layout.quads.size();
  places_.clear();
  for (const engine::TextLine& line : layout.lines)
    for (int q = 0; q < line.quadCount; ++q) {
      const int index = layout.quads[line.firstQuad + q].charIndex;
      if (index < 0) continue;
      if (static_cast<size_t>(index) >= places_.size()) places_.resize(index + 1);
      places_[index] = {q, line.quadCount};
    }
}

void AnalyzingText::ModifyMesh(engine::CharacterQuad& quad) {
  if (!graph || graph->text.empty()) return;
  const engine::TextLayout& layout = graph->layout();
  if (&layout != mapped_ || layout.quads.size() != mappedQuads_) MapLines(layout);
  if (quad.index < 0 || static_cast<size_t>(quad.index) >= places_.size()) return;
  const Place& place = places_[quad.index];

  const int size = layout.fontSize;
  const int effective = layout.quads.size() < SHORT_TEXT ? size : size / 2;
  const float spacing = static_cast<float>(effective) * SPACING_PERCENT / 100;
  const float alignment = Horizontal(graph->alignment);

  const std::uint64_t draw = Mix(seed_ ^ Mix(static_cast<std::uint64_t>(quad.index)));
  const bool grows = (quad.index + timing) % 2 == 1;
  const float scaleFraction = Unit(draw);
  const float factor = grows ? GROW_MIN + (GROW_MAX - GROW_MIN) * scaleFraction
                             : SHRINK_MIN + (SHRINK_MAX - SHRINK_MIN) * scaleFraction;
  quad.Scale(factor);
  quad.Move(spacing * static_cast<float>(place.indexInLine) -
                alignment * spacing * static_cast<float>(place.lineLength - 1),
            0);
  const float limit = App::Lang::IsEnglish() ? TURN_DEGREES_ENGLISH : TURN_DEGREES;
  quad.Rotate(-limit + 2 * limit * Unit(Mix(draw)));
}
