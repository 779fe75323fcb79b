#pragma once

/// The screens of the game.
enum class kSceneType {
    Main = 0, ///< Exploration.
    Title = 1,
    Item = 2,
    Menu = 3,
    Save = 4,
    Story = 5,
    Name = 6,
    GameOver = 7,
    Clear = 8,
    Logo = 9,
    Question = 10,
    Gacha = 11,
    Mask = 12,
    Config = 13,
    Ranking = 14,
    MainFromQuestion = 15, ///< Exploration again, entered from a question.
    World = 16,
    Debug = 17,
};
