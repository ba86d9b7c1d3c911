#include "dialogs/NewsView.h"

#include "engine/ComponentType.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/ScrollRect.h"
#include "localization/TextLocalization.h"
#include "services/TovenikOS.h"

ENGINE_REGISTER_COMPONENT(NewsView);

namespace {

std::string_view TemplateOf(NewsPage::Kind kind) {
  switch (kind) {
    case NewsPage::Kind::Heading:
      return "Heading";
    case NewsPage::Kind::Item:
      return "Item";
    case NewsPage::Kind::Paragraph:
      break;
  }
  return "Paragraph";
}

}  // namespace

void NewsView::Open(std::string home) {
  home_ = std::move(home);
  if (home_.empty()) {
    engine::Log::Info("NewsView: no news site is configured (buildInfo.NEWS_SITE_URL)");
    Close();
    SetStatus(Status::NoNews);
    return;
  }
  Load(home_);
}

void NewsView::Load(std::string address) {
  Close();
  address_ = std::move(address);
  SetStatus(Status::Loading);
  fetch_ = StartRoutine(Fetch(address_), "NewsFetch");
}

void NewsView::Close() {
  call_.Cancel();
  StopRoutine(fetch_);
  ClearRows();
  SetStatus(Status::Idle);
}

engine::Routine NewsView::Fetch(std::string address) {
  call_ = engine::HttpClient::Shared().Get(address);
  const engine::HttpResult result = co_await call_;
  if (!result) {
    engine::Log::Warning("NewsView: cannot load the news page ", address, ": ", result.Describe());
    SetStatus(Status::Failed);
    co_return;
  }
  Show(NewsPage::Parse(result.body, address));
}

void NewsView::Show(const NewsPage& page) {
  ClearRows();
  for (const NewsPage::Block& block : page.blocks) {
    // A block that is nothing but its one link shows as the link alone.
    const bool onlyLink = block.links.size() == 1 && block.links.front().text == block.text;
    if (!onlyLink) AddRow(TemplateOf(block.kind), TEXT_ROW, block.text);
    for (const NewsPage::Link& link : block.links)
      if (engine::GameObject* row = AddRow("Link", LINK_ROW, link.text)) links_.emplace_back(row, link.url);
  }
  SetStatus(page.blocks.empty() ? Status::NoNews : Status::Shown);
  if (auto* scroll = gameObject()->GetComponent<engine::ScrollRect>()) {
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
  }
}

engine::GameObject* NewsView::AddRow(std::string_view templateName, std::string_view rowName, const std::string& text) {
  engine::GameObject* content = gameObject()->Find(CONTENT, true);
  engine::GameObject* original = gameObject()->Find(std::string(TEMPLATES) + "/" + std::string(templateName), true);
  if (content == nullptr || original == nullptr) {
    engine::Log::Error("NewsView: '", gameObject()->Path(), "' needs \"", CONTENT, "\" and the row \"", TEMPLATES, "/",
                       templateName, "\"");
    return nullptr;
  }
  engine::GameObject* row = engine::GameObject::Instantiate(*original, content);
  row->SetName(std::string(rowName));
  row->SetActive(true);
  if (auto* label = engine::ComponentOf<TextLocalization>(row->Find("Text", true))) {
    label->SetText(text);
  } else if (auto* own = row->GetComponent<TextLocalization>()) {
    own->SetText(text);
  }
  return row;
}

void NewsView::SetStatus(Status status) {
  status_ = status;
  engine::GameObject* object = gameObject()->Find(STATUS_TEXT, true);
  if (object == nullptr) return;
  const char* key = status == Status::Loading  ? "[UI]NewsDialog/Loading"
                    : status == Status::NoNews ? "[UI]NewsDialog/NoNews"
                    : status == Status::Failed ? "[UI]NewsDialog/Failed"
                                               : nullptr;
  object->SetActive(key != nullptr);
  if (key != nullptr)
    if (auto* text = object->GetComponent<TextLocalization>()) text->SetKey(key);
}

void NewsView::ClearRows() {
  links_.clear();
  if (engine::GameObject* content = gameObject()->Find(CONTENT, true))
    for (engine::GameObject* row : content->ChildSnapshot()) engine::GameObject::Destroy(row);
}

bool NewsView::OnClick(engine::GameObject* clickObject) {
  if (clickObject->name() != LINK_ROW) return false;
  std::string url;
  for (const auto& [row, address] : links_)
    if (row.Get() == clickObject) url = address;
  if (url.empty()) return false;
  // Loading empties the rows, this one among them, so the address is taken out first.
  if (!home_.empty() && url.starts_with(home_)) {
    Load(std::move(url));
  } else if (engine::DeviceResult opened = Tovenik::OS::OpenURL(url); !opened) {
    engine::Log::Error("NewsView: cannot open ", url, ": ", opened.error);
  }
  return true;
}
