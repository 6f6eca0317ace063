/*
 * Runs the car shop: it lays out one page of cars, handles paging and selection, and plays the
 * paid random draw of a locked car. ShowPage is the centre: it reads the row for lastPage,
 * rebuilds the tiles and fills carShop, hasLocked and lockCarList, which the draw button and the
 * draw rely on. A draw goes from OnClickRandBtn through RandRoutine to Award, with drawing_ set
 * throughout so that paging and tile presses are ignored. Diamonds and ownership change in Award
 * alone, and OnDisable resets the state when the shop is hidden mid-draw.
 */
#include "garage/car_shop_panel.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "data/car_images.h"
#include "data/data_manager.h"
#include "garage/garage_widgets.h"
#include "garage/new_car_panel.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "toolkit/helper_utils.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

// Matches the backgrounds "1" to "3" that the layout creates; ShowPage finds them by these names.
constexpr int kPageBackgrounds = 3;
constexpr int kTileColumns = 3;
constexpr float kTileWidth = 170;
constexpr float kTileHeight = 220;
constexpr float kDotSpacing = 36;

// Accepts a null object and returns null for a missing child, so lookups can be nested without a
// check at each step.
engine::SceneObject* Child(engine::SceneObject* obj, const char* name) {
    if (!obj) return nullptr;
    engine::Transform* t = obj->transform()->Find(name);
    return t ? t->sceneObject() : nullptr;
}

engine::Image* ChildImage(engine::SceneObject* obj, const char* name) {
    engine::SceneObject* child = Child(obj, name);
    return child ? child->GetComponent<engine::Image>() : nullptr;
}

void SetShown(engine::SceneObject* obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// A table colour "RRGGBBAA" as the number it spells; white when it spells none.
engine::Color TableColor(const std::string& hex) {
    std::uint32_t code = 0;
    const char* end = hex.data() + hex.size();
    auto [ptr, ec] = std::from_chars(hex.data(), end, code, 16);
    // The ptr test rejects a string that is only partly hex: "12G4" would otherwise pass as 0x12.
    // More than eight significant digits overflow 32 bits and also give white.
    if (hex.empty() || ec != std::errc() || ptr != end) return engine::Color::white();
    return ExtensionMethods::ToColor(code);
}

bool Owns(const UserData& u, int carId) {
    return std::find(u.ownCarList.begin(), u.ownCarList.end(), carId) != u.ownCarList.end();
}

}  // namespace

void CarShopPanel::Show(bool) {
    Analytics::SendDesignEvent(analytics_ids::CarShopOpen);
    sceneObject()->SetActive(true);
    if (engine::Text* text = diamondText.get())
        text->text = std::to_string(DataManager::Instance()->userData.diamond);
    ShowSelectCar();
    ShowPage();
}

void CarShopPanel::BtnOnClickClose() {
    PlayButtonClick();
    // Closing ends a draw before its award: nothing is charged or granted.
    sceneObject()->SetActive(false);
    Analytics::SendDesignEvent(analytics_ids::CarShopClose);
}

// Hiding the shop mid-draw skips Award, so the flag and the arrows are reset here; otherwise
// drawing_ would stay true and block paging, selection and draws after reopening. Leftover
// highlights need no care, as the next Show rebuilds the tiles.
void CarShopPanel::OnDisable() {
    if (!drawing_) return;
    drawing_ = false;
    SetPagingLocked(false);
}

void CarShopPanel::Update() {
    if (engine::Text* text = diamondText.get())
        text->text = std::to_string(DataManager::Instance()->userData.diamond);
}

void CarShopPanel::ShowSelectCar() {
    DataManager* data = DataManager::Instance();
    if (engine::Image* image = selectCar.get()) {
        image->sprite = Helper::LoadCarUpImage(data->userData.curSelectCar);
        image->preserveAspect = true;
    }
    if (engine::Text* text = carAddRateText.get())
        text->text = LanFormat("lan.totalHangUp", data->GetTotalCarAddRate());
}

