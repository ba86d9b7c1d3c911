#pragma once

namespace engine {

// Keeps SDL_ttf initialised for as long as it lives. Text measurement needs nothing more (no
// window, no video subsystem), so headless tools and tests create one of these and go; the
// window backend creates one beside its own SDL setup. Sessions may nest: SDL_ttf counts its
// initialisations, and the library shuts down when the last session ends.
class TtfSession {
 public:
  TtfSession();
  ~TtfSession();
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;

  // False when FreeType could not be started; every font then reports itself unusable.
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

}  // namespace engine
