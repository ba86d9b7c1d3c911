#include "reading_room/BookPageDialog.h"

#include "data/AppUtil.h"
#include "data/BookLevel.h"
#include "dialogs/VerticalText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/AppLang.h"
#include "localization/TextLocalization.h"
#include "reading_room/Book.h"

ENGINE_REGISTER_COMPONENT(BookPageDialog);

namespace {

// The title's letter spacing by its length: long titles close up, short ones spread out.
constexpr int LONG_TITLE = 20;
constexpr int SHORT_TITLE = 9;
constexpr float LONG_TITLE_SPACING = 10;
constexpr float SHORT_TITLE_SPACING = 100;
constexpr float TITLE_SPACING = 40;
// A bookmark of a rank not reached yet is lettered in grey, one reached in ink.
constexpr engine::Color LOCKED_COLOR{0.75f, 0.75f, 0.75f, 1};
constexpr engine::Color REACHED_COLOR{0x23 / 255.f, 0x21 / 255.f, 0x2B / 255.f, 1};

}  // namespace

float BookPageDialog::TitleSpacing(int characters) {
  if (characters >= LONG_TITLE) return LONG_TITLE_SPACING;
  if (characters < SHORT_TITLE) return SHORT_TITLE_SPACING;
  return TITLE_SPACING;
}

float BookPageDialog::QuoteLineSpacing(int characters) {
  return characters <= LONG_QUOTE_LENGTH ? QUOTE_LINE_SPACING : LONG_QUOTE_LINE_SPACING;
}

std::string BookPageDialog::VerticalOrigin(std::string origin) {
  origin = AppUtil::ReplaceAll(AppUtil::ReplaceAll(std::move(origin), ",", ""), ".", "");
  const std::size_t bracket = origin.find("『");
  if (bracket == std::string::npos || engine::Utf8::CodePointCount(origin) <= ORIGIN_COLUMN_LENGTH) return origin;
  std::string broken = origin.substr(0, bracket);
  broken += '\n';
  broken.append(origin, bracket);
  return broken;
}

void BookPageDialog::Awake() {
  DialogEgo::Awake();
  Show(VERTICAL_LAYOUT, false);
  Show(HORIZONTAL_LAYOUT, false);
  _mainLayout = Part(App::Lang::AllowVertical() ? VERTICAL_LAYOUT : HORIZONTAL_LAYOUT);
  if (_mainLayout) {
    _mainLayout->SetActive(true);
  } else {
    engine::Log::Error("BookPageDialog: '", gameObject()->Path(), "' has no page layout");
  }
}

void BookPageDialog::OnShown(const DialogArgs& newArgs) {
  DialogEgo::OnShown(newArgs);
  const std::string bookNo = ArgText(0);
  const int rank = ArgInt(1).value_or(0);
  if (!Book::Number(bookNo) || rank <= 0 || rank > PAGE_RANK_MAX || rank > BookLevel::GetRank(bookNo)) {
    engine::Log::Info("BookPageDialog: book \"", bookNo, "\" has no page of rank ", rank, " to show; closing");
    Close();
    return;
  }
  ShowPage(bookNo, rank);
}

