#pragma once

#include "engine/Component.h"
#include "engine/ComponentType.h"

namespace engine {

// Extra space between the letters of the text on the same object, in hundredths of the
// font size (so 10 adds a tenth of an em after every character); negative values tighten.
// Text drawing reads it from the text's object.
class LetterSpacing : public Component {
 public:
  float spacing = 0;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("spacing", &LetterSpacing::spacing);
  }
};

}  // namespace engine
