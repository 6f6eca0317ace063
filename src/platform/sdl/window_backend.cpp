/*
 * Runs the game in a desktop window: SDL events become BackendEvents, and each Frame is drawn,
 * scaled, between bars. The rectangle game_ ties the two together: UpdateOutputSize derives it
 * from the renderer's output size, DrawWindow draws into it and ToScreen maps pointers back
 * through it, so it must be refreshed whenever the output changes. Present keeps its frame in
 * last_ so that ReadPixels can draw the same picture again. The constructor may stop half way with
 * error_ set, which is why CreateWindowBackend checks ok() before handing the backend out.
 */
#include "platform/sdl/window_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/sdl/pixel_readback.h"
#include "platform/sdl/process_memory.h"
#include "platform/sdl/startup_rasters.h"
#include "platform/sdl/window_icon.h"

namespace engine::sdl {
namespace {

// Mouse buttons as the engine numbers them: 0 left, 1 right, 2 middle.
int ButtonId(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Translate drops a button with a negative id, so extra mouse buttons do not reach the
        // game.
        default:
            return -1;
    }
}

// The bars around the game: the outline navy of the art.
constexpr SDL_Color kBars{0x1b, 0x23, 0x40, 255};

}  // namespace

SDL_Rect WindowBackend::Letterbox(int width, int height, int outW, int outH) {
    if (width <= 0 || height <= 0 || outW <= 0 || outH <= 0) return {0, 0, 1, 1};
    const double scale =
        std::min(static_cast<double>(outW) / width, static_cast<double>(outH) / height);
    const int w = std::clamp(static_cast<int>(std::lround(width * scale)), 1, outW);
    const int h = std::clamp(static_cast<int>(std::lround(height * scale)), 1, outH);
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

// Picks the largest window of the game's aspect that fits the desktop, never above the game's own
// size. For 1080 x 1920 on a usable 1920 x 1000, the height left is 940, the scale about 0.49 and
// the window about 528 x 940. A usable side of 0 sets no limit.
SDL_Point WindowBackend::FitWindow(int width, int height, const SDL_Rect& usable) {
    // Leave room for the title bar.
    const double roomW = usable.w > 0 ? usable.w : width;
    const double roomH = usable.h > 0 ? usable.h * 0.94 : height;
    const double scale = std::min({1.0, roomW / width, roomH / height});
    return {std::max(1, static_cast<int>(std::floor(width * scale))),
            std::max(1, static_cast<int>(std::floor(height * scale)))};
}

// Order matters here: the window comes first because its pixel size tells what to rasterise ahead,
// then the renderer, then the drawer built on it. Each failure sets error_ and returns, leaving
// later members null, which the destructor allows for.
WindowBackend::WindowBackend(const WindowOptions& options)
    : libraries_(SdlLibraries::Video::Display), aspectW_(options.width), aspectH_(options.height) {
    if (!libraries_.ok()) {
        error_ = libraries_.error();
        return;
    }
    SDL_Rect usable{0, 0, options.width, options.height};
    // The call may have touched the rectangle before failing, so the game's own size is put back
    // as the fallback.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, options.width, options.height};
    // An explicit window size counts only when both sides are given; it is then used as it is,
    // without fitting it to the desktop.
    const SDL_Point size = options.windowWidth > 0 && options.windowHeight > 0
                               ? SDL_Point{options.windowWidth, options.windowHeight}
                               : FitWindow(options.width, options.height, usable);
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    // The icon and the first frame's backdrop are rasterised while the renderer starts.
    int pixelsW = size.x, pixelsH = size.y;
    // On a high-density display the window has more pixels than points, and the backdrop must
    // match the pixels. The values set above stand in case the call leaves them alone.
    SDL_GetWindowSizeInPixels(window_, &pixelsW, &pixelsH);
    const SDL_Rect expected = Letterbox(aspectW_, aspectH_, pixelsW, pixelsH);
    StartupRasters ahead(options.assetsRoot, options.firstPicture, expected.w, expected.h);
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        Log::Info(std::string("no accelerated renderer (") + SDL_GetError() +
                  "), drawing in software");
        // Without the vsync flag as well, so this second attempt asks for as little as possible.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        Log::Debug(std::string("window: drawing with SDL's ") + info.name + " renderer");
    // Large art is rasterised on a worker, so a picture never stalls the window's frame.
    drawer_ = std::make_unique<DrawListRenderer>(renderer_, options.assetsRoot, true);
    // Sets game_, which the size check for the picture below relies on.
    UpdateOutputSize();
    std::string iconError;
    SDL_Surface* icon = ahead.TakeIcon(iconError);
    SetWindowIcon(window_, icon, iconError);
    if (icon) SDL_FreeSurface(icon);
    SDL_Surface* picture = ahead.TakePicture();
    // The cache keys a raster by its exact size, so a picture of another size would not be found
    // by the first draw. Adopt takes the surface over; only the other branch has to free it.
    if (picture && game_.w == ahead.width() && game_.h == ahead.height()) {
        drawer_->textures().Adopt(ahead.picture(), ahead.width(), ahead.height(), picture);
    } else if (picture) {
        SDL_FreeSurface(picture);  // the window came out another size than asked
    }
}

// Called by Present after the first frame. The flag is set before the attempt, so a failure is
// logged once and not tried again every frame.
void WindowBackend::OpenControllers() {
    // Controllers plugged in already arrive as device-added events once the subsystem runs.
    controllersStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info(std::string("no game controllers (") + SDL_GetError() + ")");
}

// Also runs for a backend whose constructor stopped early, hence the null checks. Controllers are
// closed while their subsystem still runs, and the libraries_ member is destroyed only after this
// body.
WindowBackend::~WindowBackend() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The drawer's textures belong to the renderer, and destroying the renderer first would leave
    // the caches freeing textures that are already gone.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Call after anything that can change the drawable's size. With a stale game_, the picture and the
// pointer positions would both be off.
void WindowBackend::UpdateOutputSize() {
    if (!renderer_) return;
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    game_ = Letterbox(aspectW_, aspectH_, outputWidth_, outputHeight_);
}

void WindowBackend::ToggleFullscreen() {
    // SDL's desktop fullscreen flag includes the plain fullscreen bit, so either mode counts as
    // full and is left.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("fullscreen: ") + SDL_GetError());
    // Done at once instead of waiting for the size event, so events handled before it already map
    // to the new area.
    UpdateOutputSize();
}

// Takes a device index, which SDL may reassign as devices come and go; controllers_ is therefore
// keyed by the instance id, which stays with the device while it is connected.
void WindowBackend::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts opens of the same controller, so this close only undoes the one above and the
    // stored handle stays valid.
    if (controllers_.contains(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    controllers_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("game controller: ") + (name ? name : "unnamed"));
}

// Turns window points into game pixels with y pointing up. With a 500 x 300 window, a 1000 x 600
// output and the game 800 x 600 at x 100, the point (250, 50) scales to (500, 100), loses the bar
// to become (400, 100) and is returned as (400, 500). A point at x 20 would land at -60 and is
// held at 0.
Vec2 WindowBackend::ToScreen(float windowX, float windowY) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    // On high-density displays the drawable has more pixels than the window has points.
    const float sx = w > 0 ? static_cast<float>(outputWidth_) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(outputHeight_) / h : 1.0f;
    // Into the game's area; a pointer on the bars counts at the nearest edge of the game.
    const float x =
        std::clamp(windowX * sx - static_cast<float>(game_.x), 0.0f, static_cast<float>(game_.w));
    const float y =
        std::clamp(windowY * sy - static_cast<float>(game_.y), 0.0f, static_cast<float>(game_.h));
    return {x, static_cast<float>(game_.h) - y};
}

