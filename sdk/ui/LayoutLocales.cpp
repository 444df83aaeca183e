#include "sdk/ui/LayoutLocales.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateFields.h"
#include "engine/scene/Node.h"
#include "sdk/ads/PelmarAds.h"
#include "sdk/ui/ColliderForMainCameraGames.h"
#include "sdk/ui/Layouts.h"
#include "sdk/ui/Locales.h"

#include <algorithm>
#include <string>

namespace pelmar::ui {

namespace {

LayoutLocales* mi_this = nullptr;

constexpr float kTop = 0.8f;      // the grid's top edge, under the title
constexpr float kBottom = -0.98f;
constexpr float kMargin = 0.04f;  // at the screen's sides and between cards
constexpr float kPlateScale = 0.5f;
// A card's lines: the language's name, then two of its texts.
const char* const kLines[] = {"Name", "Text1", "Text2"};
const char* const kLineKeys[] = {"", "ButtonsLanguagelanChoose", "parentControltitle2"};

bool IsRightToLeft(int languageID) { return languageID == 1 || languageID == 17; }  // Arabic, Hebrew

std::string TextOf(const std::map<std::string, std::string>& texts, const std::string& key) {
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
}

// A component of a card's part, or null when the template lacks it.
template <class T> T* Part(engine::Node& cell, const char* name) {
    engine::Node* node = cell.Find(name);
    return node ? node->Get<T>() : nullptr;
}

// Sizes a label to a line height and shrinks it further when it is wider than `width`.
void Fit(engine::TextLabel& label, float height, float width) {
    label.characterSize = height / (static_cast<float>(label.fontSize) * 0.1f);
    float drawn = label.TextWidth();
    if (drawn > width && drawn > 0) label.characterSize *= width / drawn;
}

}  // namespace

LayoutLocales* LayoutLocales::_this() { return mi_this; }

LayoutLocales* LayoutLocales::Create() {
    if (mi_this) return mi_this;
    auto* layouts = dynamic_cast<Layouts*>(Layouts::_this());
    LayoutLocales* layout = layouts ? CreateLayout<LayoutLocales>("LayoutLocales", 3) : nullptr;
    if (!layout) return nullptr;
    mi_this = layout;
    layout->Init();
    layouts->AddFrameSetOrientation(layout);
    return layout;
}

void LayoutLocales::Init() {
    node().SetActive(false);
    ILocales* locales = Locales::_this();
    if (!locales || !mh_transCells) return;
    for (const auto& [languageID, extra] : locales->_languagesAvailable()) {
        engine::Node* cell = engine::Resources::Instantiate("Pelmar/UI/Layouts/LocaleCell", *mh_transCells);
        if (!cell) return;
        ml_cells.push_back({languageID, cell});
        FillCell(ml_cells.back());
    }
}

void LayoutLocales::FillCell(Cell& _cell) {
    auto* locales = dynamic_cast<Locales*>(Locales::_this());
    std::map<std::string, std::string> texts = locales ? locales->TextsOf(_cell.languageID) : std::map<std::string, std::string>{};
    if (auto* flag = Part<engine::SpriteRenderer>(*_cell.node, "Flag")) flag->sprite = locales ? locales->GetLanguageFlag(_cell.languageID) : nullptr;
    for (size_t i = 0; i < std::size(kLines); ++i) {
        auto* label = Part<engine::TextLabel>(*_cell.node, kLines[i]);
        if (!label) continue;
        label->text = TextOf(texts, i == 0 ? "ButtonsLanguagelan" + std::to_string(_cell.languageID) : kLineKeys[i]);
        label->anchor = IsRightToLeft(_cell.languageID) ? engine::TextLabel::Anchor::MiddleRight : engine::TextLabel::Anchor::MiddleLeft;
    }
}

void LayoutLocales::Arrange(int _columns) {
    ILayout* layouts = Layouts::_this();
    ISettingsSprites* sprites = Layouts::_getISettingsSprites();
    if (!layouts || !sprites) return;
    engine::Vec2 screen = layouts->_screenFullSize();
    mc_ysBgFon.SetSprite(sprites->_rect_180_angle_0_pivol_center(), screen);
    if (mh_textTitle) Fit(*mh_textTitle, _columns > 2 ? 0.11f : 0.07f, screen.x - 2 * kMargin);
    // The banner's strip (its height is a fraction of the screen's 2 units) covers no card and
    // not the title: at the top both come down under it, at the bottom the grid ends above it.
    IPelmarAds* ads = PelmarAds::_this();
    const IPelmarAdsGet* config = PelmarAds::_thisGet();
    float strip = ads ? 2 * ads->BannerGetHeight() : 0;
    bool atTop = config && IsTop(config->_eBannerGravity());
    float top = kTop - (atTop ? strip : 0), bottom = atTop || strip <= 0 ? kBottom : -1 + strip + kMargin / 2;
    if (mh_textTitle) {
        engine::Vec3 at = mh_textTitle->node().localPosition();
        mh_textTitle->node().SetLocalPosition({at.x, m_titleY - (atTop ? strip : 0), at.z});
    }
    int rows = std::max(1, (static_cast<int>(ml_cells.size()) + _columns - 1) / _columns);
    engine::Vec2 cell{(screen.x - kMargin) / static_cast<float>(_columns), (top - bottom) / static_cast<float>(rows)};
    for (size_t i = 0; i < ml_cells.size(); ++i) {
        float column = static_cast<float>(static_cast<int>(i) % _columns), row = static_cast<float>(static_cast<int>(i) / _columns);
        ml_cells[i].node->SetLocalPosition(
            {layouts->_xLeft() + kMargin / 2 + cell.x * (column + 0.5f), top - cell.y * (row + 0.5f), 0});
        ArrangeCell(*ml_cells[i].node, {cell.x - kMargin, cell.y - kMargin / 2}, *sprites);
    }
}

// A card: its plate, the flag at its left end and three lines of text beside the flag.
void LayoutLocales::ArrangeCell(engine::Node& _cell, engine::Vec2 _plate, ISettingsSprites& _sprites) {
    if (auto* image = Part<engine::SpriteRenderer>(_cell, "Plate")) {
        // Drawn at half scale, so the rounded corners of the shared sprite fit a low card.
        image->node().SetLocalScale({kPlateScale, kPlateScale, 1});
        image->sprite = _sprites._rect_180_angle_34_pivol_center();
        image->size = _plate / kPlateScale;
    }
    engine::Vec2 flag{_plate.y * 0.75f, _plate.y * 0.5f};
    if (auto* image = Part<engine::SpriteRenderer>(_cell, "Flag")) {
        image->node().SetLocalPosition({-_plate.x / 2 + 0.025f + flag.x / 2, 0, -0.01f});
        image->size = flag;
    }
    float left = -_plate.x / 2 + flag.x + 0.05f, right = _plate.x / 2 - 0.03f, lineH = _plate.y / 3.6f;
    for (size_t line = 0; line < std::size(kLines); ++line) {
        auto* label = Part<engine::TextLabel>(_cell, kLines[line]);
        if (!label) continue;
        bool rtl = label->anchor == engine::TextLabel::Anchor::MiddleRight;
        label->node().SetLocalPosition({rtl ? right : left, lineH * 1.02f * (1.f - static_cast<float>(line)), -0.01f});
        Fit(*label, line == 0 ? lineH * 1.05f : lineH * 0.85f, right - left);
    }
}

void LayoutLocales::Show() {
    ALayout::Show();
    if (IColliderForMainCameraGames* blockers = ColliderForMainCameraGames::_this()) blockers->SetFullScreen(true);
}

void LayoutLocales::Hide() {
    ALayout::Hide();
    if (IColliderForMainCameraGames* blockers = ColliderForMainCameraGames::_this()) blockers->SetFullScreen(false);
}

void LayoutLocales::OnClick(AButton&) {}

void LayoutLocales::SetLanguage(int) {
    if (ILocales* locales = Locales::_this(); locales && mh_textTitle) mh_textTitle->text = locales->GetLocale("ButtonsLanguagelanChoose");
}

void LayoutLocales::SetOrientationPortrait() { Arrange(2); }

void LayoutLocales::SetOrientationLandscape() { Arrange(4); }

void LayoutLocales::Read(const engine::TemplateFields& _in) {
    ReadView(_in);
    mc_ysBgFon.Read(_in.Nested("mc_ysBgFon"));
    mh_textTitle = _in.ComponentAt<engine::TextLabel>("mh_textTitle");
    if (mh_textTitle) m_titleY = mh_textTitle->node().localPosition().y;
    mh_transCells = _in.NodeAt("mh_transCells");
}

void LayoutLocales::OnDestroy() {
    if (mi_this == this) mi_this = nullptr;
}

}  // namespace pelmar::ui
