// The page dialog's rules: the title's spacing by its length, the quotation's line spacing by
// its length, the vertical origin's break, and the ranks it refuses to show.
#include "reading_room/BookPageDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PlayerStatus.h"
#include "data/BookLevel.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "reading_room/SceneBook.h"
#include "scene/DialogManager.h"
#include "scene/GameSceneTest.h"

namespace {

// The cases sit on both sides of each break: 8 characters still get 100 and 9 drop to 40, 19 keep
// 40 and 20 drop to 10. The values 3 and 39 show that the outer bands stay flat away from the
// breaks.
TEST(BookPageDialogRules, TitleSpacingByLength) {
  const struct {
    int characters;
    float spacing;
  } cases[] = {{3, 100}, {8, 100}, {9, 40}, {19, 40}, {20, 10}, {39, 10}};
  for (const auto& c : cases) EXPECT_EQ(BookPageDialog::TitleSpacing(c.characters), c.spacing) << c.characters;
}

// The break is inclusive: 450 is the last length with the normal spacing and 451 the first with
// the long one.
TEST(BookPageDialogRules, LongQuotationsLoseTheirExtraLineSpace) {
  EXPECT_EQ(BookPageDialog::QuoteLineSpacing(450), BookPageDialog::QUOTE_LINE_SPACING);
  EXPECT_EQ(BookPageDialog::QuoteLineSpacing(451), BookPageDialog::LONG_QUOTE_LINE_SPACING);
}

TEST(BookPageDialogRules, VerticalOriginDropsPunctuationAndBreaksLongOnesBeforeTheTitle) {
  EXPECT_EQ(BookPageDialog::VerticalOrigin("モンテーニュ『エセー』"), "モンテーニュ『エセー』");
  // Only the full stop and the comma go. The spaces after them stay, so the words don't run
  // together.
  EXPECT_EQ(BookPageDialog::VerticalOrigin("A. B, C"), "A B C");
  // 25 characters: the author on one column, the title on the next.
  EXPECT_EQ(BookPageDialog::VerticalOrigin("アルトゥル・ショーペンハウアー『意志と表象としての世界』"),
            "アルトゥル・ショーペンハウアー\n『意志と表象としての世界』");
  EXPECT_EQ(BookPageDialog::VerticalOrigin("とても長い作者の名前が二十四文字を越えてしまう"),
            "とても長い作者の名前が二十四文字を越えてしまう")
      << "nothing to break before";
}

class BookPageDialogTest : public scene_test::GameSceneTest {};

TEST_F(BookPageDialogTest, ARankOutsideWhatTheBookReachedClosesIt) {
  PlayerStatus::SetScenarioNo("1章-2");
  PlayerStatus::SetTutorialLv(PlayerStatus::TUTORIAL_MAX + 1);
  LoadScene(std::string(SceneBook::SCENE_NAME));
  // Book 3 stands on the first page of rank 2, so ranks 1 and 2 are reached and 3 is not. Book 4
  // is left unborrowed, so even its rank 1 is refused, and 16 lies past the last book.
  BookLevel::Set("3", BookLevel::GetPage("3", 2));
  const struct {
    DialogArgs args;
    bool shown;
  } cases[] = {{{std::string("3"), 1}, true}, {{std::string("3"), 2}, true},  {{std::string("3"), 3}, false},
               {{std::string("3"), 0}, false}, {{std::string("3"), 5}, false}, {{std::string("16"), 1}, false},
               {{std::string("4"), 1}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::get<std::string>(c.args[0]) + " rank " + std::to_string(std::get<int>(c.args[1])));
    DialogManager::ShowDialog(BookPageDialog::NAME, c.args);
    // A refused dialog needs frames to close itself, so the result is read only after they have
    // run.
    Step(30);
    DialogEgo* dialog = DialogEgo::OpenDialog(BookPageDialog::NAME);
    EXPECT_EQ(dialog != nullptr, c.shown);
    // "こころ" is three characters (nine bytes), a short title set wide.
    if (dialog != nullptr) {
      // Counting bytes instead would give 9 and a spacing of 40, so this also shows that
      // characters are counted.
      EXPECT_EQ(dialog->gameObject()->Find(BookPageDialog::TITLE_TEXT, true)->GetComponent<engine::Text>()->characterSpacing,
                100);
    }
    DialogManager::CloseAllDialog();
    Step(30);
  }
}

}  // namespace
