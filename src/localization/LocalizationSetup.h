#pragma once

#include <functional>

// Joins the language machinery to the rest of the game, once, before the first scene: the
// build's language list and the stored language setting become LanguageManager's, the
// setting learns from LanguageManager how to choose a first language and how to name codes,
// the fonts and atlases of the app information asset and the localization data named by the
// configuration are installed, and every change of the language setting reloads the tables.
//
// A change of language reloads master data, whose load refills the text tables among
// everything else; the master data installs that reload here. Until it does, a change
// refills the text tables alone, so the texts follow the language either way.
class LocalizationSetup {
 public:
  LocalizationSetup() = delete;

  // Reads the configuration and installs everything above. Assets that cannot be read are
  // logged and leave their tables without fonts, atlases or resolved references; calling it
  // again only re-reads them.
  static void Install();
  // Takes everything Install put in place out again, including an installed reload.
  static void Uninstall();

  // What a change of language runs; an empty one restores refilling the text tables alone.
  static void SetMasterDataReload(std::function<void()> reload);

 private:
  static void OnChangedLanguage();
};
