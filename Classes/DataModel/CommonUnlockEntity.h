#pragma once

#include <string>

/// The conditions under which a master record is offered; `KTUtils::MasterUtil` judges them.
struct CommonUnlockEntity {
    std::string unlock_s_time;
    std::string unlock_e_time;
    std::string unlock_s_date;
    std::string unlock_e_date;
    std::string unlock_dow; ///< Days of the week.
    std::string ios_ver;
    std::string android_ver;
};
