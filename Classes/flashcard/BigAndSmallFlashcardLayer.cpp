/*
 * Runs a set of picture cards read from a deck file and turned page by page. init() loads the
 * sheets and the deck and starts cardFly(), a chain of timed callbacks that ends in
 * showWordCard(), which draws the current page and speaks it. From then on touchEnded() steers: it
 * hands a gesture to jumpPerPage(), jumpNxtPage(), changeECcard() or playsound(), and both page
 * jumps come back to showWordCard(). currentPage and showChinese together choose picture, text and
 * voice, while touchReady shuts touches out for a moment after a page is spoken. Sprites are found
 * again by tag, so the tag ranges must stay apart.
 */
#include "Classes/flashcard/BigAndSmallFlashcardLayer.h"

#include <vector>

#include "Classes/flashcard/FlashcardDeck.h"
#include "Classes/flashcard/flashcard_data.h"
#include "Classes/shell/LoadingLayer.h"
#include "Classes/shell/ScreenKit.h"
#include "Classes/shell/TargetScenes.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

using flashcard::isSentencePage;
using flashcard::kPageCount;

namespace {

constexpr char kDeckFile[] = "FlashCard/image/BigAndSmallFlashCard.plist";
constexpr char kToolSheet[] = "FlashCard/image/flashcardToolImg-ipad.plist";
constexpr char kPicturesOneSheet[] = "FlashCard/image/bigAndSmallImgOne-ipad.plist";
// Frames of pages 5 to 11; loaded only once the child pages past page 4.
constexpr char kPicturesTwoSheet[] = "FlashCard/image/bigAndSmallImgTwo-ipad.plist";
constexpr char kPicturesTwoImage[] = "FlashCard/image/bigAndSmallImgTwo-ipad.png";
// Pages count from 0, so this is the fifth card; stepping forward from it is what loads the second
// sheet.
constexpr int kLastPageOfFirstSheet = 4;

constexpr char kCardFlySound[] = "FlashCard/audio/fcCardFlyMusic.mp3";
constexpr char kSwipeSound[] = "FlashCard/audio/fcChangeCardMusic.mp3";
constexpr char kPageButtonSound[] = "FlashCard/audio/fcBtnMusic.mp3";
constexpr char kLanguageSound[] = "FlashCard/audio/fcECbtnMusic.mp3";

constexpr int kBackgroundTag = 0;
constexpr int kPreviousButtonTag = 11;
constexpr int kNextButtonTag = 12;
constexpr int kLanguageButtonTag = 21;
constexpr int kFlyingCardTagBase = 30;  // + flyCount, 1 to 5
// Equals kFlyingCardTagBase + kCardsOnTable, 30 + 5: the last card to land is the one swipes are
// tested against. Change the three together.
constexpr int kTopCardTag = 35;
// Pages 0 to 11 give text tags 101 to 112 and picture tags 201 to 212, so the two ranges cannot
// meet.
constexpr int kTextPictureTagBase = 101;  // + page
constexpr int kPictureTagBase = 201;      // + page

constexpr int kButtonZ = 100;
// Must stay above the flying cards, whose z orders are 31 to 35, or the page would be hidden under
// the top card.
constexpr int kPageZ = 100;
constexpr int kLanguageButtonZ = 1;
constexpr int kBackMenuZ = 3;

constexpr int kCardsOnTable = 5;
constexpr float kDeckXOffset = 130;  // every x the deck gives is placed this much further right
// Compared strictly: a drag of exactly this length still counts as a tap.
constexpr float kSwipeThreshold = 100;
constexpr double kWordSoundBlock = 0.2;
constexpr double kSentenceSoundBlock = 0.5;

constexpr engine::Vec2 kLanguageButtonPosition(1213, 703);
constexpr engine::Vec2 kPreviousButtonPosition(60, 73);
constexpr engine::Vec2 kNextButtonPosition(1213, 73);

engine::AudioEngine& audio() {
  return engine::AudioEngine::instance();
}

}  // namespace

BigAndSmallFlashcardLayer* BigAndSmallFlashcardLayer::create() {
  return engine::createAutoreleased<BigAndSmallFlashcardLayer>();
}

