/*
 * Runs the engine under a test's control: it advances frames, finds nodes in the running scene and
 * feeds in touches, text and keys. Time is counted in frames, which `step` runs one by one, and
 * waits, touches and the clock build on it, so game time does not depend on real time. The
 * constructor hooks the engine's clock, URL opener and sound observer to this object, and the
 * destructor takes them off again.
 */
#include "Support/Stage.h"

#include "Engine/Runtime/Capture.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Services/Audio.h"
#include "Engine/Services/Device.h"
#include "Engine/Services/Files.h"
#include "Engine/Services/Http.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Text.h"

#include <cstdlib>

namespace support {
namespace {

using namespace engine;

constexpr int kFramesPerSecond = 60;

/// Visits the node and all below it, until a visit answers true.
Node* walk(Node* node, const std::function<bool(Node&)>& visit) {
    // Parents come before their children, and the node that ends the walk is returned. A visit
    // that keeps answering false sees the whole tree, which is how lists are gathered below.
    if (!node || visit(*node)) return node;
    for (const auto& child : node->children())
        if (Node* found = walk(child, visit)) return found;
    return nullptr;
}

// One hidden or fully transparent ancestor is enough to hide a node. Position and clipping do not
// count.
bool canBeSeen(const Node& node) {
    return node.isVisible() && node.opacity() > 0 && (!node.parent() || canBeSeen(*node.parent()));
}

// The first part of the path matches at any depth, and `find` resolves the rest below it: for
// "node_popup/btn_close" each node named node_popup is tried. The leading slashes are dropped, as
// they change nothing here.
std::vector<Node*> nodesAt(std::string_view path) {
    if (path.starts_with("//")) path.remove_prefix(2);
    const auto slash = path.find('/');
    std::vector<Node*> found;
    walk(director().runningScene(), [&](Node& node) {
        if (node.name() != path.substr(0, slash)) return false;
        if (Node* end = slash == std::string_view::npos ? &node : node.find(path.substr(slash + 1)))
            found.push_back(end);
        return false;
    });
    return found;
}

} // namespace

void setLocale(const char* locale) {
    // LC_ALL outranks the other locale variables.
    setenv("LC_ALL", locale, 1);
}

Stage::Stage() {
    setLocale("en_US.UTF-8");
    files::setAssetRoot(sourceFolder() / "Content/Assets");
    files::setSearchPaths({"config", "sound/bgm", "sound/se"});
    files::setWritablePath(folder.path());
    device::setClock([this] { return now(); });
    device::setUrlOpener([this](const std::string& url) {
        openedUrls.push_back(url);
        return true;
    });
    audio().setObserver([this](const Audio::Sound& sound) { sounds.push_back(sound.path); });
    // A fixed seed makes std::rand give the same sequence in each run.
    std::srand(1);
}

Stage::~Stage() {
    // Comes first, while the hooks still work for anything that the shutdown calls. They capture
    // this object and must not outlive it.
    director().shutDown();
    audio().setObserver(nullptr);
    device::setUrlOpener(nullptr);
    device::setClock(nullptr);
}

void Stage::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Real transfer time passes before the frame, so it does not use up frames of a timed
        // wait.
        if (waitsForNetwork) HttpClient::getInstance().waitForTransfers();
        ++frames_;
        if (runFrame_)
            runFrame_();
        else
            director().runFrame();
    }
}

