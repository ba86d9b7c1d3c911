// The library played headless through real taps: the book shelf shows the books borrowed, the
// frame of diagnoses the stored results in each language's layout, a slot opens the result
// card, a cover asks for the book dialog, the frame is shared as a picture, and the back
// buttons close the shelves. Pictures of each step are kept under
// build/test-output/screenshots/Library.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "MenuSceneTest.h"
#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "core/TovenikSettings.h"
#include "data/BookLevel.h"
#include "data/CounselingResult.h"
#include "data/SaveDataIF.h"
#include "engine/ui/Button.h"
#include "menus/SceneLibrary.h"
#include "reading_room/BookDialog.h"
#include "scene/Dialog.h"
#include "scene/DialogManager.h"
#include "scene/SceneTransition.h"
#include "talk/ResultCanvas.h"

namespace {

using engine::GameObject;

constexpr const char* SCENE = "記録室";
constexpr const char* READING_ROOM = "探求";
constexpr const char* BOOKS = "記録室/BookCanvas";
constexpr const char* SHELF = "記録室/BookCanvas/List/BookList/Book (";
constexpr const char* COUNSELINGS = "記録室/CounselingCanvas";
constexpr const char* CARD = "記録室/ResultCanvas";
constexpr const char* SHARE_BUTTON = "記録室/UICanvas/UI_Header/Header1/ShareButton";

// Counselings of the shipped data by their place in the diagnosis list.
constexpr int YES_NO = 1;         // 診断1-1
constexpr int WORDS = 2;          // 診断3-1
constexpr int FREE_TEXT = 3;      // 診断4-1
constexpr int PICTURE_BOOK = 4;   // 診断2-1
constexpr int YES_NO_ID = 5;      // 診断1-2
constexpr int WORDS_SE = 6;       // 診断3-2
constexpr int FREE_TEXT_MU = 7;   // 診断4-2
constexpr int GAME_CLEAR = 8;     // ゲームクリア

class LibrarySceneTest : public menus_test::MenuSceneTest {
 protected:
  std::string Folder() const override { return "Library"; }

  void SetUp() override {
    MenuSceneTest::SetUp();
    PlayerStatus::SetScenarioNo("2章-1");
    PlayerStatus::SetTutorialLv(8);
  }

  // Sets the player's state as the developer console and the cloud save do.
  static void Store(const std::string& pairs) {
    const SaveDataResult result = SaveDataIF::SetPlayerStatus(pairs, ';');
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_TRUE(result.ignored.empty()) << result.ignored.front();
  }
  static void StoreResult(int k, const std::string& result) {
    Store("CounselingResult" + std::to_string(k) + "=" + result);
  }
  static std::string Book(int n) { return std::string(SHELF) + std::to_string(n) + ")"; }
  static std::string Frame() {
    return std::string(COUNSELINGS) + (TovenikSettings::言語() == "日本語" ? "/Frame_ja" : "/Frame_others");
  }
  static std::string Slot(int k, const std::string& part = {}) {
    return Frame() + "/Result" + std::to_string(k) + (part.empty() ? "" : "/" + part);
  }
  static std::string Shadow(int k) { return Frame() + "/ShadowGroup/Shadow" + std::to_string(k); }
  static std::string TypeName(const std::string& counseling, const std::string& result) {
    return TextLocalization::Get("[Es]" + counseling + "_型-" + result);
  }

