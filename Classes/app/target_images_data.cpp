/*
 * Holds the flat table from which targetSceneImages builds its lists by target. buildTargetScene
 * passes a target's list to the prefetch just before it runs the scene factory, so a row matters
 * only if its path is the one the build asks for. The rows hold plain string literals and need no
 * set-up at run time.
 */
#include "Classes/app/target_images_data.h"

namespace target_images {

// The header's extern declaration gives this constexpr array external linkage; without that
// include it would be private to this source and the readers could not link to it. A picture used
// by several screens has a row under each of them: PublicImage/pubback.png stands under four
// targets, because each list is looked up alone.
constexpr TargetImage kTargetImages[] = {
    // target            image, in the order the build asks for it
    {kTargetMainMenu, "UnitMenu/image/unitMenu.png"},
    {kTargetMainMenu, "UnitMenu/image/anniou1.png"},
    {kTargetMainMenu, "UnitMenu/image/bg.jpg"},
    {kTargetMainMenu, "UnitMenu/image/zi.png"},
    {kTargetMainMenu, "UnitMenu/image/dianshi0001.png"},
    {kTargetMainMenu, "UnitMenu/image/niou.png"},
    {kTargetMainMenu, "UnitMenu/image/btnBg.png"},
    {kTargetMainMenu, "UnitMenu/image/m_learn.png"},
    {kTargetMainMenu, "UnitMenu/image/m_listen.png"},
    {kTargetMainMenu, "UnitMenu/image/m_practice.png"},
    {kTargetMainMenu, "UnitMenu/image/m_play.png"},
    {kTargetFlashcards, "FlashCard/image/flashcardToolImg-ipad.png"},
    {kTargetFlashcards, "FlashCard/image/bigAndSmallImgOne-ipad.png"},
    {kTargetFlashcards, "FlashCard/image/flashcardbg-ipad.jpg"},
    {kTargetFlashcards, "PublicImage/pubback.png"},
    {kTargetTallShortContest, "CompeteGame/image/s22bg1-ipad.jpg"},
    {kTargetTallShortContest, "CompeteGame/image/s22bg2-ipad.png"},
    {kTargetTallShortContest, "CompeteGame/image/s22cloud1-ipad.png"},
    {kTargetTallShortContest, "CompeteGame/image/s22cloud2-ipad.png"},
    {kTargetTallShortContest, "CompeteGame/image/s22prompt-ipad.png"},
    {kTargetTallShortContest, "CompeteGame/image/s22tree1-ipad.png"},
    {kTargetTallShortContest, "PublicImage/pubback.png"},
    {kTargetTallShortContest, "CompeteGame/image/s22labbuble-ipad.png"},
    {kTargetTallShortContest, "CompeteGame/image/s22labmouse-ipad.png"},
    {kTargetTallShortContest, "CompeteGame/image/s24cloudclouse-ipad.png"},
    {kTargetListenGame, "ListenGame/image/ipad/s23ImgOne-ipad.png"},
    {kTargetListenGame, "ListenGame/image/ipad/s23ImgTwo-ipad.png"},
    {kTargetListenGame, "ListenGame/image/winLayer/s13winlionimg-ipad.png"},
    {kTargetListenGame, "ListenGame/image/ipad/s23bg-ipad.png"},
    {kTargetListenGame, "ListenGame/image/ipad/s23Into-ipad.png"},
    {kTargetListenGame, "PublicImage/pubback.png"},
    {kTargetSeaAndBeach, "TreeAndSandLayer/image/ipad/s24allcoral-ipad.png"},
    {kTargetSeaAndBeach, "TreeAndSandLayer/image/ipad/s24allcrab-ipad.png"},
    {kTargetSeaAndBeach, "TreeAndSandLayer/image/ipad/s24allfish-ipad.png"},
    {kTargetSeaAndBeach, "TreeAndSandLayer/image/ipad/s24allshelf-ipad.png"},
    {kTargetSeaAndBeach, "TreeAndSandLayer/image/ipad/s24alltree-ipad.png"},
    {kTargetSeaAndBeach, "TreeAndSandLayer/image/ipad/s24people-ipad.png"},
    {kTargetSeaAndBeach, "ListenGame/image/winLayer/s13winlionimg-ipad.png"},
    {kTargetSeaAndBeach, "TreeAndSandLayer/image/ipad/s24bgsea1-ipad.png"},
    {kTargetSeaAndBeach, "PublicImage/pubback.png"},
};

// Worked out from the array, so adding a row needs no second edit: the 40 rows above give 40. It
// has to stay here, since the header's declaration has no array size to measure.
const size_t kTargetImageCount = sizeof(kTargetImages) / sizeof(kTargetImages[0]);

}  // namespace target_images
