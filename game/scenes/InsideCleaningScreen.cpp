#include "game/scenes/InsideCleaningScreen.h"

#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/Button.h"
#include "game/framework/ScenesManager.h"
#include "game/garage/Scene_2_Manager.h"
#include "game/garage/ToolCleaner.h"
#include "game/garage/ToolDry.h"
#include "game/scenes/BannerBand.h"
#include "game/scenes/HandTools.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/WashScreenParts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

namespace {

using engine::Node;
using engine::Vec3;

constexpr int kWindows = 4;  // the windows with work on them; more are drawn for the look
constexpr float kWindowHalfWidth = 0.31f;  // of a window's picture at scale 1

// The interior is drawn in decks, each in its own units 2 tall: in landscape one deck fills the
// window; in portrait two decks, one above the other, share the windows with work.
struct Layout {
    float deckScale;
    std::vector<float> deckY;  // world y of each deck's middle
    float columnRight;         // the buttons' right side, in deck units: nothing is drawn under them
    float halfWidth;           // of the window, in deck units
    float arrowY, arrowScale;
    float bucketY, boxY, bucketScale;  // the hand's litter bucket and toy box
    int WindowsPerDeck() const { return kWindows / int(deckY.size()); }
    // The windows with work lie between the buttons and the window's right edge.
    float Window(int w) const {
        float first = columnRight + kFromEdges, last = halfWidth - kFromEdges;
        return first + (last - first) * float(w) / float(WindowsPerDeck() - 1);
    }
    float Spacing() const { return Window(1) - Window(0); }
    static constexpr float kFromEdges = 0.36f;  // a window's middle from the buttons or the edge
};

// A wide deck needs about this many of its units right of the buttons for its four windows; in a
// window nearer to square it is drawn smaller.
constexpr float kDeckRoom = 2.95f;
// In a deck's units, with their hit areas: the highest reach of the cobwebs along the ceiling
// and the lowest of the one by the last window.
constexpr float kWebsTop = 0.85f, kWebsBottom = -0.67f;
constexpr float kBucketGap = 0.03f;  // between a bucket's top and the window's top edge

// Every piece of work keeps clear of the banner's band: a deck stands as high as its last cobweb
// needs (as far as its ceiling's cobwebs allow, then it is drawn smaller); in portrait the decks
// hang from the window's top, as small as keeps the lower one's last cobweb clear. The hand's
// buckets stand at the window's top, over windows whose work is done or still to come while the
// hand is out, and clear of the things on the seats, which they would hide from the hand; in
// portrait the toy box stands between the decks.
void PlaceBuckets(Layout& l) {
    float floor = PlayBottom();
    if (l.deckY.size() == 1) {
        l.deckScale = std::min(l.deckScale, (1 - floor) / (kWebsTop - kWebsBottom));
        l.deckY = {std::max(0.f, floor - kWebsBottom * l.deckScale)};
        l.bucketScale = 0.85f;
        l.bucketY = l.boxY = 1 - kBucketGap - kBucketTall * l.bucketScale / 2;
        return;
    }
    float s = std::min(l.deckScale, (1 - floor) / (3 - kWebsBottom));
    l.deckScale = s;
    l.deckY = {1 - s, 1 - 3 * s};
    l.bucketScale = 0.55f;
    l.bucketY = 1 - kBucketGap - kBucketTall * l.bucketScale / 2;
    l.boxY = 1 - 2 * s;
}

Layout MakeLayout() {
    float a = engine::Screen::Aspect();
    float column = WashButtonColumn().RightFromEdge();
    float scale = a >= 1 ? std::min(1.f, (2 * a - column) / kDeckRoom) : 0.5f;
    Layout l{.deckScale = scale, .deckY = {0}, .columnRight = 0, .halfWidth = 0, .arrowY = -0.55f, .arrowScale = 0.85f};
    if (a < 1) {
        l.deckY = {0.5f, -0.5f};
        l.arrowY = -0.72f;
        l.arrowScale = 0.6f;
    }
    PlaceBuckets(l);
    l.columnRight = (column - a) / l.deckScale;
    l.halfWidth = a / l.deckScale;
    return l;
}

// What the children left on the seats, one piece of litter and one toy by every window.
struct Leftovers {
    const char* litter;
    const char* toy;
};
constexpr Leftovers kLeftovers[kWindows] = {{"can", "ball"}, {"banana", "duck"}, {"paper", "bear"}, {"wrapper", "toy_car"}};
constexpr float kItemZ = -0.32f;  // nearer than the windows' work and the cobwebs (-0.3)

// The work of one deck: the windows' grime and wet, the litter and toys on the seats (clear of
// where the hand's buckets stand) and the cobwebs, at the same places whatever the furniture;
// `first` numbers them on from the decks above.
void AddWork(Node& deck, const Layout& l, int first) {
    float sp = l.Spacing();
    for (int w = 0; w < l.WindowsPerDeck(); ++w) {
        int k = first + w;
        std::string n = std::to_string(k);
        float x = l.Window(w);
        AddWashSpot(deck, "Smudge" + n, "dirt", "wash/smudge_" + std::to_string(k % 2), {x - 0.08f, 0.24f, -0.3f}, 5, kSprayReach);
        AddWashSpot(deck, "Drop" + n, "water", "wash/drop", {x + 0.17f, 0.4f, -0.3f}, 5, 1.4f);
        // The litter and toys are met before the cobwebs, as they are drawn over them, so the
        // hand takes them wherever a child sees them.
        AddHandItem(deck, "Litter" + n, "mud", kLeftovers[k].litter, {x - 0.17f, -0.2f, kItemZ}, 1);
        AddHandItem(deck, "Toy" + n, "toy", kLeftovers[k].toy, {x + 0.17f, k % 2 ? -0.22f : -0.18f, kItemZ}, 1);
        bool last = w == l.WindowsPerDeck() - 1;
        Vec3 web = last ? Vec3{x + 0.1f, -0.46f, -0.3f} : Vec3{x + sp / 2, 0.64f, -0.3f};
        Node* node = deck.CreateChild("Web" + n);
        node->SetTag("web");
        node->SetLocalPosition(web);
        node->Add<engine::BoxCollider2D>().SetSize({0.42f, 0.42f});
        AddWashSprite(*node, "Picture", "wash/web", {}, 6, 0.5f);
    }
}

struct Theme {
    const char* name;
    int wall;     // "wash/interior_<wall>", also its windows "wash/window_<wall>"
    const char* seat;
    bool poles;
};

// The windows, seats and handrails along a deck, for the look, where the window shows them and
// the buttons do not cover them.
void AddFurniture(Node& deck, const Theme& theme, const Layout& l) {
    float sp = l.Spacing(), windowScale = std::min(1.f, sp / 0.8f), half = kWindowHalfWidth * windowScale;
    for (int k = -3; k < l.WindowsPerDeck() + 3; ++k) {
        float x = l.Window(0) + sp * float(k);
        if (x - half < l.columnRight || x - half > l.halfWidth) continue;
        std::string n = std::to_string(k + 3);
        AddWashSprite(deck, "Window" + n, "wash/window_" + std::to_string(theme.wall), {x, 0.3f, 0.6f}, -8, windowScale);
        AddWashSprite(deck, "Seat" + n, theme.seat, {x, -0.34f, 0.4f}, -6, windowScale);
        if (!theme.poles) continue;
        AddWashSprite(deck, "Pole" + n, "wash/pole", {x + sp / 2, 0.07f, 0.5f}, -7);
        for (float f : {0.25f, 0.75f}) AddWashSprite(deck, "Strap" + n, "wash/strap", {x + sp * f, 0.46f, 0.5f}, -7);
    }
}

// One deck shows its whole tall wall, which reaches past the window; stacked decks show only the
// band of it that is one deck tall (2 units of its middle), the lowest one also all of it below,
// down to the window's bottom.
void CutToDeck(Node& wall, bool lowest) {
    auto* sprite = wall.Get<engine::SpriteRenderer>();
    if (!sprite || !sprite->sprite) return;
    const engine::Sprite& whole = *sprite->sprite;
    float middle = whole.rect.center().y, half = whole.pixelsPerUnit;
    float bottom = lowest ? whole.rect.min.y : middle - half;
    engine::Vec2 pivot{whole.pivot.x, (middle - bottom) / (middle + half - bottom)};  // the deck's middle stays on the node
    sprite->sprite = engine::Sprite::Create(whole.texture, {{whole.rect.min.x, bottom}, {whole.rect.max.x, middle + half}}, pivot,
                                            whole.pixelsPerUnit, {}, whole.name);
}

engine::Resources::Template Interior(Theme theme, Layout l) {
    return [theme, l](Node& parent) {
        Node* interior = parent.CreateChild(theme.name);
        interior->SetLocalPosition({0, 0, 2});
        bool oneDeck = l.deckY.size() == 1;
        for (size_t d = 0; d < l.deckY.size(); ++d) {
            Node* deck = interior->CreateChild("Deck" + std::to_string(d));
            deck->SetLocalPosition({0, l.deckY[d], 0});
            deck->SetLocalScale({l.deckScale, l.deckScale, 1});
            Node& wall = AddWashSprite(*deck, "Wall", "wash/interior_" + std::to_string(theme.wall), {0, 0, 1}, -10);
            if (!oneDeck) CutToDeck(wall, d + 1 == l.deckY.size());
            StretchToCover(wall, 4 * l.deckScale);
            AddFurniture(*deck, theme, l);
            AddWork(*deck, l, int(d) * l.WindowsPerDeck());
        }
        return interior;
    };
}

// The arrow to the road waits off the right edge; the cobweb cleaner brings it in, where it
// pulses up to 1.05 times its size clear of the banner's band.
Node& AddRoadArrow(Node& view, const Layout& l) {
    constexpr float kPulsed = 1.05f;
    Node& arrow = AddWashArrow(view, "ArrowNextScene", "trigger", "arrow_road", l.arrowScale);
    float below = arrow.Get<engine::BoxCollider2D>()->size().y / 2 * arrow.localScale().y * kPulsed;
    arrow.SetLocalPosition({engine::Screen::Aspect() + 0.6f, AbovePlayBottom(l.arrowY, below), -0.5f});
    return arrow;
}

}  // namespace