void BookPageDialog::ShowPage(const std::string& bookNo, int rank) {
  rank_ = rank;
  const std::string title = TextLocalization::GetBookTitle(bookNo, false);
  if (TextLocalization* text = TextAt(TITLE_TEXT)) {
    text->SetText(title);
    if (auto* display = text->gameObject()->GetComponent<engine::Text>())
      display->SetCharacterSpacing(TitleSpacing(engine::Utf8::CodePointCount(title)));
  }
  ShowBookmarks(bookNo, rank, BookLevel::GetRank(bookNo));
  _fukidasiText = TextLocalization::Get("[Fukidasi]Book" + bookNo + "Rank" + std::to_string(rank));
  const std::string quoteKey = "[Book]QuoteL" + bookNo + "Rank" + std::to_string(rank);
  const std::string originKey = "[Book]OriginL" + bookNo;

  engine::GameObject* layout = _mainLayout.Get();
  if (layout == nullptr) return;
  auto partOfLayout = [layout](std::string_view name) -> engine::GameObject* { return layout->Find(name, true); };
  if (layout->name() == VERTICAL_LAYOUT) {
    auto setVertical = [&](std::string_view name, const std::string& text, int columnLength) {
      if (engine::GameObject* part = partOfLayout(name)) VerticalText::Set(&part->transform(), text, columnLength);
    };
    setVertical(ORIGIN_TEXT, VerticalOrigin(TextLocalization::Get(originKey)), 0);
    setVertical(FUKIDASI_TEXT, _fukidasiText, 0);
    setVertical(QUOTE_TEXT, TextLocalization::Get(quoteKey), QUOTE_COLUMN_LENGTH);
  } else {
    if (auto* remark = engine::ComponentOf<TextLocalization>(partOfLayout(FUKIDASI_TEXT))) remark->SetText(_fukidasiText);
    if (engine::GameObject* quote = partOfLayout(QUOTE_TEXT)) {
      if (auto* display = quote->GetComponent<engine::Text>())
        display->SetLineSpacing(QuoteLineSpacing(engine::Utf8::CodePointCount(TextLocalization::Get(quoteKey))));
      if (auto* text = quote->GetComponent<TextLocalization>()) text->SetKey(quoteKey);
    }
    if (auto* origin = engine::ComponentOf<TextLocalization>(partOfLayout(ORIGIN_TEXT))) origin->SetKey(originKey);
  }
  if (TextLocalization* page = TextAt(PAGE_TEXT)) page->SetText(BookLevel::GetPageString(bookNo, rank));
}

void BookPageDialog::ShowBookmarks(const std::string& bookNo, int shown, int reached) {
  for (int i = 1; i <= PAGE_RANK_MAX; ++i) {
    const std::string bookmark = std::string(BOOKMARK) + std::to_string(i);
    engine::GameObject* ribbon = Part(bookmark);
    if (ribbon == nullptr) {
      engine::Log::Error("BookPageDialog: '", gameObject()->Path(), "' has no \"", bookmark, "\"");
      continue;
    }
    const std::string page = BookLevel::GetPageString(bookNo, i);
    for (const std::string& path : {bookmark + std::string(BOOKMARK_TEXT),
                                    bookmark + std::string(BOOKMARK_ACTIVE) + std::string(BOOKMARK_TEXT)})
      if (TextLocalization* text = TextAt(path)) text->SetText(page);
    if (auto* image = ribbon->GetComponent<engine::Image>()) image->SetEnabled(i != shown);
    Show(bookmark + std::string(BOOKMARK_ACTIVE), i == shown);
    if (auto* text = engine::ComponentOf<engine::Text>(Part(bookmark + std::string(BOOKMARK_TEXT))))
      text->color = reached < i ? LOCKED_COLOR : REACHED_COLOR;
    if (auto* button = ribbon->GetComponent<engine::Button>()) button->interactable = reached >= i;
  }
}

bool BookPageDialog::OnClick(engine::GameObject* clickObject) {
  if (DialogEgo::OnClick(clickObject)) return true;
  if (rank_ == 0) return false;
  const std::string& name = clickObject->name();
  if (name == PAGE_LEFT) {
    TurnTo(rank_ + 1);
  } else if (name == PAGE_RIGHT) {
    TurnTo(rank_ - 1);
  } else if (name.starts_with(BOOKMARK) && name.size() == BOOKMARK.size() + 1 && name.back() >= '1' &&
             name.back() <= '0' + PAGE_RANK_MAX) {
    TurnTo(name.back() - '0');
  } else {
    return false;
  }
  return true;
}

void BookPageDialog::TurnTo(int rank) {
  if (args.size() < 2) args.resize(2);
  args[1] = rank;
  OnShown({});
}