  // Opens the library and one of its shelves by their buttons.
  void OpenShelf(const std::string& button) {
    OpenScene(SCENE);
    Step(10);
    Tap(std::string(SCENE) + "/UICanvas/" + button);
  }
  void OpenResults() { OpenShelf("CounselingLibraryButton"); }
};

// A book never borrowed has no cover on the shelf; a borrowed one has, at any rank, down to
// its first page not yet read (level 0).
TEST_F(LibrarySceneTest, TheShelfShowsExactlyTheBooksBorrowed) {
  struct Case {
    int book;
    int level;
    bool shown;
  };
  const std::vector<Case> cases = {
      {1, BookLevel::NOT_BORROWED, false}, {2, 0, true},   {3, 1, true},
      {4, BookLevel::GetPage("4", 3), true}, {15, BookLevel::GetPage("15", BookLevel::RankMax), true},
  };
  for (const Case& c : cases) BookLevel::Set(std::to_string(c.book), c.level);
  OpenShelf("BookLibraryButton");
  for (const Case& c : cases) EXPECT_EQ(Shown(Book(c.book)), c.shown) << "book " << c.book << " at " << c.level;
  for (int n : {5, 9, 14}) EXPECT_FALSE(Shown(Book(n))) << n;

  // A book borrowed while the library stands open shows when the shelf opens again.
  Tap(std::string(BOOKS) + "/BackButton");
  EXPECT_FALSE(Shown(BOOKS));
  BookLevel::Set("1", 0);
  Tap(std::string(SCENE) + "/UICanvas/BookLibraryButton");
  EXPECT_TRUE(Shown(Book(1)));
}

// A cover opens the book dialog for its book in browsing mode, where the cover leads on to the
// pages instead of a purchase.
TEST_F(LibrarySceneTest, ACoverOpensItsBookInBrowsingMode) {
  for (const std::string language : {"日本語", "英語"}) {
    TovenikSettings::Set言語(language);
    Store("BookLevel7=2");
    OpenShelf("BookLibraryButton");
    Tap(Book(7), 60);
    auto* dialog = DialogManager::Instance()->GetDialog(BookDialog::NAME);
    ASSERT_NE(dialog, nullptr);
    auto* book = dynamic_cast<BookDialog*>(dialog);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->IsShowingDialog());
    EXPECT_EQ(book->BookNo(), "7");
    ASSERT_EQ(book->args.size(), 2u);
    const int* mode = std::get_if<int>(&book->args[1]);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(*mode, BookDialog::MODE_BROWSING);
    EXPECT_TRUE(book->gameObject()->Find(BookDialog::CLOSE_ALL_BUTTON, true)->activeInHierarchy());
    EXPECT_FALSE(book->gameObject()->Find(BookDialog::READ_BUTTON, true)->activeInHierarchy());
    Screenshot("06-book-" + TovenikSettings::言語Code());
  }
}

// A counseling without a stored result shows neither its slot nor its shadow; one with a result
// shows both, in every language.
TEST_F(LibrarySceneTest, OnlyCounselingsWithAResultHaveASlotAndAShadow) {
  StoreResult(YES_NO, "観察者");
  StoreResult(PICTURE_BOOK, "NN");
  StoreResult(GAME_CLEAR, "管理者");
  const std::set<int> stored = {YES_NO, PICTURE_BOOK, GAME_CLEAR};
  for (const std::string language : {"日本語", "英語", "韓国語"}) {
    TovenikSettings::Set言語(language);
    OpenResults();
    EXPECT_FALSE(Shown(std::string(COUNSELINGS) + (language == "日本語" ? "/Frame_others" : "/Frame_ja")));
    ASSERT_EQ(CounselingResult::Max(), GAME_CLEAR);
    for (int k = 1; k <= CounselingResult::Max(); ++k) {
      EXPECT_EQ(Shown(Slot(k)), stored.contains(k)) << language << " slot " << k;
      EXPECT_EQ(Shown(Shadow(k)), stored.contains(k)) << language << " shadow " << k;
    }
    if (language != "日本語") {
      EXPECT_EQ(TextOf(Slot(PICTURE_BOOK, "Text")), TypeName("診断2-1", "NN"));
      EXPECT_EQ(TextOf(Slot(GAME_CLEAR, "Text")), TypeName("ゲームクリア", "管理者"));
    }
  }
}

