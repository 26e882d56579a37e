#include "app/GameSession.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/Scenes.h"
#include "content/art/Art.h"
#include "content/art/CairoText.h"
#include "content/CatalogueRarities.h"
#include "content/baked/BakedContent.h"
#include "content/scenes/Home.h"
#include "content/scenes/PicturePrefetch.h"
#include "content/scenes/SceneList.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/physics/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/GameRandom.h"
#include "platform/LocalClock.h"
#include "platform/Platform.h"
#include "platform/controls/PlatformControls.h"
#include "platform/SimFirebase.h"

namespace app {


GameSession::GameSession(const Options& options)
    : options_(options), pause_([](bool paused) { engine::World::Get().ApplicationPause(paused); }) {}

GameSession::~GameSession() {
    if (sceneHook_) engine::World::Get().RemoveHook(sceneHook_);
    if (started_ && !quit_) Quit();
    // Services left running by a failed start must not call into this session.
    if (platform::Platform* p = platform::Platform::Get()) p->SetPauseHandler(nullptr);
    if (options_.headless) platform::LocalClock::FollowWallClock();
}

bool GameSession::Start() {
    if (!options_.config.empty()) {
        if (std::string why = platform::SimRemoteConfig::CheckConfigFile(options_.config); !why.empty()) {
            std::fprintf(stderr, "wobble: --config '%s': %s\n", options_.config.c_str(), why.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "wobble: cannot create data folder '%s': %s\n", options_.dataDir.c_str(),
                     ec.message().c_str());
        return false;
    }
    engine::Application::SetDataPath(options_.dataDir);
    std::string prefsError;
    if (!engine::Prefs::Open(options_.dataDir, &prefsError)) {
        std::fprintf(stderr, "wobble: cannot open the saved game: %s\n", prefsError.c_str());
        return false;
    }
    if (options_.seed) GameRandom::Seed(*options_.seed);
    std::string catalogueError;
    if (!CatalogueLoader::LoadDefault(catalogueError)) {
        std::fprintf(stderr, "wobble: %s\n", catalogueError.c_str());
        return false;
    }
    content::UseCatalogueRarities();
    content::RegisterArt(engine::SpriteRegistry::Global());
    // A game started on Home builds it inside this call: its pictures are
    // made on workers while the services start.
    const std::string first = options_.scene.empty() ? kFirstScene : options_.scene;
    const bool baked = options_.baked && content::BakedContent::UseFound(engine::SpriteRegistry::Global());
    if (baked && first == "Home") content::PicturePrefetch::Add(content::HomeScenePictures(), 3);
    // A scene's pictures and opening sounds are made on workers while the
    // current scene still shows (behind its loading screen, or for the few
    // frames a plain load waits).
    if (baked)
        engine::SceneManager::SetLoadAhead([](const std::string& scene) {
            content::PicturePrefetch::LetGoUnlessFor(scene);
            std::shared_future<void> made;
            std::vector<std::string> names = content::ScenePicturesAhead(scene);
            std::vector<std::string> clips = content::SceneSoundsAhead(scene);
            if (!names.empty() || !clips.empty())
                made = content::PicturePrefetch::Add(std::move(names), 3, {}, std::move(clips))->made();
            return made;
        });

    platform::StartOptions po;
    if (options_.seed) po.seed = *options_.seed;
    po.configPath = options_.config;
    po.offline = options_.offline;
    po.dataDir = options_.dataDir;
    platform::Platform::Start(po);
    // The player hears once that progress is not being kept; saving goes on
    // being tried after every change.
    engine::Prefs::SetWriteFailureHandler([](const std::string&) {
        if (auto* p = platform::Platform::Get()) p->toasts().Show(kCannotSaveToast, platform::ToastLength::Long);
    });
    // A full-screen ad covers the app: the game hears it as a pause.
    platform::Platform::Get()->SetPauseHandler([this](bool covered) { pause_.SetCoveredByAd(covered); });
    // Without a window the frames are the only clock: a scripted minute away
    // is a minute for the services' local time too.
    if (options_.headless) platform::LocalClock::FollowFrames();
    // A headless run draws the screen it is told to (the window sets its own).
    if (options_.headless && options_.windowWidth > 0)
        engine::Screen::SetSize(options_.windowWidth, options_.windowHeight);

    renderer_ = std::make_unique<engine::FrameRenderer>(std::make_shared<content::art::CairoTextRasterizer>());
    overlay_ = std::make_unique<ServiceOverlay>(renderer_->textCache());

    std::string error;
    if (!RegisterScenes(error)) {
        std::fprintf(stderr, "wobble: %s\n", error.c_str());
        return false;
    }
    engine::InstallEngineHooks();
    // The window shows frames at the display's pace; a headless run keeps
    // its scene changes on fixed frames, so it plays the same every time.
    engine::SceneManager::SetFramesPaced(!options_.headless);
    // A headless run draws each scene's first frame at once, so its frames stay the same every run.
    sceneHook_ = engine::World::Get().AddHook(engine::FramePhase::SceneChange, [this] {
        holding_ = engine::SceneManager::FramesPaced() && !list_.Commands().empty();
        heldFrames_ = 0;
    });
    engine::World::Get().AddHook(engine::FramePhase::Input,
                                 [] { platform::Platform::PumpMainThread(engine::Time::unscaledDeltaTime()); });
    if (!engine::SceneManager::Exists(first)) {
        std::string known;
        for (auto& n : engine::SceneManager::Names()) known += (known.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "wobble: no scene named '%s' (scenes: %s)\n", first.c_str(), known.c_str());
        return false;
    }
    // The content review scene is not part of play: no ads, no consent form.
    if (first != kReviewScene) CreatePersistentServices();
    engine::SceneManager::LoadScene(first);
    started_ = true;
    return true;
}

void GameSession::Step(float dt) {
    if (options_.headless) platform::LocalClock::Advance(dt);
    engine::World::Get().Step(dt);
}

bool GameSession::SetInBackground(bool away) {
    if (pause_.inBackground() == away) return false;
    if (auto controls = platform::PlatformControls::Running()) controls->SetInBackground(away);
    pause_.SetInBackground(away);
    return true;
}

bool GameSession::saveFailed() const { return engine::Prefs::Current().writeFailed(); }

bool GameSession::quitRequested() const { return engine::Application::isQuitRequested(); }

void GameSession::Quit() {
    if (quit_) return;
    quit_ = true;
    engine::World::Get().ApplicationQuit();
    engine::Prefs::Current().Flush();
    engine::Prefs::SetWriteFailureHandler(nullptr);
    platform::Platform::Shutdown();
}

const engine::FrameDrawList& GameSession::BuildFrame() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    frameHeld_ = false;
    if (holding_) {
        if (MakeGlyphsOfNewScene(width, height)) {
            // The frame tried last lacked nothing: it is this frame.
            holding_ = false;
            std::swap(list_, spare_);
            spare_ = {};
            overlay_->Draw(list_);
            return list_;
        }
        if (heldFrames_ < kMostHeldFrames) {
            ++heldFrames_;
            frameHeld_ = true;
            return list_;
        }
        holding_ = false;
        spare_ = {};
    }
    renderer_->Build(list_, width, height);
    overlay_->Draw(list_);
    return list_;
}

// Records the frame into spare_ with the text cache only listing the labels
// it lacks, makes them (one label at least, more while glyphWork_ lasts) and
// tries again; true once a recording lacked nothing.
bool GameSession::MakeGlyphsOfNewScene(int width, int height) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    engine::TextCache& text = renderer_->textCache();
    bool made = false;
    for (;;) {
        missing_.clear();
        text.CollectMissing(&missing_);
        renderer_->Build(spare_, width, height);
        text.CollectMissing(nullptr);
        if (missing_.empty()) return true;
        if (made && Clock::now() - start >= glyphWork_) return false;
        for (const engine::TextCache::Label& label : missing_) {
            text.Get(label.text, label.style);  // laid out, its glyphs made and kept
            made = true;
            if (Clock::now() - start >= glyphWork_) break;
        }
    }
}