engine::Scene* BigAndSmallFlashcardLayer::scene() {
  return screen_kit::sceneWithLayer<BigAndSmallFlashcardLayer>();
}

BigAndSmallFlashcardLayer::~BigAndSmallFlashcardLayer() {
  // Balances the retain() in init(); the pointer is still null if init() gave up early. cardList
  // and currentCard point into the deck and must not be used after this.
  if (deckDict) deckDict->release();
}

bool BigAndSmallFlashcardLayer::init() {
  if (!engine::Layer::init()) return false;
  flyCount = 1;
  languageToggleReady = true;
  currentPage = 0;
  secondSheetLoaded = 0;
  touchReady = false;

  preloadAudioV();
  // The sheets are leased before any sprite is made, because cardFly(), setAllBtn() and the
  // language button all ask for frames by name.
  toolSheet = engine::SheetLease(kToolSheet);
  picturesOneSheet = engine::SheetLease(kPicturesOneSheet);

  deckDict = FlashcardDeck::createFromFile(kDeckFile, kPageCount);
  // The deck arrives autoreleased, so without this reference it would be freed soon after init()
  // and leave cardList dangling.
  deckDict->retain();
  cardList = &deckDict->cards();

  screen_kit::addBackdrop(this, "FlashCard/image/flashcardbg-ipad.jpg", -1, kBackgroundTag);

  cardFly();
  // On page 0 this adds the next button alone; showWordCard() rebuilds the buttons once the cards
  // have landed.
  setAllBtn(true);
  showChinese = 0;

  engine::Sprite* language = engine::Sprite::createWithSpriteFrameName("englishBtn.png");
  language->setPosition(kLanguageButtonPosition);
  addChild(language, kLanguageButtonZ, kLanguageButtonTag);

  screen_kit::addBackButton(this, engine::Vec2(60, 713), kBackMenuZ, [this] { backMenu(); });
  ahead = screen_kit::prefetchAhead({{kPicturesTwoImage}}, {screen_kit::waysBackImages()});
  return true;
}

void BigAndSmallFlashcardLayer::onEnter() {
  setTouchEnabled(true);
  setKeypadEnabled(true);
  engine::Layer::onEnter();
}

// The leases are taken in init() and not in onEnter(), so a layer that has left the stage has
// neither sheets nor sounds to come back with.
void BigAndSmallFlashcardLayer::onExit() {
  unloadAudioV();
  engine::Layer::onExit();
  // The sheets go as the screen leaves the stage (a lease that never loaded unloads nothing).
  toolSheet.release();
  picturesOneSheet.release();
  picturesTwoSheet.release();
  ahead.release();
}

void BigAndSmallFlashcardLayer::registerWithTouchDispatcher() {
  // Not swallowing, below the back button's menu.
  engine::TouchDispatcher::instance().addTargetedDelegate(this, 0, false);
}

void BigAndSmallFlashcardLayer::cardFly() {
  if (flyCount <= kCardsOnTable) {
    engine::Sprite* card = engine::Sprite::createWithSpriteFrameName("cardbg.png");
    card->setPosition(-300, 466);
    // Later cards are larger, from 0.85 for card 1 to 1.05 for card 5.
    card->setScale(static_cast<float>(0.8 + 0.05 * flyCount));
    // The number serves as z order and as tag, so each new card lies over the earlier ones.
    addChild(card, kFlyingCardTagBase + flyCount, kFlyingCardTagBase + flyCount);
    audio().playEffect(kCardFlySound);
    // Each card stops 21 units further along both axes, which fans the pile out: card 1 rests at
    // (699, 381), card 5 at (615, 465).
    card->runAction(
        engine::MoveTo::create(0.2, engine::Vec2(720.0f - 21 * flyCount, 360.0f + 21 * flyCount)));
    ++flyCount;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1),
                                       engine::CallFunc::create([this] { cardFly(); })));
  } else {
    flyCount = 1;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2),
                                       engine::CallFunc::create([this] { showWordCard(); })));
  }
}

