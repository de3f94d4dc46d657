// Text label. Font names are looked up in an alias table ("Helvetica-Bold", "Arial", ...) of the
// platform's fonts or taken as a font file path; text with CJK characters uses the CJK font.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
 public:
  static Label* create(const std::string& text, const std::string& fontName, float fontSize);
  bool init(const std::string& text, const std::string& fontName, float fontSize);
  const char* typeName() const override { return "Label"; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getFontName() const { return fontName_; }
  float getFontSize() const { return fontSize_; }

  void draw(Renderer& renderer, const Affine& nodeToWorld, uint8_t opacity) override;
  void describe(SceneWriter& writer) const override;

  // The font file and face a name resolves to for this text.
  static platform::FontFile fontFileFor(const std::string& fontName, const std::string& text);

 private:
  void rebuild();

  std::string text_;
  std::string fontName_;
  float fontSize_ = 12;
  RefPtr<Texture> texture_;
};

}  // namespace engine
