// Every object the book code looks up exists in the shipped book row and dialog prefabs with
// what the code needs of it, and every text key it builds has a text in each language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TovenikSettings.h"
#include "data/BookLevel.h"
#include "data/Data.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "reading_room/Book.h"
#include "reading_room/BookDialog.h"
#include "reading_room/BookPageDialog.h"
#include "reading_room/RankupDialog.h"
#include "reading_room/SceneBook.h"
#include "scene/GameSceneTest.h"
#include "support/ScenePaths.h"

namespace {

using engine::GameObject;
using testsupport::ExpectButton;

class BookPathsTest : public scene_test::GameSceneTest {
 protected:
  // A missing prefab is recorded as a failure with the engine's message, but null is still
  // returned, because a gtest ASSERT can't be used in a function that returns a value. Callers
  // therefore assert on the result before they use it.
  const GameObject* Prefab(const std::string& name) {
    std::string error;
    const GameObject* prefab = engine.scenes().Prefab(name, &error);
    EXPECT_NE(prefab, nullptr) << error;
    return prefab;
  }
  // The ASSERT leaves only this helper, so one missing path doesn't stop the caller from checking
  // the rest. A text needs both components: Text to draw it and TextLocalization to fit it to the
  // language.
  static void ExpectText(const GameObject* from, std::string_view path) {
    const GameObject* found = from->Find(path, true);
    ASSERT_NE(found, nullptr) << from->Path() << "/" << path;
    EXPECT_NE(found->GetComponent<engine::Text>(), nullptr) << found->Path();
    EXPECT_NE(found->GetComponent<TextLocalization>(), nullptr) << found->Path();
  }
};

TEST_F(BookPathsTest, TheRowHasEveryPartTheBookLooksUp) {
  const GameObject* row = Prefab("BookItem");
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->GetComponent<Book>(), nullptr);
  for (std::string_view path : {Book::TITLE_TEXT, Book::EGO_PER_SECOND, Book::EGO_PER_SECOND_UNIT, Book::BORROW_PRICE,
                                Book::READ_COUNT, Book::PER_SECOND, Book::PAGE_PRICE})
    ExpectText(row, path);
  // The author's picture counts as a button because tapping it in the list opens the book dialog.
  for (std::string_view path : {Book::BORROW_BUTTON, Book::PAGE_BUTTON, Book::AUTHOR_IMAGE}) ExpectButton(row, path);
  // Markers are numbered from 1, one for each star a row can light, so the names must run without
  // a gap up to MARKER_COUNT.
  for (int i = 1; i <= Book::MARKER_COUNT; ++i)
    EXPECT_NE(row->Find(std::string(Book::MARKER) + std::to_string(i), true), nullptr) << i;
  // These three are looked up for their Image and not just for their presence; the progress bar,
  // for one, shows its progress through the Image's fillAmount.
  for (std::string_view path : {Book::INACTIVE_FILTER, Book::COMPLETE, Book::PROGRESS_BAR})
    EXPECT_NE(engine::ComponentOf<engine::Image>(row->Find(path, true)), nullptr) << path;
  const GameObject* flip = row->Find(Book::FLIP_PAGE, true);
  ASSERT_NE(flip, nullptr);
  EXPECT_FALSE(flip->activeSelf()) << "it shows while a page turns";
  EXPECT_NE(flip->GetComponent<engine::Animator>(), nullptr);
}

// The rows are counted in the loaded scene, under the scroll's content, since they belong to the
// scene and not to the row prefab. Other code walks the books from 1 to BOOK_COUNT, so a row too
// few or too many would put list and data out of step.
TEST_F(BookPathsTest, TheListScrollsOverFifteenRows) {
  LoadScene(std::string(SceneBook::SCENE_NAME));
  GameObject* view = engine::GameObject::FindByName(App::Data::BOOK_LIST_VIEW, true);
  ASSERT_NE(view, nullptr);
  auto* scroll = view->GetComponent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_TRUE(scroll->content);
  EXPECT_EQ(scroll->content->GetComponentsInChildren<Book>(true).size(), static_cast<size_t>(BookLevel::BOOK_COUNT));
}

