// The main menu's own touch handling: the television, the parents button and the hidden panel.
// Bounding boxes are tested whether or not their nodes are visible, so the invisible panel's
// buttons still press and release.
#include <string>

#include "Classes/menu/VXMainScene.h"
#include "Classes/shell/ScreenKit.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace {

// A panel button's tag is its number plus 103; its word's tag is the number plus 3.
constexpr int kFirstButtonTag = 103;
constexpr int kFirstWordTag = 3;
// From a word's tag to that of its button: 103 - 3.
constexpr int kWordToButton = 100;

bool isPanelButtonTag(int tag) {
  // The limit keeps out the toggle's nodes in the same panel, which have tags 29, 98 and 99.
  return tag > 100;
}
bool isPanelWordTag(int tag) {
  return tag >= 2 && tag <= 7;
}

std::string numberedFrame(const char* stem, int number, const char* rest) {
  return stem + std::to_string(number) + rest;
}

// The point must be in the space of the node's parent, because that is where a bounding box lies:
// p for the menu layer's children, q for the panel's. A null node is never hit, so a tag lookup
// that found nothing can be passed straight in.
bool contains(const engine::Node* node, engine::Vec2 point) {
  return node && node->boundingBox().containsPoint(point);
}

}  // namespace

bool VXMainScene::touchBegan(engine::Touch* touch) {
  const engine::Vec2 p = convertTouchToNodeSpace(touch);
  // The same touch in the panel's space, which init shifted by -142: a touch at height 100 on the
  // menu layer is at 242 here.
  const engine::Vec2 q = panelLayer->convertTouchToNodeSpace(touch);

  // Looked up at each touch, since the banner is placed apart from init and may not be there.
  if (contains(getChildByTag(kTagBanner), p)) return true;
  // The video starts on release (touchEnded), never on the press.
  if (contains(tvButton, p)) return true;

  if (contains(parentsButton, p)) {
    screen_kit::playClick();
    parentsButton->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f),
                                                      engine::ScaleTo::create(0.3, 1.0f)));
    parentsRead();
    // The scene change waits for the next frame; the panel below still gets its look.
  }

  // The first hit in child order takes the touch, so a single press never marks two sprites.
  for (engine::Node* child : panelLayer->getChildren()) {
    const int tag = child->getTag();
    if (!isPanelButtonTag(tag) && !isPanelWordTag(tag)) continue;
    if (!contains(child, q)) continue;
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (!sprite) continue;
    if (isPanelButtonTag(tag)) {
      pressPanelButton(sprite);
    } else {
      pressPanelWord(sprite);
    }
    return true;
  }

  return pressToggle(touch);
}

// A button and its word change together, whichever was touched. Tag 104 is number 1: the button
// shows btn1end.png, and the word with tag 4 shows bword1.png.
void VXMainScene::pressPanelButton(engine::Sprite* button) {
  pressedButton = button;
  const int number = button->getTag() - kFirstButtonTag;
  button->setDisplayFrameName(numberedFrame("btn", number, "end.png"));
  setPanelFrame(button->getTag() - kWordToButton, numberedFrame("bword", number, ".png"));
}

// The same pair reached from the word: tag 4 is number 1, and 4 + 100 finds button 104. Only
// pressedWord is set, so the release is judged by the word's box.
void VXMainScene::pressPanelWord(engine::Sprite* word) {
  pressedWord = word;
  const int number = word->getTag() - kFirstWordTag;
  word->setDisplayFrameName(numberedFrame("bword", number, ".png"));
  setPanelFrame(word->getTag() + kWordToButton, numberedFrame("btn", number, "end.png"));
}

// Changes only the look; touchEnded puts the resting frames back. The show picture is asked first,
// so it wins if both are visible, and with neither visible the touch is not claimed.
bool VXMainScene::pressToggle(engine::Touch* touch) {
  if (!contains(panelLayer->getChildByTag(kTagToggleHitArea),
                panelLayer->convertTouchToNodeSpace(touch))) {
    return false;
  }
  auto* show = dynamic_cast<engine::Sprite*>(panelLayer->getChildByTag(kTagShowPicture));
  if (show && show->isVisible()) {
    screen_kit::playClick();
    show->setDisplayFrameName("showEnd.png");
    return true;
  }
  auto* hide = dynamic_cast<engine::Sprite*>(panelLayer->getChildByTag(kTagHidePicture));
  if (hide && hide->isVisible()) {
    screen_kit::playClick();
    hide->setDisplayFrameName("hiddenEnd.png");
    return true;
  }
  return false;
}

void VXMainScene::touchEnded(engine::Touch* touch) {
  const engine::Vec2 p = convertTouchToNodeSpace(touch);
  const engine::Vec2 q = panelLayer->convertTouchToNodeSpace(touch);

  if (contains(tvButton, p)) {
    // CallFuncN hands over the television button itself, whose tag 103 makes buttonClicked start
    // the video.
    tvButton->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1),
        engine::CallFuncN::create([this](engine::Node* node) { buttonClicked(node); })));
  }

  // A release inside runs the action and leaves the pressed look; one outside puts both halves
  // back. Tag 105 is number 2, so it gets btn2begin.png and word 5 gets aword2.png.
  if (pressedButton) {
    const int tag = pressedButton->getTag();
    if (contains(pressedButton, q)) {
      runPanelAction(pressedButton);
    } else {
      const int number = tag - kFirstButtonTag;
      pressedButton->setDisplayFrameName(numberedFrame("btn", number, "begin.png"));
      setPanelFrame(tag - kWordToButton, numberedFrame("aword", number, ".png"));
    }
  }

  if (pressedWord) {
    const int tag = pressedWord->getTag();
    if (contains(pressedWord, q)) {
      // The action runs on the word's button, because buttonClicked knows only button tags: word 7
      // leads to 107, the play route.
      runPanelAction(panelLayer->getChildByTag(tag + kWordToButton));
    } else {
      const int number = tag - kFirstWordTag;
      pressedWord->setDisplayFrameName(numberedFrame("aword", number, ".png"));
      setPanelFrame(tag + kWordToButton, numberedFrame("btn", number, "begin.png"));
    }
  }

  // Forgotten after each release, or the next one would act on this press again.
  pressedButton = nullptr;
  pressedWord = nullptr;

  // Done at every release, whether or not the toggle was pressed.
  setPanelFrame(kTagHidePicture, "hiddenBegin.png");
  setPanelFrame(kTagShowPicture, "showBegin.png");
}

void VXMainScene::runPanelAction(engine::Node* button) {
  // A word may have no button in the layout, and the lookup by tag then gives null.
  if (!button) return;
  button->runAction(engine::Sequence::create(
      {engine::ScaleTo::create(0.1, 1.1f), engine::DelayTime::create(0.1),
       engine::CallFuncN::create([this](engine::Node* node) { buttonClicked(node); })}));
}

// A tag with no node, or with one that is not a sprite, is passed over, so callers need not check
// that the layout holds both halves of a pair.
void VXMainScene::setPanelFrame(int tag, const std::string& frameName) {
  if (auto* sprite = dynamic_cast<engine::Sprite*>(panelLayer->getChildByTag(tag))) {
    sprite->setDisplayFrameName(frameName);
  }
}
