#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/NewsPage.h"
#include "engine/ClickReceiver.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/net/HttpCall.h"

// The news page in the news dialog, where a phone would show a web view: the page is fetched
// over HTTP and its text laid out in a scroll view, one row per block of the page (NewsPage)
// and one tappable row per link. A link under the news page's own address loads in the view;
// any other opens in the player's browser (Tovenik::OS::OpenURL).
//
// The view's object holds:
//   - "Viewport/Content": the rows, below a vertical layout group and a ContentHeightFitter;
//   - "StatusText": what the view is doing when there is no page to show (loading, no news,
//     could not load), in the localized texts "[UI]NewsDialog/Loading", "[UI]NewsDialog/NoNews"
//     and "[UI]NewsDialog/Failed";
//   - "Templates" (hidden): the rows "Heading", "Paragraph", "Item" and "Link" that are copied
//     for each block. Their texts must switch rich text off, since the page is outside text.
// Rows are named "NewsText" and, tappable, "NewsLink".
class NewsView : public engine::Component, public engine::ClickReceiver {
 public:
  static constexpr std::string_view CONTENT = "Viewport/Content";
  static constexpr std::string_view STATUS_TEXT = "StatusText";
  static constexpr std::string_view TEMPLATES = "Templates";
  static constexpr std::string_view TEXT_ROW = "NewsText";
  static constexpr std::string_view LINK_ROW = "NewsLink";

  enum class Status { Idle, Loading, Shown, NoNews, Failed };

  // Loads the news page at home (see above); an empty home means the game has no news site,
  // and the view says there is no news.
  void Open(std::string home);
  // Loads a page in the view, replacing the one shown.
  void Load(std::string address);
  // Stops a load under way and empties the view.
  void Close();

  Status status() const { return status_; }
  // The address of the page shown or loading.
  const std::string& address() const { return address_; }
  // The address each link row opens, in the order of the rows.
  const std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>>& links() const { return links_; }

  // A tap on a link row follows its link.
  bool OnClick(engine::GameObject* clickObject) override;

 private:
  engine::Routine Fetch(std::string address);
  void Show(const NewsPage& page);
  engine::GameObject* AddRow(std::string_view templateName, std::string_view rowName, const std::string& text);
  void SetStatus(Status status);
  void ClearRows();

  std::string home_;
  std::string address_;
  Status status_ = Status::Idle;
  engine::HttpCall call_;
  engine::RoutineHandle fetch_;
  std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>> links_;
};
