#include "services/desktop_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/overlay_widgets.h"

namespace lumen {

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr float kVideoWidth = 660;
constexpr float kVideoHeight = 400;
constexpr int kDashCount = 6;
// Six marks across the width leave five gaps: 660 / 5 = 132 units from one to the next.
constexpr float kDashGap = kVideoWidth / (kDashCount - 1);

// Replaces the first {0}; a text without the placeholder comes back unchanged, so a translation
// may leave the number out.
std::string WithNumber(std::string text, int n) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

}  // namespace

void DesktopAdOverlay::Present(engine::AdShowing showing) {
    if (showing_ && showing_->live()) showing_->Closed();  // never two at once
    showing_ = showing;
    elapsed_ = 0;
    // A negative length counts as 0: the bar is then full from the start and the first Update
    // finishes the ad.
    length_ = std::max(0.0f, showing.videoSeconds());
    ended_ = false;
    linger_ = 0;
    if (root_) root_->SetActive(true);
    // Draws time zero at once, so the bar and text left by the previous ad are not seen until the
    // next Update.
    Animate();
}

void DesktopAdOverlay::OnClickClose() {
    if (!showing_) return;
    // Closed before the end: the mediation reports the close alone.
    if (showing_->live()) showing_->Closed();
    Hide();
}

void DesktopAdOverlay::OnClickVideo() {
    // Clicks count while the video runs; once it has ended, presses during the linger are ignored.
    if (showing_ && !ended_) showing_->Clicked();
}

void DesktopAdOverlay::Update() {
    if (!showing_) return;
    if (!showing_->live()) {  // ended elsewhere (the mediation went away)
        Hide();
        return;
    }
    // Real time: an ad plays on whatever the game's time scale is.
    const float dt = engine::Time::unscaledDeltaTime();
    if (!ended_) {
        // Clamped so that progress cannot pass 1 and the end test below is met: with a length of
        // 5, 4.99 + 0.02 becomes 5.
        elapsed_ = std::min(length_, elapsed_ + dt);
        Animate();
        if (elapsed_ >= length_) Finish();
        return;
    }
    // Reached from the Update after Finish. An ad without a reward has a linger of 0 and so closes
    // on that very frame, while a rewarded one holds its message for kLingerSeconds.
    linger_ -= dt;
    if (linger_ <= 0) {
        showing_->Closed();
        Hide();
    }
}

void DesktopAdOverlay::Finish() {
    ended_ = true;
    const bool rewarded = showing_->format() == engine::AdFormat::RewardedVideo;
    if (rewarded) {
        // The reward is reported when the video ends, ahead of the linger, so a press on the close
        // button during the linger comes after it.
        showing_->Completed();
        if (countdown_) countdown_->text = LanOr("lan.adRewarded", "Reward earned!");
        linger_ = kLingerSeconds;
    } else {
        linger_ = 0;
    }
}

void DesktopAdOverlay::Animate() {
    // A zero length would divide by zero, so it counts as fully played.
    const float progress = length_ > 0 ? elapsed_ / length_ : 1.0f;
    const float t = elapsed_;
    if (fill_) fill_->fillAmount = progress;
    if (countdown_ && !ended_) {
        if (showing_ && showing_->format() == engine::AdFormat::RewardedVideo) {
            // Rounded up: 2.3 s left shows 3, and the last fraction of a second still shows 1.
            const int left = static_cast<int>(std::ceil(length_ - elapsed_));
            countdown_->text = WithNumber(LanOr("lan.adRewardIn", "Reward in {0} s"), left);
        } else {
            countdown_->text = LanOr("lan.adLabel", "Ad");
        }
    }
    // The little film: a car drives along the road past scrolling lane marks while a gem
    // bounces beside the title.
    if (car_) {
        // The car's x follows progress, from -270 to 270, so it crosses the picture once whatever
        // the ad's length; the bob of 4 units follows seconds instead.
        car_->rectTransform()->SetAnchoredPosition(
            {-270 + 540 * progress, -110 + 4 * std::sin(t * 14)});
    }
    if (dashes_) {
        for (int i = 0; i < dashes_->transform()->childCount(); ++i) {
            // The marks move left at 260 units a second and wrap after 660 + 132 = 792 units. That
            // is exactly six gaps, so the spacing stays even across the wrap; a change to the mark
            // count must keep this.
            float x = std::fmod(i * kDashGap - t * 260, kVideoWidth + kDashGap);
            // fmod keeps the sign of its first argument. After 1 s mark 0 is at -260, which
            // becomes 532 here and 202 once centred below.
            if (x < 0) x += kVideoWidth + kDashGap;
            dashes_->transform()->GetChild(i)->AsRect()->SetAnchoredPosition(
                {x - kVideoWidth / 2, 0});
        }
    }
    if (gem_) {
        // fabs folds the sine into bounces, so the gem's y stays between 70 and 110.
        gem_->rectTransform()->SetAnchoredPosition({230, 70 + 40 * std::fabs(std::sin(t * 4))});
        gem_->transform()->SetLocalEulerAngles({0, 0, 12 * std::sin(t * 3)});
    }
    if (title_) {
        const float s = 1 + 0.05f * std::sin(t * 5);
        title_->transform()->SetLocalScale({s, s, 1});
    }
}

// Drops the showing without reporting anything, so a caller must first close one that is still
// live.
void DesktopAdOverlay::Hide() {
    showing_.reset();
    // Only the child root is switched off. The canvas carrying this component stays active, so
    // hiding is not the same as disabling.
    if (root_) root_->SetActive(false);
}

