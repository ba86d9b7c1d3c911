#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"

// The game's configuration: which build this is, where its services are, how the sound and
// the settings are set up, and which templates and tables it loads. It comes from the asset
// "AppConfig" (assets/AppConfig.json); debug builds lay the asset "AppConfigDebug" over it, so
// that a developer's build can point at other services without touching the shipped file.
//
// The JSON file holds an object with the members below, under the names of the fields; a
// member that is left out keeps its default, and a member the game does not know is ignored
// with a warning. References to other assets (music clips, table sets, templates) are asset
// names.
//
// The overlay replaces only the text fields of the records directly under the top level
// (buildInfo, releaseInfo, gasInfo, cloudInfo and settings; not the nested settings.audio) and
// only with texts that are not empty. A text field the debug file leaves out counts as empty
// there, so it keeps the shipped value rather than the built-in default.
class AppConfig {
 public:
  struct BuildInfo {
    // The store package id, for the store review link.
    std::string APP_BUNDLE_ID = "com.example.app";
    // The name used in share texts.
    std::string APP_NAME = "App";
    // The names of the languages this build offers; the first is the fallback.
    std::vector<std::string> LANG_LIST;
    // The address of the game's store page, where "{0}" stands for APP_BUNDLE_ID; empty while
    // the game has no store page, and then the review buttons open nothing.
    std::string STORE_PAGE_URL;
    // The address of the player survey that the survey button opens; empty while there is no
    // survey, and then the button opens nothing.
    std::string SURVEY_URL;
    // The news site's address, ending in "/": its pages are NEWS_SITE_URL + "news" + "jp" or
    // "en" + "/", and the number of the latest news is the text "update_check.txt" there.
    // Empty while the game has no news site; then no news is asked for.
    std::string NEWS_SITE_URL;
    // The page of the game's references (the works quoted and what was read for it), which
    // the menu opens; empty while there is none.
    std::string REFERENCE_URL;
  };

  struct ReleaseInfo {
    std::string APP_VERSION = "0.0.0";
    int APP_VERSION_CODE = 1;
    std::string ANALYTICS_VERSION = "001";
  };

  struct GasInfo {
    // The spreadsheet web service's endpoint; empty while no service is configured.
    std::string GAS_URL;
    std::string SSID_ANALYTICS;
    std::string SSID_SUPPORT;
    // The localization table set (an asset name, so the overlay does not touch it).
    std::string localization;
    // The spreadsheet that records every press of the transfer dialog's save button.
    std::string SSID_SAVE;
  };

  // Where the cloud-save service is (server/README.md): the address its API paths follow,
  // such as "http://127.0.0.1:8787"; empty while none is configured, and then the transfer
  // dialog says that data transfer is not set up.
  struct CloudInfo {
    std::string CLOUD_URL;
  };

  struct BGMSet {
    std::string Scene;
    // The music clip's asset name; empty for silence.
    std::string Clip;
    // Seconds of silence before the track starts.
    int Interval = 0;
  };

  struct AudioInfo {
    std::vector<BGMSet> BGMList;
    // The music volume (the field's name is spelled so in the files).
    float BGMVoume = 1;
    // The sound-effect clips' asset names.
    std::vector<std::string> SE;
    std::string SettingKeyBGM = "AppConfigBGM";
    std::string SettingKeySE = "AppConfigSE";
  };

  // A sibling app that the game links to.
  struct CoApp {
    std::string name;
    std::string androidAppId;
    std::string iOSUrlScheme;
    // The app's desktop entry name on Linux, by which the desktop build finds it installed.
    std::string desktopAppId;
    // The app's web page, which the game's banners for it open; empty when it has none.
    std::string pageUrl;
  };

  struct Settings {
    AudioInfo audio;
    std::vector<CoApp> coAppList;
    // Whether the application frame starts by itself when the game loads.
    bool AUTO_INIT = true;
    // The drag threshold in pixels on a 320 dpi screen.
    int dragThreshold = 10;
    std::string settingKeyLang = "AppConfigLang";
  };

  BuildInfo buildInfo;
  ReleaseInfo releaseInfo;
  GasInfo gasInfo;
  CloudInfo cloudInfo;
  // The spreadsheet table sets, by asset name, in lookup order.
  std::vector<std::string> gssObject;
  Settings settings;
  // Further configuration assets by name; the first is the app information asset.
  std::vector<std::string> appendix;
  // Templates (prefab names) that the application frame instantiates under itself at start.
  std::vector<std::string> defaultComponents;

  // The configuration in use, read on first use and kept for the life of the process.
  static const AppConfig& Data();
  // Replaces the configuration in use (tests and tools).
  static void SetData(AppConfig config);
  // Reads the configuration assets again and uses the result.
  static void Reload();

  static std::string GetFileName(bool debug);
  // Reads the asset of that name: the configuration, or what failed (missing, not JSON, not
  // an object). Fields of the wrong type keep their defaults, with a warning.
  static engine::AssetResult<AppConfig> Load(bool debug);
  // The configuration as the game uses it: "AppConfig", overlaid outside release builds by
  // "AppConfigDebug" (read with its left-out texts empty, see above). Without a readable
  // "AppConfig" the game still starts, on the built-in defaults, and says so in the log.
  static AppConfig Read();
  // The same with the debug overlay laid over or not, whatever the build.
  static AppConfig Read(bool withDebugOverlay);
  // Lays the text fields of write's top-level records over target's (see above); with no
  // write at all those texts become empty. Arrays, numbers and flags are left as they are.
  static void OverwriteString(AppConfig& target, const AppConfig* write);

  // True in shipped builds, which ignore the debug overlay.
  static constexpr bool IsRelease() {
#ifdef EGO_DEBUG_BUILD
    return false;
#else
    return true;
#endif
  }
};
