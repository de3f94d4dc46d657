/*
 * Tiles screenshots into one PNG, four to a row, with each shot's name beneath it. A shot that
 * cannot be loaded becomes a red tile and a missing font only drops the names; the answer is false
 * for an empty list, no sheet surface or a failed save.
 */
#include "tests/tour/ContactSheet.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace tour {
namespace {

constexpr int kColumns = 4;
constexpr int kTileW = 320, kTileH = 192;  // a quarter of the stage
constexpr int kLabelH = 26, kGap = 10;
constexpr char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

bool writeContactSheet(const std::vector<Shot>& shots, const std::string& pngPath) {
  if (shots.empty()) return false;
  // Rounds up: 5 shots give (5 + 3) / 4 = 2 rows, so the sheet is 10 + 4 * 330 = 1330 wide and 10
  // + 2 * 228 = 466 high.
  const int rows = static_cast<int>((shots.size() + kColumns - 1) / kColumns);
  const int width = kGap + kColumns * (kTileW + kGap);
  const int height = kGap + rows * (kTileH + kLabelH + kGap);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  if (!sheet) {
    std::fprintf(stderr, "tour: no surface for the contact sheet: %s\n", SDL_GetError());
    return false;
  }
  SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 48, 48, 56));
  // SDL_ttf is shut down below only if it was started here, so a caller already using it keeps it.
  const bool ttfWasUp = TTF_WasInit() > 0;
  if (!ttfWasUp) TTF_Init();
  TTF_Font* font = TTF_OpenFont(kFont, 15);
  if (!font) std::fprintf(stderr, "tour: no font %s, the sheet has no names\n", kFont);

  for (size_t i = 0; i < shots.size(); ++i) {
    // Index 5 falls in column 1 of row 1: x = 10 + 330 = 340, y = 10 + 228 = 238.
    const int x = kGap + static_cast<int>(i % kColumns) * (kTileW + kGap);
    const int y = kGap + static_cast<int>(i / kColumns) * (kTileH + kLabelH + kGap);
    SDL_Rect tile{x, y, kTileW, kTileH};
    if (SDL_Surface* shot = IMG_Load(shots[i].path.c_str())) {
      // Brings the shot to the sheet's own pixel format before the scaled blit.
      SDL_Surface* rgb = SDL_ConvertSurface(shot, sheet->format, 0);
      SDL_FreeSurface(shot);
      if (rgb) {
        SDL_BlitScaled(rgb, nullptr, sheet, &tile);
        SDL_FreeSurface(rgb);
      }
    } else {
      SDL_FillRect(sheet, &tile, SDL_MapRGB(sheet->format, 160, 40, 40));  // missing: red
    }
    if (font) {
      if (SDL_Surface* text =
              TTF_RenderUTF8_Blended(font, shots[i].name.c_str(), SDL_Color{240, 240, 240, 255})) {
        SDL_Rect at{x + 2, y + kTileH + 4, text->w, text->h};
        SDL_BlitSurface(text, nullptr, sheet, &at);
        SDL_FreeSurface(text);
      }
    }
  }
  // The font has to be closed while SDL_ttf is still up.
  if (font) TTF_CloseFont(font);
  if (!ttfWasUp) TTF_Quit();
  const bool saved = IMG_SavePNG(sheet, pngPath.c_str()) == 0;
  if (!saved) std::fprintf(stderr, "tour: cannot write %s: %s\n", pngPath.c_str(), IMG_GetError());
  SDL_FreeSurface(sheet);
  return saved;
}

}  // namespace tour
