#include "core/AppConfig.h"

#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "engine/Log.h"

namespace {

using nlohmann::json;

// Each record lists its fields once, here, for every visitor: the JSON reader and the overlay
// walk the same lists, so a field added to a record cannot be forgotten by one of them.
// Visitors offer Text (a text field), Asset (an asset name, which the overlay leaves alone),
// Int, Float, Bool, Record (a nested record) and List (an array of texts or of records).
template <class V>
void Describe(V& v, AppConfig::BuildInfo& r) {
  v.Text("APP_BUNDLE_ID", r.APP_BUNDLE_ID);
  v.Text("APP_NAME", r.APP_NAME);
  v.List("LANG_LIST", r.LANG_LIST);
  v.Text("STORE_PAGE_URL", r.STORE_PAGE_URL);
  v.Text("SURVEY_URL", r.SURVEY_URL);
  v.Text("NEWS_SITE_URL", r.NEWS_SITE_URL);
  v.Text("REFERENCE_URL", r.REFERENCE_URL);
}

template <class V>
void Describe(V& v, AppConfig::ReleaseInfo& r) {
  v.Text("APP_VERSION", r.APP_VERSION);
  v.Int("APP_VERSION_CODE", r.APP_VERSION_CODE);
  v.Text("ANALYTICS_VERSION", r.ANALYTICS_VERSION);
}

template <class V>
void Describe(V& v, AppConfig::GasInfo& r) {
  v.Text("GAS_URL", r.GAS_URL);
  v.Text("SSID_ANALYTICS", r.SSID_ANALYTICS);
  v.Text("SSID_SUPPORT", r.SSID_SUPPORT);
  v.Asset("localization", r.localization);
  v.Text("SSID_SAVE", r.SSID_SAVE);
}

template <class V>
void Describe(V& v, AppConfig::CloudInfo& r) {
  v.Text("CLOUD_URL", r.CLOUD_URL);
}

template <class V>
void Describe(V& v, AppConfig::BGMSet& r) {
  v.Text("Scene", r.Scene);
  v.Asset("Clip", r.Clip);
  v.Int("Interval", r.Interval);
}

template <class V>
void Describe(V& v, AppConfig::AudioInfo& r) {
  v.List("BGMList", r.BGMList);
  v.Float("BGMVoume", r.BGMVoume);
  v.List("SE", r.SE);
  v.Text("SettingKeyBGM", r.SettingKeyBGM);
  v.Text("SettingKeySE", r.SettingKeySE);
}

template <class V>
void Describe(V& v, AppConfig::CoApp& r) {
  v.Text("name", r.name);
  v.Text("androidAppId", r.androidAppId);
  v.Text("iOSUrlScheme", r.iOSUrlScheme);
  v.Text("desktopAppId", r.desktopAppId);
  v.Text("pageUrl", r.pageUrl);
}

template <class V>
void Describe(V& v, AppConfig::Settings& r) {
  v.Record("audio", r.audio);
  v.List("coAppList", r.coAppList);
  v.Bool("AUTO_INIT", r.AUTO_INIT);
  v.Int("dragThreshold", r.dragThreshold);
  v.Text("settingKeyLang", r.settingKeyLang);
}

template <class V>
void Describe(V& v, AppConfig& c) {
  v.Record("buildInfo", c.buildInfo);
  v.Record("releaseInfo", c.releaseInfo);
  v.Record("gasInfo", c.gasInfo);
  v.Record("cloudInfo", c.cloudInfo);
  v.List("gssObject", c.gssObject);
  v.Record("settings", c.settings);
  v.List("appendix", c.appendix);
  v.List("defaultComponents", c.defaultComponents);
}

// Reads one JSON object into a record. Bad content never stops the game: a member of the
// wrong type keeps the field's default and an unknown member is skipped, each with a warning
// that names the asset and the member's path.
class JsonReader {
 public:
  JsonReader(const json& object, std::string asset, std::string path)
      : object_(object), asset_(std::move(asset)), path_(std::move(path)) {}

