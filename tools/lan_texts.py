"""English and Chinese texts of the "lan" table, grouped by the screen that shows them.

Used by tools/gen_tables.py. Keys start with "lan."; a text with {0} is a format that the
code fills with one number.
"""

# Keys that the code looks up by name (the rest are canvas labels and table cells).
CODE_KEYS = [
    "lan.nomoreGas", "lan.speed60", "lan.speed120", "lan.nomoreDiamond", "lan.totalHangUp",
    "lan.carHangUpAdd", "lan.giftday", "lan.raceBuff", "lan.shopDiamondCount",
    "lan.firstPayDiamond", "lan.hasfirstPay", "lan.getremoveAd", "lan.saveFailed",
]

GROUPS_TEXT = [
    ("Looked up by the code (formats get one number)", [
        ("lan.nomoreGas", "Not enough fuel!", "燃油不足！"),
        ("lan.speed60", "2x income for {0} s", "{0}秒双倍收益"),
        ("lan.speed120", "Free: 2x income for {0} s", "免费：{0}秒双倍收益"),
        ("lan.nomoreDiamond", "Not enough diamonds!", "钻石不足！"),
        ("lan.totalHangUp", "Income rate from cars: {0}%", "车辆收益率：{0}%"),
        ("lan.carHangUpAdd", "Income +{0}%", "收益 +{0}%"),
        ("lan.giftday", "Gifts left today: {0}", "今日剩余礼物：{0}"),
        ("lan.raceBuff", "Level bonus: income +{0}%", "关卡加成：收益 +{0}%"),
        ("lan.shopDiamondCount", "{0} diamonds", "{0} 钻石"),
        ("lan.firstPayDiamond", "Get {0} diamonds at once!", "立即获得 {0} 钻石！"),
        ("lan.hasfirstPay", "Purchased", "已购买"),
        ("lan.getremoveAd", "Thank you! Bonus received.", "感谢支持！奖励已到账。"),
        ("lan.saveFailed", "Progress cannot be saved: the device storage is full or locked",
         "无法保存进度：设备存储已满或不可写入"),
    ]),
    ("Garage (main screen)", [
        ("lan.start", "START", "出发"),
        ("lan.tapToStart", "Tap to start", "点击开始"),
        ("lan.rescueRate", "Rescue Rate", "救援效率"),
        ("lan.capacity", "Capacity", "载客量"),
        ("lan.income", "Income", "收益"),
        ("lan.upgrade", "Upgrade", "升级"),
        ("lan.perSecond", "per second", "每秒"),
        ("lan.upPassengers", "{0} passengers", "{0} 人"),
        ("lan.upIncome", "{0} /s", "{0} /秒"),
        ("lan.level", "Level", "关卡"),
        ("lan.carShop", "Cars", "车库"),
        ("lan.shop", "Shop", "商店"),
        ("lan.sign", "Daily", "签到"),
        ("lan.gift", "Gift", "礼物"),
        ("lan.speedX2", "2x Income", "双倍收益"),
        ("lan.settings", "Settings", "设置"),
        ("lan.spinWheel", "Spin", "转盘"),
        ("lan.boostRunning", "2x income running", "双倍收益中"),
        ("lan.fuel", "Fuel", "燃油"),
        ("lan.gold", "Gold", "金币"),
        ("lan.diamond", "Diamonds", "钻石"),
        ("lan.fullIn", "Full in", "加满还需"),
        ("lan.guideBuy", "Tap to upgrade!", "点击升级！"),
        ("lan.guideStart", "Tap to start the rescue!", "点击开始救援！"),
        ("lan.guideCar", "Draw a new car!", "抽一辆新车！"),
    ]),
    ("Car shop and new car", [
        ("lan.carShopTitle", "Garage", "车库"),
        ("lan.drawCar", "Draw a car", "随机抽车"),
        ("lan.draw", "Draw", "抽取"),
        ("lan.selected", "Driving", "驾驶中"),
        ("lan.owned", "Owned", "已拥有"),
        ("lan.locked", "Locked", "未解锁"),
        ("lan.allOwned", "All cars on this page collected!", "本页车辆已全部收集！"),
        ("lan.tapToDrive", "Tap a car to drive it", "点击车辆即可驾驶"),
        ("lan.newCarTitle", "New Car!", "获得新车！"),
        ("lan.great", "Great!", "太棒了！"),
    ]),
    ("Boost, offline earnings, fuel", [
        ("lan.speedTitle", "Double Income", "双倍收益"),
        ("lan.speedDesc", "All your cars earn twice as much", "所有车辆收益翻倍"),
        ("lan.offlineTitle", "Welcome Back!", "欢迎回来！"),
        ("lan.offlineDesc", "Your cars earned while you were away", "离线期间你的车辆赚取了"),
        ("lan.gasTitle", "Fuel Station", "加油站"),
        ("lan.gasDesc", "Swap diamonds for fuel", "用钻石兑换燃油"),
        ("lan.exchange", "Exchange", "兑换"),
        ("lan.buy", "Buy", "购买"),
        ("lan.free", "Free", "免费"),
        ("lan.claim", "Claim", "领取"),
        ("lan.claimX2", "Claim x2", "双倍领取"),
    ]),
    ("Run HUD, countdown and tutorial", [
        ("lan.rescued", "Rescued", "已救援"),
        ("lan.time", "Time", "时间"),
        ("lan.go", "GO!", "出发！"),
        ("lan.guideTips", "Release to turn back and dodge!", "松开手指即可掉头躲避！"),
        ("lan.tapAndHold", "Tap and hold", "按住屏幕"),
        ("lan.hold", "Keep holding to drive on", "按住继续前进"),
        ("lan.release", "Release to turn back", "松开即可掉头"),
        ("lan.pickUp", "Pick up the passengers at the top", "到上方接乘客"),
        ("lan.dropOff", "Bring them down to safety", "把他们送到下方安全区"),
        ("lan.hurry", "Hurry up!", "快点！"),
    ]),
    ("Result panels and continue", [
        ("lan.levelComplete", "Level Complete!", "关卡完成！"),
        ("lan.levelFailed", "Level Failed", "关卡失败"),
        ("lan.levelNumber", "Level {0}", "第 {0} 关"),
        ("lan.reward", "Reward", "奖励"),
        ("lan.collect", "Collect", "领取"),
        ("lan.claimX3", "Claim x3", "三倍领取"),
        ("lan.noThanks", "No, thanks", "不用了"),
        ("lan.continueTitle", "Continue?", "继续吗？"),
        ("lan.continueDesc", "Watch a video to try this road again", "观看视频即可重试本路段"),
        ("lan.revive", "Revive", "复活"),
        ("lan.crashed", "Crashed!", "撞车了！"),
        ("lan.timeUp", "Time's up!", "时间到！"),
        ("lan.progress", "Progress", "进度"),
        ("lan.deliveredOf", "Passengers delivered: {0}", "已送达乘客：{0}"),
        ("lan.retry", "Retry", "重试"),
        ("lan.paused", "Paused", "已暂停"),
        ("lan.resume", "Resume", "继续"),
    ]),
    ("Offers: gift, one more, flying gift", [
        ("lan.giftTitle", "Free Gift", "免费礼物"),
        ("lan.giftDesc", "Watch a video to open a gift", "观看视频打开礼物"),
        ("lan.oneMoreTitle", "One More?", "再来一份？"),
        ("lan.oneMoreDesc", "Watch a video to get it again", "观看视频再领一份"),
        ("lan.flyGiftTitle", "Surprise Gift!", "惊喜礼物！"),
        ("lan.flyGiftDesc", "Watch a video to open it", "观看视频即可打开"),
        ("lan.watchVideo", "Watch", "观看"),
        ("lan.open", "Open", "打开"),
        ("lan.close", "Close", "关闭"),
    ]),
    ("Daily sign-in", [
        ("lan.signTitle", "Daily Reward", "每日签到"),
        ("lan.signDesc", "Come back every day for more diamonds", "每天回来领取更多钻石"),
        ("lan.day1", "Day 1", "第1天"),
        ("lan.day2", "Day 2", "第2天"),
        ("lan.day3", "Day 3", "第3天"),
        ("lan.day4", "Day 4", "第4天"),
        ("lan.day5", "Day 5", "第5天"),
        ("lan.day6", "Day 6", "第6天"),
        ("lan.day7", "Day 7", "第7天"),
        ("lan.signed", "Claimed", "已领取"),
        ("lan.comeTomorrow", "Come back tomorrow!", "明天再来吧！"),
    ]),
    ("Lucky wheel", [
        ("lan.randTitle", "Lucky Spin", "幸运转盘"),
        ("lan.spin", "SPIN", "转一次"),
        ("lan.spinAgain", "Spin again", "再转一次"),
        ("lan.randDesc", "Spin the wheel for a prize!", "转动转盘赢取奖励！"),
    ]),
    ("Shop", [
        ("lan.shopTitle", "Shop", "商店"),
        ("lan.firstPayTitle", "First Purchase Bonus", "首充礼包"),
        ("lan.bestValue", "Best value", "最超值"),
        ("lan.paying", "Processing payment...", "正在处理支付…"),
        ("lan.diamondPack", "Diamond pack", "钻石礼包"),
    ]),
    ("Settings, rating prompt, splash, tips", [
        ("lan.settingTitle", "Settings", "设置"),
        ("lan.sound", "Sound", "音效"),
        ("lan.music", "Music", "音乐"),
        ("lan.vibration", "Vibration", "震动"),
        ("lan.on", "ON", "开"),
        ("lan.off", "OFF", "关"),
        ("lan.likeTitle", "Enjoying Lumen Road?", "喜欢光明之路吗？"),
        ("lan.likeDesc", "Give us five stars, it helps a lot!", "给我们五星好评吧，非常感谢！"),
        ("lan.rateNow", "Rate now", "去评分"),
        ("lan.later", "Later", "以后再说"),
        ("lan.loading", "Loading...", "加载中…"),
        ("lan.gameTitle", "Lumen Road", "光明之路"),
        ("lan.tip1", "Release your finger to reverse the car.", "松开手指，车辆就会掉头。"),
        ("lan.tip2", "Upgrade capacity to carry more people per trip.", "升级载客量，每趟能载更多人。"),
        ("lan.tip3", "Every car you collect raises your income.", "收集的每辆车都会提升收益。"),
        ("lan.tip4", "A higher rescue rate means fewer big trucks.", "救援效率越高，大卡车越少。"),
        ("lan.tip5", "Your garage keeps earning while you drive.", "驾驶时车库也在持续赚钱。"),
        ("lan.videoNotReady", "No video right now, try again soon.", "暂时没有视频，请稍后再试。"),
        ("lan.notEnoughGold", "Not enough gold!", "金币不足！"),
        ("lan.max", "MAX", "已满级"),
    ]),
]

