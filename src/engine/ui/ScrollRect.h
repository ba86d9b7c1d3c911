#pragma once

#include "engine/EventList.h"
#include "engine/NamedEnum.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
ENGINE_NAMED_ENUM(MovementType, {"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
                  {"Clamped", MovementType::Clamped});

// A list that the player drags up and down: the content (a tall rect) moves inside the
// viewport (which should carry a RectMask to clip it). Released, it keeps moving with the
// drag's velocity and slows down by the deceleration rate per second; past its ends it is
// pulled back (elastic: it may be dragged beyond an end with growing resistance and springs
// back within about the elasticity in seconds; clamped: it stops at the end).
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  Ref<GameObject> content;
  // The visible area; the scroll view's own object when not set.
  Ref<GameObject> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;

  // Reports the normalized position whenever the content moves.
  EventList<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = {}; }
  // 0 at the bottom end, 1 at the top (the start of a list).
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);

  void OnInitializePotentialDrag(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void LateUpdate() override;
  void OnDisable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("content", &ScrollRect::content)
        .Add("viewport", &ScrollRect::viewport)
        .Add("horizontal", &ScrollRect::horizontal)
        .Add("vertical", &ScrollRect::vertical)
        .Add("movementType", &ScrollRect::movementType)
        .Add("elasticity", &ScrollRect::elasticity)
        .Add("inertia", &ScrollRect::inertia)
        .Add("decelerationRate", &ScrollRect::decelerationRate)
        .Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
  }

 private:
  struct Bounds {
    Vec2 min, max;
  };
  Transform& View() const;
  Vec2 LocalCursor(Vec2 screen) const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content, moved by delta, would have to go back to lie within the view.
  Vec2 CalculateOffset(Vec2 delta) const;
  // Where the content stands in its parent: its anchored position, or its local position when
  // it has no UI rect.
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 previousPosition_;
  bool hasPrevious_ = false;
};

}  // namespace engine
