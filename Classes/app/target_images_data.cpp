#include "Classes/app/target_images_data.h"

namespace target_images {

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
    {kTargetMainMenu, "UnitMenu/image/blackBg.png"},
    {kTargetFlashcards, "FlashCard/image/flashcardToolImg-ipad.png"},
    {kTargetFlashcards, "FlashCard/image/bigAndSmallImgOne-ipad.png"},
    {kTargetFlashcards, "FlashCard/image/flashcardbg-ipad.jpg"},
    {kTargetFlashcards, "PublicImage/pubback.png"},
};

const size_t kTargetImageCount = sizeof(kTargetImages) / sizeof(kTargetImages[0]);

}  // namespace target_images
