#include "scene/Dialog.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/Picture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "localization/TextLocalization.h"
#include "scene/AppUtilMotion.h"
#include "scene/DialogManager.h"
#include "services/TovenikOS.h"

ENGINE_REGISTER_COMPONENT(Dialog);

engine::CanvasGroup& Dialog::canvas() {
  if (!canvas_) {
    canvas_ = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvas_) canvas_ = gameObject()->AddComponent<engine::CanvasGroup>();
  }
  return *canvas_;
}

void Dialog::Awake() { canvas().alpha = 0; }

bool Dialog::OnClick(engine::GameObject* clickObject) {
  const std::string& button = clickObject->name();
  engine::Log::Debug("Dialog:OnClick ", button);
  if (button == "CloseButton" || button == "BackButton" || button == "CancelButton") {
    Close();
    return true;
  }
  if (button == "CloseAllButton") {
    DialogManager::CloseAllDialog();
    return false;
  }
  if (button == "ShareButton") {
    Tovenik::OS::Share(ArgText(0), ArgText(1), ArgPicture(2));
    Close();
    return true;
  }
  return false;
}

void Dialog::Close() { DialogManager::CloseDialog(gameObject()->name()); }

void Dialog::OnEnable() {
  gameObject()->SetAsLastSibling();
  canvas().blocksRaycasts = true;
  Render();
}

void Dialog::Render() {
  fadeIn_ = StartRoutine(
      [this]() -> engine::Routine {
        co_await FadeTo(1, engine::EasingFunction::Ease::EaseOutQuad);
        engine::Log::AutoTestEvent(SHOWN_EVENT);
      },
      "DialogFadeIn");
}

void Dialog::OnShown(const DialogArgs& newArgs) {
  if (!newArgs.empty()) args = newArgs;
  if (gameObject()->activeSelf()) return;
  gameObject()->SetActive(true);
  if (name() == SHARE_DIALOG) ShowSharePicture();
}

engine::Routine Dialog::OnClosed() {
  // A fade in still under way would pull the opacity back up against the fade out.
  StopRoutine(fadeIn_);
  canvas().blocksRaycasts = false;
  co_await FadeTo(0, engine::EasingFunction::Ease::EaseInQuad);
  gameObject()->SetActive(false);
}

engine::Routine Dialog::FadeTo(float alpha, engine::EasingFunction::Ease ease) {
  engine::Ref<engine::CanvasGroup> group(&canvas());
  return AppUtil::MoveEasingFloat(
      group->alpha, alpha,
      [group](float value) {
        if (group) group->alpha = value;
      },
      true, FADE_TIME, ease);
}

void Dialog::ShowSharePicture() {
  engine::Image* image = nullptr;
  gameObject()->VisitTree(true, [&image](const engine::GameObject& object) {
    if (object.name() == SHARE_IMAGE) image = object.GetComponent<engine::Image>();
    return image == nullptr;
  });
  if (image == nullptr) {
    engine::Log::Error("Dialog: '", gameObject()->Path(), "' has no image \"", SHARE_IMAGE, "\" for its picture");
    return;
  }
  if (const engine::Picture* picture = ArgPicture(2)) image->SetPicture(*picture);
}

std::string Dialog::ArgText(std::size_t index) const {
  if (index < args.size()) {
    if (const auto* text = std::get_if<std::string>(&args[index])) return *text;
    if (const auto* number = std::get_if<int>(&args[index])) return std::to_string(*number);
  }
  engine::Log::Warning("Dialog: '", name(), "' has no text argument ", index);
  return {};
}

std::optional<int> Dialog::ArgInt(std::size_t index) const {
  if (index < args.size()) {
    if (const auto* number = std::get_if<int>(&args[index])) return *number;
    if (const auto* text = std::get_if<std::string>(&args[index])) {
      int value = 0;
      auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
      if (error == std::errc() && end == text->data() + text->size()) return value;
    }
  }
  engine::Log::Warning("Dialog: '", name(), "' has no whole-number argument ", index);
  return std::nullopt;
}

const engine::Picture* Dialog::ArgPicture(std::size_t index) const {
  if (index < args.size())
    if (const auto* picture = std::get_if<std::shared_ptr<const engine::Picture>>(&args[index]))
      if (*picture) return picture->get();
  engine::Log::Warning("Dialog: '", name(), "' has no picture argument ", index);
  return nullptr;
}

TextLocalization* Dialog::TextAt(std::string_view path) const {
  auto* text = engine::ComponentOf<TextLocalization>(gameObject()->Find(path, true));
  if (text == nullptr) engine::Log::Error("Dialog: '", gameObject()->Path(), "' has no text at \"", path, "\"");
  return text;
}

bool Dialog::IsShowingDialog() const { return gameObject()->activeSelf(); }
