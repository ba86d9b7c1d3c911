#include "reading_room/BookDialog.h"

#include <vector>

#include "data/Data.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/intl/CompositeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "localization/LanguageManager.h"
#include "localization/TextLocalization.h"
#include "reading_room/Book.h"
#include "reading_room/BookPageDialog.h"
#include "scene/AppUtilMotion.h"
#include "scene/DialogManager.h"
#include "services/AppUtilShare.h"

ENGINE_REGISTER_COMPONENT(BookDialog);

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

void SetInteractable(engine::GameObject* object, bool interactable) {
  if (auto* button = engine::ComponentOf<engine::Button>(object)) button->interactable = interactable;
}

}  // namespace

void BookDialog::OnShown(const DialogArgs& newArgs) {
  const bool opening = !IsShowingDialog();
  DialogEgo::OnShown(newArgs);
  bookNo_ = ArgText(0);
  const int mode = ArgInt(1).value_or(MODE_BROWSING);
  if (!Book::Number(bookNo_)) {
    engine::Log::Error("BookDialog: \"", bookNo_, "\" is no book; closing");
    bookNo_.clear();
    Close();
    return;
  }
  const bool first = mode == MODE_BORROWED;
  ShowTitle();
  if (TextLocalization* head = TextAt(DESCRIPTION_HEAD)) head->SetKey("[Book]DescriptionHead" + bookNo_);
  if (TextLocalization* description = TextAt(DESCRIPTION)) description->SetKey("[Book]Description" + bookNo_);

  if (auto* cover = engine::ComponentOf<engine::Image>(Part(COVER))) cover->SetSprite(Book::CoverSprite(bookNo_));
  SetInteractable(Part(COVER), !first);
  Show(COVER_HINT, !first);
  Show(CLOSE_ALL_BUTTON, !first);
  Show(READ_BUTTON, first);
  // The butterflies greet a new book once, not again when a dialog above this one closes.
  if (!opening) return;
  Show(BUTTERFLY, false);
  StopRoutine(butterfly_);
  if (first) butterfly_ = AppUtil::DelayAction(this, BUTTERFLY_DELAY_SECONDS, [this] { Show(BUTTERFLY, true); }, true);
}

void BookDialog::ShowTitle() {
  const std::vector<std::string> lines = Lines(TextLocalization::GetBookTitle(bookNo_, true));
  std::string author = TextLocalization::Get("[Book]Author" + bookNo_);
  const std::optional<std::string> hidden = App::Data::GetParameter(HIDDEN_AUTHOR_PARAMETER);
  const bool authorHidden = hidden && !hidden->empty() && author == *hidden;
  const bool twoLines = !authorHidden && lines.size() > 1;
  Show(TITLE_TEXT1, twoLines);
  Show(TITLE_TEXT2, twoLines);
  Show(AUTHOR_TEXT2, twoLines);
  Show(TITLE_TEXT, !twoLines);
  Show(AUTHOR_TEXT, !twoLines);
  if (twoLines) {
    if (TextLocalization* text = TextAt(TITLE_TEXT1)) text->SetText(lines[0]);
    if (TextLocalization* text = TextAt(TITLE_TEXT2)) text->SetText(lines[1]);
    if (TextLocalization* text = TextAt(AUTHOR_TEXT2)) text->SetText(author);
    return;
  }
  if (authorHidden) author.clear();
  if (TextLocalization* text = TextAt(TITLE_TEXT))
    text->SetText(authorHidden ? TextLocalization::GetBookTitle(bookNo_, false) : lines[0]);
  if (TextLocalization* text = TextAt(AUTHOR_TEXT)) text->SetText(author);
}

bool BookDialog::OnClick(engine::GameObject* clickObject) {
  if (DialogEgo::OnClick(clickObject)) return true;
  if (bookNo_.empty()) return false;
  const std::string& name = clickObject->name();
  if (name == COVER) {
    DialogManager::ShowDialog(PAGE_DIALOG, {bookNo_, 1});
    return true;
  }
  if (name == SHARE_BUTTON) {
    SetInteractable(clickObject, false);
    engine::Ref<engine::GameObject> button(clickObject);
    AppUtil::DelayAction(this, SHARE_REST_SECONDS, [button] { SetInteractable(button.Get(), true); }, true);
    Share();
    return true;
  }
  return false;
}

std::string BookDialog::ShareText() {
  std::string message;
  if (Is(NAME)) {
    _page = dynamic_cast<BookPageDialog*>(OpenDialog(PAGE_DIALOG));
    const std::string remark =
        _page ? _page->GetFukidasiText() : TextLocalization::Get("[Book]DescriptionHead" + bookNo_);
    message = engine::CompositeFormat::Format(TextLocalization::Get("[UI]ShareMessageQuote"), remark) + "\n" +
              engine::CompositeFormat::Format(TextLocalization::Get("[UI]ShareMessageBook"),
                                              TextLocalization::Get("[Book]Author" + bookNo_),
                                              TextLocalization::GetBookTitle(bookNo_, false)) +
              "\n";
  }
  return message + TextLocalization::Get("[UI]ShareMessage");
}

void BookDialog::Share() {
  AppUtil::ShareLocalImage(ShareText(), {}, std::string(SHARE_IMAGE_PREFIX) + LanguageManager::ToCode() + ".jpg");
}
