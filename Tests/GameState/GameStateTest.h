#pragma once

#include "GameState/GameManager.h"
#include "Support/DatabaseTest.h"
#include "Support/Game.h"

#include <cstdint>
#include <optional>

/// A game state of the test's own on a real database with a small world: the stories 1 to 3 (2 is for beginners, 3 is
/// online), the characters 1, 2 and 5, and the rooms 1 and 7.
class GameStateTest : public support::DatabaseTest {
protected:
    GameStateTest();

    /// Replaces a master table by one with these columns and these SQL rows.
    static void master(const std::string& table, const std::string& columns, const std::string& rows);
    /// Reads everything from the database again, as the next start of the game does.
    void restart();
    void startGame(int storyId = 1, const std::string& name = "Ada");
    GameManager& state() { return *state_; }

    std::int64_t now = 1'000'000;
    const std::shared_ptr<support::RecordingActivity> activity = std::make_shared<support::RecordingActivity>();

private:
    std::optional<GameManager> state_;
};
