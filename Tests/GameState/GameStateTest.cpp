#include "GameState/GameStateTest.h"

#include "DataModel/DAO/PlayerDAO_special.h"
#include "Engine/Services/Device.h"
#include "Engine/Services/JavaBridge.h"

namespace {

class RecordingActivity : public engine::java::FarEnd {
public:
    RecordingActivity(std::vector<std::string>& calls, const bool& answer) : calls_(calls), answer_(answer) {}

    std::optional<engine::java::Value> callStatic(const engine::java::Call& call) override {
        std::string& line = calls_.emplace_back(call.method);
        for (const engine::java::Value& argument : call.arguments) line += " " + std::get<std::string>(argument);
        return answer_;
    }

private:
    std::vector<std::string>& calls_;
    const bool& answer_;
};

} // namespace

GameStateTest::GameStateTest() {
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    engine::device::setClock([this] { return now; });
    engine::java::install(std::make_shared<RecordingActivity>(activityCalls, activitySaysYes));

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
    state_.emplace();
    state_->init();
}

void GameStateTest::startGame(int storyId, const std::string& name) {
    state_->resetData();
    state_->initPlayer(storyId, name);
}
