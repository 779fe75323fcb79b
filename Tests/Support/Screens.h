#pragma once

#include "Support/Game.h"

namespace support {

/// A new game of the bundled main story, for a player who has played before.
class Screens : public Game {
public:
    explicit Screens(const char* locale = "en_GB.UTF-8");

    /// Opens a screen as if the player came from `before`, and waits until it is built.
    SceneQuon& arrive(kSceneType type, kSceneType before);
    void openSlots(SaveSceneMode mode, kSceneType before);
    /// Writes the current game into a slot, without the screen.
    static void saveTo(int slotId);
    /// While it is broken, the database can be neither read nor written.
    void breakDatabase(bool broken);

    /// What the analytics were told, as "name:value".
    std::vector<std::string> analytics() const;
    /// The texts of all shown nodes of that path.
    std::vector<std::string> textsOf(std::string_view path) const;
    static PlayerEntity& player() { return state().editPlayerEntity(); }
};

} // namespace support
