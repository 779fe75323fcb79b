#include "Ui/BaseNode.h"

#include "Engine/Runtime/Director.h"

bool BaseNode::init() {
    const auto window = engine::director().windowSize();
    rect = {0, 0, engine::kDesignSize.width, window.height / (window.width / kReferenceWidth)};
    setContentSize({rect.width, rect.height});
    return true;
}
