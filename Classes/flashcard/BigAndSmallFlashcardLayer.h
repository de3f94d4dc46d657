// The "learn" screen: twelve flashcards (six words, six sentences) on a table, paged by swiping
// the top card or by the page buttons, spoken in English or Chinese.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundLease.h"
#include "engine/data/Value.h"
#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SheetLease.h"

class FlashcardDeck;

class BigAndSmallFlashcardLayer : public engine::Layer {
 public:
  // Null when the build fails.
  static BigAndSmallFlashcardLayer* create();
  // A new scene holding a new layer; what the loading screen routes to.
  static engine::Scene* scene();
  // The sound effects its build preloads, in that order.
  static const std::vector<std::string>& preloadedSounds();

  ~BigAndSmallFlashcardLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void registerWithTouchDispatcher() override;
  void keyBackClicked() override;
  const char* typeName() const override { return "BigAndSmallFlashcardLayer"; }

  void cardFly();
  void showWordCard();
  void setAllBtn(bool add);
  void playsound(int page, int chinese);
  void canTouch();
  void jumpPerPage();
  void jumpNxtPage();
  void changeECcard(int unused);
  void changeEnglishAndChinese();
  void init_Action_Rest(const std::string& name, int count, engine::Node* node, bool forever,
                        float secondsPerFrame);
  void preloadAudioV();
  void unloadAudioV();
  void backMenu();

 private:
  // The deck entry of `page`, or null (logged) when the deck has none for it.
  const engine::Value* cardForPage(int page) const;
  // The text-picture frame of the current card in the language shown.
  std::optional<std::string> textFrameName() const;
  void addPicture();
  void addTextPicture(const std::string& frameName);

  int showChinese = 0;
  FlashcardDeck* deckDict = nullptr;        // one counted reference, released on destruction
  const engine::Value* cardList = nullptr;  // owned by deckDict
  int flyCount = 1;
  bool languageToggleReady = true;
  int currentPage = 0;
  const engine::Value* currentCard = nullptr;  // entry of cardList, or null for a missing card
  float swipeStartX = 0;
  int secondSheetLoaded = 0;
  bool touchReady = false;
  engine::SheetLease toolSheet;
  engine::SheetLease picturesOneSheet;
  engine::SheetLease picturesTwoSheet;  // from leaving page 4 forward
  // The second sheet's picture (an open deck can always be paged) and the ways back.
  engine::ImagePrefetch ahead;
  engine::SoundLease sounds;
};
