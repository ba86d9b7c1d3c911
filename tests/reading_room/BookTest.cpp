// The book list of the reading room on the shipped data: what a row shows and what buying a
// page does, from borrowing a book to finishing it, with a balance that pays and one that
// does not, and the dialogs the purchases open.
#include "reading_room/Book.h"

#include <gtest/gtest.h>

#include <string>

#include "core/EgoPoint.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/TovenikSettings.h"
#include "data/BookEgoPoint.h"
#include "data/BookLevel.h"
#include "data/Data.h"
#include "engine/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "reading_room/BookDialog.h"
#include "reading_room/RankupDialog.h"
#include "reading_room/SceneBook.h"
#include "scene/DialogManager.h"
#include "scene/GameSceneTest.h"

namespace {

using engine::GameObject;

// The path ends in a slash so that a row's name can be added directly: book 1 becomes
// ".../Content/BookItem1".
constexpr const char* ROWS = "探求/UICanvas/BookListView/Viewport/Content/";

class BookTest : public scene_test::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Past the tutorial, in a chapter whose reading room goes straight to play.
    PlayerStatus::SetScenarioNo("1章-2");
    PlayerStatus::SetTutorialLv(PlayerStatus::TUTORIAL_MAX + 1);
    // The player's progress must be in place before the scene loads, and the few frames after it
    // let the rows set themselves up before a test reads them.
    LoadScene(std::string(SceneBook::SCENE_NAME));
    Step(5);
  }

  static std::string RowPath(int book) { return ROWS + std::string(Book::ITEM_PREFIX) + std::to_string(book); }
  // The result is dereferenced unchecked, so the reading room must be loaded and the book number
  // must lie between 1 and BOOK_COUNT.
  static Book* Row(int book) { return engine::InputSimulator::FindPath(RowPath(book))->GetComponent<Book>(); }
  static GameObject* Part(int book, std::string_view path) { return Row(book)->gameObject()->Find(path, true); }
  static std::string Shown(int book, std::string_view path) {
    return Part(book, path)->GetComponent<engine::Text>()->text;
  }
  static bool Active(int book, std::string_view path) { return Part(book, path)->activeSelf(); }
  // The book table's cells, read apart from the rules that read them.
  static EgoPoint PriceCell(int book, int page) {
    // Each book takes two rows of the table and its prices are in the first, so book 1 reads row 0
    // and book 2 row 2. The page is the one the book stands on before paying: -1, not yet
    // borrowed, reads column 0 and page 0 reads column 1.
    return *EgoPoint::CreateInstance(App::Data::BOOKEGO_DATA[2 * (book - 1)][page + 1]);
  }
  static bool Open(std::string_view dialog) { return DialogEgo::OpenDialog(dialog) != nullptr; }
  // The frames let the dialogs finish closing, so a later Open doesn't find one left from an
  // earlier purchase.
  void CloseDialogs() {
    DialogManager::CloseAllDialog();
    Step(30);
  }
  // This moves a book without a purchase: nothing is paid and no page is added to the player's
  // total. The income has to be recomputed by hand, or it would still reflect the old page. The
  // row is current on return, and tests read its price without stepping a frame.
  void SetPage(int book, int page) {
    BookLevel::Set(std::to_string(book), page);
    App::Data::UpdateEgoPerSecond();
  }
};

TEST_F(BookTest, FifteenRowsEachNamedForItsBook) {
  for (int book = 1; book <= BookLevel::BOOK_COUNT; ++book) {
    Book* row = Row(book);
    ASSERT_NE(row, nullptr) << book;
    EXPECT_EQ(row->BookNo, std::to_string(book));
    EXPECT_TRUE(Active(book, Book::BORROW_BUTTON)) << "no book is borrowed yet";
    EXPECT_FALSE(Active(book, Book::PAGE_BUTTON));
    EXPECT_EQ(Shown(book, Book::TITLE_TEXT), TextLocalization::GetBookTitle(book, false));
  }
  EXPECT_EQ(Row(1)->BookPrice, PriceCell(1, -1));
}