// The Japanese frame lays the type names out slot by slot.
TEST_F(LibrarySceneTest, JapaneseSlotsLayTheirTypeNamesOut) {
  // Slot 1: a four-character type fills the layout for four, one character a child.
  StoreResult(YES_NO, "世話焼き");
  // Slot 2: five characters on the first line, the rest on the second.
  StoreResult(WORDS, "自分/世界");
  // Slot 3: one character a child.
  StoreResult(FREE_TEXT, "メンヘラ");
  // Slot 5: a line break after the fourth character (the shipped types are shorter).
  StoreResult(YES_NO_ID, "衝動家");
  TextLocalization::STRINGS_TABLE["[Es]診断1-2_型-衝動家"] = "衝動の赴く人";
  // Slot 6: a type longer than any layout shows as plain text.
  StoreResult(WORDS_SE, "規律/評価");
  TextLocalization::STRINGS_TABLE["[Es]診断3-2_型-規律/評価"] = "ひとりで正座して待つ人";
  // Slot 7: the mirror shows its cracks and the lettering of the result only.
  StoreResult(FREE_TEXT_MU, "怒り+疲れ");
  OpenResults();
  Step(30);

  EXPECT_TRUE(Shown(Slot(YES_NO, "Text4")));
  for (const char* other : {"Text2", "Text3", "Text5", "Text"}) EXPECT_FALSE(Shown(Slot(YES_NO, other))) << other;
  const std::vector<std::string> characters = {"世", "話", "焼", "き"};
  for (size_t c = 1; c <= characters.size(); ++c)
    EXPECT_EQ(TextOf(Slot(YES_NO, "Text4/" + std::to_string(c))), characters[c - 1]) << c;

  EXPECT_EQ(TextOf(Slot(WORDS, "Text1")), "小部屋の哲");
  EXPECT_EQ(TextOf(Slot(WORDS, "Text2")), "学者");

  ASSERT_EQ(TypeName("診断4-1", "メンヘラ"), "ひとりで抱えすぎている人");
  EXPECT_EQ(TextOf(Slot(FREE_TEXT, "Text1")), "ひ");
  EXPECT_EQ(TextOf(Slot(FREE_TEXT, "Text12")), "人");
  EXPECT_FALSE(Shown(Slot(FREE_TEXT, "Text")));

  EXPECT_EQ(TextOf(Slot(YES_NO_ID, "Text")), "衝動の赴\nく人");

  EXPECT_TRUE(Shown(Slot(WORDS_SE, "Text")));
  EXPECT_EQ(TextOf(Slot(WORDS_SE, "Text")), "ひとりで正座して待つ人");
  for (int n = 2; n <= 9; ++n) EXPECT_FALSE(Shown(Slot(WORDS_SE, "Text" + std::to_string(n)))) << n;

  GameObject* mirror = At(Slot(FREE_TEXT_MU));
  ASSERT_NE(mirror, nullptr);
  for (GameObject* child : mirror->ChildSnapshot()) {
    const bool expected = child->name() == "Fragment" || child->name() == "怒り+疲れ";
    EXPECT_EQ(child->activeSelf(), expected) << child->name();
  }
  EXPECT_EQ(TextOf(Slot(FREE_TEXT_MU, "怒り+疲れ/Text")), TypeName("診断4-2", "怒り+疲れ"));
  Screenshot("05-layouts-ja");

  // A type of another length: slot 1 changes its layout, and slot 3 empties the characters
  // past the shorter name.
  StoreResult(YES_NO, "観察者");
  StoreResult(FREE_TEXT, "怒り");
  Tap(std::string(COUNSELINGS) + "/BackButton");
  Tap(std::string(SCENE) + "/UICanvas/CounselingLibraryButton");
  EXPECT_TRUE(Shown(Slot(YES_NO, "Text3")));
  EXPECT_FALSE(Shown(Slot(YES_NO, "Text4")));
  ASSERT_EQ(TypeName("診断4-1", "怒り"), "沸点の低いやかん");
  EXPECT_EQ(TextOf(Slot(FREE_TEXT, "Text8")), "ん");
  for (int c = 9; c <= 12; ++c) EXPECT_EQ(TextOf(Slot(FREE_TEXT, "Text" + std::to_string(c))), "") << c;
}

// In English a type of two words joined by a slash shows the first word and "-" on one line
// and the second word on the next; a slash after a hyphen makes one hyphen, not two.
TEST_F(LibrarySceneTest, EnglishSplitsATypeAtItsSlash) {
  TovenikSettings::Set言語("英語");
  struct Case {
    int k;
    std::string key;
    std::string text;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {YES_NO, "[Es]診断1-1_型-観察者", "Watcher/Listener", "Watcher-\nListener"},
      {WORDS, "[Es]診断3-1_型-自分/世界", "Self-/World", "Self-\nWorld"},
      {PICTURE_BOOK, "[Es]診断2-1_型-NN", "The Singer of the Bell", "The Singer of the Bell"},
  };
  StoreResult(YES_NO, "観察者");
  StoreResult(WORDS, "自分/世界");
  StoreResult(PICTURE_BOOK, "NN");
  OpenScene(SCENE);
  for (const Case& c : cases) TextLocalization::STRINGS_TABLE[c.key] = c.text;
  Tap(std::string(SCENE) + "/UICanvas/CounselingLibraryButton");
  for (const Case& c : cases) EXPECT_EQ(TextOf(Slot(c.k, "Text")), c.shown) << c.text;
}

// The back buttons do nothing while a dialog is open; afterwards they fade their shelf out.
TEST_F(LibrarySceneTest, BackDoesNothingWhileADialogIsOpen) {
  StoreResult(YES_NO, "観察者");
  OpenResults();
  auto* library = At(SCENE)->GetComponent<SceneLibrary>();
  ASSERT_NE(library, nullptr);
  DialogManager::ShowDialog("ExitDialog", {"?", "OK", "Cancel"});
  Step(30);
  library->OnClickBackKey(nullptr);
  library->OnClick(At(std::string(COUNSELINGS) + "/BackButton"));
  Step(30);
  EXPECT_TRUE(Shown(COUNSELINGS)) << "the shelf stays under the dialog";
  // The device's back key closes the dialog, not the shelf.
  ASSERT_TRUE(engine::InputSimulator::PressBackKey());
  Step(30);
  EXPECT_FALSE(DialogManager::IsShowing());
  EXPECT_TRUE(Shown(COUNSELINGS));

  ASSERT_TRUE(engine::InputSimulator::PressBackKey());
  Step(30);
  EXPECT_FALSE(Shown(COUNSELINGS));
  EXPECT_TRUE(Shown(std::string(SCENE) + "/UICanvas/CounselingLibraryButton"));
}

