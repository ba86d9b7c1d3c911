#include "reading_room/Book.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/NumberPattern.h"
#include "core/PlayerStatus.h"
#include "data/BookEgoPoint.h"
#include "data/BookLevel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "reading_room/BookDialog.h"
#include "reading_room/RankupDialog.h"
#include "scene/AppUtilMotion.h"
#include "scene/DialogManager.h"

ENGINE_REGISTER_COMPONENT(Book);

namespace {

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

}  // namespace

std::optional<int> Book::Number(std::string_view bookNo) {
  int number = 0;
  auto [end, error] = std::from_chars(bookNo.data(), bookNo.data() + bookNo.size(), number);
  if (bookNo.empty() || bookNo.front() == '0' || error != std::errc() || end != bookNo.data() + bookNo.size() ||
      number < BookLevel::Min() || number > BookLevel::Max())
    return std::nullopt;
  return number;
}

std::string Book::CoverSprite(std::string_view bookNo) {
  const std::optional<int> number = Number(bookNo);
  char name[32];
  std::snprintf(name, sizeof name, "books/BookCover%02d", number.value_or(1));
  return name;
}

void Book::Awake() {
  const std::string& name = gameObject()->name();
  std::string bookNo = name.starts_with(ITEM_PREFIX) ? name.substr(ITEM_PREFIX.size()) : std::string();
  if (!Number(bookNo)) {
    engine::Log::Error("Book: the row '", gameObject()->Path(), "' is named for no book from ", BookLevel::Min(), " to ",
                       BookLevel::Max(), "; it shows nothing");
    return;
  }
  BookNo = std::move(bookNo);
  if (auto* cover = engine::ComponentOf<engine::Image>(Part(AUTHOR_IMAGE))) cover->SetSprite(CoverSprite(BookNo));
}

void Book::OnEnable() { UpdateButton(); }

void Book::FixedUpdate() { UpdateStatus(); }

engine::GameObject* Book::Part(std::string_view path) const { return gameObject()->Find(path, true); }

void Book::SetShown(std::string_view path, bool shown) const {
  if (engine::GameObject* part = Part(path)) part->SetActive(shown);
}

void Book::SetText(std::string_view path, std::string text) const {
  if (auto* label = engine::ComponentOf<TextLocalization>(Part(path))) label->SetText(std::move(text));
}

void Book::SetFill(float amount) const {
  if (auto* bar = engine::ComponentOf<engine::Image>(Part(PROGRESS_BAR))) bar->fillAmount = amount;
}

void Book::ShowIncome(int page) const {
  const EgoPoint income =
      App::BookEgoPoint::GetBookEgo(std::stoi(BookNo), App::BookEgoPoint::PER_SECOND, std::max(page, 0))
          .value_or(EgoPoint());
  auto* label = engine::ComponentOf<TextLocalization>(Part(EGO_PER_SECOND));
  if (label == nullptr) return;
  label->PriorText = WithoutBlanks(income.ToString(TextLocalization::Get(EGO_PER_SECOND_KEY)));
  label->UpdateText();
  // The unit follows the number, however wide the number is.
  engine::GameObject* unit = Part(EGO_PER_SECOND_UNIT);
  const auto* text = label->gameObject()->GetComponent<engine::Text>();
  if (unit != nullptr && text != nullptr)
    unit->transform().SetAnchoredPosition({text->preferredWidth(), unit->transform().anchoredPosition().y});
}

