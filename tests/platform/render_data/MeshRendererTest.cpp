/*
 * Checks how a MeshRenderer is read from scene JSON: names become enum values, absent fields take
 * their defaults, and bad names are refused. loadOne wraps one component in a minimal scene and
 * hands back the loaded renderer. The failure tests catch the LoadError it lets through and
 * compare file, location and message.
 */
#include "platform/render_data/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/LoadContext.h"
#include "platform/ui/UiTestSupport.h"

namespace platform {
namespace {

using ui_test::loadInto;
using ui_test::quietAt;

// The renderer belongs to the scene of `r`, so the reference is good only as long as `r` lives.
// Failing with an exception spares the callers a null check.
MeshRenderer& loadOne(Runtime& r, const std::string& component) {
    loadInto(r, R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}");
    MeshRenderer* m = r.scene.find("Thing")->getComponent<MeshRenderer>();
    if (!m) throw std::runtime_error("no MeshRenderer loaded");
    return *m;
}

TEST(MeshRenderer, ReadsEveryPrimitiveByName) {
    const struct {
        const char* name;
        Primitive primitive;
    } cases[] = {
        {"cube", Primitive::Cube},         {"sphere", Primitive::Sphere},
        {"cylinder", Primitive::Cylinder}, {"cone", Primitive::Cone},
        {"capsule", Primitive::Capsule},   {"plane", Primitive::Plane},
    };
    for (const auto& c : cases) {
        Runtime r{quietAt(540, 960)};
        MeshRenderer& m =
            loadOne(r, std::string(R"({"type": "MeshRenderer", "primitive": ")") + c.name + "\"}");
        EXPECT_EQ(m.primitive, c.primitive) << c.name;
        // The dump must give the name and not the enum's number, which the loader would refuse.
        EXPECT_EQ(m.type()->field("primitive")->dump(m), c.name) << "dumped by name";
    }
}

TEST(MeshRenderer, LoadsEveryFieldAndDefaultsTheRest) {
    Runtime r{quietAt(540, 960)};
    MeshRenderer& m = loadOne(r, R"({"type": "MeshRenderer", "primitive": "plane",
        "color": [0.2, 0.4, 0.6, 0.5], "texture": "stripes", "textureOffset": [0, -1.5],
        "castShadow": true})");
    EXPECT_EQ(m.primitive, Primitive::Plane);
    EXPECT_EQ(m.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(m.texture, ProceduralTexture::Stripes);
    // An offset outside 0 to 1 is kept as given and not wrapped.
    EXPECT_EQ(m.textureOffset, glm::vec2(0.f, -1.5f));
    EXPECT_TRUE(m.castShadow);

    // loadOne finds its object by the name "Thing", so a second load needs a scene of its own to
    // be unambiguous.
    Runtime r2{quietAt(540, 960)};
    MeshRenderer& d = loadOne(r2, R"({"type": "MeshRenderer"})");
    EXPECT_EQ(d.primitive, Primitive::Cube);
    EXPECT_EQ(d.color, glm::vec4(1.f));
    EXPECT_EQ(d.texture, ProceduralTexture::None);
    EXPECT_EQ(d.textureOffset, glm::vec2(0.f));
    EXPECT_FALSE(d.castShadow);
}

TEST(MeshRenderer, ABadNameFailsTheLoadAtItsLocation) {
    // Names match exactly, so "Cube" fails although "cube" is accepted. A plain number is refused
    // too, even one as small as 0, and the message quotes the value as it was written.
    const struct {
        const char* component;
        const char* location;
        const char* named;
    } cases[] = {
        {R"({"type": "MeshRenderer", "primitive": "cubee"})", "/objects/0/components/0/primitive",
         "(got \"cubee\")"},
        {R"({"type": "MeshRenderer", "primitive": "Cube"})", "/objects/0/components/0/primitive",
         "(got \"Cube\")"},
        {R"({"type": "MeshRenderer", "primitive": 0})", "/objects/0/components/0/primitive",
         "(got 0)"},
        {R"({"type": "MeshRenderer", "texture": "checker"})", "/objects/0/components/0/texture",
         "expected one of \"none\", \"stripes\""},
    };
    for (const auto& c : cases) {
        Runtime r{quietAt(540, 960)};
        try {
            loadOne(r, c.component);
            ADD_FAILURE() << "loaded " << c.component;
        } catch (const LoadError& e) {
            // This is the document name under which loadInto loads its text.
            EXPECT_EQ(e.file(), "test.json");
            EXPECT_EQ(e.location(), c.location) << c.component;
            const std::string what = e.what();
            EXPECT_NE(what.find(c.named), std::string::npos) << what;
        }
        EXPECT_TRUE(r.scene.roots().empty()) << "nothing half-loaded";
    }
}

TEST(MeshRenderer, ThePrimitiveErrorListsTheAcceptedNames) {
    Runtime r{quietAt(540, 960)};
    try {
        loadOne(r, R"({"type": "MeshRenderer", "primitive": "box"})");
        FAIL();
    } catch (const LoadError& e) {
        // The whole list is compared as one string, so adding, renaming or reordering a primitive
        // name means changing this text as well.
        EXPECT_NE(
            std::string(e.what()).find(
                R"(expected one of "cube", "sphere", "cylinder", "cone", "capsule", "plane")"),
            std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace platform
