// Every file and single frame the screens name by its exact name is there: the manifest and the
// sheets may be complete and still miss a name the code asks for (odd spellings included).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Files.h"
#include "tests/resources/ResourceIndex.h"
#include "tests/resources/Screens.h"

namespace resource_check {
namespace {

// Files the screens open by path (images, sheets, data, particles, sounds).
const char* const kNamedFiles[] = {
    "CompeteGame/audio/s22balloon.mp3",
    "CompeteGame/audio/s22bee.wav",
    "CompeteGame/audio/s22bgballoon.mp3",
    "CompeteGame/audio/s22bgeat.mp3",
    "CompeteGame/audio/s22bgtree.mp3",
    "CompeteGame/audio/s22bigintro.mp3",
    "CompeteGame/audio/s22blow.wav",
    "CompeteGame/audio/s22blowout.mp3",
    "CompeteGame/audio/s22change1.wav",
    "CompeteGame/audio/s22change2.wav",
    "CompeteGame/audio/s22dooropen.mp3",
    "CompeteGame/audio/s22eat.wav",
    "CompeteGame/audio/s22fatintro.mp3",
    "CompeteGame/audio/s22lightening.mp3",
    "CompeteGame/audio/s22rain.mp3",
    "CompeteGame/audio/s22taller.wav",
    "CompeteGame/audio/s22tallintro.mp3",
    "CompeteGame/audio/s22timeout.mp3",
    "CompeteGame/audio/s22wordout.mp3",
    "CompeteGame/image/greenbob.plist",
    "CompeteGame/image/s22BigPics-ipad.plist",
    "CompeteGame/image/s22Bigch1ch2Pics-ipad.plist",
    "CompeteGame/image/s22Bigch3Pics-ipad.plist",
    "CompeteGame/image/s22bg1-ipad.jpg",
    "CompeteGame/image/s22bg2-ipad.png",
    "CompeteGame/image/s22bigbg-ipad.jpg",
    "CompeteGame/image/s22ch1Pics-ipad.plist",
    "CompeteGame/image/s22ch2Pics-ipad.plist",
    "CompeteGame/image/s22ch3Pics-ipad.plist",
    "CompeteGame/image/s22cloud1-ipad.png",
    "CompeteGame/image/s22cloud2-ipad.png",
    "CompeteGame/image/s22clourbubles-ipad.png",
    "CompeteGame/image/s22fatPics-ipad.plist",
    "CompeteGame/image/s22fatbg1-ipad.png",
    "CompeteGame/image/s22fatbg2-ipad.png",
    "CompeteGame/image/s22labbuble-ipad.png",
    "CompeteGame/image/s22labmouse-ipad.png",
    "CompeteGame/image/s22labtree-ipad.png",
    "CompeteGame/image/s22lightning-ipad.png",
    "CompeteGame/image/s22middle-ipad.png",
    "CompeteGame/image/s22prompt-ipad.png",
    "CompeteGame/image/s22raindrop-ipad.png",
    "CompeteGame/image/s22shortleft-ipad.png",
    "CompeteGame/image/s22shortright-ipad.png",
    "CompeteGame/image/s22tallleft-ipad.png",
    "CompeteGame/image/s22tallright-ipad.png",
    "CompeteGame/image/s24close-ipad.png",
    "CompeteGame/image/s24cloudclouse-ipad.png",
    "CompeteGame/image/s24door-ipad.png",
    "CompeteGame/image/whitebob.plist",
    "CompeteGame/image/yellowbob.plist",
    "FlashCard/audio/bigC.mp3",
    "FlashCard/audio/fatC.mp3",
    "FlashCard/audio/fcBtnMusic.mp3",
    "FlashCard/audio/fcCardFlyMusic.mp3",
    "FlashCard/audio/fcChangeCardMusic.mp3",
    "FlashCard/audio/fcECbtnMusic.mp3",
    "FlashCard/audio/imbigC.mp3",
    "FlashCard/audio/imfatC.mp3",
    "FlashCard/audio/imshortC.mp3",
    "FlashCard/audio/imsmallC.mp3",
    "FlashCard/audio/imtallC.mp3",
    "FlashCard/audio/imthinC.mp3",
    "FlashCard/audio/shortC.mp3",
    "FlashCard/audio/smallC.mp3",
    "FlashCard/audio/tallC.mp3",
    "FlashCard/audio/thinC.mp3",
    "FlashCard/image/BigAndSmallFlashCard.plist",
    "FlashCard/image/bigAndSmallImgOne-ipad.plist",
    "FlashCard/image/bigAndSmallImgTwo-ipad.plist",
    "FlashCard/image/flashcardToolImg-ipad.plist",
    "FlashCard/image/flashcardbg-ipad.jpg",
    "ListenGame/image/ipad/s23ImgOne-ipad.plist",
    "ListenGame/image/ipad/s23ImgTwo-ipad.plist",
    "ListenGame/image/ipad/s23Into-ipad.png",
    "ListenGame/image/ipad/s23bg-ipad.png",
    "ListenGame/image/winLayer/s13winlionimg-ipad.plist",
    "ListenGame/image/winLayer/win2-ipad.png",
    "ListenGame/image/winLayer/win3-ipad.png",
    "ListenGame/image/winLayer/win4-ipad.png",
    "ListenGame/image/winLayer/win5-ipad.png",
    "ListenGame/image/winLayer/winbg-ipad.png",
    "ListenGame/mp3/pubbig.ogg",
    "ListenGame/mp3/pubfat.ogg",
    "ListenGame/mp3/pubshort.ogg",
    "ListenGame/mp3/pubsmall.ogg",
    "ListenGame/mp3/pubtall.ogg",
    "ListenGame/mp3/pubthin.ogg",
    "ListenGame/mp3/s23bgmusic.ogg",
    "ListenGame/mp3/s23great.ogg",
    "ListenGame/mp3/s23intro.ogg",
    "ListenGame/mp3/s23listen.ogg",
    "ListenGame/mp3/s23nono.ogg",
    "ListenGame/mp3/s23repeat.ogg",
    "ListenGame/mp3/s23star.ogg",
    "ListenGame/mp3/s23wonderful.ogg",
    "ListenGame/mp3/s23yeah.ogg",
    "ListenGame/mp3/tgfgameWin.ogg",
    "Loading/image/loading.png",
    "PublicAudio/pubbig.wav",
    "PublicAudio/pubclick.mp3",
    "PublicAudio/pubfat.wav",
    "PublicAudio/pubimbig.wav",
    "PublicAudio/pubimfat.wav",
    "PublicAudio/pubimshort.wav",
    "PublicAudio/pubimsmall.wav",
    "PublicAudio/pubimtall.wav",
    "PublicAudio/pubimthin.wav",
    "PublicAudio/pubshort.wav",
    "PublicAudio/pubsmall.wav",
    "PublicAudio/pubtall.wav",
    "PublicAudio/pubthin.wav",
    "PublicImage/pubback.png",
    "TreeAndSandLayer/image/ipad/s24allcoral-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allcrab-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allfish-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allshelf-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24alltree-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24bgsea1-ipad.png",
    "TreeAndSandLayer/image/ipad/s24bgsea2-ipad.png",
    "TreeAndSandLayer/image/ipad/s24bgseaside-ipad.png",
    "TreeAndSandLayer/image/ipad/s24people-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24wave-ipad.png",
    "TreeAndSandLayer/mp3/pubbig.ogg",
    "TreeAndSandLayer/mp3/pubfat.ogg",
    "TreeAndSandLayer/mp3/pubshort.ogg",
    "TreeAndSandLayer/mp3/pubsmall.ogg",
    "TreeAndSandLayer/mp3/pubtall.ogg",
    "TreeAndSandLayer/mp3/pubthin.ogg",
    "TreeAndSandLayer/mp3/s24bgmusic.ogg",
    "TreeAndSandLayer/mp3/s24bubble1.ogg",
    "TreeAndSandLayer/mp3/s24bubble2.ogg",
    "TreeAndSandLayer/mp3/s24bubble3.ogg",
    "TreeAndSandLayer/mp3/s24bubble4.ogg",
    "TreeAndSandLayer/mp3/s24change4.ogg",
    "TreeAndSandLayer/mp3/s24dragno.ogg",
    "TreeAndSandLayer/mp3/s24football.ogg",
    "TreeAndSandLayer/mp3/s24seabubble.ogg",
    "TreeAndSandLayer/mp3/s24thingin.ogg",
    "UnitMenu/image/UnitMenuList.plist",
    "UnitMenu/image/anniou1.png",
    "UnitMenu/image/bg.jpg",
    "UnitMenu/image/blackBg.png",
    "UnitMenu/image/btnBg.png",
    "UnitMenu/image/dianshi0001.png",
    "UnitMenu/image/endtvback.png",
    "UnitMenu/image/endtvresume.png",
    "UnitMenu/image/m_learn.png",
    "UnitMenu/image/m_listen.png",
    "UnitMenu/image/m_play.png",
    "UnitMenu/image/m_practice.png",
    "UnitMenu/image/niou.png",
    "UnitMenu/image/tvendbg.jpg",
    "UnitMenu/image/unitMenu.plist",
    "UnitMenu/image/xiaoban.png",
    "UnitMenu/image/zi.png",
    "moreapp/more.mp3",
    "moreapp/more_board.png",
    "moreapp/more_icon_default.png",
    "plugs/ads/images/Ad_bg.png",
    "plugs/ads/images/Ad_no.png",
    "plugs/ads/images/banner.jpg",
    "studyTarget/image/CFstudyImg-ipad.jpg",
};

// One screen's row: the sheets to search and the names that must be found in them. The second test
// below builds a fresh ScreenArt from each row, so a row stands by itself and its order in the
// table does not matter.
struct NamedFrames {
  // Handed to ScreenArt together with the sheets; two rows may use sheets of the same game, so it
  // should tell them apart.
  const char* screen;
  // Points at a list kept elsewhere instead of copying it, so the list must live as long as the
  // table; the ones used here are namespace-level constants. It must not be null, as the test
  // dereferences it unchecked.
  const std::vector<std::string>* sheets;
  // Exact frame names, with the extension and without the sheet's path. The row owns these
  // strings.
  std::vector<std::string> frames;
};

// Frames named one by one; numbered families and the sea-and-beach catalogue have their own
// checks. The flashcard's interface frames are needed before its second sheet loads.
const std::vector<std::string> kFlashcardFirstSheets = {kFlashcardTools, kFlashcardOne};

// A frame belongs in the row of the screen that asks for it, even when another screen's sheets
// hold one of the same name, because each row is searched in its own sheets only. The flashcard
// row points at the shorter list above, so a frame that sat only in the later sheet would fail
// here although the screen could find it once everything is loaded. When a screen starts to use
// another single frame, its name has to be added here by hand; nothing collects the names from the
// screens.
const NamedFrames kNamedFrames[] = {
    {"menu", &kMenuSheets, {"showBegin.png", "showEnd.png", "hiddenBegin.png", "hiddenEnd.png"}},
    {"flashcards",
     &kFlashcardFirstSheets,
     {"cardbg.png", "flashPreBtn.png", "flashNexBtn.png", "englishBtn.png", "chineseBtn.png"}},
    {"listen game",
     &kListenSheets,
     {"ok.png", "s23board.png", "s23brand.png", "s23star.png", "s23lightwide.png",
      "s23bigapple.png", "s23smallapple.png", "s23talltree.png", "s23shorttree.png",
      "s23fatboy.png", "s23thinboy.png", "s23big.png", "s23small.png", "s23tall.png",
      "s23short.png", "s23fat.png", "s23thin.png"}},
    {"sea and beach",
     &kSeaBeachSheets,
     {"s24plate.png", "s24ball.png", "s24bucket.png", "s24boxleft.png", "s24boxright.png",
      "s24big.png", "s24small.png", "s24tall.png", "s24short.png", "s24fat.png", "s24thin.png"}},
    {"big/small contest",
     &kBigSmallSheets,
     {"s22bubbles.png", "s22BSch1Bubble.png", "s22BSch2LeftBubble.png", "s22BSch2RightBubble.png",
      "s22BSch3LeftBubble.png", "s22BSch3RightBubble.png", "s22bee1.png", "s22bee2.png",
      "s22bigleft.png", "s22bigright.png", "s22smallleft.png", "s22smallright.png"}},
    {"fat/thin contest",
     &kFatThinSheets,
     {"s22fatleft.png", "s22fatright.png", "s22thinleft.png", "s22thinright.png"}},
};

// Asks two separate questions of each path, since either can fail alone: a file may lie in the
// folder without being listed, or be listed and not be there. The table is written by hand, so a
// path newly used by a screen is only covered once it is added to kNamedFiles.
TEST(NamedArt, EveryFileTheScreensNameIsListedAndThere) {
  // Stops at once when the manifest reports an error. Going on would look up the whole table in a
  // manifest that is not usable and bury the real cause under a failure for each path.
  ASSERT_EQ(manifest().error, "");
  // Both checks in the loop are EXPECT, not ASSERT, so a single run names all the paths that fail
  // instead of ending at the first.
  for (const char* path : kNamedFiles) {
    // The manifest is searched with the path as written in the table, relative to the resource
    // folder; a null result means it has no such entry.
    EXPECT_NE(manifest().file(path), nullptr) << path << " is not in assets/manifest";
    // Here the same path gets the resource folder put in front. The two are joined without a
    // separator, so resourceRoot() has to end in a slash and the table's paths must not begin with
    // one.
    EXPECT_TRUE(engine::Files::instance().exists(resourceRoot() + path))
        << "missing file Resources/" << path;
  }
}

// The body has no expectation of its own: the lookup in ScreenArt reports a frame that is not
// found. If get were changed to return an empty result silently, this test would pass whatever was
// missing.
TEST(NamedArt, EveryFrameTheScreensNameIsInASheetTheyLoad) {
  for (const NamedFrames& screen : kNamedFrames) {
    // Built inside the loop so that only this row's sheets are searched. One object shared by all
    // rows would accept "ok.png" from any screen's sheet, while the listen game needs it in its
    // own.
    ScreenArt art(screen.screen, *screen.sheets);
    // The picture returned is dropped on purpose, as only the lookup matters here; how large the
    // frames are and what they show is checked in the layout tests. The loop carries on after a
    // missing frame, so each one gets its own failure.
    for (const std::string& frame : screen.frames) art.get(frame);  // a missing one fails, named
  }
}

}  // namespace
}  // namespace resource_check
