#pragma once

#include <string>

#include "Engine/Graph/Node.h"

/// Fills the advertisement strip of a screen's layout, "ad_infeed" and "text_PR": first with the picture of an earlier
/// visit, then with each advertisement that the activity reports. It lives as a child of that layout.
class InFeedAd : public engine::Node {
public:
    struct Placement {
        /// In the writable folder.
        const char* pictureFile;
        const char* idWord;
        void (*request)(const std::string& id);
    };
    static const Placement kMenu;
    static const Placement kItems;
    static const Placement kMasks;

    /// Takes the activity's reports over from any earlier screen and asks for an advertisement.
    static void load(engine::Node& layout, const Placement& placement);

    explicit InFeedAd(const Placement& placement);
    void update(float dt) override;
    void onExit() override;

private:
    void loadNativeAd();
    void onAdReported(const std::string& pictureUrl, const std::string& title, const std::string& description);
    void showStoredPicture();

    /// Whose callback the bridge holds. A screen leaves only after the next one has been built.
    static inline engine::WeakRef<InFeedAd> listener_;

    Placement placement_;
    std::string picturePath_;
    /// A new picture waits in the file.
    bool isAdLoaded = false;
    std::string adTitle;
    std::string adDesc;
};
