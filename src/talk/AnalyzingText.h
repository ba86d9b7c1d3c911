#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Object.h"

namespace engine {
class Text;
struct CharacterQuad;
struct TextLayout;
}  // namespace engine

// The trembling caption of the analysis screen ("解析中…"): a mesh effect on the text beside
// it. Every character is scaled about its centre, by 1 to 1.3 or by 0.7 to 1 in turn (which
// of the two alternates from one character to the next and swaps at every arrangement),
// spread apart by a fifth of the effective size per character (the size itself for a caption
// of fewer than six characters, else half of it) and kept in place by the text's alignment,
// and turned by up to ±30° (±10° in English, whose words would become unreadable).
//
// The random values belong to an arrangement: they stay put from frame to frame until
// UpdateArrangement draws a new one (the analysis animation calls it on its beat), so the
// caption jitters in steps rather than boiling. Disabled, the caption is drawn as it is.
class AnalyzingText : public engine::Component {
 public:
  static constexpr int SHORT_TEXT = 6;
  static constexpr float SPACING_PERCENT = 20;
  static constexpr float GROW_MIN = 1.0f, GROW_MAX = 1.3f;
  static constexpr float SHRINK_MIN = 0.7f, SHRINK_MAX = 1.0f;
  static constexpr float TURN_DEGREES = 30;
  static constexpr float TURN_DEGREES_ENGLISH = 10;

  // 0 or 1: which characters grow in this arrangement.
  int timing = 0;
  // The text the effect works on (the one beside it).
  engine::Ref<engine::Text> graph;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // A new arrangement: the growing and shrinking characters swap, and every value is drawn
  // anew for the next drawing.
  void UpdateArrangement();
  // The hook the text calls for each character before drawing it.
  void ModifyMesh(engine::CharacterQuad& quad);

 private:
  struct Place {
    int indexInLine = 0;
    int lineLength = 0;
  };
  // Where each character (by its index in the text without tags) stands in its line.
  void MapLines(const engine::TextLayout& layout);

  std::uint64_t seed_ = 1;
  const engine::TextLayout* mapped_ = nullptr;
  size_t mappedQuads_ = 0;
  std::vector<Place> places_;
};