// The three prefabs are checked in turn, and a null one ends the test there, since everything
// after it would dereference the pointer.
TEST_F(BookPathsTest, TheDialogsHaveEveryPartTheirClassesLookUp) {
  const GameObject* book = Prefab(std::string(BookDialog::NAME));
  ASSERT_NE(book, nullptr);
  EXPECT_FALSE(book->activeSelf()) << "a dialog prefab is saved hidden";
  EXPECT_NE(book->GetComponent<BookDialog>(), nullptr);
  for (std::string_view path : {BookDialog::TITLE_TEXT, BookDialog::AUTHOR_TEXT, BookDialog::TITLE_TEXT1,
                                BookDialog::TITLE_TEXT2, BookDialog::AUTHOR_TEXT2, BookDialog::DESCRIPTION_HEAD,
                                BookDialog::DESCRIPTION, BookDialog::COVER_HINT})
    ExpectText(book, path);
  for (std::string_view path : {BookDialog::COVER, BookDialog::READ_BUTTON, BookDialog::SHARE_BUTTON}) ExpectButton(book, path);
  ExpectButton(book, BookDialog::CLOSE_ALL_BUTTON, true);
  EXPECT_NE(book->Find(BookDialog::BUTTERFLY, true), nullptr);

  const GameObject* pages = Prefab(std::string(BookPageDialog::NAME));
  ASSERT_NE(pages, nullptr);
  EXPECT_NE(pages->GetComponent<BookPageDialog>(), nullptr);
  // The page dialog uses one layout or the other depending on the language, vertical for Japanese
  // and horizontal for English, so each must hold its own full set of the three texts.
  for (std::string_view layout : {BookPageDialog::VERTICAL_LAYOUT, BookPageDialog::HORIZONTAL_LAYOUT})
    for (std::string_view part : {BookPageDialog::QUOTE_TEXT, BookPageDialog::FUKIDASI_TEXT, BookPageDialog::ORIGIN_TEXT})
      ExpectText(pages, std::string(layout) + "/" + std::string(part));
  // The title and page number are looked up from the dialog's root, outside both layouts, so one
  // copy serves either direction.
  ExpectText(pages, BookPageDialog::TITLE_TEXT);
  ExpectText(pages, BookPageDialog::PAGE_TEXT);
  ExpectButton(pages, BookPageDialog::PAGE_LEFT);
  ExpectButton(pages, BookPageDialog::PAGE_RIGHT);
  ExpectButton(pages, "CloseButton", true);
  // The names are joined as they stand with no slash added here, so the constants must bring any
  // separator themselves. Each bookmark has two texts, one of its own and one under its active
  // form, and both need a translation.
  for (int i = 1; i <= BookPageDialog::PAGE_RANK_MAX; ++i) {
    const std::string bookmark = std::string(BookPageDialog::BOOKMARK) + std::to_string(i);
    ExpectButton(pages, bookmark);
    ExpectText(pages, bookmark + std::string(BookPageDialog::BOOKMARK_TEXT));
    ExpectText(pages, bookmark + std::string(BookPageDialog::BOOKMARK_ACTIVE) + std::string(BookPageDialog::BOOKMARK_TEXT));
  }

  const GameObject* rankup = Prefab(std::string(RankupDialog::NAME));
  ASSERT_NE(rankup, nullptr);
  EXPECT_NE(rankup->GetComponent<RankupDialog>(), nullptr);
  for (std::string_view path : {RankupDialog::TITLE_TEXT, RankupDialog::EGO_TEXT_BEFORE, RankupDialog::EGO_TEXT_AFTER,
                                RankupDialog::QUOTE_TEXT, RankupDialog::ORIGIN_TEXT})
    ExpectText(rankup, path);
  EXPECT_NE(rankup->Find(RankupDialog::VALUE_LAYOUT, true), nullptr);
  ExpectButton(rankup, "CloseButton", true);
}

