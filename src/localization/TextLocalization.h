#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/FontSet.h"

// The text tables every text on screen is looked up in, one set for the whole process, and the
// lookups on them. A text key is "[" family "]" and a name: "[UI]", "[Book]", "[Fukidasi]",
// "[Prize]", "[Es]" or "[EsTalk]"; keys are compared whole and case-sensitively.
//
// The texts, font keys and random fonts follow the current language: ReadTables refills them
// whenever master data is loaded, which includes every change of language. The registered
// fonts do not depend on the language and are filled once.
class TextLocalization {
 public:
  using Rows = std::vector<std::vector<std::string>>;
  using Table = std::map<std::string, std::string, std::less<>>;

  static constexpr std::string_view UI_SHEET = "1.UI";
  static constexpr std::string_view UI_PREFIX = "[UI]";
  static constexpr std::string_view BOOK_TITLE_PREFIX = "[Book]Title";
  static constexpr std::string_view TRANSLATION_PREFIX = "translation_";
  static constexpr std::string_view FONT_TABLE_SET = "font_table";
  static constexpr std::string_view FONT_SHEET = "フォント指定";
  static constexpr std::string_view RANDOM_FONT_ROW = "ID_Random";
  // The engine's built-in font, registered before the fonts of the font set.
  static constexpr std::string_view DEFAULT_FONT = engine::FontLibrary::DEFAULT_FONT;

  // Text key → text in the current language.
  static Table STRINGS_TABLE;
  // "[UI]" key → font key, a row of the font sheet.
  static Table FONT_TABLE;
  // Font name → the font name that a text's settings give the text engine.
  static Table FONTDATA_TABLE;
  // The fonts of the scattered "ID" balloon lettering, the one named first in the font sheet
  // first.
  static std::vector<std::string> RANDOM_FONT;

  // The text of `id`, or empty text; a missing key is logged when `required`.
  static std::string Get(std::string_view id, bool required = true);
  // Callers walk numbered key series with this, up to the first missing number.
  static bool Contains(std::string_view id);
  // The title of a book; on one line, its line breaks become blanks in English and vanish in
  // the other languages, which do not separate words with blanks.
  static std::string GetBookTitle(std::string_view bookNo, bool multiLine);
  static std::string GetBookTitle(int bookNo, bool multiLine);

  // Empties the tables that follow the language.
  static void Clear();
  // Refills the texts from every sheet of the current language's translation table set, the
  // font keys from the font table set, the random fonts and the localized atlas. Missing
  // table sets are logged and leave their tables empty.
  static void ReadTables();
  // Adds the texts of one sheet: rows with at least two cells whose first cell is neither
  // "Key" nor empty. Keys of the "1.UI" sheet get "[UI]" in front; other sheets carry their
  // family in the key. Texts that are references are resolved in the language `code`. A key
  // already present keeps its first text and is logged.
  static void SetLocalizeData(const Rows& rows, bool isUiSheet, std::string_view code);
  // Adds the font keys of the font table's "1.UI" sheet under "[UI]" + first cell.
  static void SetFontTable(const Rows& rows);
  // Orders the fonts of the font set that the random-font cell names: a font the cell begins
  // with goes to the front, the others after it in font-set order.
  static void SetRandomFonts(std::string_view cell, const std::vector<std::string>& fontNames);
  // Registers the built-in font and the fonts of the font set, once: nothing happens when
  // fonts are registered already.
  static void RegisterFonts(const engine::FontSet& fontSet);

 private:
  // Adds the pairs of rows to `table`; a key already present is logged with `what`. Texts that
  // are references are resolved in `code`; an empty code leaves them as they are.
  static void AddRows(Table& table, const Rows& rows, std::string_view prefix,
                      std::string_view what, std::string_view code);
};
