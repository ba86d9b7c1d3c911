#include "menus/SceneLibrary.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "data/AppUtil.h"
#include "data/BookLevel.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "engine/ComponentType.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "localization/AppLang.h"
#include "localization/TextLocalization.h"
#include "scene/AppUtilMotion.h"
#include "scene/Dialog.h"
#include "scene/DialogManager.h"
#include "scene/OnClickHandler.h"
#include "services/AppUtilShare.h"
#include "talk/ResultCanvas.h"

ENGINE_REGISTER_COMPONENT(SceneLibrary);

namespace {

using engine::GameObject;

// The characters of a text, each as its own UTF-8 piece.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> out;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 || out.empty()) out.emplace_back();
    out.back().push_back(c);
  }
  return out;
}

std::string Join(const std::vector<std::string>& characters, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < std::min(to, characters.size()); ++i) out += characters[i];
  return out;
}

void SetText(GameObject* object, const std::string& text) {
  if (auto* localized = engine::ComponentOf<TextLocalization>(object)) localized->SetText(text);
}

void Show(GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// Puts character c (from 1) into the child "c" of the layout, or the child named by its prefix
// and c, and empties the children past the text; false when a character has no child.
bool SpreadCharacters(GameObject* layout, std::string_view prefix, const std::vector<std::string>& characters) {
  for (size_t c = 1; c <= characters.size(); ++c)
    if (layout->Find(std::string(prefix) + std::to_string(c), true) == nullptr) return false;
  for (size_t c = 1;; ++c) {
    GameObject* cell = layout->Find(std::string(prefix) + std::to_string(c), true);
    if (cell == nullptr) return true;
    SetText(cell, c <= characters.size() ? characters[c - 1] : std::string());
  }
}

}  // namespace

GameObject* SceneLibrary::Part(std::string_view path) const { return gameObject()->FindOrLog(path, true); }

void SceneLibrary::Start() {
  SceneBase::Start();
  const std::string close = std::string(RESULT_CANVAS) + "/" + std::string(ResultCanvas::CLOSE_BUTTON);
  if (auto* handler = engine::ComponentOf<OnClickHandler>(Part(close))) handler->IsBack = true;
}

int SceneLibrary::NumberAfter(std::string_view name, std::string_view prefix) {
  const size_t at = name.find(prefix);
  if (at == std::string_view::npos) return 0;
  int number = 0;
  for (size_t i = at + prefix.size(); i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    number = number * 10 + (name[i] - '0');
    // A number that long names no book or slot.
    if (number > 100000) return 0;
  }
  return number;
}

bool SceneLibrary::OnClick(GameObject* clickObject) {
  const std::string& name = clickObject->name();
  engine::Log::Debug("OnClick ", name);
  if (name == BOOK_LIBRARY_BUTTON) {
    OpenShelf(BOOK_CANVAS);
    SetButtonList();
    return true;
  }
  if (name == COUNSELING_LIBRARY_BUTTON) {
    OpenShelf(COUNSELING_CANVAS);
    SetCounselingList();
    return true;
  }
  if (name == BACK_BUTTON) {
    OnClickBackKey(clickObject);
    return true;
  }
  if (name == RESULT_SHARE_BUTTON) return true;
  // A share button inside a dialog shares that dialog's own picture (Dialog::OnClick).
  if (name == SHARE_BUTTON && clickObject->GetComponentInParent<Dialog>() == nullptr) {
    GameObject* shelf = Part(COUNSELING_CANVAS);
    if (shelf != nullptr && shelf->activeSelf()) {
      ShareFrame(clickObject);
      return true;
    }
  }
  if (name.find(BOOK_PREFIX) != std::string::npos) {
    const int book = NumberAfter(name, BOOK_PREFIX);
    if (book < 1 || book > BOOK_COUNT || name.find(')', name.find(BOOK_PREFIX)) == std::string::npos) {
      engine::Log::Error("SceneLibrary: ", clickObject->Path(), " names no book");
      return true;
    }
    DialogManager::ShowDialog(BOOK_DIALOG, {std::to_string(book), BOOK_DIALOG_BROWSING});
    return true;
  }
  if (name.find(RESULT_PREFIX) != std::string::npos) {
    const int k = NumberAfter(name, RESULT_PREFIX);
    if (k < CounselingResult::Min() || k > CounselingResult::Max()) {
      engine::Log::Error("SceneLibrary: ", clickObject->Path(), " names no counseling");
      return true;
    }
    if (auto* card = engine::ComponentOf<ResultCanvas>(Part(RESULT_CANVAS)))
      card->RequestResult(CounselingResult::GetTitle(k), CounselingResult::Get(k), std::nullopt);
    return true;
  }
  return SceneBase::OnClick(clickObject);
}

