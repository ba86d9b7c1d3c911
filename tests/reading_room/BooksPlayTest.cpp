// The books played headless through real taps: a player with EGO to spend borrows the first
// book, reads it to the first page of rank 2, sees the rank-up, and reads its pages in the page
// dialog, vertically in Japanese and across in English. The pictures of each step are kept
// under build/test-output/screenshots/Books to be looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "core/TovenikSettings.h"
#include "data/BookEgoPoint.h"
#include "data/BookLevel.h"
#include "data/Data.h"
#include "data/HyperActive.h"
#include "engine/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "reading_room/Book.h"
#include "reading_room/BookDialog.h"
#include "reading_room/BookPageDialog.h"
#include "reading_room/RankupDialog.h"
#include "reading_room/SceneBook.h"
#include "scene/DialogManager.h"
#include "scene/GameSceneTest.h"
#include "support/Screenshots.h"

namespace {

using engine::GameObject;
using engine::InputSimulator;

constexpr double FRAME_SECONDS = 1.0 / 30;
constexpr const char* ROW1 = "探求/UICanvas/BookListView/Viewport/Content/BookItem1/";

class BooksPlayTest : public scene_test::GameSceneTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app.OpenHeadless(&error, 540, 960)) << error;
    GameSceneTest::SetUp();
    App::HyperActive::Init();
    PlayerStatus::SetScenarioNo("1章-2");
    PlayerStatus::SetTutorialLv(PlayerStatus::TUTORIAL_MAX + 1);
  }

  void Play(int frames) { Step(frames, FRAME_SECONDS); }
  void PlayUntil(const std::function<bool()>& done, int frames = 300) { StepUntil(done, frames, FRAME_SECONDS); }
  void Shot(const std::string& name) { testsupport::Screenshot(engine, "Books", name); }
  static GameObject* Dialog(std::string_view name) {
    DialogEgo* dialog = DialogEgo::OpenDialog(name);
    return dialog != nullptr ? dialog->gameObject() : nullptr;
  }
  // Taps a part of an open dialog, once it takes taps.
  void TapIn(std::string_view dialog, std::string_view part) {
    SCOPED_TRACE(std::string(dialog) + "/" + std::string(part));
    GameObject* root = Dialog(dialog);
    ASSERT_NE(root, nullptr) << dialog;
    const std::string path = root->Path() + "/" + std::string(part);
    if (auto* button = root->Find(part, true)->GetComponent<engine::Button>())
      PlayUntil([button] { return button->gameObject()->activeInHierarchy() && button->interactable; });
    ASSERT_TRUE(InputSimulator::Tap(path)) << path;
    Play(1);
  }
  void TapRow(std::string_view part) {
    SCOPED_TRACE(std::string(part));
    const std::string path = ROW1 + std::string(part);
    auto* button = InputSimulator::FindPath(path)->GetComponent<engine::Button>();
    PlayUntil([button] { return button->interactable && !DialogManager::IsShowing(); });
    // The dim filter goes on the frame after the last dialog.
    Play(2);
    ASSERT_TRUE(InputSimulator::Tap(path)) << path;
  }
  static EgoPoint Price(int page) { return *App::BookEgoPoint::GetBookEgo(1, App::BookEgoPoint::PRICE, page); }

  engine::Application app{engine};
};