void DesktopAdOverlay::OnDisable() {
    // A player that goes away must not leave the mediation waiting for a close for ever.
    if (showing_ && showing_->live()) showing_->Closed();
    showing_.reset();
}

DesktopAdOverlay* BuildDesktopAdOverlay(engine::DesktopAdMediation& mediation) {
    using overlay::AddImage;
    using overlay::AddText;

    engine::SceneObject* canvas = overlay::MakeCanvas("AdOverlay", DesktopAdOverlay::kSortingOrder);
    auto* self = canvas->AddComponent<DesktopAdOverlay>();
    // The button and mediation callbacks hold this Ref and test it before use, as they may be
    // called after the component is gone.
    engine::Ref<DesktopAdOverlay> ref = self;

    // The backdrop catches every press: nothing under an ad can be touched.
    engine::SceneObject* root = engine::CreateUIObject("root", canvas->transform());
    root->rectTransform()->Stretch();
    AddImage(root, "", engine::Color{0.02f, 0.03f, 0.08f, 0.94f});
    self->root_ = root;

    // The braces give anchor, offset and size: here the top left corner, 70 units in and 60 down.
    engine::SceneObject* label =
        widgets::Node(root->transform(), "adLabel", {{0, 1}, {70, -60}, {96, 48}});
    AddImage(label, "UI/pill", engine::Color::Hex("#ffc83d"));
    AddText(widgets::Node(label->transform(), "Text", {kCentre, {0, 0}, {96, 48}}),
            LanOr("lan.adLabel", "Ad"), 24);

    // The "video".
    engine::SceneObject* video =
        widgets::Node(root->transform(), "video", {kCentre, {0, 80}, {kVideoWidth, kVideoHeight}});
    AddImage(video, "", engine::Color::Hex("#4fc3f7"));
    auto* videoButton = video->AddComponent<engine::Button>();
    videoButton->pressedColor = engine::Color::white();
    videoButton->onClick.AddListener([ref] {
        if (ref) ref->OnClickVideo();
    });
    engine::SceneObject* grass =
        widgets::Node(video->transform(), "grass", {{0.5f, 0}, {0, 95}, {kVideoWidth, 190}});
    widgets::AddPicture(grass, "")->color = engine::Color::Hex("#7ccf6a");
    engine::SceneObject* road =
        widgets::Node(video->transform(), "road", {kCentre, {0, -110}, {kVideoWidth, 130}});
    widgets::AddPicture(road, "")->color = engine::Color::Hex("#4a4f5c");
    engine::SceneObject* dashes =
        widgets::Node(road->transform(), "dashes", {kCentre, {0, 0}, {kVideoWidth, 10}});
    // All marks are created at the centre; Animate spreads them by child index, so anything else
    // put under dashes would scroll along as another mark.
    for (int i = 0; i < kDashCount; ++i) {
        engine::SceneObject* dash =
            widgets::Node(dashes->transform(), "dash", {kCentre, {0, 0}, {64, 10}});
        widgets::AddPicture(dash, "")->color = engine::Color::white();
    }
    self->dashes_ = dashes;
    // Starts where Animate puts the car at progress 0; the two positions belong together.
    engine::SceneObject* car =
        widgets::Node(video->transform(), "car", {kCentre, {-270, -110}, {60, 120}});
    widgets::AddPicture(car, "Car/car01");
    car->transform()->SetLocalEulerAngles({0, 0, -90});  // drives to the right
    self->car_ = car;
    engine::SceneObject* gem =
        widgets::Node(video->transform(), "gem", {kCentre, {230, 70}, {80, 80}});
    widgets::AddPicture(gem, "Gem");
    self->gem_ = gem;
    engine::SceneObject* title =
        widgets::Node(video->transform(), "title", {kCentre, {-60, 120}, {460, 80}});
    self->title_ = AddText(title, LanOr("lan.gameTitle", "Lumen Road"), 52);

    // Progress and what is left.
    engine::SceneObject* bar =
        widgets::Node(root->transform(), "progress", {kCentre, {0, -170}, {kVideoWidth, 28}});
    widgets::AddPicture(bar, "UI/bar_bg");
    engine::SceneObject* fillObj =
        widgets::Node(bar->transform(), "fill", {kCentre, {0, 0}, {kVideoWidth, 28}});
    engine::Image* fill = AddImage(fillObj, "UI/bar_fill_blue");
    fill->raycastTarget = false;
    // Filled from the left, so Animate only has to set fillAmount between 0 and 1 and never
    // resizes the bar.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::OriginHorizontal::Left;
    fill->fillAmount = 0;
    self->fill_ = fill;
    engine::SceneObject* countdown =
        widgets::Node(root->transform(), "countdown", {kCentre, {0, -230}, {kVideoWidth, 60}});
    self->countdown_ = AddText(countdown, "", 34);

    // Top right, where every ad has it.
    engine::SceneObject* close =
        widgets::Node(root->transform(), "closeBtn", {{1, 1}, {-70, -60}, {88, 88}});
    AddImage(close, "UI/icon_close");
    close->AddComponent<engine::Button>()->onClick.AddListener([ref] {
        if (ref) ref->OnClickClose();
    });

    root->SetActive(false);
    // Keeping the subscription in a member ties the attachment to this component's life.
    self->presenter_ = mediation.AttachPresenter([ref](engine::AdShowing showing) {
        if (ref) {
            ref->Present(showing);
        } else {
            showing.Closed();  // the player is being torn down: end the ad rather than hang
        }
    });
    return self;
}

}  // namespace lumen
