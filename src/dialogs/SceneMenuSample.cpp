#include "dialogs/SceneMenuSample.h"

#include <string>

#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "dialogs/DialogEgo.h"
#include "engine/GameObject.h"
#include "scene/DialogManager.h"

ENGINE_REGISTER_COMPONENT(SceneMenuSample);

namespace {

std::string HoursOfIncome(float hours) { return (PlayerStatus::EgoPerSecond() * (hours * 3600)).ToString(); }

}  // namespace

bool SceneMenuSample::OnClick(engine::GameObject* clickObject) {
  if (SceneBase::OnClick(clickObject)) return true;
  const engine::GameObject* list = gameObject()->Find(DIALOG_LIST, true);
  if (list == nullptr || clickObject->parent() != list) return false;
  DialogManager::ShowDialog(clickObject->name(), SampleArgs(clickObject->name()));
  return true;
}

DialogArgs SceneMenuSample::SampleArgs(std::string_view dialogName) {
  if (dialogName == DialogEgo::COMEBACK_DIALOG) return {HoursOfIncome(2)};
  if (dialogName == DialogEgo::GET_EGO_DIALOG) return {HoursOfIncome(3)};
  if (dialogName == DialogEgo::GET_DAILY_BONUS_DIALOG) return {HoursOfIncome(1)};
  if (dialogName == "SkipCounselingDialog") return {std::string(SAMPLE_COUNSELING)};
  return {};
}