// Adding does not clear what is there, so a refresh has to call this with false and then with
// true, as showWordCard() does; otherwise buttons with the same tag would pile up.
void BigAndSmallFlashcardLayer::setAllBtn(bool add) {
  if (!add) {
    removeChildByTag(kPreviousButtonTag);
    removeChildByTag(kNextButtonTag);
    return;
  }
  // The first page gets no previous button and the last no next button; touchEnded() then finds no
  // node to hit there.
  if (currentPage != 0) {
    engine::Sprite* previous = engine::Sprite::createWithSpriteFrameName("flashPreBtn.png");
    previous->setPosition(kPreviousButtonPosition);
    addChild(previous, kButtonZ, kPreviousButtonTag);
  }
  if (currentPage != kPageCount - 1) {
    engine::Sprite* next = engine::Sprite::createWithSpriteFrameName("flashNexBtn.png");
    next->setPosition(kNextButtonPosition);
    addChild(next, kButtonZ, kNextButtonTag);
  }
}

// An entry that is not a dictionary counts as missing. Callers get null and leave out picture and
// text, while the page can still be spoken and turned.
const engine::Value* BigAndSmallFlashcardLayer::cardForPage(int page) const {
  const engine::Value& card = cardList->at(static_cast<size_t>(page));
  if (!card.isDict()) {
    engine::log("flashcard deck has no card for page %d", page);
    return nullptr;
  }
  return &card;
}

// Needs currentCard to be the entry of currentPage already. Page 6 in Chinese gives 6 % 4 = 2, a
// sentence, so the key is "sentenceC"; page 4 gives 0, a word, so it is "wordC".
std::optional<std::string> BigAndSmallFlashcardLayer::textFrameName() const {
  if (!currentCard) return std::nullopt;
  const char* key = isSentencePage(currentPage) ? (showChinese == 1 ? "sentenceC" : "sentenceE")
                                                : (showChinese == 1 ? "wordC" : "wordE");
  return cardText(*currentCard, key, currentPage);
}

// Only adds the new page: the page jumps must have removed the old picture and text first, while
// currentPage still gave their tags. currentCard is set before addPicture() and textFrameName(),
// which both read it.
void BigAndSmallFlashcardLayer::showWordCard() {
  setAllBtn(false);
  setAllBtn(true);
  currentCard = cardForPage(currentPage);
  addPicture();
  const std::optional<std::string> text = textFrameName();
  playsound(currentPage, showChinese);
  if (text) addTextPicture(*text);
  languageToggleReady = true;
}

void BigAndSmallFlashcardLayer::addPicture() {
  if (!currentCard) return;
  const bool sentence = isSentencePage(currentPage);
  const std::optional<std::string> name =
      cardText(*currentCard, sentence ? "sentenceImg" : "wordImg", currentPage);
  // All three fields are read before the test below, so each missing key gets its own log line.
  const std::optional<int> x = cardInteger(*currentCard, "img_x", currentPage);
  const std::optional<int> y = cardInteger(*currentCard, "img_y", currentPage);
  // A picture without a frame or a place is left out; the rest of the page still shows.
  if (!name || !x || !y) return;
  // For a sentence the deck holds only a stem, completed here to its first frame; for a word it
  // holds the whole frame name.
  engine::Sprite* picture =
      engine::Sprite::createWithSpriteFrameName(sentence ? *name + "1.png" : *name);
  picture->setPosition(*x + kDeckXOffset, static_cast<float>(*y));
  addChild(picture, kPageZ, kPictureTagBase + currentPage);
  // Two frames of 0.2 s each, so the picture repeats every 0.4 s until its sprite is removed.
  if (sentence) init_Action_Rest(*name, 2, picture, true, 0.2f);
}

void BigAndSmallFlashcardLayer::addTextPicture(const std::string& frameName) {
  if (!currentCard) return;
  const std::optional<int> x = cardInteger(*currentCard, "word_x", currentPage);
  const std::optional<int> y = cardInteger(*currentCard, "word_y", currentPage);
  if (!x || !y) return;
  engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(frameName);
  // A word_x of 500 in the deck ends up at x 630.
  text->setPosition(*x + kDeckXOffset, static_cast<float>(*y));
  addChild(text, kPageZ, kTextPictureTagBase + currentPage);
}

