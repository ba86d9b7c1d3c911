#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextDisplay.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField);

void InputField::Awake() {
  Selectable::Awake();
  ApplySettings();
  buffer_.SetText(text);
  text = buffer_.text();
  Refresh();
}

// The limit and the kind of line may change between edits; each edit, and each text set from
// code, starts with the current ones.
void InputField::ApplySettings() {
  buffer_.characterLimit = characterLimit;
  buffer_.multiLine = multiLine();
  if (auto* display = dynamic_cast<TextDisplay*>(textComponent.Get())) display->SetWrapping(multiLine());
}

void InputField::OnDisable() {
  if (focused_) DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::SetTextWithoutNotify(std::string value) {
  ApplySettings();
  buffer_.SetText(value);
  text = buffer_.text();
  Refresh();
}

void InputField::SetText(std::string value) {
  std::string before = buffer_.text();
  SetTextWithoutNotify(std::move(value));
  if (buffer_.text() != before) onValueChanged.Invoke(text);
}

void InputField::Changed() {
  text = buffer_.text();
  blinkStart_ = Time::unscaledTime();
  Refresh();
  onValueChanged.Invoke(text);
}

void InputField::Refresh() {
  std::string shown = buffer_.DisplayText();
  if (placeholder) placeholder->SetActive(shown.empty());
  if (auto* display = dynamic_cast<TextDisplay*>(textComponent.Get())) display->SetDisplayedText(shown);
  PlaceCaret();
  // The input method's window follows the caret as the text grows.
  if (EventSystem* events = EventSystem::Current(); events != nullptr && focused_)
    events->ShowTextInput(true, CaretScreenRect());
}

bool InputField::caretVisible() const {
  if (!focused_ || readOnly) return false;
  if (caretBlinkRate <= 0) return true;
  double phase = std::fmod(Time::unscaledTime() - blinkStart_, 1.0 / caretBlinkRate);
  return phase < 0.5 / caretBlinkRate;
}

Rect InputField::CaretScreenRect() const {
  const Transform& host = textComponent != nullptr ? textComponent->transform() : transform();
  Rect box = host.rect();
  Rect local{box.x, box.y + (multiLine() ? box.height - std::min(box.height, 60.f) : 0), caretWidth,
             multiLine() ? std::min(box.height, 60.f) : box.height};
  if (auto* display = dynamic_cast<const TextDisplay*>(textComponent.Get()))
    if (std::optional<Rect> r = display->CaretRect(buffer_.DisplayCaret())) local = {r->x, r->y, caretWidth, r->height};
  Vec3 a = host.TransformPoint({local.x, local.y, 0});
  Vec3 b = host.TransformPoint({local.x + local.width, local.y + local.height, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void InputField::PlaceCaret() {
  Image* caret = caret_.Get();
  if (caret == nullptr) return;
  bool show = caretVisible();
  if (caret->gameObject()->activeSelf() != show) caret->gameObject()->SetActive(show);
  if (!show) return;
  Rect r = CaretScreenRect();
  Transform& t = caret->transform();
  t.SetLocalScale({1, 1, 1});
  t.SetPosition({r.x + r.width / 2, r.y + r.height / 2, 0});
  // The caret's rect is in its own units; undo the canvas scale so it keeps its screen size.
  Vec3 parentScale = caret->gameObject()->parent()->transform().lossyScale();
  t.SetSizeDelta({parentScale.x != 0 ? r.width / parentScale.x : r.width, parentScale.y != 0 ? r.height / parentScale.y : r.height});
  caret->color = caretColor;
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (focused_) PlaceCaret();
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  ApplySettings();
  blinkStart_ = Time::unscaledTime();
  if (!caret_) {
    GameObject* object = GameObject::Create("Caret", gameObject());
    object->transform().AddRect();
    Image* image = object->AddComponent<Image>();
    image->raycastTarget = false;
    caret_ = image;
  }
  caret_->gameObject()->SetAsLastSibling();
  if (EventSystem* events = EventSystem::Current(); events != nullptr && events->selected() != gameObject())
    events->SetSelected(gameObject());
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  EndEdit(false);
}

void InputField::EndEdit(bool submit) {
  focused_ = false;
  buffer_.SetComposition("", 0);
  if (Image* caret = caret_.Get()) caret->gameObject()->SetActive(false);
  if (EventSystem* events = EventSystem::Current()) {
    events->ShowTextInput(false, {});
    if (events->selected() == gameObject()) events->SetSelected(nullptr);
  }
  Refresh();
  onEndEdit.Invoke(text);
  if (submit) onSubmit.Invoke(text);
}

void InputField::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  if (EventSystem* events = EventSystem::Current()) events->SetSelected(gameObject());
  else ActivateInputField();
}

// The field takes its clicks so that a button behind it never receives them; the press has
// already selected it, so there is nothing more to do.
void InputField::OnPointerClick(const PointerEvent&) {}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

bool InputField::CopySelection() {
  DeviceResult copied = Clipboard::SetText(buffer_.selectedText());
  if (!copied) Log::Warning("InputField on ", gameObject()->Path(), ": ", copied.error);
  return copied.ok;
}

bool InputField::OnKeyDown(const KeyEvent& e) {
  if (!focused_) return false;
  bool shift = (e.modifiers & KMOD_SHIFT) != 0;
  bool ctrl = (e.modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
  bool changed = false;
  switch (e.key) {
    case SDLK_ESCAPE: EndEdit(false); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (lineType == LineType::MultiLineNewline && !readOnly) {
        changed = buffer_.Insert("\n");
        break;
      }
      EndEdit(true);
      return true;
    case SDLK_BACKSPACE: changed = !readOnly && buffer_.Backspace(); break;
    case SDLK_DELETE: changed = !readOnly && buffer_.DeleteForward(); break;
    case SDLK_LEFT: buffer_.MoveLeft(shift); break;
    case SDLK_RIGHT: buffer_.MoveRight(shift); break;
    case SDLK_HOME: buffer_.MoveHome(shift); break;
    case SDLK_END: buffer_.MoveEnd(shift); break;
    case SDLK_a:
      if (!ctrl) return false;
      buffer_.SelectAll();
      break;
    case SDLK_c:
      if (!ctrl) return false;
      if (buffer_.hasSelection()) CopySelection();
      break;
    case SDLK_x:
      if (!ctrl) return false;
      // The selection goes only once the clipboard holds it, so a failed copy loses nothing.
      if (buffer_.hasSelection() && !readOnly && CopySelection()) changed = buffer_.DeleteSelection();
      break;
    case SDLK_v:
      if (!ctrl) return false;
      changed = !readOnly && buffer_.Insert(Clipboard::GetText());
      break;
    default: return false;
  }
  if (changed) Changed();
  else Refresh();
  blinkStart_ = Time::unscaledTime();
  return true;
}

void InputField::OnTextInput(std::string_view typed) {
  if (!focused_ || readOnly) return;
  buffer_.SetComposition("", 0);
  if (buffer_.Insert(typed)) Changed();
  else Refresh();
}

void InputField::OnTextComposition(std::string_view composing, int cursor) {
  if (!focused_ || readOnly) return;
  buffer_.SetComposition(composing, cursor);
  Refresh();
}

}  // namespace engine