TEST_F(BooksPlayTest, BuyTheFirstBookToRankTwoAndReadItsPages) {
  const int rank2 = BookLevel::GetPage("1", 2);
  EgoPoint cost;
  for (int page = -1; page < rank2; ++page) cost = cost + Price(page);
  const EgoPoint spare = *EgoPoint::CreateInstance("5.00");
  PlayerStatus::SetEgoPoint(cost + spare);
  LoadScene(std::string(SceneBook::SCENE_NAME));
  Play(60);
  Shot("01-book-list");

  // The list scrolls under a finger to its last book, and springs back into place.
  auto* list = engine::GameObject::FindByName(App::Data::BOOK_LIST_VIEW)->GetComponent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr);
  for (int drag = 0; drag < 4; ++drag) {
    ASSERT_TRUE(InputSimulator::DragObject("探求/UICanvas/BookListView", {0, 400}, 12));
    Play(20);
  }
  Play(60);
  EXPECT_LT(list->verticalNormalizedPosition(), 0.01f);
  Shot("02-book-list-end");
  list->SetVerticalNormalizedPosition(1);
  Play(2);

  // Borrowing: the book dialog greets the new book; its button sends the player to read.
  TapRow(Book::BORROW_BUTTON);
  ASSERT_NE(Dialog(BookDialog::NAME), nullptr);
  Play(20);
  Shot("03-book-dialog-borrowed");
  TapIn(BookDialog::NAME, BookDialog::READ_BUTTON);
  PlayUntil([] { return !DialogManager::IsShowing(); });

  // Page by page up to the first page of rank 2, which is announced.
  for (int page = 1; page <= rank2; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    TapRow(Book::PAGE_BUTTON);
    ASSERT_EQ(BookLevel::Get("1"), page);
    EXPECT_EQ(Dialog(RankupDialog::NAME) != nullptr, page == rank2);
  }
  EXPECT_EQ(PlayerStatus::EgoPoint(), spare);
  EXPECT_EQ(PlayerStatus::EgoPerSecond(), *App::BookEgoPoint::GetBookEgo(1, App::BookEgoPoint::PER_SECOND, rank2));
  Play(60);
  Shot("04-rankup");
  GameObject* rankup = Dialog(RankupDialog::NAME);
  ASSERT_NE(rankup, nullptr);
  EXPECT_EQ(rankup->Find(RankupDialog::QUOTE_TEXT, true)->GetComponent<engine::Text>()->text,
            TextLocalization::NormalizePunctuation(TextLocalization::Get("[Book]QuoteS1Rank2")));
  TapIn(RankupDialog::NAME, "CloseButton");
  PlayUntil([] { return !DialogManager::IsShowing(); });

  // The cover in the list opens the book; the book's cover opens its pages.
  TapRow(Book::AUTHOR_IMAGE);
  Play(20);
  Shot("05-book-dialog");
  TapIn(BookDialog::NAME, BookDialog::COVER);
  auto* pages = dynamic_cast<BookPageDialog*>(DialogEgo::OpenDialog(BookPageDialog::NAME));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->_mainLayout->name(), BookPageDialog::VERTICAL_LAYOUT);
  EXPECT_EQ(pages->Rank(), 1);
  Play(30);
  Shot("06-page-vertical-ja");

  // Pages turn right to left: the left arrow goes on to rank 2, the highest reached, and on from
  // there it closes; a bookmark goes straight to its rank.
  TapIn(BookPageDialog::NAME, BookPageDialog::PAGE_LEFT);
  EXPECT_EQ(pages->Rank(), 2);
  EXPECT_EQ(pages->GetFukidasiText(), TextLocalization::Get("[Fukidasi]Book1Rank2"));
  Play(30);
  Shot("07-page-vertical-ja-rank2");
  TapIn(BookPageDialog::NAME, "Bookmark1");
  EXPECT_EQ(pages->Rank(), 1);
  TapIn(BookPageDialog::NAME, "Bookmark2");
  TapIn(BookPageDialog::NAME, BookPageDialog::PAGE_LEFT);
  PlayUntil([] { return DialogEgo::OpenDialog(BookPageDialog::NAME) == nullptr; });
  EXPECT_NE(Dialog(BookDialog::NAME), nullptr) << "the book stays open beneath";
  // The back key closes the book once the pages have faded out.
  PlayUntil([] { return DialogManager::GetShowingDialogCnt() == 1; });
  ASSERT_TRUE(InputSimulator::PressBackKey());
  PlayUntil([] { return !DialogManager::IsShowing(); });

  // In English the page is set across.
  TovenikSettings::Set言語("英語");
  App::Data::Init();
  LoadScene("FrameSample");
  LoadScene(std::string(SceneBook::SCENE_NAME));
  Play(60);
  TapRow(Book::AUTHOR_IMAGE);
  TapIn(BookDialog::NAME, BookDialog::COVER);
  pages = dynamic_cast<BookPageDialog*>(DialogEgo::OpenDialog(BookPageDialog::NAME));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->_mainLayout->name(), BookPageDialog::HORIZONTAL_LAYOUT);
  Play(30);
  Shot("08-page-horizontal-en");
  TapIn(BookPageDialog::NAME, "Bookmark2");
  EXPECT_EQ(pages->Rank(), 2);
  TapIn(BookPageDialog::NAME, BookPageDialog::PAGE_RIGHT);
  EXPECT_EQ(pages->Rank(), 1);
  TapIn(BookPageDialog::NAME, BookPageDialog::PAGE_RIGHT);
  PlayUntil([] { return DialogEgo::OpenDialog(BookPageDialog::NAME) == nullptr; });

  // And in Korean, across too.
  TovenikSettings::Set言語("韓国語");
  App::Data::Init();
  LoadScene("FrameSample");
  LoadScene(std::string(SceneBook::SCENE_NAME));
  Play(60);
  Shot("09-book-list-ko");
  TapRow(Book::AUTHOR_IMAGE);
  TapIn(BookDialog::NAME, BookDialog::COVER);
  TapIn(BookPageDialog::NAME, "Bookmark2");
  Play(30);
  Shot("10-page-horizontal-ko");
}

}  // namespace
