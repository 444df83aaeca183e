#include "engine/app/App.h"

#include "engine/audio/Mixer.h"
#include "engine/automation/AutomationDriver.h"
#include "engine/automation/Monkey.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/net/GzipTask.h"
#include "engine/net/HttpClient.h"
#include "engine/os/Os.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/World.h"
#include "engine/storage/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

namespace engine {

namespace {
constexpr float kMaxFrameTime = 0.1f;  // a stall is not replayed as one giant step
constexpr auto kShowEvery = std::chrono::microseconds(16667);  // a display's refresh
constexpr float kQuitGrace = 2.f;      // seconds the requests in flight at quit get to finish
}  // namespace

App::App(CommandLine options) : m_options(std::move(options)) {}

App::~App() {
    m_world.reset();
    m_backend.reset();
    Mixer::Install(nullptr);
    SettingsStore::Close();
}

int App::Run(const StartFn& start) {
    std::jthread fontList = FontLibrary::LoadFontListAhead();  // while the window opens
    Screen::SetSize(m_options.width, m_options.height);
    m_seed = m_options.seedGiven ? m_options.seed : static_cast<uint64_t>(Clock::now().time_since_epoch().count());
    Random::Seed(m_seed);
    if (m_options.headless || m_options.monkey > 0) {
        const char* who = m_options.headless ? "headless" : "monkey";
        Os::SetUrlOpener([who](const std::string& url) { Log::Info("{}: not opening {}", who, url); });
    }
    if (m_options.headless) {
        m_backend = Backend::CreateHeadless();
    } else {
        std::string error;
        m_backend = Backend::CreateWindowed(m_options.width, m_options.height, &error);
        if (!m_backend) {
            std::cerr << "bus-garage: " << error << std::endl;
            return 1;
        }
    }
    SettingsStore::OpenFile(m_options.DataDirOrDefault());

    m_world = std::make_unique<World>();
    m_world->SetFixedClock(m_options.fixedDt > 0);
    m_start = start;
    start();

    m_frameBegin = Clock::now();
    int code = !m_options.script.empty() ? RunScript() : m_options.monkey > 0 ? RunMonkey() : (RunLoop(), 0);
    SettingsStore::Save();
    // The last session report has just been sent: it must leave the process before the client ends.
    HttpClient::Shutdown(kQuitGrace);
    return code;
}

void App::Frame(float dt, bool draw) {
    // A fixed-step run is faster than real time: give loopback replies a moment to arrive so
    // that the in-process services answer within the game time they would on a phone.
    if (m_options.fixedDt > 0) {
        HttpClient::WaitForActivity(2);
        GzipTask::WaitForWorkers(2);
        if (m_settle) m_settle();
    }
    if (!m_backend->PumpEvents()) {
        m_closed = true;
        UserQuit();
    }
    if (!draw) {
        m_world->Frame(dt);
        return;
    }
    m_world->Frame(dt, [this] { m_backend->Draw(); });
    m_shown = false;
    // A driven run goes faster than real time: its window shows at most a frame a refresh, and
    // (beforeReply) the frame each reply describes.
    if (m_options.script.empty() || Clock::now() - m_lastShown >= kShowEvery) Show();
}

void App::Show() {
    if (m_shown) return;
    m_backend->Present();
    m_shown = true;
    m_lastShown = Clock::now();
}

void App::Pace() {
    if (m_options.headless) return;
    auto budget = std::chrono::duration<double>(1.0 / std::max(1, Os::TargetFrameRate()));
    std::this_thread::sleep_until(m_frameBegin + std::chrono::duration_cast<Clock::duration>(budget));
}

float App::FrameTime() {
    auto now = Clock::now();
    float real = std::min(std::chrono::duration<float>(now - m_frameBegin).count(), kMaxFrameTime);
    m_frameBegin = now;
    return m_options.fixedDt > 0 ? m_options.fixedDt : real;
}

int App::RunScript() {
    AutomationDriver::Hooks hooks{
        [this] { Frame(m_options.fixedDt, true); },
        [this](const std::string& path) { return m_backend->Screenshot(path); },
        m_screenReport,
        m_sceneLoader,
        m_adsReport,
        [this] { UserQuit(); },
        m_requestLog,
        m_adAsk,
        [this] { Show(); },
        [this](int touches) { return TheMonkey().Play(touches, Log::Count()); },
    };
    AutomationDriver driver(hooks, std::cout);
    if (m_options.script == "-") {
        driver.Run(std::cin);
        return 0;
    }
    std::ifstream file(m_options.script);
    if (!file) {
        std::cerr << "bus-garage: cannot read script " << m_options.script << std::endl;
        return 1;
    }
    driver.Run(file);
    return 0;
}

void App::UserQuit() {
    if (m_quitPath) m_quitPath();
    Os::Quit();  // whatever the path did, the user's quit ends the loop
}

void App::RunLoop() {
    for (long frame = 0; m_options.frames < 0 || frame < m_options.frames; ++frame) {
        Pace();
        Frame(FrameTime(), true);
        if (Os::QuitRequested()) break;
    }
}

int App::RunMonkey() {
    // Error lines count from the process's start: the game's start-up is played too.
    nlohmann::json summary = TheMonkey().Play(static_cast<int>(m_options.monkey), 0);
    std::cout << summary.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    return summary["faults"].empty() ? 0 : 3;
}

Monkey& App::TheMonkey() {
    if (!m_monkey) {
        Monkey::Hooks hooks{
            [this] {
                Settle();
                Frame(FrameTime(), !m_options.headless);  // headless, no one sees the frames: none is drawn
                return !m_closed;
            },
            [this] { Pace(); },
            m_screenReport,
            m_addressRouter,
            [this] { Relaunch(); },
            m_sceneLoader,
        };
        m_monkey = std::make_unique<Monkey>(std::move(hooks), m_seed);
        m_monkey->SetBounds(m_options.monkeyScenes);
    }
    return *m_monkey;
}

void App::Settle() {
    // The in-process services answer within a frame's time on any machine; waiting for them
    // and the workers their answers go through makes a seed play the same run.
    constexpr float kMostSeconds = 1;
    HttpClient::Settle(kMostSeconds);
    GzipTask::WaitForWorkers(static_cast<int>(kMostSeconds * 1000));
}

void App::Relaunch() {
    Log::Info("monkey: the game quit; it starts again");
    Input::Reset();
    m_world.reset();
    Os::CancelQuit();
    m_world = std::make_unique<World>();
    m_world->SetFixedClock(m_options.fixedDt > 0);
    m_start();
}

}  // namespace engine
