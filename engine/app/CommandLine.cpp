#include "engine/app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <regex>

namespace engine {

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, int* exitCode) {
    CommandLine c;
    std::string screen;
    CLI::App app{"bus-garage: a bus care game for small children"};
    app.add_flag("--headless", c.headless, "run without a window or sound card");
    app.add_option("--script", c.script, "automation script to play (- for standard input)");
    app.add_option("--fixed-dt", c.fixedDt, "fixed frame time in seconds")->check(CLI::Range(0.0001f, 1.0f));
    auto* seed = app.add_option("--seed", c.seed, "random seed");
    app.add_option("--screen", screen, "screen size WxH (taller than wide is portrait)");
    app.add_option("--data-dir", c.dataDir, "folder of the settings store");
    app.add_option("--config", c.config, "SDK configuration file pointing at real hosts");
    app.add_flag("--offline", c.offline, "start with no services");
    app.add_option("--frames", c.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_flag("--demo", c.demo, "show the engine demo scene (art, text in every script, sound)");
    try {
        app.parse(argc, argv);
        if (!screen.empty()) {
            std::smatch m;
            static const std::regex kSize{R"((\d{2,5})x(\d{2,5}))"};
            if (!std::regex_match(screen, m, kSize)) throw CLI::ValidationError("--screen", "expected WxH, e.g. 1280x720");
            c.width = std::stoi(m[1]);
            c.height = std::stoi(m[2]);
            if (c.width < 64 || c.height < 64 || c.width > 8192 || c.height > 8192)
                throw CLI::ValidationError("--screen", "each side must be from 64 to 8192 pixels");
        }
    } catch (const CLI::ParseError& e) {
        *exitCode = app.exit(e);
        return std::nullopt;
    }
    c.seedGiven = seed->count() > 0;
    if (!c.script.empty() && c.fixedDt == 0) c.fixedDt = 1.f / 60.f;
    *exitCode = 0;
    return c;
}

std::string CommandLine::DataDirOrDefault() const {
    if (!dataDir.empty()) return dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bus-garage";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bus-garage";
    return ".bus-garage";
}

}  // namespace engine