// Only a finger going down may get a new id; a move or lift of an unknown finger yields -1 and is
// ignored by Translate. Ids run 0, 3, 4 and so on, and the first free one is taken: with 0, 3 and
// 4 down, lifting the first finger gives 0 to the next one.
int WindowBackend::PointerForFinger(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The first finger is pointer 0, as a phone reports its first touch as the mouse;
    // others skip the right and middle buttons' ids.
    int id = 0;
    auto taken = [this](int candidate) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [candidate](const auto& f) { return f.second == candidate; });
    };
    while (taken(id)) id = id == 0 ? 3 : id + 1;
    fingers_[finger] = id;
    return id;
}

// Appends what one SDL event means to the game, which may be nothing, one event or several. Size,
// fullscreen and controller changes are handled here as a side effect.
void WindowBackend::Translate(const SDL_Event& e, std::vector<BackendEvent>& out) {
    using Kind = BackendEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            out.push_back({Kind::Quit});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back({Kind::Pause});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back({Kind::Resume});
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Losing focus and being minimised can both happen for one user action, so Pause
                // may arrive twice in a row; the same goes for Resume below.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.push_back({Kind::Pause});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    out.push_back({Kind::Resume});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateOutputSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry these
            const int id = ButtonId(e.button.button);
            if (id < 0) break;
            const Vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            BackendEvent ev{e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp};
            ev.pointerId = id;
            ev.x = p.x;
            ev.y = p.y;
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEMOTION: {
            // Left out for the same reason as the button events: SDL also reports touches as a
            // made-up mouse, and each would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            BackendEvent ev{Kind::PointerMove};
            ev.x = p.x;
            ev.y = p.y;
            out.push_back(ev);  // pointer 0 also moves the mouse position
            // A held right or middle button is a pointer of its own and needs its own moves to
            // drag. Moving with the right button down gives two events at the same place, the
            // second with id 1.
            if (e.motion.state & SDL_BUTTON_RMASK) {
                ev.pointerId = 1;
                out.push_back(ev);
            }
            if (e.motion.state & SDL_BUTTON_MMASK) {
                ev.pointerId = 2;
                out.push_back(ev);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            BackendEvent ev{Kind::Wheel};
            // SDL reports the reversed scrolling direction beside the value; undoing it gives the
            // same sign for the same wheel turn on every setting. preciseY keeps the fractions of
            // smooth wheels and touchpads.
            ev.wheelY =
                e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            out.push_back(ev);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const int id = PointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            // Finger positions are 0..1 over the window.
            BackendEvent ev{e.type == SDL_FINGERDOWN ? Kind::PointerDown
                            : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                     : Kind::PointerMove};
            ev.pointerId = id;
            // Scaled up to window points first, because that is what ToScreen expects.
            int w = 1, h = 1;
            SDL_GetWindowSize(window_, &w, &h);
            const Vec2 p =
                ToScreen(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            ev.x = p.x;
            ev.y = p.y;
            out.push_back(ev);
            // Only after the event is out, so the lift still carries the finger's id; from here on
            // the id is free for another finger.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat in SDL; without this the game would see several KeyDowns for one
            // press.
            if (e.key.repeat) break;
            // The key is still passed on to the game below.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            BackendEvent ev{e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp};
            ev.key = e.key.keysym.sym;
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one, below, it is the
            // instance id that controllers_ is keyed by.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The controller's buttons reach the game as keys of their own.
            const int key = keys::GamepadButton(e.cbutton.button);
            // 0 stands for a button without a key, so it is not sent on.
            if (key == 0) break;
            BackendEvent ev{e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp};
            ev.key = key;
            out.push_back(ev);
            break;
        }
        default:
            break;
    }
}

// Empties SDL's queue into out without clearing it first; whatever TakeInjected adds follows SDL's
// own events.
void WindowBackend::PollEvents(std::vector<BackendEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
    TakeInjected(out);
}

// Takes the frame over and holds it until the next one, since ReadPixels may ask for it at any
// time in between.
void WindowBackend::Present(Frame frame) {
    last_ = std::move(frame);
    DrawWindow(last_);
    SDL_RenderPresent(renderer_);
    // Not before the first frame is on screen: looking for controllers takes a while.
    if (!controllersStarted_) OpenControllers();
    LogMemory();
}

void WindowBackend::LogMemory() {
    const Uint64 now = SDL_GetTicks64();
    // The time is moved on only when a line is really written, so switching to Debug level later
    // does not have to wait out a minute that began unseen. At most one line a minute follows.
    if (now < nextMemoryLog_ || Log::Level() != LogLevel::Debug) return;
    nextMemoryLog_ = now + 60'000;
    const ProcessMemory process = ReadProcessMemory();
    TextureCache& textures = drawer_->textures();
    TextCache& texts = drawer_->texts();
    Log::Debug("memory: resident " + Megabytes(process.residentBytes) + ", heap " +
               Megabytes(process.heapInUseBytes) + " in use and " +
               Megabytes(process.heapFreeBytes) + " free; textures " +
               std::to_string(textures.textureCount()) + " (" + Megabytes(textures.bytes()) +
               "), texts " + std::to_string(texts.size()) + " (" + Megabytes(texts.bytes()) +
               "), render textures " + std::to_string(drawer_->renderTextureCount()) + " (" +
               Megabytes(drawer_->renderTextureBytes()) + ")");
}

void WindowBackend::DrawWindow(const Frame& frame) {
    // Straight into the window: the bars, then the game into its area. A picture of the
    // game's size drawn first and copied in would cost a screen of memory and a full copy
    // every frame.
    SDL_RenderSetScale(renderer_, 1, 1);
    // Scale, viewport and clip persist in an SDL renderer, so they are reset together; whatever
    // the last Render left set would otherwise carry over into this frame.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    drawer_->Render(frame, &game_);
}

Pixels WindowBackend::ReadPixels() {
    // After a present the back buffer holds nothing defined, so draw the window again: the
    // picture is the window as the player sees it, bars and all.
    DrawWindow(last_);
    // Read before any present, while the back buffer still holds what was just drawn.
    return PixelsOfRenderer(renderer_);
}

bool WindowBackend::SavePng(const std::filesystem::path& file, std::string& error) {
    return SavePixelsPng(ReadPixels(), file, error);
}

// On failure the reason goes into error and the half-built backend is destroyed on return, which
// closes what it had opened. On success error is left untouched.
std::unique_ptr<SdlBackend> CreateWindowBackend(const WindowOptions& options, std::string& error) {
    auto backend = std::make_unique<WindowBackend>(options);
    if (!backend->ok()) {
        error = backend->error();
        return nullptr;
    }
    return backend;
}

}  // namespace engine::sdl
