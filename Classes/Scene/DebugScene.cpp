/*
 * Shows one page of debug rows at a time, picked by the debug mode. `initUI()` sets up the frame,
 * and `updateItem()` empties the list and lets the current page's function fill it again. A tap on
 * a record row returns through `onTapItem()` to that page's handler, while a settings row carries
 * its own action. Questions share one popup and number entries one edit box, so a new request
 * replaces the callback of the last.
 */
#include "Scene/DebugScene.h"

#include <array>

#include "Engine/Runtime/Director.h"
#include "Engine/Widgets/ListView.h"
#include "Popup/PopupCommon.h"
#include "Ui/Ui.h"

namespace {

constexpr auto kLayoutFile = "item_scene.csb";
constexpr int kPageCount = 5;
constexpr engine::Size kInputSize{400, 72};
constexpr engine::Font kInputFont{32};
constexpr engine::Color kPlaceholderGrey{200, 200, 200};

/// Every record row takes its key over from the row before, and tells its record by its tag; each settings row has a
/// key of its own, counting on from the first.
enum ButtonKey { kCloseKey, kPageKey, kRecordRowKey, kFirstSettingKey = kRecordRowKey };

} // namespace

void DebugScene::initUI() {
    SceneQuon::initUI();
    csb = addScreenLayout(kLayoutFile);
    list_ = ui::require<engine::ListView>(csb, "listview");
    if (!list_) return;

    initBtn();
    bindButton(kCloseKey, csb, "btn_close", [this] { onTapBack(); });
    bindButton(kPageKey, csb, "btn_ad", [this] { onTapAd(); });
    popupCommon = addPopup<PopupCommon>(this);
    // Read before `updateItem()`, which picks the page by it.
    debugMode = gameManager->getDebugMode();
    updateItem();
    show(csb, kLayoutFile);
}

// `onTapRecord` may be null, as it is for the settings page.
struct DebugScene::Page {
    const char* title;
    void (DebugScene::*list)();
    void (DebugScene::*onTapRecord)(int recordId);
};

const DebugScene::Page* DebugScene::currentPage() const {
    // The mode is the index, so the order of the rows must follow the values of `DebugMode`.
    static constexpr std::array<Page, kPageCount> kPages{{
        {"設定管理画面です。", &DebugScene::listSettings, nullptr},
        {"アイテム管理画面です。", &DebugScene::listItems, &DebugScene::askToToggleItem},
        {"部屋移動画面です。", &DebugScene::listRooms, &DebugScene::askToEnterRoom},
        {"イベント管理画面です。", &DebugScene::listEvents, &DebugScene::askToToggleEvent},
        {"ワールドマップ管理画面です。", &DebugScene::listEntrances, &DebugScene::stepEntranceState},
    }};
    // A negative mode would turn into a huge index, so this one comparison covers both ends.
    const auto index = static_cast<std::size_t>(debugMode);
    return index < kPages.size() ? &kPages[index] : nullptr;
}

void DebugScene::updateItem() {
    // Read before the rows go and set again after the refill, so a refresh keeps the player's
    // place.
    const float scrolled = list_->scrollOffset();
    list_->removeAllItems();
    const Page* page = currentPage();
    if (!page) return;

    // Without this reset the settings keys would climb with each refill.
    settingBtnKey = kFirstSettingKey;
    std::invoke(page->list, this);
    ui::setText(csb, "text_PR", page->title);
    list_->setScrollOffset(scrolled);
}

engine::Node* DebugScene::addRow(int key, const std::string& caption, int recordId, std::function<void(int)> onTap) {
    auto* row = ui::addRow(*list_, "item_contents.csb");
    ui::setText(row, "text_name", caption);
    bindRowButton(key, row, "btn_list", recordId, std::move(onTap));
    return row;
}

engine::Node* DebugScene::addRecordRow(const std::string& caption, int recordId) {
    return addRow(kRecordRowKey, caption, recordId, [this](int tapped) { onTapItem(tapped); });
}

void DebugScene::onTapItem(int recordId) {
    // The current page must have a handler, so rows of the settings page have to come from
    // `createSettingBtn()`.
    std::invoke(currentPage()->onTapRecord, this, recordId);
}

void DebugScene::createSettingBtn(const std::string& caption, Action onTap) {
    // Keys run 2, 3, 4 and on, clear of 0 and 1 for the close and page buttons.
    addRow(settingBtnKey++, caption, engine::kNoTag, [onTap = std::move(onTap)](int /*recordId*/) { onTap(); });
}

void DebugScene::confirm(const std::string& question, Action onYes) {
    popupCommon->show(question, "no", "yes");
    popupCommon->setOnOKCB(std::move(onYes));
}

void DebugScene::createInputArea(std::function<void(int)> onNumber) {
    // Replaced on each call, although the box itself is built just once.
    inputCB = std::move(onNumber);
    if (!editBox) {
        const auto window = engine::director().windowSize();
        editBox = engine::create<engine::EditBox>(kInputSize, "editbox.png");
        editBox->setPosition({window.width / 2, window.height / 2});
        editBox->setFont(kInputFont);
        editBox->setTextColor(engine::kBlack);
        editBox->setPlaceholder("5");
        editBox->setPlaceholderColor(kPlaceholderGrey);
        editBox->setMode(engine::EditBox::Mode::Numeric);
        editBox->setDelegate(this);
        addChild(editBox, kPopupZOrder);
    }
    editBox->setText("");
    editBox->setVisible(true);
}

void DebugScene::editBoxReturn(engine::EditBox* box) {
    // Text that is not a number runs nothing, yet the box is hidden in both cases.
    if (const auto number = KTUtils::readNumber<int>(box->text())) runCallback(inputCB, *number);
    box->setVisible(false);
}

void DebugScene::onTapAd() {
    // The scene is opened anew to read the next mode. With five pages, mode 4 wraps round: 5 % 5
    // is 0.
    gameManager->setDebugMode(static_cast<DebugMode>((static_cast<int>(debugMode) + 1) % kPageCount));
    moveScene(kSceneType::Debug);
}

void DebugScene::onMoveScene(kSceneType target) {
    gameManager->setBeforeScene(kSceneType::Main);
    // A target other than the debug or main scene ends in the menu.
    fadeTo(target == kSceneType::Debug || target == kSceneType::Main ? target : kSceneType::Menu);
}
