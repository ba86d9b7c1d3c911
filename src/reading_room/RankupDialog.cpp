#include "reading_room/RankupDialog.h"

#include <algorithm>
#include <string>

#include "data/BookEgoPoint.h"
#include "data/BookLevel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/intl/CompositeFormat.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "reading_room/Book.h"

ENGINE_REGISTER_COMPONENT(RankupDialog);

void RankupDialog::OnShown(const DialogArgs& newArgs) {
  DialogEgo::OnShown(newArgs);
  const std::string bookNo = ArgText(0);
  const std::optional<int> book = Book::Number(bookNo);
  if (!book) {
    engine::Log::Error("RankupDialog: \"", bookNo, "\" is no book; closing");
    Close();
    return;
  }
  const int page = BookLevel::Get(bookNo);
  const int rank = BookLevel::GetRank(bookNo, page);
  const std::string title = TextLocalization::GetBookTitle(bookNo, false);
  std::string titleKey(TITLE_KEY);
  if (rank >= BookLevel::RankMax) titleKey += MAX_SUFFIX;
  if (TextLocalization* text = TextAt(TITLE_TEXT))
    text->SetText(engine::CompositeFormat::Format(TextLocalization::Get(titleKey), title));

  const std::string egoPattern = TextLocalization::Get(EGO_KEY);
  auto income = [&](int at) {
    return App::BookEgoPoint::GetBookEgo(*book, App::BookEgoPoint::PER_SECOND, at).value_or(EgoPoint()).ToString();
  };
  if (TextLocalization* text = TextAt(EGO_TEXT_BEFORE))
    text->SetText(engine::CompositeFormat::Format(egoPattern, income(page - 1)));
  if (TextLocalization* text = TextAt(EGO_TEXT_AFTER))
    text->SetText(engine::CompositeFormat::Format(egoPattern, income(page)));
  LayOutValues();

  float quoteHeight = 0;
  if (TextLocalization* quote = TextAt(QUOTE_TEXT)) {
    quote->SetKey("[Book]QuoteS" + bookNo + "Rank" + std::to_string(rank));
    if (const auto* display = quote->gameObject()->GetComponent<engine::Text>()) quoteHeight = display->preferredHeight();
  }
  if (TextLocalization* origin = TextAt(ORIGIN_TEXT)) {
    origin->SetText(engine::CompositeFormat::Format(TextLocalization::Get(ORIGIN_KEY),
                                                    TextLocalization::Get("[Book]Author" + bookNo), title));
    engine::Transform& rect = origin->gameObject()->transform();
    rect.SetAnchoredPosition({rect.anchoredPosition().x, std::max(-ORIGIN_GAP - quoteHeight, ORIGIN_LOWEST)});
  }
}

void RankupDialog::LayOutValues() {
  engine::GameObject* row = Part(VALUE_LAYOUT);
  if (row == nullptr || row->parent() == nullptr) return;
  // Each text as wide as it needs, side by side from the left, then the row centred.
  float total = 0;
  for (const auto& child : row->children()) {
    const auto* text = child->GetComponent<engine::Text>();
    if (text == nullptr || !child->activeSelf()) continue;
    engine::Transform& rect = child->transform();
    const float width = text->preferredWidth();
    rect.SetSizeDelta({width, rect.sizeDelta().y});
    rect.SetAnchoredPosition({total, rect.anchoredPosition().y});
    total += width + VALUE_GAP;
  }
  engine::Transform& rect = row->transform();
  const float parentWidth = row->parent()->transform().rect().width;
  rect.SetAnchoredPosition({(parentWidth - (total - VALUE_GAP)) / 2, rect.anchoredPosition().y});
}