Scene_2_Manager& AddInsideCleaningScreen(Node& root, ScenesManager& flow) {
    Layout l = MakeLayout();
    auto& screen = AddScreen<Scene_2_Manager>(root, flow, {"InsideCleaningManager", "InsideCleaning", "", "musicWash"});
    Node* view = screen.SceneGO.Get();

    const Theme themes[] = {{"InteriorSeats", 0, "wash/seat_red", false},
                            {"InteriorWindows", 1, "wash/seat_blue", false},
                            {"InteriorHandrails", 2, "wash/seat_green", true}};
    for (const Theme& theme : themes) screen.Backs.push_back(Interior(theme, l));

    const char* names[] = {"BtnSpray", "BtnHandToy", "BtnDryer", "BtnCleaner"};
    Button* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = &AddWashButton(*view, names[i], i, screen, i ? buttons[i - 1] : nullptr);
        screen.Buttons.push_back(buttons[i]->node().Ref());
    }
    AddWashSpray(*buttons[0]);
    AddHandToyTool(*buttons[1], *view, l.bucketY, l.boxY, l.bucketScale);
    AddWashTool<ToolDry>(*buttons[2], "ToolDry", "dryer", {0.043f, 0.825f});
    auto& cleaner = AddWashTool<ToolCleaner>(*buttons[3], "ToolCleaner", "cleaner", {0.359f, 0.788f});
    Node& swirl = AddWashSprite(*cleaner.ToolGO, "Stream", "wash/cleaner_swirl", {}, 31);
    PlaceAtTip(cleaner, swirl, {});
    swirl.SetActive(false);
    cleaner.Stream = swirl.Ref();
    cleaner.ArrowNextScene = AddRoadArrow(*view, l).Ref();
    CelebrateOnFinish(cleaner, flow);  // the last station is done
    return screen;
}

}  // namespace game