// Closes touches, schedules canTouch() to reopen them and starts the voice. The block is a fixed
// time, not the length of the sound: 0.5 s on page 2, a sentence, and 0.2 s on page 4, a word.
// Since touchEnded() checks touchReady, a tap cannot start a second block while one runs.
void BigAndSmallFlashcardLayer::playsound(int page, int chinese) {
  touchReady = false;
  // The block follows the page on show, whichever page is spoken.
  const double block = isSentencePage(currentPage) ? kSentenceSoundBlock : kWordSoundBlock;
  runAction(engine::Sequence::create(engine::DelayTime::create(block),
                                     engine::CallFunc::create([this] { canTouch(); })));
  // Comes after the timer is set, so an invalid page stays silent but touches still reopen.
  if (page < 0 || page >= kPageCount) return;
  const flashcard::PageSounds& sounds = flashcard::kPageSounds[page];
  audio().playEffect(chinese != 0 ? sounds.chinese : sounds.english);
}

void BigAndSmallFlashcardLayer::canTouch() {
  touchReady = true;
}

bool BigAndSmallFlashcardLayer::touchBegan(engine::Touch* touch) {
  const engine::Vec2 p = convertTouchToNodeSpace(touch);
  engine::log("TouchBegan location.%f,location.%f", p.x, p.y);
  // Before the top card has flown in there is nothing to swipe: the start is not recorded and
  // the touch's end is judged against the last start made on the card (0 before any).
  engine::Node* topCard = getChildByTag(kTopCardTag);
  if (topCard && topCard->boundingBox().containsPoint(p)) swipeStartX = p.x;
  // Touches are accepted wherever they begin, because touchEnded() also has to see those on the
  // buttons.
  return true;
}

void BigAndSmallFlashcardLayer::touchMoved(engine::Touch*) {}

void BigAndSmallFlashcardLayer::touchEnded(engine::Touch* touch) {
  if (!touchReady) return;
  const engine::Vec2 p = convertTouchToNodeSpace(touch);
  // A child that does not exist counts as not hit, so a missing button simply passes the touch on
  // to the next test.
  const auto hits = [this, p](int tag) {
    engine::Node* node = getChildByTag(tag);
    return node && node->boundingBox().containsPoint(p);
  };

  // The targets are tried in order and the first hit wins. The finger must lift on the top card
  // for a swipe to count.
  if (hits(kTopCardTag)) {
    // A drag from x 500 to 601 goes back a page, one to 600 does not. On page 0 a drag to the
    // right falls through to the last branch and repeats the voice.
    if (p.x > swipeStartX + kSwipeThreshold && currentPage > 0) {
      audio().playEffect(kSwipeSound);
      jumpPerPage();
    } else if (swipeStartX > p.x + kSwipeThreshold && currentPage <= kPageCount - 2) {
      audio().playEffect(kSwipeSound);
      jumpNxtPage();
    } else {
      playsound(currentPage, showChinese);
    }
  } else if (hits(kPreviousButtonTag)) {
    if (currentPage >= 1) {
      audio().playEffect(kPageButtonSound);
      jumpPerPage();
    }
  } else if (hits(kNextButtonTag)) {
    if (currentPage <= kPageCount - 2) {
      audio().playEffect(kPageButtonSound);
      jumpNxtPage();
    }
  } else if (hits(kLanguageButtonTag) && languageToggleReady) {
    // Lowered only while changeECcard() runs; changeEnglishAndChinese() raises it again at its
    // end.
    languageToggleReady = false;
    removeChildByTag(kLanguageButtonTag);
    changeECcard(0);
  }
}

void BigAndSmallFlashcardLayer::jumpPerPage() {
  if (currentPage <= 0) return;
  // Both removals come before currentPage changes, since the tags are worked out from the page
  // being left.
  removeChildByTag(kTextPictureTagBase + currentPage);
  removeChildByTag(kPictureTagBase + currentPage);
  --currentPage;
  showWordCard();
}

