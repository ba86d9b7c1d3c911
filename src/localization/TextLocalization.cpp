#include "localization/TextLocalization.h"

#include "data/Data.h"
#include "data/Gss.h"
#include "data/ProgressHooks.h"
#include "data/GssDataHelper.h"
#include "engine/Log.h"
#include "localization/AppLang.h"
#include "localization/ImageLocalization.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationData.h"
#include "localization/LocalizedAssets.h"

TextLocalization::Table TextLocalization::STRINGS_TABLE;
TextLocalization::Table TextLocalization::FONT_TABLE;
TextLocalization::Table TextLocalization::FONTDATA_TABLE;
std::vector<std::string> TextLocalization::RANDOM_FONT;

namespace {

constexpr std::string_view HEADER_KEY = "Key";

// The progress lists, the story's rules and the master data sit below the text tables, so the
// tables hand them the book titles, the texts and their own refill as soon as the program
// starts.
const bool TEXTS_INSTALLED = [] {
  ProgressHooks& hooks = ProgressHooks::Installed();
  hooks.bookTitle = [](int bookNo) { return TextLocalization::GetBookTitle(bookNo, false); };
  hooks.hasText = [](std::string_view key) { return TextLocalization::Contains(key); };
  hooks.text = [](std::string_view key) { return TextLocalization::Get(key, false); };
  App::Data::TextTables().clear = [] { TextLocalization::Clear(); };
  App::Data::TextTables().read = [] { TextLocalization::ReadTables(); };
  return true;
}();

std::string JoinLines(std::string_view text, std::string_view joint) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out.append(joint);
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace

std::string TextLocalization::Get(std::string_view id, bool required) {
  auto found = STRINGS_TABLE.find(id);
  if (found != STRINGS_TABLE.end()) return found->second;
  if (required) engine::Log::Error("LanguageManager string id=", id);
  return {};
}

bool TextLocalization::Contains(std::string_view id) { return STRINGS_TABLE.contains(id); }

std::string TextLocalization::GetBookTitle(std::string_view bookNo, bool multiLine) {
  std::string title = Get(std::string(BOOK_TITLE_PREFIX) + std::string(bookNo));
  if (multiLine) return title;
  return JoinLines(title, App::Lang::IsEnglish() ? " " : "");
}

std::string TextLocalization::GetBookTitle(int bookNo, bool multiLine) {
  return GetBookTitle(std::to_string(bookNo), multiLine);
}

void TextLocalization::Clear() {
  STRINGS_TABLE.clear();
  FONT_TABLE.clear();
  RANDOM_FONT.clear();
}

void TextLocalization::ReadTables() {
  Clear();
  std::string code = LanguageManager::ToCode();
  std::string textSet = std::string(TRANSLATION_PREFIX) + code;
  if (std::optional<std::vector<std::string>> sheets = Tovenik::GssDataHelper::GetTableList(textSet)) {
    for (const std::string& sheet : *sheets) {
      const Tovenik::GssTable* table = Tovenik::GssDataHelper::GetTable(sheet, textSet);
      SetLocalizeData(table->GetSheet(), sheet == UI_SHEET, code);
    }
  } else {
    engine::Log::Error("TextLocalization: no table set ", textSet, "; texts stay empty");
  }

  if (const Tovenik::GssTable* fonts = Tovenik::GssDataHelper::GetTable(UI_SHEET, FONT_TABLE_SET))
    SetFontTable(fonts->GetSheet());
  else
    engine::Log::Error("TextLocalization: no sheet ", UI_SHEET, " in ", FONT_TABLE_SET);

  LANGUAGE language = LanguageManager::Current();
  const LocalizedAssets& assets = LocalizedAssets::Installed();
  std::optional<std::string> randomCell =
      Tovenik::Gss::GetData(FONT_SHEET, RANDOM_FONT_ROW, LanguageName(language));
  if (!randomCell)
    engine::Log::Warning("TextLocalization: no ", RANDOM_FONT_ROW, " fonts for ", LanguageName(language));
  SetRandomFonts(randomCell.value_or(""), assets.FontNames());
  ImageLocalization::SelectAtlas(assets.atlasNames, language);
}

void TextLocalization::AddRows(Table& table, const Rows& rows, std::string_view prefix,
                               std::string_view what, std::string_view code) {
  for (const std::vector<std::string>& row : rows) {
    if (row.size() < 2 || row[0].empty() || row[0] == HEADER_KEY) continue;
    std::string key = std::string(prefix) + row[0];
    std::string value = code.empty() ? row[1] : LocalizationData::Get(row[1], code);
    if (!table.emplace(key, std::move(value)).second) engine::Log::Error(what, key);
  }
}

void TextLocalization::SetLocalizeData(const Rows& rows, bool isUiSheet, std::string_view code) {
  AddRows(STRINGS_TABLE, rows, isUiSheet ? UI_PREFIX : std::string_view(), "SetLocalizeData key=",
          code);
}

void TextLocalization::SetFontTable(const Rows& rows) {
  AddRows(FONT_TABLE, rows, UI_PREFIX, "SetFontTable key=", {});
}

void TextLocalization::SetRandomFonts(std::string_view cell,
                                      const std::vector<std::string>& fontNames) {
  RANDOM_FONT.clear();
  for (const std::string& name : fontNames) {
    if (name.empty() || cell.find(name) == std::string_view::npos) continue;
    if (cell.starts_with(name))
      RANDOM_FONT.insert(RANDOM_FONT.begin(), name);
    else
      RANDOM_FONT.push_back(name);
  }
}

void TextLocalization::RegisterFonts(const engine::FontSet& fontSet) {
  if (!FONTDATA_TABLE.empty()) return;
  FONTDATA_TABLE.emplace(DEFAULT_FONT, DEFAULT_FONT);
  for (const engine::FontEntry& font : fontSet.Fonts()) FONTDATA_TABLE.emplace(font.name, font.name);
}
