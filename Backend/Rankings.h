#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace backend {

/// The score tables, in a database file of their own. Any database failure throws. Not thread-safe.
class Rankings {
public:
    /// Thrown when the file itself is bad: it is not a database, or a page of it does not read.
    struct Damaged : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// A player in one ranking.
    struct Key {
        int ranking = 0;
        std::string uid;
    };
    struct Player {
        std::string name;
        /// The one-time token that the next request must carry.
        std::string token;
        int score = 0;
        /// From 1, the earlier of equal scores first; 0 until a score has been sent.
        int rank = 0;
    };

    explicit Rankings(const std::filesystem::path& file);

    /// A known player keeps the score, and gets the name and the token.
    void enrol(const Key& key, const std::string& name, const std::string& token);
    void rename(const Key& key, const std::string& name);
    /// Keeps the highest score, and replaces the token either way.
    void submit(const Key& key, int score, const std::string& nextToken);

    std::optional<Player> find(const Key& key) const;
    /// Without their tokens.
    std::vector<Player> list(int ranking, int firstRank, int lastRank) const;

private:
    using Value = std::variant<int, std::string>;

    /// Runs one statement with the values bound, and reads any rows as (name, token, score, rank).
    std::vector<Player> run(const char* sql, std::initializer_list<Value> values) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_;
};

} // namespace backend
