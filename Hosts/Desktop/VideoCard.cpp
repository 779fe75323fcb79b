/*
 * Shows a timed card in place of a video and sends the ad bridge the codes for shown, watched and
 * closed. Control runs from play, which posts the start to the engine's scheduler, to begin, which
 * sets the end time and puts up the card, and then to serve, which polls the clock and calls end.
 * The pending flag and the end time together tell the idle, asked and running states apart, and
 * play refuses a request in the latter two.
 */
#include "Hosts/Desktop/VideoCard.h"

#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Scheduler.h"
#include "GameState/GameManager.h"
#include "Native/AdNativeBridge.h"
#include "Ui/Ui.h"

namespace desktop {

using Norra2dExt::AdNativeBridge;

namespace {

constexpr auto kLayout = "desktop_video.csb";
/// Above the bottom strip and every popup, as a video is.
constexpr int kAboveAll = std::numeric_limits<int>::max();

struct Words {
    std::string_view title;
    std::string_view note;
};

/// In the order of `LangMode`.
constexpr std::array kWords{
    Words{"本来はここで短い動画が流れます。", "見終わると、すぐに報酬を受け取れます。"},
    Words{"A short film would play here.", "Your reward follows as soon as it ends."},
    Words{"这里原本会播放一段短视频。", "播放结束后即可获得奖励。"},
    Words{"這裡原本會播放一段短片。", "播放結束後即可獲得獎勵。"},
    Words{"원래는 여기서 짧은 영상이 재생됩니다.", "영상이 끝나면 바로 보상을 받습니다."},
};

const Words& wordsOfThePlayer() {
    // The language mode is the index, so a mode beyond the five entries makes at() throw instead
    // of reading past the table.
    return kWords.at(static_cast<std::size_t>(GameManager::getInstance()->getLangMode()));
}

} // namespace

struct VideoCard::Showing {
    explicit Showing(Clock clock) : clock(std::move(clock)) {}

    void begin() {
        isAsked = false;
        endsAt = clock() + kLength;
        auto* scene = engine::director().runningScene();
        if (auto* shown = scene ? engine::loadLayout(kLayout) : nullptr) {
            const Words& words = wordsOfThePlayer();
            ui::setText(shown, "node_card/text_title", std::string(words.title));
            ui::setText(shown, "node_card/text_note", std::string(words.note));
            scene->addChild(shown, kAboveAll);
            card = shown;
        } else {
            // The end time is already set, so the video still runs its three seconds and reports
            // its codes without a card.
            engine::logError("No card to stand in for the video");
        }
        AdNativeBridge::cbAd(Norra2dExt::kAdShown);
    }

    void end() {
        // Cleared before the callbacks below, so that a play called from within one of them starts
        // a new video instead of being ignored.
        endsAt.reset();
        if (engine::Node* shown = card.get()) shown->removeFromParent();
        card = nullptr;
        for (const int code : {Norra2dExt::kAdWatchedToTheEnd, Norra2dExt::kAdClosed}) AdNativeBridge::cbAd(code);
    }

    Clock clock;
    bool isAsked = false;
    std::optional<std::chrono::steady_clock::time_point> endsAt;
    engine::WeakRef<engine::Node> card;
};

VideoCard::VideoCard(Clock clock) : showing_(std::make_shared<Showing>(std::move(clock))) {}

void VideoCard::play() {
    if (showing_->isAsked || showing_->endsAt) return;
    showing_->isAsked = true;
    // The task holds only a weak pointer: if the VideoCard is gone by the time it runs, nothing
    // happens.
    engine::scheduler().post([weak = std::weak_ptr(showing_)] {
        if (const auto showing = weak.lock()) showing->begin();
    });
}

void VideoCard::serve() {
    if (showing_->endsAt && showing_->clock() >= *showing_->endsAt) showing_->end();
}

} // namespace desktop
