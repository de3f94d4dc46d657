/*
 * Holds two constant tables of sound paths: a voice pair for each page, looked up by page number,
 * and a flat list for preloading. Both name the same 24 voice files in a different order, so a
 * voice that is renamed has to be changed in both.
 */
#include "Classes/flashcard/flashcard_data.h"

namespace flashcard {

// The row order must agree with isSentencePage(): two words, then their two sentences, and so on.
// Page 6 gives 6 % 4 = 2, a sentence, and row 6 is the imtall pair; its word stands two rows
// earlier, in row 4. Moving a row would speak the wrong card.
constexpr PageSounds kPageSounds[kPageCount] = {
    // english                      chinese
    {"PublicAudio/pubbig.wav", "FlashCard/audio/bigC.mp3"},
    {"PublicAudio/pubsmall.wav", "FlashCard/audio/smallC.mp3"},
    {"PublicAudio/pubimbig.wav", "FlashCard/audio/imbigC.mp3"},
    {"PublicAudio/pubimsmall.wav", "FlashCard/audio/imsmallC.mp3"},
    {"PublicAudio/pubtall.wav", "FlashCard/audio/tallC.mp3"},
    {"PublicAudio/pubshort.wav", "FlashCard/audio/shortC.mp3"},
    {"PublicAudio/pubimtall.wav", "FlashCard/audio/imtallC.mp3"},
    {"PublicAudio/pubimshort.wav", "FlashCard/audio/imshortC.mp3"},
    {"PublicAudio/pubfat.wav", "FlashCard/audio/fatC.mp3"},
    {"PublicAudio/pubthin.wav", "FlashCard/audio/thinC.mp3"},
    {"PublicAudio/pubimfat.wav", "FlashCard/audio/imfatC.mp3"},
    {"PublicAudio/pubimthin.wav", "FlashCard/audio/imthinC.mp3"},
};

// Interface sounds first, then each word followed by its sentence, English before Chinese.
// The page-button sound and the click are played rarely enough to load on demand.
constexpr PreloadedSound kPreloadedSounds[kPreloadedSoundCount] = {
    {"FlashCard/audio/fcCardFlyMusic.mp3"},
    {"FlashCard/audio/fcECbtnMusic.mp3"},
    {"FlashCard/audio/fcChangeCardMusic.mp3"},
    {"PublicAudio/pubbig.wav"},
    {"FlashCard/audio/bigC.mp3"},
    {"PublicAudio/pubimbig.wav"},
    {"FlashCard/audio/imbigC.mp3"},
    {"PublicAudio/pubsmall.wav"},
    {"FlashCard/audio/smallC.mp3"},
    {"PublicAudio/pubimsmall.wav"},
    {"FlashCard/audio/imsmallC.mp3"},
    {"PublicAudio/pubtall.wav"},
    {"FlashCard/audio/tallC.mp3"},
    {"PublicAudio/pubimtall.wav"},
    {"FlashCard/audio/imtallC.mp3"},
    {"PublicAudio/pubshort.wav"},
    {"FlashCard/audio/shortC.mp3"},
    {"PublicAudio/pubimshort.wav"},
    {"FlashCard/audio/imshortC.mp3"},
    {"PublicAudio/pubfat.wav"},
    {"FlashCard/audio/fatC.mp3"},
    {"PublicAudio/pubimfat.wav"},
    {"FlashCard/audio/imfatC.mp3"},
    {"PublicAudio/pubthin.wav"},
    {"FlashCard/audio/thinC.mp3"},
    {"PublicAudio/pubimthin.wav"},
    {"FlashCard/audio/imthinC.mp3"},
};

}  // namespace flashcard
