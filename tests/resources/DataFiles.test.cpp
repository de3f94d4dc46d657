// The two data files hold the keys, tags and counts their screens read, and every frame they name
// is in a sheet loaded by the time it is shown.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Files.h"
#include "engine/data/Plist.h"
#include "tests/resources/Geometry.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

std::optional<engine::Value> readData(const std::string& path) {
  resourceRoot();
  return engine::readPlistFile(engine::Files::instance().fullPath(path));
}

// -- the menu panel ----------------------------------------------------------------------------

const char* const kPanelFile = "UnitMenu/image/UnitMenuList.plist";
const char* const kPanelKeys[] = {"name", "x", "y", "flipx", "flipy", "hidden", "tag", "z"};
constexpr int kHidePicture = 98, kShowPicture = 99;
constexpr int kHitAreaTag = 29;        // the toggle's hit area, added by the menu after the panel
const Box kHitArea{0, 130, 150, 280};  // 150 x 150 at (0, 130), in the panel's space

// Tags the menu's touch code reads, with the frame each must start with.
std::map<int, std::string> panelTags() {
  std::map<int, std::string> tags;
  for (int n = 0; n <= 4; ++n) {
    tags[103 + n] = "btn" + std::to_string(n) + "begin.png";
    tags[3 + n] = "aword" + std::to_string(n) + ".png";
  }
  tags[kHidePicture] = "hiddenBegin.png";
  tags[kShowPicture] = "showBegin.png";
  return tags;
}

// Any other tag above 100 or from 2 to 7 would be pressed as a panel button or word with a
// frame number outside 0..4, and a sprite tagged like the hit area would hide it.
bool readByTouchCode(int tag) {
  return tag > 100 || (tag >= 2 && tag <= 7) || tag == kHitAreaTag;
}

TEST(MenuPanelFile, EveryEntryHasItsKeysAndNamesAFrameOfTheMenuSheet) {
  std::optional<engine::Value> panel = readData(kPanelFile);
  ASSERT_TRUE(panel && panel->isDict()) << kPanelFile;
  const engine::Value& sprites = (*panel)["publicSprite"];
  ASSERT_TRUE(sprites.isArray() && sprites.size() > 0) << kPanelFile << ": no publicSprite array";
  ScreenArt art("menu panel", kMenuSheets);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const engine::Value& e = sprites[i];
    ASSERT_TRUE(e.isDict()) << "entry " << i;
    for (const char* key : kPanelKeys) {
      EXPECT_TRUE(e.has(key)) << "entry " << i << " lacks " << key;
    }
    art.get(e["name"].asString());
  }
}

TEST(MenuPanelFile, ButtonsWordsAndTogglePicturesCarryTheirTagsAndFrames) {
  std::optional<engine::Value> panel = readData(kPanelFile);
  ASSERT_TRUE(panel && panel->isDict()) << kPanelFile;
  const std::map<int, std::string> expected = panelTags();
  std::map<int, std::vector<const engine::Value*>> byTag;
  for (const engine::Value& e : (*panel)["publicSprite"].asArray()) {
    const int tag = static_cast<int>(e["tag"].asInt());
    if (tag == 0) continue;
    byTag[tag].push_back(&e);
    EXPECT_TRUE(expected.count(tag) || !readByTouchCode(tag))
        << "entry " << e["name"].asString() << " has tag " << tag
        << ", which the menu's touch code would act on";
  }
  for (const auto& [tag, frame] : expected) {
    const auto& found = byTag[tag];
    ASSERT_EQ(found.size(), 1u) << "tag " << tag << " should be one sprite showing " << frame;
    EXPECT_EQ((*found[0])["name"].asString(), frame) << "tag " << tag;
  }
  const engine::Value& hide = *byTag[kHidePicture][0];
  const engine::Value& show = *byTag[kShowPicture][0];
  EXPECT_NE(hide["hidden"].asBool(), show["hidden"].asBool())
      << "exactly one of the toggle pictures should start visible";
  for (const engine::Value* toggle : {&hide, &show}) {
    const Point at{(*toggle)["x"].asDouble(), (*toggle)["y"].asDouble()};
    EXPECT_TRUE(contains(kHitArea, at))
        << "toggle picture " << (*toggle)["name"].asString() << " at " << str(at)
        << " is outside the hit area " << str(kHitArea);
  }
}

