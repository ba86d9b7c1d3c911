#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/NamedEnum.h"

// The distorted lettering of Es's speech on the ID route: each character of the text becomes
// a text object of its own, in a font drawn from the random fonts of the current language,
// nudged, scaled and turned a little at random. It sits on a speech frame (or a dialog's text
// group) whose first text is the template; the letters go into a child "MessageGroup".
//
// When the component is enabled it letters its text if its Type is ID or the player's scenario
// number is in chapter 4 of the ID route; any other time it leaves the template as it is.
// ArrangeText letters it again at once (dialogs redo it every few moments, so that the letters
// seem to stir).
class CommentUI : public engine::Component {
 public:
  enum class TYPE { NONE = 0, ID = 1, SE = 2 };

  static constexpr std::string_view MESSAGE_GROUP = "MessageGroup";
  static constexpr std::string_view ID_CHAPTER = "4章ID";
  // Letter sizes: Japanese, the other languages, and any text too wide for its rectangle at
  // those sizes (wider than FULL_WIDTH of it).
  static constexpr float SIZE_JAPANESE = 44;
  static constexpr float SIZE_OTHER = 36;
  static constexpr float SIZE_WIDE = 40;
  static constexpr float FULL_WIDTH = 0.95f;
  static constexpr float FIRST_LETTER_SCALE = 1.3f;
  static constexpr float LINE_HEIGHT = 1.2f;
  static constexpr float LINE_RAISE = 30;
  static constexpr float LETTER_BOX = 100;
  // A space between words, in ems of the letter size: a text of a lone space measures no width,
  // so the gap is set by the size alone (a little wider than a type's own space, as the
  // scattered letters crowd each other).
  static constexpr float SPACE_EMS = 0.4f;

  TYPE Type = TYPE::NONE;
  // The fonts of the letters; the first one is the font of the first letter and of about half
  // of the others. Taken from the localization's random fonts whenever the lettering is made.
  std::vector<std::string> IDFont;

  void OnEnable() override;
  // Letters the template's text anew (see the class comment for when this happens by itself):
  //   1. the old "MessageGroup" goes and a new one is made at the frame's origin;
  //   2. the template (the first text below, hidden ones included) shows the text of its key,
  //      left-middle aligned; the letter size is SIZE_JAPANESE or SIZE_OTHER, or SIZE_WIDE when
  //      the text is wider than FULL_WIDTH of its rectangle;
  //   3. a pen walks the characters from the origin: a line break raises the group by
  //      LINE_RAISE and starts a line LINE_HEIGHT letters lower; every other character is a
  //      LETTER_BOX square text at the pen, moved up or down a little, scaled and turned by a
  //      whole number of degrees at random (less in English), in upper case with probability
  //      1/4, in a random font of IDFont or, with probability 1/2, its first font; the very
  //      first letter takes the first font, upper case and FIRST_LETTER_SCALE times the size.
  //      The pen moves on by the character's width, and by half more after a blank;
  //   4. the group moves left by a third of the pen's reach (the end of the last line or, when
  //      longer, the line before it), and the template hides.
  void ArrangeText();

  template <class Self>
  static void DeclareFields(engine::FieldList<Self>& f) {
    f.Add("Type", &CommentUI::Type).Add("IDFont", &CommentUI::IDFont);
  }

 private:
  std::mt19937 rnd_{std::random_device{}()};
};

namespace engine {
ENGINE_NAMED_ENUM(CommentUI::TYPE, {"NONE", CommentUI::TYPE::NONE}, {"ID", CommentUI::TYPE::ID},
                  {"SE", CommentUI::TYPE::SE});
}  // namespace engine
