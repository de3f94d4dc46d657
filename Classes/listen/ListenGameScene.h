// The "listen" screen: a memory game of six levels. Pictures on boards light up and are spoken in
// order; the child taps them back in the same order, earns points and a star, and after the sixth
// level the win celebration plays and the game goes back to the main menu.
#pragma once

#include <string>

#include "Classes/listen/listen_data.h"
#include "engine/core/Types.h"
#include "engine/scene/ImagePrefetch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SheetLease.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class ListenGameScene : public engine::Layer {
 public:
  // Null when the build fails.
  static ListenGameScene* create();
  // A new scene holding a new layer; what the loading screen routes target 4 to.
  static engine::Scene* scene();

  ~ListenGameScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // Claims every touch; judges it only while touches are open.
  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void registerWithTouchDispatcher() override;
  void keyBackClicked() override;
  const char* typeName() const override { return "ListenGameScene"; }

  // Builds the current level's boards and pictures and starts its prompts.
  void setView();
  void ear();
  void removeear();
  void hand();
  void removehand();
  // Lights the level's sequence, one word every 2.5 s.
  void light();
  void star();
  void removestar();
  void changeGrade();
  void soundbig();
  void soundsmall();
  void soundtall();
  void soundshort();
  void soundfat();
  void soundthin();
  void soundno();
  void win();
  // The frames "<stem>1.png".."<stem><count>.png" on `node` (falling when `reverse` is not 0).
  void init_Action(const std::string& stem, int count, engine::Node* node, bool loop, int reverse,
                   float secondsPerFrame);
  void backMenu();

  bool isTouchOpen() const { return touchOpen; }
  int getAnswerStep() const { return answerStep; }
  int getScore() const { return score; }
  int getLevel() const { return level; }
  int getBoardLayout() const { return boardLayout; }

  // Node tags on the layer.
  static constexpr int kTagIntroCard = 1;
  static constexpr int kTagStartButton = 2;
  static constexpr int kTagStar = 8;
  static constexpr int kTagScoreLabel = 9;
  static constexpr int kTagFirstBoard = 11;
  static constexpr int kTagEar = 101;
  static constexpr int kTagHand = 102;

 private:
  void startGame();
  void judgeTap(engine::Vec2 p);
  void answer(const listen_game::AnswerBlock& block, int tappedBoard);
  void showFeedback(const listen_game::AnswerBlock& block, int tappedBoard, bool right);
  void addBoardsAndPictures(int boardCount);
  void runScript(const listen_game::Beat* script);
  // The sound call-back of a word (soundbig ... soundthin), run by the lights and the answers.
  using SoundCall = void (ListenGameScene::*)();
  static SoundCall soundCallFor(listen_game::Word word);
  void playWordSound(listen_game::Word word);
  // What both ways out do first: the host's introduction sound, the effects and the music stop.
  void stopEverySound();

  bool touchOpen = true;
  int answerStep = 1;
  int score = 0;
  int level = 1;
  int boardLayout = 0;
  engine::SheetLease picturesSheet;
  engine::SheetLease promptsSheet;
  engine::SheetLease lionSheet;
  // The celebration's pictures (a game can always end in it) and the ways back.
  engine::ImagePrefetch ahead;
  engine::ImagePrefetch celebrationSoon;  // from the moment the celebration is scheduled
};
