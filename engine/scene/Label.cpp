/*
 * Shows a string as a single texture rasterized ahead of drawing. Setting up the label or changing
 * its string runs rebuild, which picks a font file from the font name and the text, rasterizes,
 * and takes the texture's size as the content size. Drawing then only places that texture, tinted
 * with the node's colour, and does nothing when there is none.
 */
#include "engine/scene/Label.h"

#include "engine/data/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRaster.h"
#include "engine/scene/SceneWriter.h"

namespace engine {
namespace {

using platform::FontKind;

struct FontAlias {
  const char* name;
  FontKind kind;
};
// Names the game asks for, mapped to the fonts the platform offers.
constexpr FontAlias kFontAliases[] = {
    {"Helvetica-Bold", FontKind::LatinBold}, {"Helvetica", FontKind::LatinRegular},
    {"Arial", FontKind::LatinRegular},       {"Arial-BoldMT", FontKind::LatinBold},
    {"Marker Felt", FontKind::LatinBold},    {"", FontKind::LatinRegular},
};

bool hasCjk(const std::string& text) {
  // Lead bytes 0xE3-0xEF start the code points U+3000-U+FFFF, where CJK text lives.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and fail the range
    // test below.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xE3 && c <= 0xEF) return true;
  }
  return false;
}

}  // namespace

platform::FontFile Label::fontFileFor(const std::string& fontName, const std::string& text) {
  // The text is tested before the name, so one CJK character switches the whole label to the CJK
  // font, even if a font file was named.
  if (hasCjk(text)) return platform::fontFile(FontKind::CjkBold);
  for (const FontAlias& alias : kFontAliases) {
    if (fontName == alias.name) return platform::fontFile(alias.kind);
  }
  if (fontName.find(".ttf") != std::string::npos || fontName.find(".ttc") != std::string::npos) {
    return {Files::instance().fullPath(fontName), 0};
  }
  return platform::fontFile(FontKind::LatinRegular);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
  return createAutoreleased<Label>(text, fontName, fontSize);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  text_ = text;
  fontName_ = fontName;
  fontSize_ = fontSize;
  rebuild();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  rebuild();
}

void Label::rebuild() {
  // The old texture goes first, so empty text or a failed rasterization leaves nothing to draw
  // instead of the previous string. Both cases keep the font size as height with zero width.
  texture_.reset();
  if (text_.empty()) {
    setContentSize(Size(0, fontSize_));
    return;
  }
  const platform::FontFile font = fontFileFor(fontName_, text_);
  // Adding 0.5 before the cast rounds a positive size to the nearest whole number: 17.5 gives 18,
  // 17.4 gives 17.
  Texture* texture = rasterizeText(font.path, font.face, static_cast<int>(fontSize_ + 0.5f), text_);
  if (!texture) {
    setContentSize(Size(0, fontSize_));
    return;
  }
  texture_ = RefPtr<Texture>(texture);
  setContentSize(texture_->contentSize());
}

void Label::draw(Renderer& renderer, const Affine& nodeToWorld, uint8_t opacity) {
  if (!texture_) return;
  renderer.drawTexture(texture_.get(),
                       Rect(0, 0, texture_->contentSize().width, texture_->contentSize().height),
                       nodeToWorld, getContentSize(), getColor(), opacity, false, false, false);
}

void Label::describe(SceneWriter& writer) const {
  writer.set("text", text_);
  writer.set("font", fontName_);
  writer.set("fontSize", static_cast<double>(fontSize_));
  writer.set("color", getColor());
}

}  // namespace engine
