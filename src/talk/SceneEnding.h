#pragma once

#include <string_view>

#include "engine/ComponentType.h"
#include "engine/Object.h"
#include "scene/SceneBase.h"

namespace engine {
class TimelinePlayer;
}

// The controller of the ending scene ("Ending"), which the MU ending plays through its timeline
// (EndingDirector, whose audio source carries the ending's music): the stills of the last
// evening, Es's last words and the credits.
//
// When the timeline stops, the scene goes on by how it was opened:
//   - after the MU ending it was the only scene: the title follows behind a curtain of
//     TITLE_TRANSITION seconds in black;
//   - as the replay of the credits it lies over Es's room: a curtain, behind which the ending is
//     unloaded and the room's own music comes back.
// While the credits are replayed over the room, the room's music makes way for the ending's.
// The ending's music is muted while the player has music switched off.
class SceneEnding : public SceneBase {
 public:
  static constexpr std::string_view SCENE_NAME = "Ending";
  static constexpr std::string_view TITLE_SCENE = "タイトル";
  static constexpr double TITLE_TRANSITION = 3;
  // The silent track the room's music gives way to.
  static constexpr std::string_view SILENCE = "Silence_OffV";

  // The timeline player of the ending; set in the scene.
  engine::Ref<engine::TimelinePlayer> EndingDirector;

  template <class Self>
  static void DeclareFields(engine::FieldList<Self>& f) {
    f.Add("EndingDirector", &SceneEnding::EndingDirector);
  }

  void OnEnable() override;
  void OnDisable() override;
  // Another scene lies beneath: the ending is the replay of the credits.
  static bool IsReplay();
  void OnTimelineStopped(engine::TimelinePlayer& director);

 private:
  int listener_ = 0;
};
