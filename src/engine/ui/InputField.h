#pragma once

#include <string>

#include "engine/EventList.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditBuffer.h"

namespace engine {

class Image;

enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
ENGINE_NAMED_ENUM(LineType, {"SingleLine", LineType::SingleLine}, {"MultiLineSubmit", LineType::MultiLineSubmit},
                  {"MultiLineNewline", LineType::MultiLineNewline});

// A text box the player types into. A press selects it and starts editing: the platform's
// text input (with the input method's composition shown at the caret) comes in, arrows,
// Home and End move the caret (Shift selects), Backspace and Delete remove, Ctrl+A/C/X/V
// select all and use the clipboard. Enter inserts a line break in a multi-line field that
// takes new lines, and otherwise ends editing with a submit. Escape and a press elsewhere
// end editing. Every change of text is reported to onValueChanged; the end of editing to
// onEndEdit (and a submit also to onSubmit).
//
// The placeholder object shows while there is no text and nothing is being composed. The
// text is shown by the text component through TextDisplay; the caret is a thin image
// (child "Caret") that blinks while editing.
class InputField : public Selectable, public PointerClickHandler, public SelectHandler, public KeyboardHandler {
 public:
  std::string text;
  Ref<Graphic> textComponent;
  Ref<GameObject> placeholder;
  int characterLimit = 0;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;
  float caretBlinkRate = 0.85f;
  float caretWidth = 4;
  Color caretColor{0.2f, 0.2f, 0.2f, 1};

  EventList<const std::string&> onValueChanged;
  EventList<const std::string&> onEndEdit;
  EventList<const std::string&> onSubmit;

  // Sets the text (cut to the limit) and reports the change when it is one.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  bool multiLine() const { return lineType != LineType::SingleLine; }

  const TextEditBuffer& buffer() const { return buffer_; }
  // What the text component shows now: the text with the composition at the caret.
  std::string displayedText() const { return buffer_.DisplayText(); }
  bool caretVisible() const;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  bool OnKeyDown(const KeyEvent& e) override;
  void OnTextInput(std::string_view typed) override;
  void OnTextComposition(std::string_view composing, int cursor) override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    Selectable::DeclareFields(f);
    f.Add("text", &InputField::text)
        .Add("textComponent", &InputField::textComponent)
        .Add("placeholder", &InputField::placeholder)
        .Add("characterLimit", &InputField::characterLimit)
        .Add("lineType", &InputField::lineType)
        .Add("readOnly", &InputField::readOnly)
        .Add("caretBlinkRate", &InputField::caretBlinkRate)
        .Add("caretWidth", &InputField::caretWidth)
        .Add("caretColor", &InputField::caretColor);
  }

 private:
  void ApplySettings();
  void Changed();
  void Refresh();
  void EndEdit(bool submit);
  // Puts the selection on the clipboard; false (and a log line) when the clipboard refused it.
  bool CopySelection();
  // The caret's rectangle on screen.
  Rect CaretScreenRect() const;
  void PlaceCaret();

  TextEditBuffer buffer_;
  bool focused_ = false;
  double blinkStart_ = 0;
  Ref<Image> caret_;
};

}  // namespace engine
