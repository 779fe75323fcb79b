/*
 * Builds the small world that the tests of the game state share: a Japanese locale, a clock of the
 * test's own, a recording activity and master tables written as SQL. The tables must stand before
 * restart(), which makes the GameManager and has it read them.
 */
#include "GameState/GameStateTest.h"

#include "DataModel/DAO/PlayerDAO_special.h"
#include "Engine/Services/Device.h"
#include "Engine/Services/JavaBridge.h"

GameStateTest::GameStateTest() {
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    // The lambda reads the member at each call, so a test moves time by adding to `now`.
    engine::device::setClock([this] { return now; });
    engine::java::install(activity);

    createPlayerTables();
    master("story", "id, startRoom, startDoor, mainCharaId, storyKey, isBeginner",
           "(1, 7, 2, 1, 'main', 0), (2, 1, 1, 2, 'easy', 1), (3, 1, 1, 2, 'online', 0)");
    master("chara", "id, charaName, thumb", "(1, 'Hero', 'hero.png'), (2, 'Friend', 'friend.png'), (5, 'Monster', '')");
    master("room", "id, name", "(1, 'Hall'), (7, 'Cellar')");
    master("parameter", "keyword, number",
           "('startRoom', 1.9), ('startDoor', 3), ('recoverMovie', 60), ('minLengthOne', 10), ('minLengthThree', 30)");
    restart();
}

void GameStateTest::master(const std::string& table, const std::string& columns, const std::string& rows) {
    run("drop table if exists " + table + "; create table " + table + " (" + columns + "); insert into " + table +
        " values " + rows);
}

void GameStateTest::restart() {
    // emplace() destroys the manager held before, and what it kept only in memory goes with it.
    state_.emplace();
    state_->init();
}

void GameStateTest::startGame(int storyId, const std::string& name) {
    state_->resetData();
    state_->initPlayer(storyId, name);
}