CARS = [
    ("Little Red", "小红车"), ("Sunny Taxi", "阳光出租"), ("Pea Pod", "豌豆车"),
    ("Blue Breeze", "蓝色微风"), ("Tangerine Van", "橘子面包车"), ("Bubblegum", "泡泡糖"),
    ("Comet", "彗星"), ("Night Owl", "夜猫子"), ("Lime Dash", "青柠疾风"),
    ("Thunder", "雷霆"), ("Wave Rider", "逐浪者"), ("Silver Arrow", "银箭"),
    ("Ambulance", "救护车"), ("Fire Engine", "消防车"), ("Patrol Car", "巡逻车"),
    ("Tow Truck", "拖车"), ("Ranger Jeep", "护林吉普"), ("Mail Van", "邮政车"),
    ("Golden Limo", "黄金豪车"), ("Rocket", "火箭车"), ("Hover Car", "悬浮车"),
    ("Monster Truck", "怪兽卡车"), ("Vintage Star", "复古之星"), ("Lumen One", "光明一号"),
]

PAGES = [
    ("lan.carPage1", "City Classics", "城市经典"),
    ("lan.carPage2", "Speedsters", "极速跑车"),
    ("lan.carPage3", "Rescue Squad", "救援小队"),
    ("lan.carPage4", "Legends", "传奇座驾"),
]

