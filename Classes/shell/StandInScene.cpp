/*
 * Builds a scene holding one layer, a yellow title centred on a full-screen backdrop.
 */
#include "Classes/shell/StandInScene.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

engine::Scene* StandInScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // If the layer can't be made, the caller still gets a scene, only empty.
  if (auto* layer = engine::createAutoreleased<StandInScene>()) scene->addChild(layer);
  return scene;
}

bool StandInScene::init() {
  if (!engine::Layer::init()) return false;
  engine::Sprite* backdrop = engine::Sprite::create("UnitMenu/image/blackBg.png");
  backdrop->setPosition(640, 384);
  backdrop->setScaleX(1.25f);
  addChild(backdrop);
  engine::Label* title = engine::Label::create("Opposites", "Helvetica-Bold", 64);
  title->setColor(engine::Color3B(255, 204, 0));
  title->setPosition(640, 384);
  // Added after the backdrop so that it draws over it.
  addChild(title);
  return true;
}
