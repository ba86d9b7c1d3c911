#pragma once

#include "engine/AnimatedGraphic.h"
#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class DrawList;

// Base of everything drawn on a canvas: images and texts. A graphic draws inside its
// object's UI rect; since a canvas places its tree so that UI world space is the screen in
// pixels (see Canvas), the rect's world corners are where it appears. The canvas walks its
// graphics in tree order (parents before children, children in sibling order), which is the
// drawing order and, reversed, the order in which a pointer finds them.
//
// A kind of graphic keeps its colour in `color` and implements PopulateDraw by adding its
// triangles to the draw list, tinted by DrawColor. Hit testing works on the rect unless it
// overrides HitTest.
class Graphic : public Component, public AnimatedGraphic {
 public:
  Color color = Color::White();
  // Whether pointers find this graphic (and so stop at it).
  bool raycastTarget = true;
  // A second colour that multiplies the first, owned by the control that shows its state
  // through this graphic (a button's tint), so that the graphic's own colour stays the
  // author's and animations of it keep working.
  Color stateTint = Color::White();

  // The colour to draw with: colour × state tint, with the groups' alpha.
  Color DrawColor(float groupAlpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * groupAlpha};
  }

  // Adds this graphic's drawing; groupAlpha is the product of the enclosing canvas groups'
  // alpha, which multiplies the colour's alpha.
  virtual void PopulateDraw(DrawList& list, float groupAlpha) = 0;
  // Whether a screen point falls on this graphic (its rect, whatever its rotation).
  virtual bool HitTest(Vec2 screenPoint) const;

  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;
  // The corners on screen: bottom-left, top-left, top-right, bottom-right.
  void GetScreenCorners(Vec2 corners[4]) const;

  Color AnimatedColor() const override { return color; }
  void SetAnimatedColor(Color c) override { color = c; }

  void Awake() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace engine