RAND = [
    ("lan.randGold30", "30 s income", "30秒收益"),
    ("lan.randDiamond10", "10 Diamonds", "10钻石"),
    ("lan.randGold60", "1 min income", "1分钟收益"),
    ("lan.randCar", "New Car!", "新车！"),
    ("lan.randGold120", "2 min income", "2分钟收益"),
    ("lan.randDiamond20", "20 Diamonds", "20钻石"),
    ("lan.randGold300", "5 min income", "5分钟收益"),
    ("lan.randDiamond50", "50 Diamonds", "50钻石"),
]

DESKTOP = [
    ("lan.adLabel", "Ad", "广告"),
    ("lan.adRewardIn", "Reward in {0} s", "{0}秒后获得奖励"),
    ("lan.adRewarded", "Reward earned!", "已获得奖励！"),
    ("lan.buyConfirmTitle", "Confirm purchase", "确认购买"),
    ("lan.cancel", "Cancel", "取消"),
    ("lan.testPurchase", "Desktop store: nothing is charged", "桌面版商店：不会真实扣费"),
]


def _groups():
    groups = [(title, rows) for title, rows in GROUPS_TEXT]
    groups.append(("Car names (table \"car\", column name)",
                   [("lan.car%02d" % (i + 1), en, zh) for i, (en, zh) in enumerate(CARS)]))
    groups.append(("Car-shop page titles (table \"carshop\", column name)", PAGES))
    groups.append(("Wheel slices (table \"rand\", column name)", RAND))
    groups.append(("Desktop ad player and payment sheet", DESKTOP))
    return groups


GROUPS = [(title, [k for k, _, _ in rows]) for title, rows in _groups()]


def all_rows():
    out = []
    for _, rows in _groups():
        out.extend(rows)
    return out