void Stage::wait(float seconds) {
    // Rounded, so that 0.4 seconds are 24 frames even if the float product falls just short.
    step(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

bool Stage::waitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is asked before the first frame and once more after the last, so zero seconds
    // still give one check.
    for (auto frames = std::lround(seconds * kFramesPerSecond); !condition(); --frames) {
        if (frames <= 0) return false;
        step();
    }
    return true;
}

std::int64_t Stage::now() const {
    // Whole seconds only: after 59 frames none has passed, after 60 one has.
    return kStartTime + skippedSeconds_ + frames_ / kFramesPerSecond;
}

Scene* Stage::showScene(Scene* scene) {
    if (!scene) scene = create<Scene>();
    // The change takes effect while frames run, so they are run until the scene is there. A halted
    // director ends the wait too.
    director().replaceScene(scene);
    while (director().runningScene() != scene && !director().isHalted()) step();
    return scene;
}

Scene* Stage::stage() {
    return director().runningScene() ? director().runningScene() : showScene();
}

std::string Stage::writeLayout(const std::string& name, std::string_view xml) {
    return folder.write(name + ".xml", xml).replace_extension(".csb");
}

std::vector<Node*> Stage::shownNodes(std::string_view path) const {
    auto nodes = nodesAt(path);
    std::erase_if(nodes, [](const Node* node) { return !canBeSeen(*node); });
    return nodes;
}

// Prefers shown nodes but falls back to hidden ones, so a result is no proof that it can be seen.
// Of several, the one above the others is taken.
Node* Stage::findNode(std::string_view path) const {
    auto nodes = shownNodes(path);
    if (nodes.empty()) nodes = nodesAt(path);
    if (nodes.empty()) return nullptr;
    return *std::ranges::min_element(nodes, [](const Node* a, const Node* b) { return Node::isAbove(*a, *b); });
}

Node* Stage::firstNode(const std::function<bool(Node&)>& matches) const {
    return walk(director().runningScene(), matches);
}

std::string Stage::textOf(std::string_view path) const {
    if (const auto* field = dynamic_cast<EditBox*>(findNode(path))) return field->text();
    return node<Text>(path).text();
}

std::vector<std::string> Stage::shownTexts() const {
    std::vector<std::string> texts;
    firstNode([&](Node& node) {
        const auto* label = dynamic_cast<Text*>(&node);
        if (label && canBeSeen(node) && !label->text().empty()) texts.push_back(label->text());
        return false;
    });
    return texts;
}

void Stage::screenshot(const std::string& name, int width, int height) const {
    const char* chosen = std::getenv("FENNIK_SCREENSHOTS");
    const std::filesystem::path target = chosen ? chosen : buildFolder() / "screenshots";
    std::filesystem::create_directories(target);
    EXPECT_TRUE(drawStage(width, height).savePng(target / (name + ".png")));
}

void Stage::press(Vec2 point) {
    // Remembered, so that a release without a point lifts the finger where it last was.
    input().touch(TouchPhase::Began, finger_ = point);
    step();
}

void Stage::slide(Vec2 point) {
    input().touch(TouchPhase::Moved, finger_ = point);
    step();
}

void Stage::release(std::optional<Vec2> point) {
    input().touch(TouchPhase::Ended, point.value_or(finger_));
    step();
}

void Stage::tapAt(Vec2 point) {
    press(point);
    release();
}

// Scrolls every list around the target, from the inside out, and only then reads its bounds, which
// the scrolling may have moved. The touch goes to the centre, whatever lies on top there.
void Stage::tap(Node* target) {
    if (!target) throw std::runtime_error("cannot tap a missing node");
    for (Node* above = target->parent(); above; above = above->parent())
        if (auto* list = dynamic_cast<ListView*>(above)) list->scrollIntoView(*target);
    tapAt(target->worldBounds().center());
}

void Stage::tap(std::string_view path) {
    if (!isShown(path)) throw std::runtime_error("cannot tap " + std::string(path) + ", which is not shown");
    tap(findNode(path));
}

void Stage::drag(Vec2 from, Vec2 to, int frames) {
    press(from);
    // With four frames from x = 0 to 100 the finger passes 25, 50, 75 and 100.
    for (int i = 1; i <= frames; ++i) slide(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    release();
}

void Stage::flick(Vec2 from, Vec2 to) {
    // All phases are queued before a frame runs, unlike in `drag`, where each move gets its own.
    input().touch(TouchPhase::Began, from);
    if (to != from) input().touch(TouchPhase::Moved, to);
    input().touch(TouchPhase::Ended, finger_ = to);
    step(2);
}

void Stage::type(std::string_view text) {
    if (!EditBox::focused()) throw std::runtime_error("no field is being edited");
    EditBox::focused()->type(text);
    step();
}

void Stage::pressBack() {
    input().releaseKey(kBackKey);
    step();
}

int Stage::timesPlayed(std::string_view file) const {
    return static_cast<int>(std::ranges::count(sounds, file));
}

bool Stage::isPlaying(std::string_view file) const {
    // A paused sound does not count as playing.
    return std::ranges::any_of(audio().sounds(),
                               [&](const auto& entry) { return entry.second.path == file && !entry.second.paused; });
}

} // namespace support
