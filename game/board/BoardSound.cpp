/*
 * Looks up a key's file name and hands it to the running level scene to play.
 */
#include "game/board/BoardSound.h"

#include "game/data/TTDataManager.h"
#include "game/level/GameScene.h"

void boardSound(const std::string& key) {
    GameScene* scene = GameScene::getRunningGameScene();
    if (!scene) return;
    scene->playSoundEffect(TTDataManager::getInstance()->soundFiles[key]);
}
