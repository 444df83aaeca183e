#pragma once
#include "engine/automation/FlowTraces.h"
#include "engine/scene/NodeRef.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

struct HitArea;

// How the game reached an address it opened: behind the parent gate, as an ad's click-through
// (the one way a child's touch may open one without the gate), or neither.
enum class AddressRoute { None, ParentGate, AdClick };

// What the monkey sees of the game, frame by frame, from the engine's side only: the open screen
// and the game time spent on it, whether the game moves on, error lines, addresses opened, quits
// and what a frame costs. It never calls into the game.
//
// The game moves on when a scene is loaded, another screen opens, the hit areas on the screen
// form a set not seen before during this stay on the screen (a spot wiped away, a button sliding
// in, the road bringing new things), the pictures on it a mix not seen before (a part fitted in
// its socket: one socket fewer, one part more), or a hit area looks fainter, bigger or smaller
// than it has yet during the stay (a spot fading as it is rubbed, a tyre filling). Coming back to
// what was seen before (a hint blinking, a tool picked up and put back) is no progress, and
// neither is what the nodes kept across scenes show (a banner that rotates): only the game's
// own scene counts.
class MonkeyWatch {
public:
    struct Hooks {
        std::function<nlohmann::json()> screen;  // "scene" and "index" of the open screen
        std::function<AddressRoute(const std::string& url)> addressRoute;  // empty: none
    };
    static constexpr double kLockSeconds = 600;  // game time without progress that is a lock-up

    // Error lines are read from the log's `logCursor` on (Log::Count). With `scenes` named, a
    // scene the game opens from one of them that is not among them is out of bounds: what
    // happens there is listed but is no fault of the run.
    MonkeyWatch(Hooks hooks, FlowTraces traces, uint64_t logCursor, std::vector<std::string> scenes = {});

    // After each frame; `touch` is the number (from 1) of the touch being played.
    void AfterFrame(int touch, double frameSeconds);
    void Quit(int touch);  // the game asked to quit
    uint64_t Progresses() const { return m_progresses; }  // times the game moved on
    double SecondsWithoutProgress() const { return m_stretch.seconds; }
    bool OutOfBounds() const { return m_outOfBounds; }
    // Whether the hit area has looked fainter, bigger or smaller during this stay on the screen.
    bool Reacted(uint64_t hitArea) const { return m_reacted.count(hitArea) > 0; }
    nlohmann::json Summary() const;  // with "faults": what makes the run fail

private:
    struct Stay {
        int visits = 0;
        double seconds = 0;
    };
    struct Stretch {
        std::string screen;
        int fromTouch = 0;
        double seconds = 0;
    };
    struct Look {  // the extremes a hit area and its picture have shown during the stay
        float alpha, smallest, biggest, smallestPicture, biggestPicture;
    };
    struct ErrorLine {
        int count = 0;
        int firstTouch = 0;
        std::string screen;
    };

    std::string ScreenName() const;  // "main/1"; the scene's name alone when no screen is open
    void WatchScreen(int touch);
    void WatchBounds();  // as a scene opens
    void WatchHitAreas(int touch);
    bool PicturesNew();  // the mix of pictures on the screen (how many of each) not seen in this stay
    bool LooksNew(const HitArea& area);  // and keeps its extremes
    void WatchLog(int touch);
    void WatchAddresses(int touch);
    void Progress(int touch);
    std::vector<std::string> Faults() const;

    Hooks m_hooks;
    FlowTraces m_traces;
    uint64_t m_logCursor;
    size_t m_urlsSeen;

    std::vector<std::string> m_scenes;  // the bounds; empty: none
    bool m_inBounds = false;            // has been on a scene among them
    bool m_outOfBounds = false;
    NodeRef m_sceneRoot;
    std::string m_screen;
    std::vector<std::string> m_screenOrder;  // first visit first
    std::map<std::string, Stay> m_stays;
    std::unordered_set<uint64_t> m_hitAreaSets;  // seen during this stay
    std::unordered_set<uint64_t> m_pictureMixes; // seen during this stay
    std::unordered_map<uint64_t, Look> m_looks;   // by hit area, during this stay
    std::unordered_set<uint64_t> m_reacted;       // hit areas whose look changed, during this stay
    int m_scenesLoaded = 0;

    Stretch m_stretch;  // since the last progress
    bool m_stretchLocked = false;  // listed among the lock-ups
    uint64_t m_progresses = 0;
    Stretch m_longest;
    std::vector<Stretch> m_lockUps;

    std::map<std::string, ErrorLine> m_errors;
    int m_errorCount = 0;
    int m_flowTraces = 0;
    nlohmann::json m_addresses = nlohmann::json::array();
    nlohmann::json m_quits = nlohmann::json::array();

    uint64_t m_frames = 0;
    double m_gameSeconds = 0;
    double m_frameSecondsTotal = 0;
    double m_frameSecondsWorst = 0;
    std::string m_worstScreen;
    int m_worstTouch = 0;
};

}  // namespace engine
