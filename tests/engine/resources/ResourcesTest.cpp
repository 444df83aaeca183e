#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/testing/Sim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A resource root <tmp>/root with a file outside it that no path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/resources-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_tmp = pattern;
        m_root = m_tmp + "/root";
        fs::create_directories(m_root);
        Write(m_tmp + "/secret.txt", "outside");
        Resources::SetRoot(m_root);
        Log::ClearHistory();
    }
    void TearDown() override {
        Resources::SetRoot("");
        Resources::ClearTemplates();
        fs::remove_all(m_tmp);
    }
    static void Write(const std::string& file, const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void Add(const std::string& rel, const std::string& text = "x") const { Write(m_root + "/" + rel, text); }

    std::string m_tmp, m_root;
};

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : m_name(name) {
        if (const char* v = std::getenv(name)) m_old = v;
    }
    ~EnvGuard() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST_F(ResourcesTest, RootIsTheSetFolderElseTheEnvironmentElseTheSourceTree) {
    EnvGuard env("BG_RESOURCES");
    setenv("BG_RESOURCES", "/somewhere/else", 1);
    EXPECT_EQ(Resources::Root(), m_root);
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), "/somewhere/else");
    unsetenv("BG_RESOURCES");
    Resources::SetRoot("");
    EXPECT_EQ(fs::path(Resources::Root()), fs::path(BG_SOURCE_DIR) / "resources");
}

TEST_F(ResourcesTest, FullPathTakesTheFirstExtensionThatExists) {
    Add("Pelmar/PelmarCenter.json", "json");
    Add("Pelmar/PelmarCenter.txt", "txt");
    Add("GameSoundList.txt", "sounds");
    Add("plain", "plain");
    fs::create_directories(m_root + "/folder.json");  // a folder is not a resource
    struct Case {
        const char* path;
        std::initializer_list<std::string_view> exts;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"Pelmar/PelmarCenter", {".txt", ".json"}, "Pelmar/PelmarCenter.txt"},
        {"Pelmar/PelmarCenter", {".svg", ".json", ".txt"}, "Pelmar/PelmarCenter.json"},
        {"Pelmar/PelmarCenter", {".svg"}, std::nullopt},
        {"plain", {""}, "plain"},
        {"folder", {".json"}, std::nullopt},
        {"missing", {"", ".json"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto full = Resources::FullPath(c.path, c.exts);
        EXPECT_EQ(full, c.found ? std::optional(m_root + "/" + *c.found) : std::nullopt);
    }
    EXPECT_EQ(Resources::LoadText("Pelmar/PelmarCenter"), "json") << "LoadText tries \"\", .json, .txt";
    EXPECT_EQ(Resources::LoadText("GameSoundList"), "sounds");
    EXPECT_EQ(Resources::LoadText("plain"), "plain");
    EXPECT_EQ(Resources::LoadText("missing"), std::nullopt);
    EXPECT_TRUE(Log::Contains("no text resource \"missing\""));
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefusedAndLogged) {
    const std::string refused[] = {
        m_tmp + "/secret", "../secret", "Pelmar/../../secret", "Pelmar\\..\\..\\secret", std::string("secret\0.txt", 11),
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        Log::ClearHistory();
        EXPECT_EQ(Resources::FullPath(path, {"", ".txt"}), std::nullopt);
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_TRUE(Log::Contains("Resources: refused path"));
    }
    Log::ClearHistory();
    EXPECT_TRUE(Resources::List("..", ".txt").empty());
    EXPECT_TRUE(Log::Contains("Resources: refused path \"..\""));
}

TEST_F(ResourcesTest, ListGivesTheSortedPathsOfOneExtensionDirectlyInTheFolder) {
    for (const char* f : {"star2.svg", "star10.svg", "star1.svg", "notes.txt", "deeper/star0.svg"})
        Add(std::string("Pelmar/Services/Frames/Rate/Stars/") + f);
    fs::create_directories(m_root + "/Pelmar/Services/Frames/Rate/Stars/folder.svg");
    const std::vector<std::string> stars{"Pelmar/Services/Frames/Rate/Stars/star1",
                                         "Pelmar/Services/Frames/Rate/Stars/star10",
                                         "Pelmar/Services/Frames/Rate/Stars/star2"};
    EXPECT_EQ(Resources::List("Pelmar/Services/Frames/Rate/Stars/", ".svg"), stars);
    EXPECT_EQ(Resources::List("Pelmar/Services/Frames/Rate/Stars", ".svg"), stars);
    EXPECT_EQ(Resources::List("Pelmar/Services/Frames/Rate/Stars", ".txt"),
              std::vector<std::string>{"Pelmar/Services/Frames/Rate/Stars/notes"});
    EXPECT_TRUE(Resources::List("Pelmar/Nothing", ".svg").empty());
}

TEST_F(ResourcesTest, TemplatesBuildUnderTheParentAndUnknownOnesAreLogged) {
    engine::testing::Sim sim;
    int built = 0;
    Resources::RegisterTemplate("Pelmar/PelmarCenter", [&built](Node& parent) {
        ++built;
        Node* root = parent.CreateChild("PelmarCenter");
        root->CreateChild("Layouts");
        return root;
    });
    EXPECT_TRUE(Resources::HasTemplate("Pelmar/PelmarCenter"));
    Node* a = Resources::Instantiate("Pelmar/PelmarCenter", sim.root());
    Node* b = Resources::Instantiate("Pelmar/PelmarCenter", sim.root());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "every instantiation is a new copy";
    EXPECT_EQ(a->parent(), &sim.root());
    EXPECT_NE(a->Find("Layouts"), nullptr);
    EXPECT_EQ(built, 2);

    EXPECT_FALSE(Resources::HasTemplate("Pelmar/Missing"));
    EXPECT_EQ(Resources::Instantiate("Pelmar/Missing", sim.root()), nullptr);
    EXPECT_TRUE(Log::Contains("Resources: no template \"Pelmar/Missing\""));
    EXPECT_EQ(Instantiate(Resources::LoadTemplate("Pelmar/Missing"), sim.root(), {}, {}), nullptr);
    EXPECT_TRUE(Log::Contains("Instantiate: the template is empty"));
}

TEST_F(ResourcesTest, InstantiateSetsTheWorldPositionAndRotationUnderAMovedParent) {
    engine::testing::Sim sim;
    Node* parent = sim.root().CreateChild("parent");
    parent->SetPosition({1, 2, 0});
    parent->SetEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    Resources::Template templ = [](Node& p) { return p.CreateChild("copy"); };

    Node* copy = Instantiate(templ, *parent, {0, 10, 0}, {0, 0, 30});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_NEAR(copy->position().x, 0, 1e-4);
    EXPECT_NEAR(copy->position().y, 10, 1e-4);
    EXPECT_NEAR(copy->position().z, 0, 1e-4);
    EXPECT_NEAR(copy->eulerAngles().z, 30, 1e-3);
    EXPECT_NEAR(copy->localEulerAngles().z, 300, 1e-3) << "30 in the world is -60 under the turned parent";
}
