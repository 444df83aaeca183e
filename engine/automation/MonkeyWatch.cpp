#include "engine/automation/MonkeyWatch.h"

#include "engine/automation/ScreenView.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr int kHitAreaEvery = 6;       // frames between two looks at the hit areas
constexpr size_t kErrorTexts = 50;     // distinct error texts kept; later ones are only counted
constexpr float kFainter = 0.05f;      // alpha below the faintest yet that is a new look
constexpr float kResized = 1.05f;      // size beyond the extremes yet, as a factor, that is a new look

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xbf58476d1ce4e5b9ull;
}

// To whole units of 1 / perUnit (100: hundredths), printed without binary tails.
double Rounded(double v, double perUnit) { return std::round(v * perUnit) / perUnit; }

const char* RouteName(AddressRoute route) {
    switch (route) {
        case AddressRoute::ParentGate: return "parent gate";
        case AddressRoute::AdClick: return "ad click";
        case AddressRoute::None: break;
    }
    return "none";
}

}  // namespace

MonkeyWatch::MonkeyWatch(Hooks hooks, FlowTraces traces, uint64_t logCursor, std::vector<std::string> scenes)
    : m_hooks(std::move(hooks)),
      m_traces(std::move(traces)),
      m_logCursor(logCursor),
      m_urlsSeen(Os::OpenedUrls().size()),
      m_scenes(std::move(scenes)),
      m_sceneRoot(World::Current().sceneRoot().Ref()) {
    WatchBounds();
    m_screen = ScreenName();
    m_screenOrder.push_back(m_screen);
    m_stays[m_screen].visits = 1;
    m_stretch.screen = m_screen;
}

std::string MonkeyWatch::ScreenName() const {
    json report = m_hooks.screen ? m_hooks.screen() : json::object();
    std::string scene = report.value("scene", World::Current().scene().name());
    int index = report.value("index", -1);
    return index < 0 ? scene : scene + "/" + std::to_string(index);
}

void MonkeyWatch::AfterFrame(int touch, double frameSeconds) {
    double dt = Time::deltaTime;
    ++m_frames;
    m_gameSeconds += dt;
    m_stays[m_screen].seconds += dt;
    m_stretch.seconds += dt;
    if (m_stretch.seconds > m_longest.seconds) m_longest = m_stretch;
    if (m_stretch.seconds > kLockSeconds && !m_outOfBounds) {
        if (!m_stretchLocked) m_lockUps.push_back(m_stretch);
        m_stretchLocked = true;
        m_lockUps.back().seconds = m_stretch.seconds;
    }
    m_frameSecondsTotal += frameSeconds;
    if (frameSeconds > m_frameSecondsWorst) {
        m_frameSecondsWorst = frameSeconds;
        m_worstScreen = m_screen;
        m_worstTouch = touch;
    }
    WatchScreen(touch);
    if (m_frames % kHitAreaEvery == 0) WatchHitAreas(touch);
    WatchLog(touch);
    WatchAddresses(touch);
}

void MonkeyWatch::WatchScreen(int touch) {
    NodeRef root = World::Current().sceneRoot().Ref();
    bool loaded = !(root == m_sceneRoot);
    if (loaded) {
        m_sceneRoot = root;
        ++m_scenesLoaded;
        WatchBounds();
    }
    std::string screen = ScreenName();
    if (!loaded && screen == m_screen) return;
    if (screen != m_screen) {
        m_screen = screen;
        Stay& stay = m_stays[screen];
        if (stay.visits++ == 0) m_screenOrder.push_back(screen);
    }
    m_hitAreaSets.clear();
    m_pictureMixes.clear();
    m_looks.clear();
    m_reacted.clear();
    Progress(touch);
}

void MonkeyWatch::WatchBounds() {
    const std::string& scene = World::Current().scene().name();
    bool listed = m_scenes.empty() || std::find(m_scenes.begin(), m_scenes.end(), scene) != m_scenes.end();
    m_inBounds = m_inBounds || listed;
    m_outOfBounds = m_inBounds && !listed;
}

void MonkeyWatch::WatchHitAreas(int touch) {
    std::vector<uint64_t> ids;
    bool newLook = false;
    for (const HitArea& area : ScreenView::HitAreas()) {
        if (!area.enabled || area.kept) continue;
        ids.push_back(area.id);
        newLook = LooksNew(area) || newLook;
    }
    std::sort(ids.begin(), ids.end());
    uint64_t set = ids.size();
    for (uint64_t id : ids) set = Mix(set, id);
    bool newSet = m_hitAreaSets.insert(set).second;
    if (PicturesNew() || newSet || newLook) Progress(touch);
}

bool MonkeyWatch::PicturesNew() {
    std::vector<size_t> sprites;
    for (const Picture& picture : ScreenView::Pictures())
        if (!picture.kept) sprites.push_back(picture.sprite);
    std::sort(sprites.begin(), sprites.end());
    uint64_t mix = sprites.size();
    for (size_t sprite : sprites) mix = Mix(mix, sprite);
    return m_pictureMixes.insert(mix).second;
}