// On the result shelf the header's share button shares a picture of the frame, with the
// interface hidden while it is taken and back a quarter of a second later.
TEST_F(LibrarySceneTest, TheShareButtonSharesThePictureOfTheFrame) {
  StoreResult(YES_NO, "観察者");
  StoreResult(GAME_CLEAR, "解放者");
  OpenResults();
  Tap(SHARE_BUTTON, 1);
  EXPECT_FALSE(Shown(std::string(SCENE) + "/UICanvas"));
  EXPECT_FALSE(Shown(std::string(COUNSELINGS) + "/BackButton"));
  Step(5);
  Dialog* share = DialogManager::Instance()->GetDialog(Dialog::SHARE_DIALOG);
  ASSERT_NE(share, nullptr);
  EXPECT_TRUE(share->IsShowingDialog());
  const engine::Picture* picture = share->ArgPicture(2);
  ASSERT_NE(picture, nullptr);
  const engine::Rect frame = At(Frame())->transform().rect();
  const float scale = At(Frame())->transform().localScale().x;
  // The picture is the frame as it stands on the 1080-wide screen.
  EXPECT_NEAR(picture->width, frame.width * scale, 2);
  EXPECT_NEAR(picture->height, frame.height * scale, 2);
  EXPECT_EQ(share->ArgText(0), TextLocalization::Get("[UI]ShareMessage"));
  Step(20);
  EXPECT_TRUE(Shown(std::string(SCENE) + "/UICanvas"));
  EXPECT_TRUE(Shown(std::string(COUNSELINGS) + "/BackButton"));
  EXPECT_TRUE(At(SHARE_BUTTON)->GetComponent<engine::Button>()->interactable);
}

// The whole way a player goes: a stored game with two books and two diagnoses, from the
// reading room to the library by the navigation bar, each shelf, and a diagnosis's card.
TEST_F(LibrarySceneTest, TheLibraryShowsAStoredDiagnosis) {
  for (const std::string language : {"日本語", "英語"}) {
    TovenikSettings::Set言語(language);
    Store("BookLevel1=12; BookLevel6=0; CounselingResult1=観察者; CounselingResult3=不安+孤独");
    const std::string code = TovenikSettings::言語Code();
    OpenScene(READING_ROOM);
    Step(30);
    Tap(std::string(READING_ROOM) + "/UICanvas/UI_Header/NavigationBar/GlobalButton記録室");
    StepUntil(
        [this] {
          return engine.scenes().ActiveScene().name() == SCENE &&
                 (SceneTransition::TransitionScreen() == nullptr || !SceneTransition::TransitionScreen()->activeSelf());
        },
        600);
    Screenshot("01-library-" + code);

    Tap(std::string(SCENE) + "/UICanvas/BookLibraryButton");
    for (int n = 1; n <= BookLevel::BOOK_COUNT; ++n) EXPECT_EQ(Shown(Book(n)), n == 1 || n == 6) << n;
    Screenshot("02-books-" + code);
    Tap(std::string(BOOKS) + "/BackButton");
    EXPECT_FALSE(Shown(BOOKS));

    Tap(std::string(SCENE) + "/UICanvas/CounselingLibraryButton");
    EXPECT_TRUE(Shown(Slot(YES_NO)));
    EXPECT_TRUE(Shown(Slot(FREE_TEXT)));
    EXPECT_FALSE(Shown(Slot(WORDS)));
    Screenshot("03-results-" + code);

    // The first pass has viewed the card; the second sees it as new again.
    SettingsStore::Remove("Counseling診断4-1New");
    ASSERT_TRUE(CounselingResult::IsNew("診断4-1"));
    Tap(Slot(FREE_TEXT), 120);
    auto* card = At(CARD)->GetComponent<ResultCanvas>();
    ASSERT_TRUE(card->IsShown());
    EXPECT_EQ(card->ScenarioType, "診断4-1");
    EXPECT_FALSE(CounselingResult::IsNew("診断4-1")) << "the card marks the result as viewed";
    StepUntil([card] { return card->IsRevealed(); }, 600);
    EXPECT_EQ(TextOf(std::string(CARD) + "/Result/TextGroup/StatusText2"), TypeName("診断4-1", "不安+孤独"));
    Screenshot("04-card-" + code);
    if (language == "日本語") {
      Tap(std::string(CARD) + "/CloseButton", 60);
    } else {
      ASSERT_TRUE(engine::InputSimulator::PressBackKey());
      Step(60);
    }
    EXPECT_FALSE(card->IsShown()) << language;
    EXPECT_TRUE(Shown(COUNSELINGS)) << "the card closes onto the shelf, by its button or the back key";
  }
}

}  // namespace