// Rebuilds whatever depends on lastPage. Tiles are replaced on each call that finds a row and a
// scroll content, so a tile pointer must not be kept across it.
void CarShopPanel::ShowPage() {
    DataManager* data = DataManager::Instance();
    const UserData& u = data->userData;
    const int pages = static_cast<int>(data->carShops.size());

    if (engine::Transform* dots = pointes.get()) {
        for (int i = 0; i < dots->childCount(); ++i) {
            engine::SceneObject* dot = dots->GetChild(i)->sceneObject();
            int p = 0;
            // Dots are matched by the number in their name, not by child order; a name that does
            // not start with a number leaves p at 0 and the dot hidden.
            std::from_chars(dot->name.data(), dot->name.data() + dot->name.size(), p);
            SetShown(dot, p >= 1 && p <= pages);
            if (p < 1 || p > pages) continue;
            // Centres the row of visible dots on x 0: three pages give -36, 0 and 36, four give
            // -54, -18, 18 and 54.
            dot->transform()->SetLocalPosition(
                {(static_cast<float>(p) - (pages + 1) / 2.0f) * kDotSpacing, 0, 0});
            SetShown(Child(dot, "bg"), true);
            SetShown(Child(dot, "front"), p == lastPage);
        }
    }

    // Stays null when the car driven is not on this page; OnClickCarItem copes with that.
    lastSelectItem = nullptr;
    carShop = data->GetCarShopPage(lastPage);
    lockCarList.clear();

    if (carShop) {
        if (engine::Transform* backgrounds = root.get()) {
            for (int i = 1; i <= kPageBackgrounds; ++i)
                if (engine::Transform* bg = backgrounds->Find(std::to_string(i)))
                    SetShown(bg->sceneObject(), i == carShop->bgIdx);
        }
        if (engine::Text* text = useDiamondText.get()) text->text = std::to_string(carShop->price);
        if (engine::Text* text = pageNameText.get()) text->text = data->GetLanByKey(carShop->name);
        if (engine::Image* bar = pageBar.get()) bar->color = TableColor(carShop->color1);

        engine::RectTransform* content = scrollRect ? scrollRect->content.get() : nullptr;
        if (content) {
            // Destroyed tiles stay among the children until the end of the frame, so the count
            // holds still and this forward loop reaches each one.
            for (int i = 0; i < content->childCount(); ++i)
                engine::Destroy(content->GetChild(i)->sceneObject());
        }
        hasLocked = false;

        const engine::Color bgColor = TableColor(carShop->color2);
        const engine::Color selectColor = TableColor(carShop->color3);
        int index = 0;
        for (int carId : carShop->cars) {
            // With nowhere to put tiles the locked list stays empty and hasLocked false, so no
            // draw can start.
            if (!content) break;
            engine::SceneObject* tile = engine::Instantiate(carItem, content);
            // The name is the tile's identity: OnClickCarItem parses the car id from it and
            // FindTile compares against it.
            tile->name = std::to_string(carId);
            tile->transform()->SetLocalScale({1, 1, 1});
            // Tiles sit in rows of three from the top of the scroll content.
            const int column = index % kTileColumns;
            // Index 4 gives column 1 and row 1, which puts the tile's top centre at x 0, y -220
            // from the top centre of the content.
            const int row = index / kTileColumns;
            tile->rectTransform()->SetLayout(
                {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                {(static_cast<float>(column) - (kTileColumns - 1) / 2.0f) * kTileWidth,
                 -static_cast<float>(row) * kTileHeight},
                tile->rectTransform()->sizeDelta());
            ++index;
            // The prefab builds its tile inactive, so each copy has to be switched on.
            tile->SetActive(true);

            engine::Image* car = ChildImage(tile, "car");
            if (car) {
                car->sprite = Helper::LoadCarUpImage(carId);
                car->SetNativeSize();
            }
            SetShown(Child(tile, "rand"), false);
            if (engine::Image* bg = ChildImage(tile, "bg")) bg->color = bgColor;
            engine::SceneObject* select = Child(tile, "select");
            if (engine::Image* frame = ChildImage(tile, "select")) frame->color = selectColor;

            if (Owns(u, carId)) {
                if (car) car->color = engine::Color::white();
                const bool selected = carId == u.curSelectCar;
                SetShown(select, selected);
                // Remembered so that the next selection can take the frame off this tile without a
                // search.
                if (selected) lastSelectItem = tile;
            } else {
                if (car) car->color = engine::Color::black();  // a silhouette
                SetShown(select, false);
                hasLocked = true;
                // Kept in page order, which is also the order in which the draw's highlight moves.
                lockCarList.push_back(carId);
            }

            if (auto* button = tile->GetComponent<engine::Button>()) {
                // The handler holds Refs and checks the panel before use, because a tile can be
                // replaced by a page rebuild while its handler still exists.
                button->onClick.AddListener(
                    [self = engine::Ref<CarShopPanel>(this), item = engine::Ref(tile)] {
                        if (CarShopPanel* panel = self.get()) panel->OnClickCarItem(item.get());
                    });
            }
        }
        if (content) {
            // Rounds up to whole rows: 7 cars give (7 + 2) / 3 = 3 rows and a height of 660. An
            // empty page still gets the height of one row.
            const int rows = (index + kTileColumns - 1) / kTileColumns;
            content->SetSizeDelta(
                {content->sizeDelta().x, static_cast<float>(std::max(rows, 1)) * kTileHeight});
        }
    }
    // Comes last because it reads the carShop and hasLocked set above; with no row for the page
    // the button goes off.
    RefreshRandBtn();
}

// Mirrors the conditions OnClickRandBtn checks, so keep the two in step when a rule of the draw
// changes.
void CarShopPanel::RefreshRandBtn() {
    engine::Button* button = randBtn.get();
    if (!button) return;
    const UserData& u = DataManager::Instance()->userData;
    button->interactable = !drawing_ && carShop && hasLocked && u.diamond >= carShop->price;
}

void CarShopPanel::OnClickLeft() {
    if (drawing_) return;
    const int pages = static_cast<int>(DataManager::Instance()->carShops.size());
    // Wraps around: with four pages, left from page 1 leads to 4, and right from page 4 leads back
    // to 1.
    lastPage = lastPage <= 1 ? pages : lastPage - 1;
    ShowPage();
}

void CarShopPanel::OnClickRight() {
    if (drawing_) return;
    const int pages = static_cast<int>(DataManager::Instance()->carShops.size());
    lastPage = lastPage >= pages ? 1 : lastPage + 1;
    ShowPage();
}

void CarShopPanel::OnClickCarItem(engine::SceneObject* item) {
    if (!item || drawing_) return;
    int carId = 0;
    auto [ptr, ec] =
        std::from_chars(item->name.data(), item->name.data() + item->name.size(), carId);
    if (ec != std::errc()) return;
    UserData& u = DataManager::Instance()->userData;
    // Locked cars and the car already driven ignore the tap.
    if (!Owns(u, carId) || carId == u.curSelectCar) return;
    u.curSelectCar = carId;  // stored by the next save
    // Moves the frame between the two tiles instead of calling ShowPage, so the tiles are not
    // rebuilt. The old tile may be null when the previous car is on another page; Child and
    // SetShown accept that.
    SetShown(Child(lastSelectItem.get(), "select"), false);
    SetShown(Child(item, "select"), true);
    lastSelectItem = item;
    ShowSelectCar();
}

void CarShopPanel::OnClickRandBtn() {
    if (!hasLocked || drawing_ || !carShop || lockCarList.empty()) return;
    // The price is only checked here; Award takes it once the animation has finished.
    if (DataManager::Instance()->userData.diamond < carShop->price) return;
    // The draw takes this page's list and price now; the page cannot change under it.
    drawing_ = true;
    // The list is passed by value, so the routine works on its own copy even if ShowPage clears
    // lockCarList.
    StartCoroutine(RandRoutine(lockCarList, carShop->price));
    Analytics::SendDesignEvent(analytics_ids::CarShopRand(lastPage));
}

// Chooses the winner first and then plays a highlight that is sure to stop on it. With 4 locked
// cars and pick 2, last is 10: the highlight takes 11 steps, two full laps and then on to 10 % 4 =
// 2. At 0.1 s a step plus 0.4 s of blinking, the draw waits about 1.5 s.
engine::Routine CarShopPanel::RandRoutine(std::vector<int> locked, int price) {
    SetPagingLocked(true);
    if (engine::Button* button = randBtn.get()) button->interactable = false;
    // At least 1, since OnClickRandBtn refuses an empty list; the modulo below depends on it.
    const int count = static_cast<int>(locked.size());
    const int pick = engine::Random::Range(0, count);
    const int last = pick + 2 * count;

    for (int i = 0; i <= last; ++i) {
        // Looked up by id at each step and held as a Ref across the wait; SetHighlight accepts
        // null if there is no such tile.
        engine::Ref<engine::SceneObject> tile = FindTile(locked[i % count]);
        SetHighlight(tile.get(), true);
        co_await engine::WaitForSeconds(kHighlightSeconds);
        SetHighlight(tile.get(), false);
    }
    engine::Ref<engine::SceneObject> winner = FindTile(locked[pick]);
    // The running highlight has just gone off on the winner, so this pattern shows as two blinks.
    for (bool shown : {false, true, false, true}) {
        SetHighlight(winner.get(), shown);
        co_await engine::WaitForSeconds(kHighlightSeconds);
    }
    SetHighlight(winner.get(), false);
    Award(locked[pick], price);
}

// Completes the draw in a fixed order: the car, the selection and the charge are set before the
// one Save, so they are stored together. Only then is the display rebuilt from the new data.
void CarShopPanel::Award(int carId, int price) {
    DataManager* data = DataManager::Instance();
    UserData& u = data->userData;
    u.ownCarList.push_back(carId);
    u.curSelectCar = carId;
    u.diamond -= price;
    data->Save(false);
    // Must be cleared before ShowPage, whose RefreshRandBtn keeps the draw button off while a draw
    // runs.
    drawing_ = false;
    SetPagingLocked(false);
    // The won car now counts as owned, so the rebuild shows it in colour with the frame and leaves
    // it out of lockCarList.
    ShowPage();
    ShowSelectCar();
    if (engine::Text* text = diamondText.get()) text->text = std::to_string(u.diamond);
    RefreshRandBtn();
    if (NewCarPanel* panel = UIManager::Instance()->newCarPanel.get()) panel->Show(carId, nullptr);
}

// Returns null when the scroll content is missing or the page has no live tile for the car.
engine::SceneObject* CarShopPanel::FindTile(int carId) const {
    engine::RectTransform* content = scrollRect ? scrollRect->content.get() : nullptr;
    if (!content) return nullptr;
    const std::string name = std::to_string(carId);
    // Tiles of the page shown before are marked for removal and keep their names until the
    // end of the frame: skip them.
    for (int i = 0; i < content->childCount(); ++i) {
        engine::SceneObject* tile = content->GetChild(i)->sceneObject();
        if (!tile->destroyed() && tile->name == name) return tile;
    }
    return nullptr;
}

void CarShopPanel::SetHighlight(engine::SceneObject* tile, bool shown) {
    SetShown(Child(tile, "rand"), shown);
}

void CarShopPanel::SetPagingLocked(bool locked) {
    if (engine::Button* button = leftBtn.get()) button->interactable = !locked;
    if (engine::Button* button = rightBtn.get()) button->interactable = !locked;
    // The tiles keep their look; their handler ignores presses while a draw runs.
}

}  // namespace lumen