TEST_F(BookTest, BorrowingPaysOpensTheBookDialogOnceAndNoRankUp) {
  // The balance is exactly the price, so it must come out at zero.
  PlayerStatus::SetEgoPoint(PriceCell(1, -1));
  Step();
  ASSERT_TRUE(Part(1, Book::BORROW_BUTTON)->GetComponent<engine::Button>()->interactable);
  ASSERT_TRUE(engine::InputSimulator::Tap(RowPath(1) + "/" + std::string(Book::BORROW_BUTTON)));

  EXPECT_TRUE(PlayerStatus::EgoPoint().IsZero());
  // A borrowed book stands on page 0, yet the total of pages read is already 1, because borrowing
  // counts as reading the first page.
  EXPECT_EQ(BookLevel::Get("1"), 0);
  EXPECT_EQ(PlayerResult::BookPageSum(), 1);
  EXPECT_FALSE(Active(1, Book::BORROW_BUTTON));
  EXPECT_FALSE(Active(1, Book::INACTIVE_FILTER));
  EXPECT_TRUE(Active(1, Book::PAGE_BUTTON));
  EXPECT_EQ(Row(1)->BookPrice, PriceCell(1, 0));
  // Borrowing alone earns: the income is already that of page 0, with no further page bought.
  EXPECT_EQ(PlayerStatus::EgoPerSecond(), *App::BookEgoPoint::GetBookEgo(1, App::BookEgoPoint::PER_SECOND, 0));
  EXPECT_FALSE(Open(RankupDialog::NAME));

  // The first form of the book dialog: read it now; the butterflies come a moment later.
  DialogEgo* dialog = DialogEgo::OpenDialog(BookDialog::NAME);
  ASSERT_NE(dialog, nullptr);
  GameObject* root = dialog->gameObject();
  EXPECT_FALSE(root->Find(BookDialog::COVER, true)->GetComponent<engine::Button>()->interactable);
  EXPECT_FALSE(root->Find(BookDialog::CLOSE_ALL_BUTTON, true)->activeSelf());
  EXPECT_TRUE(root->Find(BookDialog::READ_BUTTON, true)->activeSelf());
  EXPECT_FALSE(root->Find(BookDialog::BUTTERFLY, true)->activeSelf());
  Step(20);
  EXPECT_TRUE(root->Find(BookDialog::BUTTERFLY, true)->activeSelf());
}

