#include "game/scenes/HandTools.h"

#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/framework/Button.h"
#include "game/garage/ToolHand.h"
#include "game/garage/ToolHandToy.h"
#include "game/scenes/BannerBand.h"
#include "game/scenes/WashScreenParts.h"

#include <cmath>
#include <string>

namespace game {

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

constexpr int kBucketOrder = 40;
// Before the bus and the interiors but behind the station buttons and a resting tool, so that a
// bucket standing over a tool's rest place never hides the tool from the finger.
constexpr float kBucketZ = 0.3f;

bool Landscape() { return engine::Screen::Aspect() >= 1; }

// The open hand is the tool's in-hand picture; the fist is drawn at the same place.
template <class T> T& AddHand(Button& button, std::string name) {
    T& tool = AddWashTool<T>(button, std::move(name), "hand", {0.55f, 0.55f});
    Node& fist = AddWashSprite(tool.node(), "HandClosed", "wash/hand_closed", tool.ToolGO->localPosition(), 30);
    fist.SetActive(false);
    tool.HandOpened = tool.ToolGO;
    tool.HandClosed = fist.Ref();
    // From the drop over the bucket's opening down into it.
    tool.mac_y = {{0, 0.5f, 0, 0}, {0.5f, -0.05f, -2.6f, 0}};
    return tool;
}

// A bucket waiting off screen (the tool brings it in): its back behind a falling item, its front
// before it, and a hit area for the hand's tip, clear of the banner's band.
Node& AddBucket(Node& view, std::string name, const std::string& tag, const std::string& art, Vec3 at, float scale) {
    Node& bucket = *view.CreateChild(std::move(name));
    bucket.SetLocalPosition(at);
    bucket.SetLocalScale({scale, scale, 1});
    bucket.SetTag(tag);
    Node& front = AddWashSprite(bucket, "Front", "hand/" + art + "_front", {0, 0, -0.01f}, kBucketOrder + 1);
    AddWashSprite(bucket, "Back", "hand/" + art + "_back", {0, 0, 0.01f}, kBucketOrder);
    bucket.Add<engine::BoxCollider2D>().SetSize(front.Get<engine::SpriteRenderer>()->DrawnSize() * 1.15f);
    LiftAbovePlayBottom(bucket);
    return bucket;
}

Node& AddArrow(Node& parent, std::string name, Vec3 local, float scale) {
    return AddWashSprite(parent, std::move(name), "hand/arrow_down", local, kBucketOrder + 2, scale);
}

// The hint over a bucket, pointing down into it; a bucket at the window's top, which leaves it no
// room there, has it underneath, pointing up.
Node& AddBucketArrow(Node& bucket, std::string name) {
    constexpr float kOver = 0.55f, kReach = 0.25f;  // in the bucket's units: from its middle; half the arrow with its bob
    bool above = bucket.position().y + (kOver + kReach) * bucket.localScale().y <= 1;
    Node& arrow = AddArrow(bucket, std::move(name), {0, above ? kOver : -kOver, -0.02f}, 1);
    if (!above) arrow.SetLocalEulerAngles({0, 0, 180});
    return arrow;
}

// Places on every bus in the shared frame (px, y down): at its back, between the wheels and on
// the front bumper, below the band the sponge foams and clear of the raindrops. (The spray's
// and brush's dirt lies over two of them and is found first.)
constexpr Vec2 kPlaces[] = {{22, 96}, {22, 126}, {122, 136}, {152, 138}, {182, 136}, {282, 136}};

struct HandItem {
    const char* name;
    const char* art;
};
constexpr HandItem kLitter[] = {{"Tomato", "tomato"}, {"Mud1", "mud_1"}, {"Paper", "paper"}, {"Mud3", "mud_0"}};

}  // namespace

Node& AddHandItem(Node& parent, std::string name, const std::string& tag, const std::string& art, Vec3 local, float scale) {
    Node& item = AddWashSprite(parent, std::move(name), "hand/" + art, local, 9, scale);
    item.SetTag(tag);
    item.Add<engine::BoxCollider2D>().SetSize(item.Get<engine::SpriteRenderer>()->DrawnSize() * 1.2f);
    return item;
}

ToolHand& AddHandTool(Button& button, Node& view, Vec3 busAt, float busScale) {
    auto& hand = AddHand<ToolHand>(button, "ToolHand");
    float itemScale = busScale / 0.8f;
    bool wide = Landscape();
    float x = engine::Screen::Aspect() + 0.5f;  // off the right edge until the hand comes out
    Node& bucket = AddBucket(view, "Bucket", "bucket", "bucket", {x, wide ? -0.72f : -0.52f, kBucketZ}, wide ? 0.95f : 0.6f);
    hand.Bucket = bucket.Ref();
    // On the body, in front of it but behind the earlier tools' dirt, which they find first; not
    // where the bucket stands while the hand is out (0.4 in from the right edge), which would hide
    // its item from the hand.
    float z = busAt.z - 0.015f;
    engine::Vec2 reach = bucket.Get<engine::BoxCollider2D>()->size() * (bucket.localScale().x / 2) + Vec2{0.12f, 0.12f} * itemScale;
    Vec2 bucketAt{engine::Screen::Aspect() - 0.4f, bucket.position().y};
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        Vec3 at = busAt + Vec3{(kPlaces[i].x - 150) / 100, (85 - kPlaces[i].y) / 100, 0} * busScale;
        if (std::abs(at.x - bucketAt.x) < reach.x && std::abs(at.y - bucketAt.y) < reach.y) continue;
        Node& place = *view.CreateChild("MudPlace" + std::to_string(i));
        place.SetPosition({at.x, at.y, z});
        hand.MudPlaces.push_back(place.Ref());
    }
    for (const HandItem& litter : kLitter) {
        hand.Muds.push_back(AddHandItem(view, litter.name, "mud", litter.art, {0, 0, z}, itemScale).Ref());
        Node& arrow = AddArrow(view, std::string(litter.name) + "Arrow", {0, 0, z - 0.2f}, 0.7f * itemScale);
        arrow.SetActive(false);
        hand.Arrows.push_back(arrow.Ref());
    }
    hand.PlaceItems();
    return hand;
}

ToolHandToy& AddHandToyTool(Button& button, Node& view, float bucketY, float boxY, float scale) {
    auto& hand = AddHand<ToolHandToy>(button, "ToolHandToy");
    float a = engine::Screen::Aspect();
    Node& litter = AddBucket(view, "Bucket", "bucket", "bucket", {a + 0.5f, bucketY, kBucketZ}, scale);
    Node& toys = AddBucket(view, "BucketToy", "bucketToy", "box", {-a - 0.5f, boxY, kBucketZ}, scale);
    hand.Bucket = litter.Ref();
    hand.BucketToy = toys.Ref();
    hand.RightArrow = AddBucketArrow(litter, "RightArrow").Ref();
    hand.LeftArrow = AddBucketArrow(toys, "LeftArrow").Ref();
    for (const engine::NodeRef& arrow : {hand.RightArrow, hand.LeftArrow}) arrow->SetLocalScale({0, 0, 1});
    return hand;
}

}  // namespace game
