#pragma once

#include <stdexcept>
#include <string>

namespace desktop {

/// A reason not to start, or the error that stopped the game once the player had seen it. The player is told of it in
/// their language, in a message box, which a player who started the game from a desktop launcher sees, on standard
/// error and in the log; the game then ends with a failure status.
class StartUpRefusal : public std::runtime_error {
public:
    enum class Reason {
        AlreadyRunning,
        DataFolderUnusable,
        DataFileIsAFolder,
        DataFileIsNoFile,
        NoHomeFolder,
        AssetsMissing,
        NoDisplay,
        NoFont,
        NotStarted,
        StoppedOnError,
        /// A reason of the game's own, whose detail is the whole message in the player's words.
        ToldByTheGame
    };

    /// The detail is the same in every language: a path, or the system's own words.
    StartUpRefusal(Reason reason, const std::string& detail);

    Reason reason() const { return reason_; }
    /// In the language of the device, with the detail on a line of its own.
    std::string message() const;
    /// The same on one line, for the terminal and the log.
    std::string line() const;

private:
    Reason reason_;
    std::string detail_;
};

} // namespace desktop
