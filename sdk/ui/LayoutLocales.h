#pragma once
#include "sdk/ui/ALayout.h"
#include "sdk/ui/ISettingsSprites.h"
#include "sdk/ui/YImage.h"

#include <vector>

namespace engine {
class Node;
class TextLabel;
class TemplateFields;
}  // namespace engine

namespace pelmar::ui {

// A check screen for the locale table: one card per offered language with its flag, its name
// and two of its texts, in a grid of four columns in landscape and two in portrait, so every
// script the table holds is seen drawn. Built from the template "LayoutLocales", one
// "LocaleCell" per language; while it is shown the game beneath takes no touches.
class LayoutLocales : public ALayout {
public:
    static LayoutLocales* Create();  // builds it once (hidden) and registers it; later calls return it
    static LayoutLocales* _this();

    YImage mc_ysBgFon;                         // the full-screen background
    engine::TextLabel* mh_textTitle = nullptr; // the title, in the active language
    engine::Node* mh_transCells = nullptr;     // the cards' parent

    void Show() override;
    void Hide() override;
    void OnClick(AButton& _aButton) override;
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override;
    void SetOrientationLandscape() override;

    void Read(const engine::TemplateFields& _in);
    void OnDestroy() override;

private:
    struct Cell {
        int languageID;
        engine::Node* node;
    };
    void Init();
    void FillCell(Cell& _cell);
    void Arrange(int _columns);
    void ArrangeCell(engine::Node& _cell, engine::Vec2 _plate, ISettingsSprites& _sprites);

    std::vector<Cell> ml_cells;
    float m_titleY = 0;  // the title's height in the template, with no banner at the top
};

}  // namespace pelmar::ui
