#include "dialogs/CommentUI.h"

#include <algorithm>

#include "core/PlayerStatus.h"
#include "engine/GameObject.h"
#include "engine/intl/TextCase.h"
#include "engine/ui/Text.h"
#include "localization/AppLang.h"
#include "localization/LanguageManager.h"
#include "localization/TextLocalization.h"

ENGINE_REGISTER_COMPONENT(CommentUI);

namespace {

// The characters of a UTF-8 text, each as its own text.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    characters.emplace_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

}  // namespace

void CommentUI::OnEnable() {
  if (Type != TYPE::ID && PlayerStatus::ScenarioNo().find(ID_CHAPTER) == std::string::npos) return;
  IDFont = TextLocalization::RANDOM_FONT;
  ArrangeText();
}

void CommentUI::ArrangeText() {
  engine::GameObject& self = *gameObject();
  if (engine::GameObject* old = self.Find(MESSAGE_GROUP, true)) engine::GameObject::Destroy(old);
  auto* templateText = self.GetComponentInChildren<engine::Text>(true);
  if (templateText == nullptr) return;
  engine::GameObject* group = engine::GameObject::Create(std::string(MESSAGE_GROUP), &self);
  group->transform().AddRect({.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f}, .sizeDelta = {0, 0}});
  group->transform().SetLocalScale({1, 1, 1});

  engine::GameObject& templateObject = *templateText->gameObject();
  templateText->alignment = engine::TextAnchor::MiddleLeft;
  if (auto* localized = templateObject.GetComponent<TextLocalization>())
    templateText->SetText(TextLocalization::NormalizePunctuation(TextLocalization::Get(localized->GetKey(), false)));
  templateObject.SetActive(true);
  const bool english = App::Lang::IsEnglish();
  float size = App::Lang::IsJapanese() ? SIZE_JAPANESE : SIZE_OTHER;
  if (templateText->preferredWidth() > FULL_WIDTH * templateObject.transform().size().x) size = SIZE_WIDE;

  const std::string locale = LanguageManager::ToCode();
  const float shift = english ? 1.0f : 5.0f;
  const float scaleSpread = english ? 0.05f : 0.1f;
  const int turn = english ? 5 : 10;
  std::uniform_real_distribution<float> offset(-shift, shift);
  std::uniform_real_distribution<float> scale(1 - scaleSpread, 1 + scaleSpread);
  std::uniform_int_distribution<int> degrees(-turn, turn - 1);
  std::uniform_real_distribution<float> chance(0, 1);
  const std::string firstFont = IDFont.empty() ? templateText->font : IDFont.front();

  engine::Vec2 pen{0, 0};
  float groupY = LINE_RAISE;
  float lastBreakX = 0;
  for (const std::string& character : Characters(templateText->text)) {
    if (character == "\n") {
      groupY += LINE_RAISE;
      lastBreakX = pen.x;
      pen = {0, pen.y - LINE_HEIGHT * size};
      continue;
    }
    const bool first = pen.x == 0 && pen.y == 0;
    engine::GameObject* letter = engine::GameObject::Create("Letter", group);
    letter->transform().AddRect({.anchorMin = {0.5f, 0.5f},
                                 .anchorMax = {0.5f, 0.5f},
                                 .anchoredPosition = {pen.x, pen.y + offset(rnd_)},
                                 .sizeDelta = {LETTER_BOX, LETTER_BOX}});
    const float s = scale(rnd_);
    letter->transform().SetLocalScale({s, s, 1});
    letter->transform().SetLocalRotation(static_cast<float>(degrees(rnd_)));
    auto* text = letter->AddComponent<engine::Text>();
    text->color = templateText->color;
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->wordWrapping = false;
    text->richText = false;
    text->raycastTarget = false;
    if (first) {
      text->font = firstFont;
      text->fontSize = static_cast<float>(static_cast<int>(FIRST_LETTER_SCALE * size));
      text->text = engine::TextCase::ToUpper(character, locale);
    } else {
      std::string font = IDFont.empty() ? templateText->font
                                        : IDFont[std::uniform_int_distribution<size_t>(0, IDFont.size() - 1)(rnd_)];
      text->font = chance(rnd_) < 0.5f ? firstFont : font;
      text->fontSize = size;
      text->text = chance(rnd_) < 0.25f ? engine::TextCase::ToUpper(character, locale)
                                        : engine::TextCase::ToLower(character, locale);
    }
    pen.x += character == " " ? SPACE_EMS * static_cast<float>(text->fontSize) : text->preferredWidth();
  }
  group->transform().SetAnchoredPosition({-std::max(pen.x, lastBreakX) / 3, groupY});
  templateObject.SetActive(false);
}