bool MonkeyWatch::LooksNew(const HitArea& area) {
    auto [it, first] = m_looks.try_emplace(area.id, Look{area.alpha, area.size, area.size, area.picture, area.picture});
    if (first) return false;  // a hit area that comes is a new set
    Look& look = it->second;
    // Each extreme moves in steps, so a slow change shows as often as a quick one.
    bool fainter = area.alpha < look.alpha - kFainter;
    bool bigger = area.size > look.biggest * kResized;
    bool smaller = area.size * kResized < look.smallest;
    bool pictureBigger = area.picture > look.biggestPicture * kResized;
    bool pictureSmaller = area.picture * kResized < look.smallestPicture;
    if (fainter) look.alpha = area.alpha;
    if (bigger) look.biggest = area.size;
    if (smaller) look.smallest = area.size;
    if (pictureBigger) look.biggestPicture = area.picture;
    if (pictureSmaller) look.smallestPicture = area.picture;
    if (!fainter && !bigger && !smaller && !pictureBigger && !pictureSmaller) return false;
    m_reacted.insert(area.id);
    return true;
}

void MonkeyWatch::Progress(int touch) {
    ++m_progresses;
    m_stretch = {m_screen, touch, 0};
    m_stretchLocked = false;
}

void MonkeyWatch::WatchLog(int touch) {
    for (const Log::Line& line : Log::Since(m_logCursor)) {
        if (line.level != Log::Level::Error || m_outOfBounds) continue;
        if (m_traces.IsTrace(line.text)) {
            ++m_flowTraces;
            continue;
        }
        ++m_errorCount;
        auto it = m_errors.find(line.text);
        if (it == m_errors.end() && m_errors.size() < kErrorTexts)
            it = m_errors.emplace(line.text, ErrorLine{0, touch, m_screen}).first;
        if (it != m_errors.end()) ++it->second.count;
    }
}

void MonkeyWatch::WatchAddresses(int touch) {
    const std::vector<std::string>& urls = Os::OpenedUrls();
    m_urlsSeen = std::min(m_urlsSeen, urls.size());
    for (; m_urlsSeen < urls.size(); ++m_urlsSeen) {
        const std::string& url = urls[m_urlsSeen];
        AddressRoute route = m_hooks.addressRoute ? m_hooks.addressRoute(url) : AddressRoute::None;
        m_addresses.push_back({{"url", url},
                               {"route", RouteName(route)},
                               {"gate", route == AddressRoute::ParentGate},
                               {"screen", m_screen},
                               {"touch", touch},
                               {"outOfBounds", m_outOfBounds}});
    }
}

void MonkeyWatch::Quit(int touch) { m_quits.push_back({{"touch", touch}, {"screen", m_screen}}); }

std::vector<std::string> MonkeyWatch::Faults() const {
    std::vector<std::string> faults;
    for (const auto& [text, e] : m_errors)
        faults.push_back("error line (" + std::to_string(e.count) + "x, first at touch " + std::to_string(e.firstTouch) +
                         " on " + e.screen + "): " + text);
    if (m_errorCount > 0 && m_errors.size() == kErrorTexts)
        faults.push_back("more error lines than the " + std::to_string(kErrorTexts) + " texts listed");
    for (const Stretch& s : m_lockUps)
        faults.push_back("no progress for " + std::to_string(static_cast<int>(s.seconds)) + " s on " + s.screen +
                         " from touch " + std::to_string(s.fromTouch));
    for (const json& a : m_addresses)
        if (a["route"] == "none" && !a["outOfBounds"].get<bool>())
            faults.push_back("address opened without the parent gate at touch " + a["touch"].dump() + " on " +
                             a["screen"].get<std::string>() + ": " + a["url"].get<std::string>());
    return faults;
}

json MonkeyWatch::Summary() const {
    json screens = json::array();
    for (const std::string& name : m_screenOrder) {
        const Stay& stay = m_stays.at(name);
        screens.push_back({{"screen", name}, {"visits", stay.visits}, {"seconds", Rounded(stay.seconds, 100)}});
    }
    json errors = json::array();
    for (const auto& [text, e] : m_errors)
        errors.push_back({{"text", text}, {"count", e.count}, {"firstTouch", e.firstTouch}, {"screen", e.screen}});
    double mean = m_frames ? m_frameSecondsTotal / static_cast<double>(m_frames) : 0;
    return {{"frames", m_frames},
            {"gameSeconds", Rounded(m_gameSeconds, 100)},
            {"screens", std::move(screens)},
            {"scenesLoaded", m_scenesLoaded},
            {"longestWithoutProgress",
             {{"seconds", Rounded(m_longest.seconds, 100)}, {"screen", m_longest.screen}, {"fromTouch", m_longest.fromTouch}}},
            {"addresses", m_addresses},
            {"quits", m_quits},
            {"crashes", 0},
            {"errors", {{"count", m_errorCount}, {"lines", std::move(errors)}}},
            {"flowTraces", m_flowTraces},
            {"frameMs",
             {{"worst", Rounded(m_frameSecondsWorst * 1e3, 1000)},
              {"mean", Rounded(mean * 1e3, 1000)},
              {"worstScreen", m_worstScreen},
              {"worstTouch", m_worstTouch}}},
            {"faults", Faults()}};
}

}  // namespace engine
