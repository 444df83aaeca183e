#include "engine/app/App.h"
#include "engine/app/CommandLine.h"

int main(int argc, char** argv) {
    int code = 0;
    auto options = engine::CommandLine::Parse(argc, argv, &code);
    if (!options) return code;
    engine::App app(*options);
    return app.Run([] {});
}
