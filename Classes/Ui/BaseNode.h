#pragma once

#include "Engine/Graph/Node.h"

/// The plain content node that every scene has. It is measured as if the window were `kReferenceWidth` wide.
class BaseNode : public engine::Node {
public:
    static constexpr float kReferenceWidth = 960;

    bool init() override;
    engine::Rect getRect() const { return rect; }

private:
    engine::Rect rect;
};
