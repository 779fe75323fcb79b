// What the scene asks of its furniture, hiding places, other players and own script commands, for a room that has none.

#include "Scene/Main/MainScene.h"

#include "MapObject/Character.h"

void MainScene::createObject(const engine::TileMap&) {}
void MainScene::showFurniture(bool) {}
void MainScene::effectObject(int, const std::string&, std::function<void()>) {}
void Character::openJailDoor() {}

bool MainScene::isHiding() const {
    return false;
}
bool MainScene::isBeingSearchedFor() const {
    return false;
}
void MainScene::removeInCloset() {}

void MainScene::listenForPlayers() {}
void MainScene::stopListeningForPlayers() {}
void MainScene::movePlayers() {}

MainScene::Command MainScene::findCommand(std::string_view) {
    return nullptr;
}