void Book::UpdateButton() {
  if (BookNo.empty() || !gameObject()->activeInHierarchy()) return;
  const int book = std::stoi(BookNo);
  const int page = BookLevel::Get(BookNo);
  const int rank = BookLevel::GetRank(BookNo, page);
  ShowIncome(page);
  shownAffordable_.reset();
  SetText(TITLE_TEXT, TextLocalization::GetBookTitle(BookNo, false));

  if (rank >= BookLevel::RankMax) {
    SetShown(BORROW_BUTTON, false);
    SetShown(PAGE_BUTTON, false);
    SetShown(INACTIVE_FILTER, false);
    SetShown(COMPLETE, true);
    SetFill(1);
    BookPrice.reset();
    return;
  }
  const bool borrowed = page >= 0;
  SetShown(COMPLETE, false);
  SetShown(BORROW_BUTTON, !borrowed);
  SetShown(INACTIVE_FILTER, !borrowed);
  SetShown(PAGE_BUTTON, borrowed);
  const int pagesInRank = BookLevel::GetMaxPageInRank(BookNo, page);
  SetFill(pagesInRank > 0 ? static_cast<float>(BookLevel::GetCurrentInRank(BookNo, page)) / pagesInRank : 0.f);
  BookPrice = App::BookEgoPoint::GetBookEgo(book, App::BookEgoPoint::PRICE, page);
  const EgoPoint price = BookPrice.value_or(EgoPoint());

  if (!borrowed) {
    SetText(BORROW_PRICE, price.ToString(TextLocalization::Get(BORROW_PRICE_KEY)));
  } else {
    SetText(READ_COUNT, NumberPattern::Format(TextLocalization::Get(READ_COUNT_KEY), static_cast<unsigned>(page + 1), ""));
    const EgoPoint gain =
        App::BookEgoPoint::GetBookEgo(book, App::BookEgoPoint::ADD_PER_SECOND, page).value_or(EgoPoint());
    SetText(PER_SECOND, gain.ToString(TextLocalization::Get(PER_SECOND_KEY)));
    SetText(PAGE_PRICE, price.ToString(TextLocalization::Get(PAGE_PRICE_KEY)));
    for (int i = 1; i <= MARKER_COUNT; ++i) SetShown(std::string(MARKER) + std::to_string(i), i <= rank);
  }
  UpdateStatus();
}

void Book::UpdateStatus() {
  if (BookNo.empty()) return;
  // A page the book table has no price for is never sold.
  const bool affordable = BookPrice && PlayerStatus::EgoPoint() >= *BookPrice;
  if (shownAffordable_ == affordable) return;
  shownAffordable_ = affordable;
  for (std::string_view path : {BORROW_BUTTON, PAGE_BUTTON}) {
    engine::GameObject* button = Part(path);
    if (button == nullptr) continue;
    if (auto* control = button->GetComponent<engine::Button>()) control->interactable = affordable;
    if (auto* image = button->GetComponent<engine::Image>())
      image->SetSprite(std::string(!affordable ? DISABLED_SPRITE : path == BORROW_BUTTON ? BORROW_SPRITE : READ_SPRITE));
  }
}

bool Book::OnClick(engine::GameObject* clickObject) {
  if (BookNo.empty()) return false;
  const std::string& name = clickObject->name();
  if (name.find(READ_BUTTON) != std::string::npos) return BuyPage();
  if (name == AUTHOR_IMAGE) {
    DialogManager::ShowDialog(BookDialog::NAME, {BookNo, BookDialog::MODE_BROWSING});
    return true;
  }
  return false;
}

bool Book::BuyPage() {
  if (BookNo.empty() || !BookPrice) return false;
  const EgoPoint balance = PlayerStatus::EgoPoint();
  if (balance < *BookPrice) return false;
  PlayerStatus::SetEgoPoint(balance - *BookPrice);
  BookLevel::Add(BookNo);
  const int page = BookLevel::Get(BookNo);
  engine::Log::Info("AutoTestEvent:BookPage ", BookNo, " ", page);
  if (page == 0) {
    DialogManager::ShowDialog(BookDialog::NAME, {BookNo, BookDialog::MODE_BORROWED});
  } else {
    FlipPage();
    if (App::BookEgoPoint::IsRankUp(std::stoi(BookNo), page)) DialogManager::ShowDialog(RankupDialog::NAME, {BookNo});
  }
  UpdateButton();
  return true;
}

void Book::FlipPage() {
  engine::GameObject* flip = Part(FLIP_PAGE);
  if (flip == nullptr || flip->activeSelf()) return;
  flip->SetActive(true);
  engine::Ref<engine::GameObject> shown(flip);
  StartRoutine(AppUtil::WaitAnimation(flip,
                                      [shown] {
                                        if (shown) shown->SetActive(false);
                                      }),
               "Book.FlipPage");
}