void BigAndSmallFlashcardLayer::jumpNxtPage() {
  if (currentPage >= kPageCount - 1) return;
  // Must happen before showWordCard() asks for a frame of page 5. The flag keeps the lease to one
  // load when the child goes back and passes page 4 again.
  if (secondSheetLoaded == 0 && currentPage == kLastPageOfFirstSheet) {
    picturesTwoSheet = engine::SheetLease(kPicturesTwoSheet);
    secondSheetLoaded = 1;
  }
  removeChildByTag(kTextPictureTagBase + currentPage);
  removeChildByTag(kPictureTagBase + currentPage);
  ++currentPage;
  showWordCard();
}

// Flips showChinese and swaps the button for the frame of the language now in use, then redraws
// and speaks the page. The argument is ignored.
void BigAndSmallFlashcardLayer::changeECcard(int) {
  audio().playEffect(kLanguageSound);
  const char* buttonFrame;
  if (showChinese == 1) {
    showChinese = 0;
    buttonFrame = "englishBtn.png";
  } else {
    showChinese = 1;
    buttonFrame = "chineseBtn.png";
  }
  removeChildByTag(kLanguageButtonTag);
  engine::Sprite* language = engine::Sprite::createWithSpriteFrameName(buttonFrame);
  language->setPosition(kLanguageButtonPosition);
  addChild(language, kLanguageButtonZ, kLanguageButtonTag);
  changeEnglishAndChinese();
}

void BigAndSmallFlashcardLayer::changeEnglishAndChinese() {
  currentCard = cardForPage(currentPage);
  const std::optional<std::string> text = textFrameName();
  playsound(currentPage, showChinese);
  // The picture stays (and keeps animating); only the text changes language.
  removeChildByTag(kTextPictureTagBase + currentPage);
  if (text) addTextPicture(*text);
  languageToggleReady = true;
}

// Collects frames named name + 1 to name + count, each with ".png", and plays them on the node. A
// count of 2 with the stem "a" asks for "a1.png" and "a2.png".
void BigAndSmallFlashcardLayer::init_Action_Rest(const std::string& name, int count,
                                                 engine::Node* node, bool forever,
                                                 float secondsPerFrame) {
  std::vector<engine::SpriteFrame*> frames;
  for (int i = 1; i <= count; ++i) {
    frames.push_back(
        engine::SpriteFrameCache::instance().spriteFrameByName(name + std::to_string(i) + ".png"));
  }
  engine::Animation* animation = engine::Animation::create(frames, secondsPerFrame);
  engine::Sequence* once = engine::Sequence::create({engine::Animate::create(animation)});
  node->runAction(forever ? static_cast<engine::Action*>(engine::RepeatForever::create(once))
                          : once);
}

// The list is built on the first call and never deleted, so the reference stays valid until the
// program ends.
const std::vector<std::string>& BigAndSmallFlashcardLayer::preloadedSounds() {
  static const auto* paths = [] {
    auto* list = new std::vector<std::string>();
    for (const flashcard::PreloadedSound& sound : flashcard::kPreloadedSounds) {
      list->emplace_back(sound.path);
    }
    return list;
  }();
  return *paths;
}

void BigAndSmallFlashcardLayer::preloadAudioV() {
  sounds = engine::SoundLease(BigAndSmallFlashcardLayer::preloadedSounds());
}

void BigAndSmallFlashcardLayer::unloadAudioV() {
  sounds.release();
}

void BigAndSmallFlashcardLayer::backMenu() {
  // The sounds are stopped before the click is played; the other way round the click would be cut
  // off as well.
  audio().stopAllEffects();
  audio().stopBackgroundMusic();
  screen_kit::playClick();
  if (engine::Scene* menu = buildTargetScene(kTargetMainMenu)) {
    screen_kit::showInstead(menu);
  }
}

// Goes to the menu through a loading layer, where backMenu() builds the menu scene directly. If no
// layer is made, this screen stays up.
void BigAndSmallFlashcardLayer::keyBackClicked() {
  screen_kit::playClick();
  if (LoadingLayer* loading = LoadingLayer::initWithTargetLayer(kTargetMainMenu)) {
    screen_kit::showInstead(loading);
  }
}
