#pragma once

// The master records of event scripts and of what they show and ask. Members are named after their columns.

#include "Utils/DatabaseRow.h"

#include <string>
#include <string_view>
#include <vector>

/// One option of a choice.
struct EventChoiceEntity {
    int id = 0;
    int choiceId = 0; ///< The `content_id` of the "choice" steps that offer it.
    std::string text;
    int eventId = 0;

    static constexpr const char* kTableName = "choice";
    void readRow(const DatabaseRow& row);
};

/// One step of a room event's script.
struct EventInfoEntity {
    int id = 0;
    int event_id = 0;
    int action_order = 0;   ///< The step's group; an event runs its groups from 1 upward.
    std::string type;       ///< The command.
    int chara_id = 0;       ///< The performer; below 1 the step runs at once.
    int content_id = 0;     ///< The command's number.
    std::string hint = "0"; ///< The hint group from this step on, in decimal.
    std::string move;       ///< The command's text.

    std::string note;                       ///< Printed by the debug pages; no column fills it.
    std::vector<EventChoiceEntity> choices; ///< Joined by the game state.

    /// The text of an "item" step that gives its item without showing it.
    static constexpr std::string_view kSilently = "silent";

    static constexpr const char* kTableName = "event_info";
    void readRow(const DatabaseRow& row);
};

/// One piece of a sliding puzzle.
struct EventPuzzleEntity {
    int id = 0;
    int puzzle_id = 0;
    int maptip_id = 0; ///< The tile that stands for the piece in the puzzle's map.
    std::string node_name;
    int can_move = 0;
    std::string csb_name;
    std::string animation;

    static constexpr const char* kTableName = "puzzle";
    void readRow(const DatabaseRow& row);
};

/// One step of a question's script. It has no performer and no hint, and `move` comes from the column "param".
struct EventQuestionActionEntity : EventInfoEntity {
    std::vector<EventPuzzleEntity> puzzles; ///< Joined by the game state.

    static constexpr const char* kTableName = "event_question";
    void readRow(const DatabaseRow& row);
};

/// One line of dialogue.
struct TalkEntity {
    int id = 0;
    int charaId = 0; ///< The speaker; 0 is the party's leader.
    std::string text;

    static constexpr const char* kTableName = "talk";
    void readRow(const DatabaseRow& row);
};

struct SoundEntity {
    int id = 0;
    std::string sound;
    bool isBgm = false;

    static constexpr const char* kTableName = "sound";
    void readRow(const DatabaseRow& row);
};

/// The choice that is offered when an item is used.
struct CombineEntity {
    int id = 0;
    int needItemId = 0;
    std::string choiceA; ///< Starts `eventId`.
    std::string choiceB; ///< Starts nothing.
    int eventId = 0;

    static constexpr const char* kTableName = "combine";
    void readRow(const DatabaseRow& row);
};

struct QuestionEntity {
    int id = 0;
    std::string csbName;
    int question_event_id = 0; ///< Started when the question opens, if above 0.
    int failed_event_id = 0;

    static constexpr const char* kTableName = "question";
    void readRow(const DatabaseRow& row);
};

/// One accepted answer of a question.
struct AnswerEntity {
    int id = 0;
    int answer_id = 0;  ///< The question.
    std::string answer; ///< An answer that begins with a number is cut to that number: "007b" reads "7".
    int event_id = 0;

    static constexpr const char* kTableName = "answer";
    void readRow(const DatabaseRow& row);
};

struct HintEntity {
    int id = 0;
    int eventId = 0; ///< The hint group.
    std::string hint;

    static constexpr const char* kTableName = "hint";
    void readRow(const DatabaseRow& row);
};

/// One line of a monologue.
struct MonologueEntity {
    int id = 0;
    int monologue_id = 0;
    std::string text;

    static constexpr const char* kTableName = "monologue";
    void readRow(const DatabaseRow& row);
};

/// An event that starts at a point of a press-and-hold action.
struct LongTapEventEntity {
    int id = 0;
    int long_tap_id = 0;
    int event_id = 0;
    float progress = 0; ///< From 0 to 1.

    static constexpr const char* kTableName = "long_tap_event";
    void readRow(const DatabaseRow& row);
};

/// A press-and-hold action.
struct LongTapEntity {
    int id = 0;
    std::string first_text;
    std::string progress_text;
    bool is_save = false; ///< The progress is kept between holds.
    float rate = 1;       ///< Hundredths of the whole for each frame of holding.

    int completeEventId = 0;                       ///< Joined by the game state.
    std::vector<LongTapEventEntity> longTapEvents; ///< The milestones before the end, joined by the game state.

    static constexpr const char* kTableName = "long_tap";
    void readRow(const DatabaseRow& row);
};

/// A death scene.
struct DeadEntity {
    int id = 0;
    std::string animation = "dead";
    std::string deadText;

    static constexpr const char* kTableName = "dead";
    void readRow(const DatabaseRow& row);
};