// -- the flashcard deck ---------------------------------------------------------------------------

const char* const kDeckFile = "FlashCard/image/BigAndSmallFlashCard.plist";
constexpr int kPages = 12;
constexpr int kDeckShiftX = 130;       // the screen places every x of the deck this far right
constexpr Point kTopCardAt{615, 465};  // where the top card lands
constexpr double kTopCardScale = 1.05;
constexpr int kLastPageBeforeSecondSheet = 4;

bool isWordCard(int page) {
  return page % 4 == 0 || page % 4 == 1;
}

TEST(FlashcardDeckFile, TwelvePagesWithTheKeysOfTheirKind) {
  std::optional<engine::Value> deck = readData(kDeckFile);
  ASSERT_TRUE(deck && deck->isDict()) << kDeckFile;
  const engine::Value& info = (*deck)["info"];
  ASSERT_TRUE(info.isArray()) << kDeckFile << ": no info array";
  ASSERT_GE(info.size(), static_cast<size_t>(kPages));
  for (int page = 0; page < kPages; ++page) {
    const engine::Value& e = info[page];
    ASSERT_TRUE(e.isDict()) << "page " << page;
    const std::vector<const char*> texts =
        isWordCard(page) ? std::vector<const char*>{"wordImg", "wordE", "wordC"}
                         : std::vector<const char*>{"sentenceImg", "sentenceE", "sentenceC"};
    for (const char* key : texts) {
      EXPECT_TRUE(e[key].isString() && !e[key].asString().empty())
          << "page " << page << ": " << key << " should name a frame";
    }
    for (const char* key : {"img_x", "img_y", "word_x", "word_y"}) {
      EXPECT_TRUE(e[key].isNumber()) << "page " << page << ": " << key << " should be a number";
    }
  }
}

// The page's picture frames (the word picture, or the sentence's two animation frames) and its
// text frames in both languages, each with the position the screen gives it.
struct PagePicture {
  std::string frame;
  Point at;
};

std::vector<PagePicture> picturesOf(int page, const engine::Value& e) {
  const Point picture{e["img_x"].asDouble() + kDeckShiftX, e["img_y"].asDouble()};
  const Point text{e["word_x"].asDouble() + kDeckShiftX, e["word_y"].asDouble()};
  if (isWordCard(page)) {
    return {{e["wordImg"].asString(), picture},
            {e["wordE"].asString(), text},
            {e["wordC"].asString(), text}};
  }
  const std::string base = e["sentenceImg"].asString();
  return {{base + "1.png", picture},
          {base + "2.png", picture},
          {e["sentenceE"].asString(), text},
          {e["sentenceC"].asString(), text}};
}

TEST(FlashcardDeckFile, EveryPageFrameIsLoadedByItsPageAndLiesOnTheTopCard) {
  std::optional<engine::Value> deck = readData(kDeckFile);
  ASSERT_TRUE(deck && deck->isDict()) << kDeckFile;
  const engine::Value& info = (*deck)["info"];
  ASSERT_GE(info.size(), static_cast<size_t>(kPages));
  std::optional<engine::Size> card = ScreenArt("flashcards", {kFlashcardTools}).size("cardbg.png");
  ASSERT_TRUE(card);
  const Box topCard = boxAt(kTopCardAt, *card, kTopCardScale, kTopCardScale);
  const std::vector<std::string> firstSheets = {kFlashcardTools, kFlashcardOne};
  for (int page = 0; page < kPages; ++page) {
    ScreenArt art("flashcard page " + std::to_string(page),
                  page <= kLastPageBeforeSecondSheet ? firstSheets : kFlashcardSheets);
    for (const PagePicture& p : picturesOf(page, info[page])) {
      std::optional<engine::Size> size = art.size(p.frame);
      if (!size) continue;
      const Box b = boxAt(p.at, *size);
      EXPECT_TRUE(inside(b, topCard))
          << "page " << page << ": " << p.frame << " at " << str(p.at) << " " << str(b)
          << " sticks out of the top card " << str(topCard);
    }
  }
}

}  // namespace
}  // namespace resource_check
