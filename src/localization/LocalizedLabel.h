#pragma once

#include <string>

// A rich-text label as the per-language font metrics see it: the settings they replace. The
// rich-text label of the interface implements it.
class LocalizedLabel {
 public:
  virtual ~LocalizedLabel() = default;

  virtual void SetFont(const std::string& font) = 0;
  virtual void SetFontMaterial(const std::string& material) = 0;
  virtual void SetMaxFontSize(float size) = 0;
  virtual void SetFontSize(float size) = 0;
  virtual void SetCharacterSpacing(float spacing) = 0;
  virtual void SetLineSpacing(float spacing) = 0;
};
