#pragma once

#include <array>

#include "Hosts/Desktop/Banner.h"
#include "Popup/PopupBase.h"
#include "Support/Screens.h"
#include "Support/Window.h"

#include <optional>

class MainScene;

/// Visits everything that a player can see, in one language. Each stop fails on an illegible text, a misplaced button
/// or an error line, and leaves a numbered picture if $FENNIK_SCREENSHOTS names a folder. Otherwise nothing is drawn,
/// unless $FENNIK_TOUR_WINDOW is set: then every frame is drawn in the host's real window, as the player would see it.
class Tour : public support::Screens, public testing::WithParamInterface<const char*> {
protected:
    Tour() : Screens((std::string(GetParam()) + ".UTF-8").c_str()) {
        if (std::getenv("FENNIK_TOUR_WINDOW")) window_.emplace(*this, application);
    }

    /// Checks what is shown after that time, and takes its picture.
    void look(const std::string& name, float seconds = 0.6F);
    /// Checks what is shown now, for the many texts that share one box.
    void check(const std::string& name);
    /// Fails on a text written in the script of another language.
    void checkLanguage(const std::string& name);

    /// Shows a popup of its own over the running screen, lets it come to rest, checks it and takes it away. Only one
    /// with a `picture` name is photographed.
    template <class Popup, class... Arguments>
    void lookAtPopup(const std::string& picture, const Arguments&... arguments) {
        auto* popup = addPopup<Popup>(screen());
        popup->show(arguments...);
        picture.empty() ? (wait(0.25F), check("a popup")) : look(picture, 1);
        popup->removeFromParent();
    }

    // The screens around the game (Screens.cpp).
    void visitLoading();
    void visitTitle();
    void visitStories();
    void visitMenu();
    void visitSlots();
    void visitItems();
    void visitMap();
    void visitMasks();
    void visitEndings();
    void visitRanking();
    void visitSharing();
    void visitSettings();

    // The game itself (Rooms.cpp).
    MainScene& enterRoom(int roomId);
    /// A room in which nothing happens by itself.
    MainScene& enterQuietRoom();
    void visitRooms();
    void visitWeather();
    void visitLines();
    void visitChoices();
    void visitHints();
    void visitRoomPopups();
    void visitMonologues();
    void visitCutScenes();
    void visitHidingPlaces();
    void visitQuestions();

    /// What the desktop shows in the banner's place once the start has set it up.
    desktop::Banner banner;

    /// As wide as a name can be.
    static constexpr const char* kWidestName = "灯台守の見習い";
    /// The names that players gave themselves in the tour: the player's and those of the ranking.
    static constexpr std::array kPlayersNames{kWidestName, "Marlin", "WWWWWWW", "Ode"};
    /// A place on the player's disk that a message names, as the system names it in every language.
    static constexpr const char* kPlayersFolder = "/home/player/.local/share/fennik";

private:
    int picturesTaken_ = 0;
    std::optional<support::HostWindow> window_;
};