// The keys the book code builds, and the labels of its prefabs, in every language.
TEST_F(BookPathsTest, EveryKeyTheBookCodeBuildsHasATextInEachLanguage) {
  // The fixed keys come first, then those built from book and rank numbers. The finished-book
  // title is its own key, made by adding MAX_SUFFIX to the ordinary rank-up title, so both forms
  // are listed.
  std::vector<std::string> keys = {
      std::string(Book::EGO_PER_SECOND_KEY), std::string(Book::BORROW_PRICE_KEY), std::string(Book::READ_COUNT_KEY),
      std::string(Book::PER_SECOND_KEY), std::string(Book::PAGE_PRICE_KEY), std::string(RankupDialog::TITLE_KEY),
      std::string(RankupDialog::TITLE_KEY) + std::string(RankupDialog::MAX_SUFFIX), std::string(RankupDialog::EGO_KEY),
      std::string(RankupDialog::ORIGIN_KEY), "[UI]ShareMessageQuote", "[UI]ShareMessageBook", "[UI]ShareMessage",
      // The labels the prefabs take from where they stand.
      "[UI]EgoPerSecond/EgoPerSecondUnit", "[UI]ReadButton1/Text", "[UI]ReadButton/Text", "[UI]CloseAllButton/Text",
      "[UI]BookCover/Hint", "[UI]CloseButton/Text"};
  for (int book = 1; book <= BookLevel::BOOK_COUNT; ++book) {
    const std::string n = std::to_string(book);
    for (std::string_view part : {"[Book]Title", "[Book]Author", "[Book]DescriptionHead", "[Book]Description", "[Book]OriginL"})
      keys.push_back(std::string(part) + n);
    // Pages exist from rank 1, so each rank has a long quotation and a remark, as in
    // "[Book]QuoteL1Rank1" and "[Fukidasi]Book1Rank1".
    for (int rank = 1; rank <= BookPageDialog::PAGE_RANK_MAX; ++rank) {
      keys.push_back("[Book]QuoteL" + n + "Rank" + std::to_string(rank));
      keys.push_back("[Fukidasi]Book" + n + "Rank" + std::to_string(rank));
    }
    // Short quotations start at rank 2, because they belong to the rank-up card and borrowing a
    // book, which begins rank 1, opens no such card.
    for (int rank = 2; rank <= BookLevel::RankMax; ++rank) keys.push_back("[Book]QuoteS" + n + "Rank" + std::to_string(rank));
  }
  for (const char* language : {"日本語", "英語", "韓国語"}) {
    SCOPED_TRACE(language);
    // The language is chosen before the data is initialised again, so the lookups below see the
    // texts of that language and not of the previous pass.
    TovenikSettings::Set言語(language);
    App::Data::Init();
    // EXPECT rather than ASSERT lets a single run name every missing key, with the language given
    // by the trace.
    for (const std::string& key : keys) EXPECT_FALSE(TextLocalization::Get(key, false).empty()) << key;
    for (int book = 1; book <= BookLevel::BOOK_COUNT; ++book)
      for (int rank = 1; rank <= BookPageDialog::PAGE_RANK_MAX; ++rank)
        EXPECT_FALSE(BookLevel::GetPageString(std::to_string(book), rank).empty()) << book << " rank " << rank;
  }
  // This parameter doesn't depend on the loop, so it is checked once, on the data left by the last
  // language, and only for being there.
  EXPECT_TRUE(App::Data::GetParameter(BookDialog::HIDDEN_AUTHOR_PARAMETER).has_value());
}

// A book is shared with a picture in the player's language; without it only the text goes out.
TEST_F(BookPathsTest, TheSharedPictureShipsInEachLanguageAsAJpeg) {
  for (const char* code : {"ja", "en", "ko"}) {
    // File names use the short codes, unlike the Japanese language names the settings take, so
    // Japanese is the prefix followed by "ja.jpg".
    const std::string name = std::string(BookDialog::SHARE_IMAGE_PREFIX) + code + ".jpg";
    const engine::AssetResult<std::vector<std::uint8_t>> bytes = engine::Assets::ReadBytes(name);
    ASSERT_TRUE(bytes) << bytes.error;
    // The size is asserted first so that reading bytes 0 and 1 stays inside the buffer.
    ASSERT_GE(bytes.value->size(), 3u) << name;
    // A JPEG starts with the bytes FF D8. A PNG merely renamed to .jpg starts with 89 and would
    // fail here.
    EXPECT_EQ((*bytes.value)[0], 0xFF) << name;
    EXPECT_EQ((*bytes.value)[1], 0xD8) << name;
  }
}

}  // namespace
