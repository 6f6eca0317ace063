/*
 * Finds a car's row by id and loads the sprite its image name and a view suffix spell, or gives an
 * empty one without a DataManager or row.
 */
#include "data/car_images.h"

#include "data/data_manager.h"

namespace lumen::Helper {

namespace {

engine::Sprite CarSprite(int carId, const char* suffix) {
    DataManager* data = DataManager::Instance();
    const Car* car = data ? data->GetCarByID(carId) : nullptr;
    if (!car) return {};
    return engine::Sprite::Load("Car/" + car->image + suffix);
}

}  // namespace

engine::Sprite LoadCarUpImage(int carId) {
    return CarSprite(carId, "_0");
}

engine::Sprite LoadCarDownImage(int carId) {
    return CarSprite(carId, "");
}

}  // namespace lumen::Helper
