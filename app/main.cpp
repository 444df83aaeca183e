#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/scenes/DemoScene.h"

int main(int argc, char** argv) {
    int code = 0;
    auto options = engine::CommandLine::Parse(argc, argv, &code);
    if (!options) return code;
    engine::App app(*options);
    bool demo = options->demo;
    return app.Run([demo] {
        (void)demo;  // the game's scenes take the place of the demo once they are registered here
        engine::SceneManager::Register(0, "demo", game::BuildDemoScene);
        engine::World::Current().LoadNow(0);
    });
}
