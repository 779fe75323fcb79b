#include "Support/Stage.h"

#include "Engine/Runtime/Capture.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Services/Audio.h"
#include "Engine/Services/Files.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ListView.h"

namespace support {

using namespace engine;

Stage::Stage() {
    files::setAssetRoot(sourceFolder() / "Content/Assets");
    files::setSearchPaths({"config", "sound/bgm", "sound/se"});
    files::setWritablePath(dataFolder.path());
    audio().setObserver([this](const Audio::Sound& sound) { soundsPlayed.push_back(sound.path); });
}

Stage::~Stage() {
    director().shutDown();
    audio().setObserver(nullptr);
}

Scene* Stage::show(Scene* scene) {
    director().replaceScene(scene);
    step();
    return scene;
}

void Stage::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) director().runFrame();
}

void Stage::stepSeconds(float seconds) {
    step(static_cast<int>(std::ceil(seconds / kFrameSeconds)));
}

Node* Stage::find(std::string_view path) {
    const Scene* scene = director().runningScene();
    if (!scene) return nullptr;
    const std::size_t slash = path.find('/');
    Node* hidden = nullptr;
    for (Node* node : scene->findAll(path.substr(0, slash))) {
        if (slash != path.npos) node = node->find(path.substr(slash + 1));
        if (node && node->isVisibleInTree()) return node;
        if (!hidden) hidden = node;
    }
    return hidden;
}

void Stage::press(Vec2 point) {
    input().touch(TouchPhase::Began, point);
    step();
}

void Stage::moveTo(Vec2 point) {
    input().touch(TouchPhase::Moved, point);
    step();
}

void Stage::release(Vec2 point) {
    input().touch(TouchPhase::Ended, point);
    step();
}

void Stage::tapAt(Vec2 point) {
    press(point);
    release(point);
}

void Stage::drag(Vec2 from, Vec2 to) {
    press(from);
    moveTo((from + to) * 0.5F);
    moveTo(to);
    release(to);
}

void Stage::tap(Node* node) {
    ASSERT_TRUE(node) << "nothing to tap";
    if (ListView* list = ListView::enclosing(*node)) list->scrollIntoView(*node);
    tapAt(node->worldBounds().center());
}

void Stage::tap(std::string_view path) {
    SCOPED_TRACE(path);
    tap(find(path));
}

void Stage::type(std::string_view text) {
    ASSERT_TRUE(EditBox::focused()) << "no edit box has the focus";
    EditBox::focused()->type(text);
    step();
}

void Stage::pressBack() {
    input().releaseKey(kBackKey);
    step();
}

void Stage::screenshot(const std::string& name, int width, int height) {
    const auto folder = buildFolder() / "screenshots";
    create_directories(folder);
    EXPECT_TRUE(drawStage(width, height).savePng(folder / (name + ".png")));
}

} // namespace support
