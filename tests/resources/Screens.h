// The sprite sheets each screen loads: a frame a screen names must be in one of its own sheets.
#pragma once

#include <string>
#include <vector>

namespace resource_check {

// Names, screen by screen, the property lists in which a bare frame name is looked up. The order
// within a list is the order of the search, so it decides which sheet wins when two hold the same
// name. Being inline, the variables are one object each, however many tests include them.
inline const std::vector<std::string> kMenuSheets = {"UnitMenu/image/unitMenu.plist"};

inline const std::string kFlashcardTools = "FlashCard/image/flashcardToolImg-ipad.plist";
inline const std::string kFlashcardOne = "FlashCard/image/bigAndSmallImgOne-ipad.plist";
// Loaded only on leaving page 4.
inline const std::string kFlashcardTwo = "FlashCard/image/bigAndSmallImgTwo-ipad.plist";
// Copies the names above, so those must stay defined before it.
inline const std::vector<std::string> kFlashcardSheets = {kFlashcardTools, kFlashcardOne,
                                                          kFlashcardTwo};

// Shared by the listening and the sea-and-beach lists; a change of path here reaches both.
inline const std::string kWinLionSheet = "ListenGame/image/winLayer/s13winlionimg-ipad.plist";
inline const std::vector<std::string> kListenSheets = {"ListenGame/image/ipad/s23ImgOne-ipad.plist",
                                                       "ListenGame/image/ipad/s23ImgTwo-ipad.plist",
                                                       kWinLionSheet};

// Frame lookups for this screen load these one by one until a name is found; an absent name loads
// them all.
inline const std::vector<std::string> kSeaBeachSheets = {
    "TreeAndSandLayer/image/ipad/s24allcoral-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allcrab-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allfish-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24allshelf-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24alltree-ipad.plist",
    "TreeAndSandLayer/image/ipad/s24people-ipad.plist",
    kWinLionSheet};

inline const std::vector<std::string> kTallShortSheets = {};  // image files only

inline const std::vector<std::string> kBigSmallSheets = {
    "CompeteGame/image/s22Bigch1ch2Pics-ipad.plist", "CompeteGame/image/s22Bigch3Pics-ipad.plist",
    "CompeteGame/image/s22BigPics-ipad.plist"};

inline const std::vector<std::string> kFatThinSheets = {
    "CompeteGame/image/s22ch1Pics-ipad.plist", "CompeteGame/image/s22ch2Pics-ipad.plist",
    "CompeteGame/image/s22ch3Pics-ipad.plist", "CompeteGame/image/s22fatPics-ipad.plist"};

}  // namespace resource_check
