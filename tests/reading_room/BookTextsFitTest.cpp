// Every book's texts fit where the book dialogs set them, in every language: the title and
// description of the book dialog, each page of the page dialog (vertical in Japanese) and each
// rank-up card, with a glyph for every character.
#include <gtest/gtest.h>

#include <ios>
#include <string>

#include "core/PlayerStatus.h"
#include "core/TovenikSettings.h"
#include "data/BookLevel.h"
#include "data/Data.h"
#include "engine/GameObject.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "reading_room/BookDialog.h"
#include "reading_room/BookPageDialog.h"
#include "reading_room/RankupDialog.h"
#include "reading_room/SceneBook.h"
#include "scene/DialogManager.h"
#include "scene/GameSceneTest.h"

namespace {

class BookTextsFitTest : public scene_test::GameSceneTest {
 protected:
  // Opens the dialog, lets its texts settle and checks every text shown in it.
  void ExpectFits(std::string_view dialog, const DialogArgs& args, const std::string& what) {
    DialogManager::ShowDialog(dialog, args);
    Step(20);
    DialogEgo* open = DialogEgo::OpenDialog(dialog);
    ASSERT_NE(open, nullptr) << what;
    for (engine::Text* text : open->gameObject()->GetComponentsInChildren<engine::Text>()) {
      const engine::TextLayout& layout = text->layout();
      EXPECT_TRUE(layout.fits) << what << ": \"" << text->text << "\" overflows " << text->gameObject()->Path();
      for (const engine::TextQuad& quad : layout.quads)
        if (quad.glyph.codePoint != quad.character)
          ADD_FAILURE() << what << ": no glyph for U+" << std::hex << static_cast<int>(quad.character) << std::dec
                        << " at " << text->gameObject()->Path();
    }
    DialogManager::CloseAllDialog();
    Step(20);
  }
};

TEST_F(BookTextsFitTest, EveryBookPageAndRankUpInEveryLanguage) {
  PlayerStatus::SetScenarioNo("1章-2");
  PlayerStatus::SetTutorialLv(PlayerStatus::TUTORIAL_MAX + 1);
  for (int book = 1; book <= BookLevel::BOOK_COUNT; ++book)
    BookLevel::Set(std::to_string(book), BookLevel::GetPage(book, BookLevel::RankMax));
  for (const char* language : {"日本語", "英語", "韓国語"}) {
    TovenikSettings::Set言語(language);
    App::Data::Init();
    LoadScene("FrameSample");
    LoadScene(std::string(SceneBook::SCENE_NAME));
    for (int book = 1; book <= BookLevel::BOOK_COUNT; ++book) {
      const std::string n = std::to_string(book);
      const std::string what = std::string(language) + " book " + n;
      ExpectFits(BookDialog::NAME, {n, BookDialog::MODE_BROWSING}, what);
      for (int rank = 1; rank <= BookPageDialog::PAGE_RANK_MAX; ++rank)
        ExpectFits(BookPageDialog::NAME, {n, rank}, what + " page of rank " + std::to_string(rank));
    }
    // The rank-up card of a finished book shows the quotation of rank 5; the others are
    // checked at their own first pages.
    for (int book = 1; book <= BookLevel::BOOK_COUNT; ++book) {
      const std::string n = std::to_string(book);
      for (int rank = 2; rank <= BookLevel::RankMax; ++rank) {
        BookLevel::Set(n, BookLevel::GetPage(book, rank));
        ExpectFits(RankupDialog::NAME, {n}, std::string(language) + " book " + n + " rank-up to " + std::to_string(rank));
      }
    }
    for (int book = 1; book <= BookLevel::BOOK_COUNT; ++book)
      BookLevel::Set(std::to_string(book), BookLevel::GetPage(book, BookLevel::RankMax));
  }
}

}  // namespace