// A screenshot shows the scene as it is, never a frame held back, and
// keeps no pictures of a frame tried meanwhile.
void GameSession::EndHold() {
    holding_ = false;
    spare_ = {};
}

engine::Canvas& GameSession::RenderFrame() {
    EndHold();
    const engine::FrameDrawList& list = BuildFrame();
    int w = list.Width(), h = list.Height();
    if (!frame_ || frame_->Width() != w || frame_->Height() != h) frame_ = std::make_unique<engine::Canvas>(w, h);
    frame_->Draw(list);
    return *frame_;
}

bool GameSession::WriteScreenshot(const std::string& path) {
    // Drawn and encoded a band of rows at a time: the picture only goes to
    // a file, so a screen-sized canvas is never needed for it.
    constexpr int kBandRows = 128;
    EndHold();
    const engine::FrameDrawList& list = BuildFrame();
    engine::PngRowWriter png(list.Width(), list.Height());
    {
        engine::Canvas band(list.Width(), list.Height(), kBandRows);
        for (int top = 0; top < list.Height(); top += kBandRows) {
            band.MoveBand(top);
            band.Draw(list);
            png.Add(band.Target().pixels.data(), band.BandRows());
        }
    }
    // Nor are the frame's commands kept: they hold every picture they draw,
    // which would then outlive its scene until the next screenshot.
    list_.Begin(list_.Width(), list_.Height());
    const bool written = engine::WritePng(path, png.Finish());
    if (!written) {
        engine::Log::Error("Cannot write screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace app
