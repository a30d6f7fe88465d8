/*
 * Checks the Animator's named parameters, each a bool or a float, from direct calls and from scene
 * JSON. Setters and getters are tried on a bare object first; the loading tests then go through
 * loadInto, clone an object and dump the parameters back to JSON. Bad parameter values must raise
 * a LoadError that points at the parameter and leaves the scene empty.
 */
#include "platform/render_data/Animator.h"

#include <gtest/gtest.h>

#include "platform/registry/LoadContext.h"
#include "platform/ui/UiTestSupport.h"

namespace platform {
namespace {

using ui_test::loadInto;
using ui_test::quietAt;

TEST(Animator, UnknownNamesReadFalseAndZero) {
    Runtime r{quietAt(540, 960)};
    Animator& a = r.scene.createObject("Figure").addComponent<Animator>();
    EXPECT_FALSE(a.getBool("Move"));
    EXPECT_EQ(a.getFloat("Speed"), 0.f);
    a.setBool("Move", true);
    a.setFloat("Speed", 0.6f);
    EXPECT_TRUE(a.getBool("Move"));
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.6f);
    // Names are exact: the game's "Move" is not "move", and a bool is not read as a float.
    EXPECT_FALSE(a.getBool("move"));
    EXPECT_EQ(a.getFloat("Move"), 0.f);
    a.setBool("Move", false);
    EXPECT_FALSE(a.getBool("Move"));
}

// Setting a name as one kind drops its value of the other kind, so the getter of the old kind
// falls back to false or 0.
TEST(Animator, ANameHoldsOneKindTheLastWritten) {
    Runtime r{quietAt(540, 960)};
    Animator& a = r.scene.createObject("Figure").addComponent<Animator>();
    a.setBool("Cut", true);
    a.setFloat("Cut", 2.f);
    EXPECT_FALSE(a.getBool("Cut"));
    EXPECT_EQ(a.getFloat("Cut"), 2.f);
    // Looks into the map itself, since getBool would also give false for a leftover entry that
    // holds false.
    EXPECT_EQ(a.bools().count("Cut"), 0u);
    a.setBool("Cut", true);
    EXPECT_EQ(a.getFloat("Cut"), 0.f);
    EXPECT_TRUE(a.getBool("Cut"));
}

TEST(Animator, LoadsRigAndStartingParametersAndClonesThem) {
    Runtime r{quietAt(540, 960)};
    loadInto(r, R"({"objects": [{"name": "Worker", "components": [
        {"type": "Animator", "rig": "figure", "parameters": {"Move": true, "Speed": 0.25}}]}]})");
    Animator* a = r.scene.find("Worker")->getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rig, "figure");
    EXPECT_TRUE(a->getBool("Move"));
    EXPECT_FLOAT_EQ(a->getFloat("Speed"), 0.25f);

    // Set after loading, so the clone has to copy the current parameters and not the ones from the
    // JSON.
    a->setBool("Hand", true);
    GameObject& copy = r.scene.instantiate(a->gameObject());
    Animator* b = copy.getComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->getBool("Hand"));
    b->setBool("Move", false);
    EXPECT_TRUE(a->getBool("Move")) << "a clone has its own parameters";

    const FieldInfo* f = a->type()->field("parameters");
    ASSERT_NE(f, nullptr);
    // Bools and floats come back merged into one object. 0.25 is exact in binary, so the float
    // compares equal to the parsed double.
    EXPECT_EQ(f->dump(*a), nlohmann::json::parse(R"({"Hand": true, "Move": true, "Speed": 0.25})"));
}

TEST(Animator, RigDefaultsToNone) {
    Runtime r{quietAt(540, 960)};
    loadInto(r, R"({"objects": [{"name": "Box", "components": [{"type": "Animator"}]}]})");
    const Animator* a = r.scene.find("Box")->getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rig, "none");
    EXPECT_TRUE(a->bools().empty());
    EXPECT_TRUE(a->floats().empty());
}

TEST(Animator, ABadParameterNamesItsLocation) {
    struct Case {
        const char* parameters;
        const char* location;
        const char* expected;
    };
    // Locations are JSON Pointers, where a slash inside a key is written ~1: "Arm/Up" becomes
    // Arm~1Up. 1e300 is a valid double but exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"Cut": "yes"})", "/objects/0/components/0/parameters/Cut",
         "expected true, false or a number"},
        {R"({"Arm/Up": null})", "/objects/0/components/0/parameters/Arm~1Up",
         "expected true, false or a number"},
        {R"({"Speed": 1e300})", "/objects/0/components/0/parameters/Speed",
         "within the float range"},
    };
    for (const Case& c : cases) {
        Runtime r{quietAt(540, 960)};
        try {
            loadInto(r, std::string(R"({"objects": [{"name": "Knife", "components": [
                {"type": "Animator", "rig": "knife", "parameters": )") +
                            c.parameters + "}]}]}");
            // Records the failure without stopping, so the remaining cases still run.
            ADD_FAILURE() << "loaded " << c.parameters;
        } catch (const LoadError& e) {
            EXPECT_EQ(e.location(), c.location) << c.parameters;
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
        // A load that throws must leave no object behind.
        EXPECT_TRUE(r.scene.roots().empty()) << c.parameters;
    }
}

}  // namespace
}  // namespace platform
