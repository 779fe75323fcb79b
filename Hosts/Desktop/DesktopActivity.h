#pragma once

#include "Engine/Services/JavaBridge.h"

namespace desktop {

/// Stands in for the phone's Java activity, as far as the game needs one to be played: it knows the app's version and
/// the Chinese script, shows messages, lets every video be watched to its end and every share finish, and saves
/// pictures. It only logs advertisements, analytics and notifications, and knows no other app.
///
/// Its reports reach the game in a later frame, on the game thread.
class DesktopActivity : public engine::java::FarEnd {
public:
    std::optional<engine::java::Value> callStatic(const engine::java::Call& call) override;
};

} // namespace desktop