  void Text(const char* key, std::string& out) {
    if (const json* v = Take(key)) {
      if (v->is_string()) out = v->get<std::string>();
      else Mismatch(key, "a text");
    }
  }
  void Asset(const char* key, std::string& out) { Text(key, out); }
  void Int(const char* key, int& out) {
    if (const json* v = Take(key)) {
      if (v->is_number_integer() && FitsInt(*v)) out = v->get<int>();
      else Mismatch(key, "a 32-bit integer");
    }
  }
  void Float(const char* key, float& out) {
    if (const json* v = Take(key)) {
      if (v->is_number() && FitsFloat(*v)) out = v->get<float>();
      else Mismatch(key, "a number within single precision");
    }
  }
  void Bool(const char* key, bool& out) {
    if (const json* v = Take(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Mismatch(key, "true or false");
    }
  }
  template <class R>
  void Record(const char* key, R& out) {
    if (const json* v = Take(key)) {
      if (v->is_object()) ReadRecord(*v, PathOf(key), out);
      else Mismatch(key, "a record");
    }
  }
  template <class T>
  void List(const char* key, std::vector<T>& out) {
    const json* v = Take(key);
    if (v == nullptr) return;
    if (!v->is_array()) {
      Mismatch(key, "an array");
      return;
    }
    out.clear();
    for (size_t i = 0; i < v->size(); ++i) {
      std::string path = PathOf(key) + "[" + std::to_string(i) + "]";
      T item{};
      if (ReadElement((*v)[i], path, item)) out.push_back(std::move(item));
    }
  }

  // Warns about every member that no field asked for.
  void WarnUnknown() const {
    for (const auto& [key, value] : object_.items())
      if (seen_.count(key) == 0)
        engine::Log::Warning("Config asset \"", asset_, "\": unknown field ", PathOf(key.c_str()), " ignored");
  }


 private:
  template <class R>
  void ReadRecord(const json& object, const std::string& path, R& out) const {
    JsonReader nested(object, asset_, path);
    Describe(nested, out);
    nested.WarnUnknown();
  }

  static bool FitsInt(const json& v) {
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= std::numeric_limits<int>::max();
    long long n = v.get<long long>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
  }

  // A double beyond the float range has no float value: converting it is undefined and in
  // practice turns a volume into infinity.
  static bool FitsFloat(const json& v) {
    double d = v.get<double>();
    return d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max();
  }

  const json* Take(const char* key) {
    seen_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  std::string PathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

  void Mismatch(const char* key, const char* expected) const {
    engine::Log::Warning("Config asset \"", asset_, "\": ", PathOf(key), " is not ", expected, "; the default is kept");
  }

  bool ReadElement(const json& element, const std::string& path, std::string& out) const {
    if (element.is_string()) {
      out = element.get<std::string>();
      return true;
    }
    engine::Log::Warning("Config asset \"", asset_, "\": ", path, " is not a text; it is left out");
    return false;
  }
  template <class R>
  bool ReadElement(const json& element, const std::string& path, R& out) const {
    if (element.is_object()) {
      ReadRecord(element, path, out);
      return true;
    }
    engine::Log::Warning("Config asset \"", asset_, "\": ", path, " is not a record; it is left out");
    return false;
  }

  const json& object_;
  std::string asset_;
  std::string path_;
  std::set<std::string, std::less<>> seen_;
};

// Collects, in field order, the text fields of one record (not of the records inside it).
struct RecordTexts {
  std::vector<std::string*> texts;
  void Text(const char*, std::string& s) { texts.push_back(&s); }
  void Asset(const char*, std::string&) {}
  void Int(const char*, int&) {}
  void Float(const char*, float&) {}
  void Bool(const char*, bool&) {}
  template <class R>
  void Record(const char*, R&) {}
  template <class T>
  void List(const char*, std::vector<T>&) {}
};

// Collects the text fields of every record directly under the top level, in field order, so
// that the lists of two configurations line up field by field.
struct TopLevelRecordTexts {
  std::vector<std::string*> texts;
  void Text(const char*, std::string&) {}
  void Asset(const char*, std::string&) {}
  void Int(const char*, int&) {}
  void Float(const char*, float&) {}
  void Bool(const char*, bool&) {}
  template <class R>
  void Record(const char*, R& record) {
    RecordTexts inner;
    Describe(inner, record);
    texts.insert(texts.end(), inner.texts.begin(), inner.texts.end());
  }
  template <class T>
  void List(const char*, std::vector<T>&) {}
};

std::vector<std::string*> TextsOf(AppConfig& config) {
  TopLevelRecordTexts collector;
  Describe(collector, config);
  return std::move(collector.texts);
}

std::optional<AppConfig>& Held() {
  static std::optional<AppConfig> config;
  return config;
}

// Reads the named asset over `config`: what the asset leaves out keeps the value it has there.
engine::AssetResult<AppConfig> ReadAsset(const std::string& name, AppConfig config) {
  engine::AssetResult<json> document = engine::Assets::ReadJson(name + ".json");
  if (!document) return {std::nullopt, document.error};
  if (!document.value->is_object())
    return {std::nullopt, "config asset \"" + name + "\" does not hold a JSON object"};
  JsonReader reader(*document.value, name, "");
  Describe(reader, config);
  reader.WarnUnknown();
  return {std::move(config), {}};
}

}  // namespace

const AppConfig& AppConfig::Data() {
  if (!Held()) Held() = Read();
  return *Held();
}

void AppConfig::SetData(AppConfig config) { Held() = std::move(config); }

void AppConfig::Reload() { Held() = Read(); }

std::string AppConfig::GetFileName(bool debug) { return debug ? "AppConfigDebug" : "AppConfig"; }

engine::AssetResult<AppConfig> AppConfig::Load(bool debug) { return ReadAsset(GetFileName(debug), AppConfig{}); }

AppConfig AppConfig::Read() { return Read(!IsRelease()); }

AppConfig AppConfig::Read(bool withDebugOverlay) {
  engine::AssetResult<AppConfig> main = Load(false);
  if (!main) engine::Log::Error("AppConfig: ", main.error, "; the built-in defaults are used");
  AppConfig config = main ? std::move(*main.value) : AppConfig{};
  if (withDebugOverlay) {
    // The overlay is read over empty texts rather than over the defaults, so that a text the
    // debug file leaves out keeps the shipped value instead of bringing back a placeholder.
    AppConfig blank;
    OverwriteString(blank, nullptr);
    engine::AssetResult<AppConfig> debug = ReadAsset(GetFileName(true), std::move(blank));
    if (!debug) engine::Log::Warning("AppConfig: ", debug.error, "; the text fields of its records are emptied");
    OverwriteString(config, debug ? &*debug.value : nullptr);
  }
  return config;
}

void AppConfig::OverwriteString(AppConfig& target, const AppConfig* write) {
  std::vector<std::string*> targetTexts = TextsOf(target);
  if (write == nullptr) {
    for (std::string* text : targetTexts) text->clear();
    return;
  }
  // The collector needs a mutable record, but only reads from this copy.
  AppConfig source = *write;
  std::vector<std::string*> writeTexts = TextsOf(source);
  for (size_t i = 0; i < targetTexts.size(); ++i)
    if (!writeTexts[i]->empty()) *targetTexts[i] = *writeTexts[i];
}