TEST_F(BookTest, TooLittleEgoBuysNothing) {
  SetPage(1, 3);
  const EgoPoint price = PriceCell(1, 3);
  // One hundredth short is the smallest gap tried here, so a comparison that rounds would let the
  // purchase through.
  const EgoPoint balance = price - *EgoPoint::CreateInstance("0.01");
  PlayerStatus::SetEgoPoint(balance);
  Step();
  EXPECT_FALSE(Part(1, Book::PAGE_BUTTON)->GetComponent<engine::Button>()->interactable);
  // The tap itself succeeds because it lands on the button; the button, not being interactable,
  // does nothing with it.
  ASSERT_TRUE(engine::InputSimulator::Tap(RowPath(1) + "/" + std::string(Book::PAGE_BUTTON)));
  // Calling BuyPage directly goes round the disabled button and shows that the method checks the
  // balance on its own.
  EXPECT_FALSE(Row(1)->BuyPage()) << "nor a press that reached it";
  EXPECT_EQ(PlayerStatus::EgoPoint(), balance);
  EXPECT_EQ(BookLevel::Get("1"), 3);
  EXPECT_EQ(PlayerResult::BookPageSum(), 0);
  EXPECT_FALSE(DialogManager::IsShowing());

  // A hundredth more pays it exactly.
  PlayerStatus::SetEgoPoint(price);
  Step();
  EXPECT_TRUE(Part(1, Book::PAGE_BUTTON)->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(Row(1)->BuyPage());
  EXPECT_TRUE(PlayerStatus::EgoPoint().IsZero());
  EXPECT_EQ(BookLevel::Get("1"), 4);
}

TEST_F(BookTest, PriceIncomeAndRankAcrossARankBoundary) {
  // Book 1's rank 2 begins at page 10 and rank 3 at page 22.
  ASSERT_EQ(BookLevel::GetPage("1", 2), 10);
  ASSERT_EQ(BookLevel::GetPage("1", 3), 22);
  SetPage(1, 8);
  // The balance far exceeds the four prices together, so no purchase in the loop can fail for lack
  // of EGO.
  PlayerStatus::SetEgoPoint(*EgoPoint::CreateInstance("999.00 Z"));
  const std::string pricePattern = TextLocalization::Get(Book::PAGE_PRICE_KEY);
  const struct {
    int page;  // after the purchase
    bool rankUp;
    int stars;
    // The bar shows the way through the current rank. Rank 1 runs from page 0 to 10, so page 9
    // gives 9/10; rank 2 runs from 10 to 22, so page 11 gives (11 - 10) / (22 - 10) = 1/12. The
    // first page of a rank starts again at 0.
    float fill;
  } purchases[] = {{9, false, 1, 0.9f}, {10, true, 2, 0.f}, {11, false, 2, 1.f / 12}, {22, true, 3, 0.f}};
  for (const auto& p : purchases) {
    SCOPED_TRACE("page " + std::to_string(p.page));
    // Each case starts from the page before its own, so the list can jump from 11 to 22 without
    // buying the pages between.
    SetPage(1, p.page - 1);
    // Income and gain are both read before the purchase. The gain is looked up at the page being
    // left, since ADD_PER_SECOND tells what the next page will add.
    const EgoPoint incomeBefore = PlayerStatus::EgoPerSecond();
    const EgoPoint gain = *App::BookEgoPoint::GetBookEgo(1, App::BookEgoPoint::ADD_PER_SECOND, p.page - 1);
    ASSERT_EQ(Row(1)->BookPrice, PriceCell(1, p.page - 1));
    ASSERT_TRUE(Row(1)->BuyPage());
    EXPECT_EQ(BookLevel::Get("1"), p.page);
    EXPECT_EQ(PlayerStatus::EgoPerSecond(), incomeBefore + gain);
    EXPECT_EQ(Open(RankupDialog::NAME), p.rankUp);
    EXPECT_TRUE(Active(1, Book::FLIP_PAGE)) << "the page turns on every page but the first";
    EXPECT_EQ(Row(1)->BookPrice, PriceCell(1, p.page));
    EXPECT_EQ(Shown(1, Book::PAGE_PRICE), PriceCell(1, p.page).ToString(pricePattern));
    // The row counts pages from 1 while the level counts from 0, so level 9 is shown as 10 pages.
    EXPECT_EQ(Shown(1, Book::READ_COUNT), std::to_string(p.page + 1) + "ページ");
    // Stars light from the left up to the rank, and the later ones must be off as well, not merely
    // the right one on.
    for (int star = 1; star <= Book::MARKER_COUNT; ++star)
      EXPECT_EQ(Active(1, std::string(Book::MARKER) + std::to_string(star)), star <= p.stars) << star;
    EXPECT_FLOAT_EQ(Part(1, Book::PROGRESS_BAR)->GetComponent<engine::Image>()->fillAmount, p.fill);
    // Without this the rank-up from page 10 would still be open at page 11, where none is
    // expected.
    CloseDialogs();
  }
}

TEST_F(BookTest, TheLastPageFinishesTheBookWithTheMaxRankUp) {
  // The last page is the first page of the highest rank, so finishing a book and reaching that
  // rank are one and the same purchase.
  const int last = BookLevel::GetPage("1", BookLevel::RankMax);
  SetPage(1, last - 1);
  PlayerStatus::SetEgoPoint(PriceCell(1, last - 1));
  ASSERT_TRUE(Row(1)->BuyPage());
  EXPECT_TRUE(BookLevel::IsMax("1"));
  EXPECT_TRUE(Active(1, Book::COMPLETE));
  EXPECT_FALSE(Active(1, Book::PAGE_BUTTON));
  EXPECT_FALSE(Active(1, Book::BORROW_BUTTON));
  // With nothing left to buy the price is empty rather than zero, so it can't be taken for a free
  // page.
  EXPECT_FALSE(Row(1)->BookPrice.has_value());
  // Other ranks begin with an empty bar, but the highest has no next rank to measure towards, so
  // its bar is full.
  EXPECT_FLOAT_EQ(Part(1, Book::PROGRESS_BAR)->GetComponent<engine::Image>()->fillAmount, 1.f);
  DialogEgo* rankup = DialogEgo::OpenDialog(RankupDialog::NAME);
  ASSERT_NE(rankup, nullptr);
  const std::string title = rankup->gameObject()->Find("RankupLabel/TitleText", true)->GetComponent<engine::Text>()->text;
  EXPECT_NE(title.find("読破"), std::string::npos) << title;
  CloseDialogs();

  // A finished book sells nothing more, whatever the balance.
  PlayerStatus::SetEgoPoint(*EgoPoint::CreateInstance("999.00 Z"));
  EXPECT_FALSE(Row(1)->BuyPage());
  EXPECT_EQ(BookLevel::Get("1"), last);
  EXPECT_FALSE(DialogManager::IsShowing());
}

TEST_F(BookTest, IncomeShownStaysRightWhenTheBookPowerIsSplitAtTheIntLimit) {
  SetPage(1, 5);
  // This is read before the reading list changes and already carries the fixed factor 10, so the
  // expected income below needs only the other factor.
  const EgoPoint plain = *App::BookEgoPoint::GetBookEgo(1, App::BookEgoPoint::PER_SECOND, 5);
  // Thirty Orchard books multiply book income by 2^30; with the fixed factor 10 the product
  // passes 2,147,483,647, so the power is kept as two factors.
  PlayerStatus::SetReadingBookList(std::string(30, 'a'));
  // As one number the power would be 10 * 1073741824 = 10737418240, whose low 32 bits read as a
  // signed int are -2147483648.
  ASSERT_EQ(App::Data::EgoBookPower(), (std::vector<std::int32_t>{10, 1073741824}));
  // 1073741824 is a power of two, so the float holds it exactly and the factor itself adds no
  // rounding.
  std::string expected = (plain * 1073741824.f).ToString(TextLocalization::Get(Book::EGO_PER_SECOND_KEY));
  // The pattern puts spaces in the amount and the row shows none, so they are removed before
  // comparing.
  std::erase(expected, ' ');
  EXPECT_EQ(Shown(1, Book::EGO_PER_SECOND), expected) << "the row hears that the income changed";
  EXPECT_GT(*App::BookEgoPoint::GetBookEgo(1, App::BookEgoPoint::ADD_PER_SECOND, 5),
            *EgoPoint::CreateInstance("1.00 C"));
}

TEST_F(BookTest, TheCoverOpensTheBookDialogToBrowse) {
  // Page 0 is a book just borrowed, with only rank 1 reached, so its pages open on rank 1, and the
  // remark expected at the end is Rank1's.
  SetPage(2, 0);
  ASSERT_TRUE(engine::InputSimulator::Tap(RowPath(2) + "/" + std::string(Book::AUTHOR_IMAGE)));
  DialogEgo* dialog = DialogEgo::OpenDialog(BookDialog::NAME);
  ASSERT_NE(dialog, nullptr);
  GameObject* root = dialog->gameObject();
  // These three are the reverse of the dialog shown after borrowing: the cover can be tapped, the
  // close button is there and the read button is gone.
  EXPECT_TRUE(root->Find(BookDialog::COVER, true)->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(root->Find(BookDialog::CLOSE_ALL_BUTTON, true)->activeSelf());
  EXPECT_FALSE(root->Find(BookDialog::READ_BUTTON, true)->activeSelf());
  EXPECT_EQ(root->Find(BookDialog::AUTHOR_TEXT, true)->GetComponent<engine::Text>()->text,
            TextLocalization::Get("[Book]Author2"));

  // Shared from the book, its description's head is quoted; from an open page, the Ego's remark.
  auto* book = dynamic_cast<BookDialog*>(dialog);
  ASSERT_NE(book, nullptr);
  const std::string head = TextLocalization::Get("[Book]DescriptionHead2");
  EXPECT_NE(book->ShareText().find("「" + head + "」"), std::string::npos) << book->ShareText();
  EXPECT_NE(book->ShareText().find(TextLocalization::Get("[Book]Author2")), std::string::npos);
  // The cover opens the page dialog above this one, which stays open beneath, so the same pointer
  // can be asked again for its share text.
  ASSERT_TRUE(engine::InputSimulator::Tap(root->Path() + "/" + std::string(BookDialog::COVER)));
  Step(5);
  const std::string remark = TextLocalization::Get("[Fukidasi]Book2Rank1");
  EXPECT_NE(book->ShareText().find("「" + remark + "」"), std::string::npos) << book->ShareText();
}

}  // namespace
