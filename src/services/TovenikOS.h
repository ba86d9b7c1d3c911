#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/DeviceClock.h"
#include "engine/Routine.h"
#include "engine/platform/DeviceResult.h"
#include "engine/platform/Picture.h"

namespace engine {
class GameObject;
}

namespace Tovenik {

// What a share did: on the desktop the picture goes to the user's pictures folder and the
// text (with the link on a line of its own) to the clipboard.
struct ShareResult {
  // The picture file written; empty when there was no picture or it could not be written.
  std::filesystem::path picture;
  bool textCopied = false;
  // What failed, for the log; empty when everything went through.
  std::string error;

  bool ok() const { return error.empty(); }
  // A sentence for the player that says where things went (the dialog layer shows it).
  std::string Message() const;
};

// The three texts of the exit confirmation.
struct ExitDialogTexts {
  std::string message;
  std::string okButton;
  std::string cancelButton;
};

// The device's own services, in their desktop forms: sharing a picture with a text, the store
// page and review, linked sibling apps, the exit confirmation, the clipboard and the height of
// a system navigation bar (none on a desktop).
class OS {
 public:
  OS() = delete;

  using CaptureCallback = std::function<void(engine::Picture)>;

  // Routine: captures the screen or the target's area at the end of the frame
  // (Util::CaptureImage) and hands the picture to the callback.
  static engine::Routine GetShareImage(CaptureCallback callback, engine::GameObject* captureTarget);
  // Routine: captures as GetShareImage does, then shares the picture with the text and link.
  static engine::Routine ShareImage(std::string text, std::string url, engine::GameObject* captureTarget);

  // Shares a text and a link with a picture, written as a JPEG file; without a picture (null
  // or empty) no file is written and the text and link are still shared.
  static ShareResult Share(const std::string& text, const std::string& url, const engine::Picture* shareImage);
  // The same with a picture that is a JPEG file's bytes already.
  static ShareResult Share(const std::string& text, const std::string& url, std::span<const std::uint8_t> bytes);
  // The share file's name: the configured app name, "_Share_", the local time written
  // "yyyyMMdd_HHmmss", ".jpg". Characters that cannot stand in a file name become "_".
  static std::string ShareFileName(engine::DeviceClock::TimePoint localTime);

  // Opens a web address in the browser (hooks().openAddress, else the user's browser, which
  // opens only http and https addresses); says what failed.
  static engine::DeviceResult OpenURL(const std::string& url);
  // Opens the game's store page in the browser; with none configured it logs and opens nothing.
  static void OpenReviewPage();
  // The store page address: the configuration's STORE_PAGE_URL with the bundle id for "{0}".
  static std::string ReviewPageAddress();
  // A desktop has no in-app review prompt.
  static bool CanRequestReviewUI() { return false; }
  // Routine: the in-app review where there is one; here, as where there is none, the store page.
  static engine::Routine RequestReviewUI();

  // Whether the linked sibling app of that name is installed (DeviceServices).
  static bool IsInstalled(std::string_view appName);

  // Asks the player whether to quit, with the game's own confirmation dialog; confirming
  // quits at the end of the frame. Without a dialog installed (hooks().exitDialog) the game
  // quits at once, as after a confirmation.
  static void ShowExitDialog(const ExitDialogTexts& messages);

  static engine::DeviceResult CopyToClipboard(const std::string& text);

  // The height of the system navigation bar in screen pixels: 0 unless one is installed
  // (hooks().navigationBarSize; tests give one).
  static float GetNavigationBarSize();

  // What the layers above and the tests fill in. Each may be left empty.
  struct Hooks {
    // The game's exit confirmation: shows the texts and calls quit when the player confirms.
    std::function<void(const ExitDialogTexts& texts, std::function<void()> quit)> exitDialog;
    // Told after every share, to show the player where it went; without one it is logged.
    std::function<void(const ShareResult& result)> shared;
    // Opens a web address; without one, the user's browser.
    std::function<engine::DeviceResult(const std::string& url)> openAddress;
    std::function<float()> navigationBarSize;
  };
  static Hooks& hooks();
};

}  // namespace Tovenik
