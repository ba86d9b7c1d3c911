/*
 * Balances only a successful TTF_Init with TTF_Quit, so a failed session leaves other sessions'
 * count alone.
 */
#include "engine/text/TtfSession.h"

#include <SDL2/SDL_ttf.h>

#include "engine/Log.h"

namespace engine {

TtfSession::TtfSession() {
  ok_ = TTF_Init() == 0;
  if (!ok_) {
    Log::Error("TtfSession: SDL_ttf could not start: ", TTF_GetError());
  }
}

TtfSession::~TtfSession() {
  if (ok_) {
    TTF_Quit();
  }
}

}  // namespace engine
