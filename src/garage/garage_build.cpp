/*
 * Builds the six garage panels on one canvas, then stores them in UIManager, where other code such
 * as the car shop's award finds them. Each builder adds its panel as the last child, so the order
 * of the calls decides which panel lies on top.
 */
#include "garage/garage_build.h"

#include "garage/car_shop_panel.h"
#include "garage/garage_views.h"
#include "garage/gas_exchange_panel.h"
#include "garage/main_panel.h"
#include "garage/new_car_panel.h"
#include "garage/offline_panel.h"
#include "garage/speed_x2_panel.h"
#include "toolkit/ui_manager.h"

namespace lumen {

void BuildGaragePanels(engine::Transform* canvas) {
    MainPanel* garage = BuildMainPanel(canvas);
    CarShopPanel* carShop = BuildCarShopPanel(canvas);
    SpeedX2Panel* speedX2 = BuildSpeedX2Panel(canvas);
    GasExchangePanel* gasExchange = BuildGasExchangePanel(canvas);
    OfflinePanel* offline = BuildOfflinePanel(canvas);
    // Over the car shop, which opens it after a draw.
    NewCarPanel* newCar = BuildNewCarPanel(canvas);
    UIManager* ui = UIManager::Instance();
    // Without a UIManager the panels stay on the canvas but are not registered.
    if (!ui) return;
    ui->mainPanel = garage;
    ui->carShopPanel = carShop;
    ui->newCarPanel = newCar;
    ui->speedX2Panel = speedX2;
    ui->offlinePanel = offline;
    ui->gasExchangePanel = gasExchange;
}

}  // namespace lumen
