#include "services/TovenikOS.h"

#include <system_error>

#include "core/AppConfig.h"
#include "core/DeviceServices.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/intl/CompositeFormat.h"
#include "engine/intl/DateTimePattern.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/PictureFile.h"
#include "engine/platform/WebBrowser.h"
#include "services/PicturesFolder.h"
#include "services/TovenikUtil.h"

namespace Tovenik {
namespace {

constexpr int JPEG_QUALITY = 90;

// A path in the pictures folder that no earlier share has taken: a second share in the same
// second gets "_2" before the extension rather than replacing the first picture.
std::filesystem::path FreeSharePath(const std::filesystem::path& folder, const std::string& name) {
  std::filesystem::path path = folder / name;
  const std::string stem = path.stem().string(), extension = path.extension().string();
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path, ec); ++n) path = folder / (stem + "_" + std::to_string(n) + extension);
  return path;
}

// Writes the picture with the given writer into the pictures folder, copies the text and
// tells whoever shows the result.
template <class WritePicture>
ShareResult ShareWith(const std::string& text, const std::string& url, bool hasPicture, WritePicture write) {
  ShareResult result;
  if (hasPicture) {
    const std::filesystem::path folder = PicturesFolder::Path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path path = FreeSharePath(folder, OS::ShareFileName(engine::DeviceClock::Current().LocalNow()));
    if (std::string error = ec ? "cannot make the folder " + folder.string() + ": " + ec.message() : write(path);
        error.empty()) {
      result.picture = path;
    } else {
      result.error = error;
    }
  }
  std::string shared = text;
  if (!url.empty()) shared += (shared.empty() ? "" : "\n") + url;
  if (!shared.empty()) {
    engine::DeviceResult copied = OS::CopyToClipboard(shared);
    result.textCopied = copied.ok;
    if (!copied.ok) result.error += (result.error.empty() ? "" : "; ") + copied.error;
  }
  if (!result.ok()) engine::Log::Error("Share: ", result.error);
  if (OS::hooks().shared) {
    OS::hooks().shared(result);
  } else {
    engine::Log::Info("Share: ", result.Message());
  }
  return result;
}

}  // namespace

std::string ShareResult::Message() const {
  std::string message;
  if (!picture.empty()) message = "The picture is saved as " + picture.string() + ".";
  if (textCopied) message += std::string(message.empty() ? "" : " ") + "The text is on the clipboard.";
  if (!ok()) message += std::string(message.empty() ? "" : " ") + "Sharing failed: " + error + ".";
  return message;
}

OS::Hooks& OS::hooks() {
  static Hooks hooks;
  return hooks;
}

engine::Routine OS::GetShareImage(CaptureCallback callback, engine::GameObject* captureTarget) {
  return Util::CaptureImage(std::move(callback), captureTarget, true);
}

engine::Routine OS::ShareImage(std::string text, std::string url, engine::GameObject* captureTarget) {
  engine::Picture picture;
  co_await GetShareImage([&picture](engine::Picture captured) { picture = std::move(captured); }, captureTarget);
  Share(text, url, &picture);
}

ShareResult OS::Share(const std::string& text, const std::string& url, const engine::Picture* shareImage) {
  const bool hasPicture = shareImage != nullptr && !shareImage->empty();
  return ShareWith(text, url, hasPicture, [shareImage](const std::filesystem::path& path) {
    return engine::PictureFile::WriteJpeg(*shareImage, path.string(), JPEG_QUALITY).error;
  });
}

ShareResult OS::Share(const std::string& text, const std::string& url, std::span<const std::uint8_t> bytes) {
  return ShareWith(text, url, !bytes.empty(), [bytes](const std::filesystem::path& path) {
    return engine::AtomicFile::Write(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  });
}

std::string OS::ShareFileName(engine::DeviceClock::TimePoint localTime) {
  std::string name = AppConfig::Data().buildInfo.APP_NAME;
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  if (name.starts_with('.')) name.front() = '_';
  return name + "_Share_" + engine::DateTimePattern::Format(localTime, "yyyyMMdd_HHmmss") + ".jpg";
}

std::string OS::ReviewPageAddress() {
  const AppConfig::BuildInfo& build = AppConfig::Data().buildInfo;
  if (build.STORE_PAGE_URL.empty()) return {};
  return engine::CompositeFormat::Format(build.STORE_PAGE_URL, build.APP_BUNDLE_ID);
}

void OS::OpenReviewPage() {
  const std::string address = ReviewPageAddress();
  if (address.empty()) {
    engine::Log::Info("OS: no store page is configured (buildInfo.STORE_PAGE_URL)");
    return;
  }
  engine::DeviceResult opened = OpenURL(address);
  if (!opened) engine::Log::Error("OS: cannot open the store page: ", opened.error);
}

engine::DeviceResult OS::OpenURL(const std::string& url) {
  return hooks().openAddress ? hooks().openAddress(url) : engine::WebBrowser::Open(url);
}

engine::Routine OS::RequestReviewUI() {
  // Where no review prompt exists the store page takes its place; nothing tells the game
  // whether a review was given.
  OpenReviewPage();
  co_return;
}

bool OS::IsInstalled(std::string_view appName) { return DeviceServices::Installed().IsInstalled(appName); }

void OS::ShowExitDialog(const ExitDialogTexts& messages) {
  auto quit = [] {
    engine::Log::Info("OS: quitting after the exit confirmation");
    engine::Engine::Current().RequestQuit();
  };
  if (hooks().exitDialog) {
    hooks().exitDialog(messages, quit);
  } else {
    quit();
  }
}

engine::DeviceResult OS::CopyToClipboard(const std::string& text) { return engine::Clipboard::SetText(text); }

float OS::GetNavigationBarSize() { return hooks().navigationBarSize ? hooks().navigationBarSize() : 0.f; }

}  // namespace Tovenik