void SceneLibrary::OpenShelf(std::string_view shelf) {
  GameObject* canvas = Part(shelf);
  if (canvas == nullptr) return;
  canvas->SetActive(true);
  StopRoutine(shelfFade_);
  shelfFade_ = StartRoutine(AppUtil::FadeIn(canvas, SHELF_FADE), "SceneLibrary.FadeIn");
}

void SceneLibrary::SetButtonList() {
  GameObject* list = Part(BOOK_LIST);
  if (list == nullptr) return;
  for (int n = 1; n <= BOOK_COUNT; ++n) {
    const std::string name = std::string(BOOK_PREFIX) + std::to_string(n) + ")";
    GameObject* book = list->Find(name, true);
    if (book == nullptr) {
      engine::Log::Error("SceneLibrary: the shelf has no ", name);
      continue;
    }
    book->SetActive(BookLevel::Get(std::to_string(n)) > BookLevel::NOT_BORROWED);
  }
}

std::string SceneLibrary::SlotTypeName(const std::string& counseling, const std::string& result) {
  const std::optional<std::string> key = App::Data::GetScenarioKey(counseling, "型", result, 0);
  if (!key) {
    engine::Log::Error("SceneLibrary: no type name for the result ", result, " of ", counseling);
    return {};
  }
  std::string type = TextLocalization::Get(*key);
  if (App::Lang::IsEnglish()) {
    type = AppUtil::ReplaceAll(std::move(type), "/", "-\n");
    type = AppUtil::ReplaceAll(std::move(type), "--", "-");
  }
  return type;
}

void SceneLibrary::SetCounselingList() {
  Show(Part(FRAME_JA), false);
  Show(Part(FRAME_OTHERS), false);
  GameObject* frame = GetResultFrame();
  if (frame == nullptr) return;
  frame->SetActive(true);

  for (int k = 1; k <= CounselingResult::Max(); ++k) {
    const std::string slotName = std::string(RESULT_PREFIX) + std::to_string(k);
    GameObject* slot = frame->Find(slotName, true);
    GameObject* shadow = frame->Find(std::string(SHADOW_PREFIX) + std::to_string(k), true);
    if (slot == nullptr || shadow == nullptr) {
      engine::Log::Error("SceneLibrary: ", frame->Path(), " lacks the slot or shadow of counseling ", k);
      continue;
    }
    const std::string result = CounselingResult::Get(k);
    slot->SetActive(!result.empty());
    shadow->SetActive(!result.empty());
    if (!result.empty()) ShowSlot(slot, k, result, SlotTypeName(CounselingResult::GetTitle(k), result));
  }
}

