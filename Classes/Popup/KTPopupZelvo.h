#pragma once

#include <functional>
#include <vector>

#include "Service/ZelvoManager.h"

namespace engine {
class Node;
}

/// Shows the campaigns for the developer's other apps, one message after the other; the one that ends soonest first.
class KTPopupZelvo {
public:
    KTPopupZelvo() = delete;

    /// Starts on the manager's whole list. `onFinished` runs when the last message is closed; with no campaigns it does
    /// not, and the answer is false.
    static bool showIfNeeded(engine::Node* parent, std::function<void()> onFinished);
    /// Takes the next pending campaign and shows it, if there is a parent.
    static void show(engine::Node* parent, std::function<void()> onFinished);

private:
    static inline std::vector<ZelvoInfo> pending_;
};
