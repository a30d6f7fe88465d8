/*
 * Tests findResources, which picks the resources folder from an ordered list of places: the
 * command-line option, the environment variable, beside the executable, the install prefix and the
 * build tree. Each case builds a fresh temporary Tree, fills the folders it wants found, and
 * passes their paths in a ResourcePlaces. One test checks which folder wins, the other which
 * places the ResourcesNotFound message names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/ResourceSearch.h"
#include "support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// A tree with an executable's folder `prefix/bin`, and resources folders made where a case asks.
struct Tree {
    TempFolder root;
    fs::path bin() const { return root.path() / "prefix/bin"; }
    fs::path beside() const { return bin() / "resources"; }
    fs::path share() const { return root.path() / "prefix/share/pulpstand"; }
    fs::path built() const { return root.path() / "src/resources"; }
    fs::path option() const { return root.path() / "option"; }
    fs::path environment() const { return root.path() / "environment"; }

    // Makes `dir` count as a resources folder by creating scenes/Main.json, the same relative path
    // that places() passes as the file to look for.
    static void fill(const fs::path& dir) {
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes/Main.json") << "[]";
    }
    // An empty string stands for an override that was not given. The executable's folder is
    // created even if nothing is filled, while the other folders exist just where fill() made
    // them.
    ResourcePlaces places(bool withOption, bool withEnvironment) const {
        fs::create_directories(bin());
        return {withOption ? option().string() : "", withEnvironment ? environment().string() : "",
                bin(), built(), "scenes/Main.json"};
    }
};

TEST(ResourceSearch, TakesTheFirstPlaceThatHoldsTheResources) {
    // The values index `dirs` below, so both must keep the same order.
    enum Where { Option, Environment, Beside, Share, Built };
    struct Case {
        const char* name;
        bool option, environment;
        std::vector<Where> filled;
        Where expected;
    };
    // Going down the table, the winning place is left out of the next case, so each place in turn
    // has to win over those after it.
    const std::vector<Case> cases = {
        {"option first", true, true, {Option, Environment, Beside, Share, Built}, Option},
        {"environment without option", false, true, {Environment, Beside, Built}, Environment},
        {"beside the executable", false, false, {Beside, Share, Built}, Beside},
        {"install prefix", false, false, {Share, Built}, Share},
        {"build tree", false, false, {Built}, Built},
    };
    for (const Case& c : cases) {
        Tree t;
        const fs::path dirs[] = {t.option(), t.environment(), t.beside(), t.share(), t.built()};
        for (Where w : c.filled) Tree::fill(dirs[w]);
        EXPECT_EQ(findResources(t.places(c.option, c.environment)), dirs[c.expected]) << c.name;
    }
}

// An override that is wrong is an error naming it, even where the resources are elsewhere: the
// player asked for that folder.
TEST(ResourceSearch, AnErrorNamesEveryPlaceTried) {
    struct Case {
        const char* name;
        bool option, environment;
        std::vector<std::string> named, notNamed;
    };
    const std::vector<Case> cases = {
        {"wrong option", true, true, {"option  (--resources)"}, {"environment", "share"}},
        {"wrong environment", false, true, {"environment  (PULPSTAND_RESOURCES)"}, {"share"}},
        {"nowhere",
         false,
         false,
         {"bin/resources  (beside", "share/pulpstand  (the install", "src/resources  (the build",
          "scenes/Main.json", "--resources DIR"},
         {"option", "environment"}},
    };
    for (const Case& c : cases) {
        Tree t;
        // With an override given, a good install folder exists as well. The search must still fail
        // and not mention it, which shows that it does not fall back from a wrong override.
        if (c.option || c.environment) Tree::fill(t.share());
        // Stays empty if nothing is thrown, so a search that wrongly succeeds fails at the
        // ASSERT_TRUE below.
        std::optional<std::string> message;
        try {
            findResources(t.places(c.option, c.environment));
        } catch (const ResourcesNotFound& e) {
            message = e.what();
        }
        ASSERT_TRUE(message) << c.name;
        for (const auto& s : c.named) EXPECT_NE(message->find(s), std::string::npos) << *message;
        for (const auto& s : c.notNamed) EXPECT_EQ(message->find(s), std::string::npos) << *message;
    }
}

}  // namespace
}  // namespace app