void SceneLibrary::ShowSlot(GameObject* slot, int k, const std::string& result, const std::string& type) const {
  GameObject* text = slot->Find(TEXT, true);
  if (text != nullptr) SetText(text, type);
  if (!App::Lang::IsJapanese()) return;

  const std::vector<std::string> characters = Characters(type);
  const size_t n = characters.size();
  // Whether the designed layout took the type; the plain text shows it when not.
  bool laidOut = true;
  switch (k) {
    case SLOT_BY_LENGTH_A:
    case SLOT_BY_LENGTH_B: {
      for (GameObject* child : slot->ChildSnapshot())
        if (child->name().starts_with(TEXT) && NumberAfter(child->name(), TEXT) > 0) child->SetActive(false);
      GameObject* layout = slot->Find(std::string(TEXT) + std::to_string(n), true);
      laidOut = layout != nullptr && SpreadCharacters(layout, "", characters);
      Show(layout, laidOut);
      break;
    }
    case SLOT_TWO_LINES:
      SetText(slot->Find("Text1", true), Join(characters, 0, TWO_LINES_FIRST));
      SetText(slot->Find("Text2", true), Join(characters, TWO_LINES_FIRST, n));
      break;
    case SLOT_BY_CHARACTER:
      laidOut = SpreadCharacters(slot, TEXT, characters);
      break;
    case SLOT_BROKEN_LINE:
      if (n > BROKEN_LINE_AT) SetText(text, Join(characters, 0, BROKEN_LINE_AT) + "\n" + Join(characters, BROKEN_LINE_AT, n));
      break;
    case SLOT_MIRROR:
      laidOut = false;
      for (GameObject* child : slot->ChildSnapshot()) {
        laidOut = laidOut || child->name() == result;
        child->SetActive(child->name() == FRAGMENT || child->name() == result);
      }
      break;
    default:
      break;
  }
  if (!laidOut) engine::Log::Warning("SceneLibrary: slot ", k, " has no layout for \"", type, "\"");
  if (k == SLOT_BY_CHARACTER) {
    // The characters and the plain text stand in for each other.
    for (size_t c = 1; GameObject* cell = slot->Find(std::string(TEXT) + std::to_string(c), true); ++c) Show(cell, laidOut);
  }
  if (k == SLOT_BY_LENGTH_A || k == SLOT_BY_LENGTH_B || k == SLOT_BY_CHARACTER || k == SLOT_MIRROR) Show(text, !laidOut);
}

void SceneLibrary::OnClickBackKey(GameObject* backButton) {
  if (backButton == nullptr) backButton = GameObject::FindByName(BACK_BUTTON);
  if (DialogManager::IsShowing() || backButton == nullptr || backButton->parent() == nullptr) return;
  engine::Ref<GameObject> shelf(backButton->parent());
  StopRoutine(shelfFade_);
  shelfFade_ = StartRoutine(AppUtil::FadeOut(shelf.Get(), SHELF_FADE, [shelf](GameObject*) {
                              if (shelf) shelf->SetActive(false);
                            }),
                            "SceneLibrary.FadeOut");
}

GameObject* SceneLibrary::GetResultFrame() const { return Part(App::Lang::IsJapanese() ? FRAME_JA : FRAME_OTHERS); }

void SceneLibrary::ShareFrame(GameObject* button) {
  GameObject* frame = GetResultFrame();
  GameObject* ui = Part(UI_CANVAS);
  GameObject* back = Part(COUNSELING_BACK_BUTTON);
  if (frame == nullptr) return;
  auto* shareButton = button->GetComponent<engine::Button>();
  if (shareButton != nullptr) shareButton->interactable = false;
  Show(ui, false);
  Show(back, false);

  // The frame's width on screen, in the units of the canvas it stands on.
  const engine::Vec3 scale = frame->transform().localScale();
  const float width = frame->transform().rect().width * scale.x;
  const GameObject* canvas = frame;
  while (canvas->parent() != nullptr && canvas->parent() != gameObject()) canvas = canvas->parent();
  const float screen = canvas->transform().rect().width;
  if (width > screen && width > 0) frame->transform().SetLocalScale(scale * (screen / width));

  StartRoutine(AppUtil::Share(true, TextLocalization::Get("[UI]ShareMessage"), {}, frame), "SceneLibrary.Share");
  engine::Ref<GameObject> shown(frame), header(ui), backButton(back);
  engine::Ref<engine::Button> rest(shareButton);
  AppUtil::DelayAction(
      this, SHARE_HIDE_SECONDS,
      [shown, header, backButton, rest, scale] {
        if (shown) shown->transform().SetLocalScale(scale);
        if (header) header->SetActive(true);
        if (backButton) backButton->SetActive(true);
        if (rest) rest->interactable = true;
      },
      true);
}
