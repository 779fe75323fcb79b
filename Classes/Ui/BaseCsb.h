#pragma once

#include <functional>
#include <string>

#include "Engine/Graph/Node.h"
#include "Ui/ButtonQuonAdapter.h"

class GameManager;
namespace engine {
class Timeline;
}

/// A node that owns one layout, one timeline of that layout and its buttons.
class BaseCsb : public engine::Node, public ButtonQuonAdapter<int> {
public:
    explicit BaseCsb(std::string layoutFile);

    /// False when the layout cannot be loaded.
    bool init() override;
    void setCsb(engine::Node* layout) { csb = layout; }

    /// Starts the animation when the game-thread queue is next worked off, unless this node has gone by then.
    virtual void playAnimation(const std::string& name, bool loop, std::function<void()> onLastFrame);
    /// Makes this node visible and plays. The callback replaces that of any earlier animation.
    void playAnimationWithNoDelay(const std::string& name, bool loop, std::function<void()> onLastFrame);
    void stopAnimation();
    bool isPlayingAnimation() const;
    void gotoFrameAndPause(int frame);
    void setActionTimeSpeed(float speed);
    float getActionTimeSpeed();
    /// Made at first use, and again after `stopAnimation`.
    engine::Timeline* getActionTimeline();

    /// Replaces a count that is under way.
    void fireAfterFrameCount(int frames, std::function<void()> callback);

protected:
    std::string csbPath;
    engine::Ref<engine::Node> csb;
    GameManager* gameManager;

private:
    static constexpr int actionTag = 1000;

    engine::Timeline* runningTimeline() const;

    int frameCount = 0;
};
