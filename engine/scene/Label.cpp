#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/Files.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneWriter.h"

namespace engine {
namespace {

constexpr const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kLatinRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kCjkSimplifiedFace = 2;

struct FontAlias {
  const char* name;
  const char* file;
};
// Names the game asks for, mapped to fonts Debian ships.
constexpr FontAlias kFontAliases[] = {
    {"Helvetica-Bold", kLatinBold}, {"Helvetica", kLatinRegular}, {"Arial", kLatinRegular},
    {"Arial-BoldMT", kLatinBold},   {"Marker Felt", kLatinBold},  {"", kLatinRegular},
};

bool hasCjk(const std::string& text) {
  // Lead bytes 0xE3-0xEF start the code points U+3000-U+FFFF, where CJK text lives.
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xE3 && c <= 0xEF) return true;
  }
  return false;
}

TTF_Font* openFont(const std::string& file, int size, int face) {
  // Fonts stay open for the life of the process; never destroyed, so still reachable at exit.
  static auto& fonts = *new std::map<std::pair<std::string, int>, TTF_Font*>();
  auto key = std::make_pair(file, size * 16 + face);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log("label: cannot start the font engine (%s)", TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, face);
  if (!font) log("label: cannot open font %s (%s)", file.c_str(), TTF_GetError());
  fonts[key] = font;
  return font;
}

}  // namespace

std::string Label::fontFileFor(const std::string& fontName, const std::string& text) {
  if (hasCjk(text)) return kCjkBold;
  for (const FontAlias& alias : kFontAliases) {
    if (fontName == alias.name) return alias.file;
  }
  if (fontName.find(".ttf") != std::string::npos || fontName.find(".ttc") != std::string::npos) {
    return Files::instance().fullPath(fontName);
  }
  return kLatinRegular;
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
  texture_.reset();
  if (text_.empty()) {
    setContentSize(Size(0, fontSize_));
    return;
  }
  const std::string file = fontFileFor(fontName_, text_);
  const int face = file == kCjkBold ? kCjkSimplifiedFace : 0;
  TTF_Font* font = openFont(file, static_cast<int>(fontSize_ + 0.5f), face);
  if (!font) {
    setContentSize(Size(0, fontSize_));
    return;
  }
  // White glyphs: the node's colour tints them when drawn.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text_.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) {
    log("label: cannot render \"%s\" (%s)", text_.c_str(), TTF_GetError());
    setContentSize(Size(0, fontSize_));
    return;
  }
  texture_ = RefPtr<Texture>(Texture::createWithSurface(surface, "label:" + text_));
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
