#pragma once

#include <string>
#include <string_view>

#include "dialogs/DialogEgo.h"
#include "engine/Object.h"

class BookPageDialog;

// The dialog of one book, opened with [book number (text), mode]: by the book's row when the
// book has just been borrowed (mode 1), and by the row's cover or the library's shelf to look
// at it (mode 2). It shows the cover, the title and author and the book's description.
//
// Showing (after DialogEgo's):
//   1. The title on two lines ("TitleText1", "TitleText2" over "AuthorText2") when it has a
//      line break, else on one ("TitleText" over "AuthorText"). A book whose author is the
//      hidden author (the master-data parameter HIDDEN_AUTHOR_PARAMETER) shows its whole title
//      in "TitleText" and no author.
//   2. "DescriptionTextHead" and "DescriptionText": the book's description.
//   3. Just borrowed: the cover does not open the pages yet, "ReadButton" (which closes) is
//      offered instead of "CloseAllButton", and the butterflies ("ButterflyParticle") come
//      BUTTERFLY_DELAY_SECONDS later. Looking at it: the cover opens "BookPageDialog" at rank 1
//      and "CloseAllButton" closes this dialog with everything under it.
// "AppShareButton" shares the book: the Ego's remark on the page open in the page dialog (or
// the description's head line) quoted, the book and author, and the game's share message, with
// the share picture of the language; the button rests SHARE_REST_SECONDS after a tap.
class BookDialog : public DialogEgo {
 public:
  static constexpr std::string_view NAME = "BookDialog";
  static constexpr std::string_view PAGE_DIALOG = "BookPageDialog";
  static constexpr std::string_view HIDDEN_AUTHOR_PARAMETER = "作者非表示";
  static constexpr int MODE_BORROWED = 1;
  static constexpr int MODE_BROWSING = 2;
  static constexpr double BUTTERFLY_DELAY_SECONDS = 0.2;
  static constexpr double SHARE_REST_SECONDS = 1;
  // The picture shared with a book: this prefix, the language's code and ".jpg", an asset drawn
  // from the title's art by tools/art/share-cards.
  static constexpr std::string_view SHARE_IMAGE_PREFIX = "SNSシェア画像_";

  static constexpr std::string_view COVER = "BookCover";
  static constexpr std::string_view COVER_HINT = "BookCover/Hint";
  static constexpr std::string_view TITLE_TEXT = "TitleText";
  static constexpr std::string_view AUTHOR_TEXT = "AuthorText";
  static constexpr std::string_view TITLE_TEXT1 = "TitleText1";
  static constexpr std::string_view TITLE_TEXT2 = "TitleText2";
  static constexpr std::string_view AUTHOR_TEXT2 = "AuthorText2";
  static constexpr std::string_view DESCRIPTION_HEAD = "DescriptionTextHead";
  static constexpr std::string_view DESCRIPTION = "DescriptionText";
  static constexpr std::string_view BUTTERFLY = "ButterflyParticle";
  static constexpr std::string_view CLOSE_ALL_BUTTON = "CloseAllButton";
  static constexpr std::string_view READ_BUTTON = "ReadButton";
  static constexpr std::string_view SHARE_BUTTON = "AppShareButton";

  // The page dialog beside this one, when it is open.
  engine::Ref<BookPageDialog> _page;

  void OnShown(const DialogArgs& newArgs) override;
  bool OnClick(engine::GameObject* clickObject) override;

  // The book shown: its number as text; empty when the arguments name no book.
  const std::string& BookNo() const { return bookNo_; }
  // The text the share button shares.
  std::string ShareText();

 private:
  void ShowTitle();
  void Share();

  std::string bookNo_;
  engine::RoutineHandle butterfly_;
};
