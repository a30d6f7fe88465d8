/*
 * Checks how JSON level and template files become trees of game objects, and what is reported when
 * they cannot. A shared fixture makes a temporary resources folder holding one table template;
 * tests write further level files there, load them through a resource loader and examine the
 * returned roots. Failures must arrive as an error carrying a file, a place in the document and a
 * message. Loading hands back detached roots that a caller then adopts into a scene, which is what
 * lets a failed load leave the scene alone. The last test drives the scene loader directly with
 * parsed documents instead of files.
 */
#include <sys/stat.h>

#include <map>

#include "platform/PlatformTestSupport.h"
#include "platform/resources/SceneLoader.h"

namespace platform::platform_test {
namespace {

// The template that the tests share, three levels deep: Table, Seat, Cushion. Its numbers are
// repeated in later expectations (speed 2, count 3, Seat at height 0.5), and so is the absence of
// a CoreStats on Seat, so an edit here has to be matched there. The linker's paths start with the
// root's own name, "Table/Seat" and not "Seat".
const char* kTable = R"({"objects": [{
    "name": "Table", "tag": "Furniture",
    "components": [
        {"type": "CoreStats", "speed": 2, "count": 3},
        {"type": "CoreLinker", "target": "Table/Seat/Cushion", "list": ["Table", "Table/Seat"]}
    ],
    "children": [{"name": "Seat", "position": [0, 0.5, 0], "children": [
        {"name": "Cushion", "components": [{"type": "CoreRecorder", "label": "cushion"}]}
    ]}]
}]})";

// Fixture built anew for each test, so files written by one test are not seen by the next.
class SceneFiles : public CoreTest {
  protected:
    // The body runs after both members are built, so the template reaches the folder only once the
    // loader exists; it is read later, when a test loads it.
    SceneFiles() { writeResource(folder, "templates/Table", kTable); }
    // Must stay declared ahead of the loader: members are initialised in declaration order and the
    // loader takes its path from this folder. Destruction runs in reverse, so the folder also
    // outlives the loader.
    TempFolder folder;
    Resources res{folder.path()};
};

// Table-driven: each malformed level is loaded in turn and the error's file, location and message
// are compared. A new rule in the loader needs only a new row here.
TEST_F(SceneFiles, ErrorsNameTheFileTheLocationAndWhatWasExpected) {
    struct Case {
        const char* name;
        const char* level;  // written as levels/Bad
        // A JSON Pointer to the faulty value, with array indexes from 0. Inside a key "/" is
        // written ~1 and "~" is written ~0, so the key "a/b~c" appears as /a~1b~0c. Syntax errors
        // give a byte position instead, and the string is empty when the document as a whole is at
        // fault or the number overflowed while parsing.
        const char* location;
        const char* expected;  // part of the message
        // No row overrides this default, so even the missing template and the one that includes
        // itself are reported against the level that asked for them, at its "template" key.
        const char* file = "levels/Bad.json";
    };
    // Some values worked out. In the broken JSON the second comma is the 27th byte, counting from
    // 1. The count 4294967297 is 2^32 + 1, which would turn into 1 if cut to 32 bits, so the range
    // has to be checked before narrowing. In the carried cases each number fits a float alone, but
    // 1e38 * 10 = 1e39 and 1e30 * 1e10 = 1e40 exceed the float maximum of about 3.4e38; the second
    // passes through a middle object that has no scale of its own.
    const Case cases[] = {
        {"broken JSON", R"({"objects": [{"name": "A",, }]})", "byte 27", "expected valid JSON"},
        {"not an object", R"([1, 2])", "", "expected an object"},
        {"number beyond a double", R"({"objects": [{"position": [1e999, 0, 0]}]})", "",
         "number overflow"},
        {"extra top-level key", R"({"objects": [], "extra": 1})", "/extra", "only the key"},
        {"top-level key that needs escaping", R"({"objects": [], "a/b~c": 1})", "/a~1b~0c",
         "only the key"},
        {"unknown component type",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type", "known component type, got 'Nope'"},
        {"component without a type", R"({"objects": [{"name": "A", "components": [{}]}]})",
         "/objects/0/components/0/type", "type name"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "sped": 2}]}]})",
         "/objects/0/components/0/sped", "field of CoreStats, got 'sped'"},
        {"string for a number",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "speed": "fast"}]}]})",
         "/objects/0/components/0/speed", "expected a number"},
        {"fraction for an integer",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "count": 2.5}]}]})",
         "/objects/0/components/0/count", "expected an integer"},
        {"integer too large for an int",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "count": 4294967297}]}]})",
         "/objects/0/components/0/count", "expected an integer from"},
        {"integer too small for an int",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "count": -2147483649}]}]})",
         "/objects/0/components/0/count", "expected an integer from"},
        {"number too large for a float",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "speed": 1e300}]}]})",
         "/objects/0/components/0/speed", "within the float range"},
        {"vector element too large for a float",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "offset": [1, -1e39, 0]}]}]})",
         "/objects/0/components/0/offset/1", "within the float range"},
        {"bad element of a list",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "numbers": [1, "x"]}]}]})",
         "/objects/0/components/0/numbers/1", "expected an integer"},
        {"short vector",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "offset": [1, 2]}]}]})",
         "/objects/0/components/0/offset", "array of 3 numbers"},
        {"number for a flag",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreStats", "enabled": 1}]}]})",
         "/objects/0/components/0/enabled", "true or false"},
        {"bad position of a child",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [0, "a", 0]}]}]})",
         "/objects/0/children/0/position/1", "expected a number"},
        {"position too large for a float",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [0, 1e39, 0]}]}]})",
         "/objects/0/children/0/position/1", "within the float range"},
        {"rotation too large for a float", R"({"objects": [{"rotation": [-1e300, 0, 0]}]})",
         "/objects/0/rotation/0", "within the float range"},
        {"scale too large for a float", R"({"objects": [{"scale": 3.5e38}]})", "/objects/0/scale",
         "within the float range"},
        {"scale element too large for a float", R"({"objects": [{"scale": [1, 1, 1e40]}]})",
         "/objects/0/scale/2", "within the float range"},
        {"position carried past float by its parent's scale",
         R"({"objects": [{"scale": 1e38, "children": [{"position": [0, 0, 10]}]}]})",
         "/objects/0/children/0/position", "stays finite under its parents' scales"},
        {"scale carried past float by its parent's",
         R"({"objects": [{"scale": 1e30, "children": [{"children": [{"scale": [1, 1e10, 1]}]}]}]})",
         "/objects/0/children/0/children/0/scale", "stays finite under its parents' scales"},
        {"misspelt object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         "/objects/0/positon", "no key 'positon'"},
        {"bad reference path",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreLinker", "target": "A/Missing"}]}]})",
         "/objects/0/components/0/target", "got 'A/Missing'"},
        {"bad reference in a list",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreLinker", "list": ["A", "B"]}]}]})",
         "/objects/0/components/0/list/1", "got 'B'"},
        {"reference to a component the target lacks",
         R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "CoreLinker", "peer": "A"}]}]})",
         "/objects/1/components/0/peer", "'A' to have the referenced component"},
        {"number for a reference",
         R"({"objects": [{"name": "A", "components": [{"type": "CoreLinker", "target": 5}]}]})",
         "/objects/0/components/0/target", "expected a path"},
        {"missing template", R"({"objects": [{"template": "templates/Missing"}]})",
         "/objects/0/template", "readable file"},
        {"template outside the folder", R"({"objects": [{"template": "../Table"}]})",
         "/objects/0/template", "inside the resources folder"},
        {"template that includes itself", R"({"objects": [{"template": "templates/Loop"}]})",
         "/objects/0/template", "does not include itself"},
        {"override of a path the template lacks",
         R"({"objects": [{"template": "templates/Table", "overrides": {"Seat/Nope": {"active": false}}}]})",
         "/objects/0/overrides/Seat~1Nope", "path of an object inside the template"},
        {"override on a plain object", R"({"objects": [{"name": "A", "overrides": {}}]})",
         "/objects/0/overrides", "only on a template instance"},
        {"template inside an override",
         R"({"objects": [{"template": "templates/Table", "overrides": {"Seat": {"template": "x"}}}]})",
         "/objects/0/overrides/Seat/template", "no key 'template'"},
    };
    // Needed on disk before the loop starts, otherwise the self-including case would fail as a
    // missing file and not with the message it expects.
    writeResource(folder, "templates/Loop",
                  R"({"objects": [{"name": "L", "children": [{"template": "templates/Loop"}]}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name is rewritten for every row, so the loader has to read the file again on
        // each call; a result kept from an earlier row would fail the next.
        writeResource(folder, "levels/Bad", c.level);
        try {
            res.loadObjects("levels/Bad");
            // Records a failure without leaving the function, so the remaining rows still run.
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.location(), c.location);
            const std::string what = e.what();
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
            // With a start position of 0, rfind can match only at the very beginning, so this
            // demands that the message opens with the file name.
            EXPECT_EQ(what.rfind(c.file, 0), 0u) << what;
        }
    }
}

// Names are judged by their form, not by where they would end up: "levels/../levels/Ok" leads back
// to a file that exists inside the folder and is still refused.
TEST_F(SceneFiles, NamesOutsideTheResourcesFolderAreRefused) {
    writeResource(folder, "levels/Ok", R"({"objects": [{"name": "A"}]})");
    // Shows that the file itself loads, so the refusals below come from the names and not from a
    // bad level.
    EXPECT_EQ(res.loadObjects("levels/Ok").size(), 1u);
    for (const char* name : {"../levels/Ok", "levels/../levels/Ok", "/etc/passwd", "..", "",
                             "levels\\Ok", "a/../../b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::isSafeName(name));
        try {
            res.loadObjects(name);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("inside the resources folder"), std::string::npos)
                << e.what();
        }
        // Templates are requested through a separate call, which has to apply the same name check.
        EXPECT_THROW(res.loadTemplate(name), LoadError);
    }
    // No file need exist for a name to pass: nothing is written at "a/b/c". "..x/y" passes because
    // only a whole path part equal to ".." is refused, not one that merely begins with two dots.
    for (const char* name : {"levels/Ok", "templates/Table", "a/b/c", "..x/y"})
        EXPECT_TRUE(Resources::isSafeName(name)) << name;
}

// `levels` objects nested as children, one per level, the innermost being `innermost`.
std::string nested(int levels, const std::string& innermost = R"({"name": "Leaf"})") {
    std::string doc = innermost;
    // Wraps from the inside out. Counting starts at 1 because the innermost object is itself a
    // level: nested(3) gives N, N, Leaf.
    for (int i = 1; i < levels; ++i) doc = R"({"name": "N", "children": [)" + doc + "]}";
    return R"({"objects": [)" + doc + "]}";
}

// Location of the object at a given level of a nested document, where level 1 is the root:
// childrenPath(3) is /objects/0/children/0/children/0.
std::string childrenPath(int levels) {
    std::string at = "/objects/0";
    for (int i = 1; i < levels; ++i) at += "/children/0";
    return at;
}

// Checks both sides of the limit: the deepest tree that still loads and the first object beyond
// it, whether the levels come from the file, from a template or from both together.
TEST_F(SceneFiles, ObjectsNestAtMostTheDepthLimitTemplatesIncluded) {
    const int limit = SceneLoader::kMaxDepth;
    writeResource(folder, "levels/Deepest", nested(limit));
    std::string leaf;
    // The path is relative to the root, which takes up one level, and the leaf takes another,
    // leaving limit - 2 steps named N. With a limit of 5 this would be N/N/N/Leaf.
    for (int i = 2; i < limit; ++i) leaf += "N/";
    EXPECT_NE(res.loadObjects("levels/Deepest")[0]->find(leaf + "Leaf"), nullptr);
    // The table template is three levels deep (Table, Seat, Cushion).
    struct Case {
        const char* name;
        std::string level;
        std::string location;
    };
    // The first two rows share a location because loading stops at the first object past the
    // limit, however many follow. In the third, Table sits at limit - 1 and Seat at limit, so
    // Cushion is one too deep and the blame falls on the level's "template" key. In the fourth the
    // template just fits, with Cushion at the limit, but the added children occupy limit - 1,
    // limit and limit + 1, so the third of them is named.
    const Case cases[] = {
        {"one level too many", nested(limit + 1), childrenPath(limit + 1)},
        // Far past the limit: the loader's recursion once overflowed the stack here.
        {"ten thousand levels", nested(10000), childrenPath(limit + 1)},
        {"a template that reaches past the limit",
         nested(limit - 1, R"({"template": "templates/Table"})"),
         childrenPath(limit - 1) + "/template"},
        {"children added to an instance that fits",
         nested(
             limit - 2,
             R"({"template": "templates/Table", "children": [{"children": [{"children": [{}]}]}]})"),
         childrenPath(limit - 2) + "/children/0/children/0/children/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeResource(folder, "levels/Deep", c.level);
        try {
            res.loadObjects("levels/Deep");
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), "levels/Deep.json");
            EXPECT_EQ(e.location(), c.location);
            // The message has to state the limit itself, taken from the constant so that the test
            // follows a change to it.
            EXPECT_NE(std::string(e.what()).find("at most " + std::to_string(limit) + " levels"),
                      std::string::npos)
                << e.what();
        }
    }
    // Counterpart to the refused template row, one level higher: Table at limit - 2 puts Cushion
    // exactly at the limit, which is allowed.
    writeResource(folder, "levels/Fits", nested(limit - 2, R"({"template": "templates/Table"})"));
    EXPECT_EQ(res.loadObjects("levels/Fits").size(), 1u);
}

// Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
// here. A loader that opened the path before looking at its kind would hang this test instead of
// failing it.
TEST_F(SceneFiles, AFolderOrAPipeWhereAFileShouldBeIsRefusedWithoutWaiting) {
    // Also creates the "levels" folder, which the pipe made next needs as its parent.
    std::filesystem::create_directories(folder.path() / "levels" / "Folder.json");
    ASSERT_EQ(mkfifo((folder.path() / "levels" / "Pipe.json").c_str(), 0600), 0);
    const std::pair<const char*, const char*> cases[] = {{"levels/Folder", "a folder"},
                                                         {"levels/Pipe", "a pipe"}};
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        try {
            res.loadObjects(name);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.file(), std::string(name) + ".json");
            EXPECT_NE(std::string(e.what()).find(kind), std::string::npos) << e.what();
        }
    }
}

// Loading is all or nothing: a fault in the last object must keep the good ones before it out of
// the scene.
TEST_F(SceneFiles, AFailedLoadLeavesTheSceneAsItWas) {
    // A runtime of its own, with its resources folder pointed at the fixture's, so that its loader
    // sees the files written here. The lambda is called on the spot to adjust the options before
    // construction.
    Runtime rr([&] {
        RuntimeOptions o = quiet();
        o.resourcesDir = folder.path();
        return o;
    }());
    record(rr.scene.createObject("Existing"), "existing");
    rr.frame(1.0 / 60);
    take();
    // Two good objects, a template instance, then a reference that does not resolve.
    writeResource(folder, "levels/Half", R"({"objects": [
        {"name": "A", "components": [{"type": "CoreRecorder", "label": "a"}]},
        {"template": "templates/Table"},
        {"name": "B", "components": [{"type": "CoreLinker", "target": "Nowhere"}]}
    ]})");
    // The load finishes before the first root is adopted. If it throws, the loop is not reached
    // and the roots already built are not handed over; adopting objects while still loading would
    // break that.
    const auto loadInto = [&](const std::string& name) {
        auto roots = rr.resources.loadObjects(name);
        for (auto& root : roots) rr.scene.adopt(std::move(root));
    };
    EXPECT_THROW(loadInto("levels/Half"), LoadError);
    EXPECT_EQ(rr.scene.objectCount(), 1u);
    EXPECT_EQ(rr.scene.roots().front()->name(), "Existing");
    rr.frame(1.0 / 60);
    // Events start with the recorder's label, so one from "a" or from the template's "cushion"
    // would show that an object of the failed level had come alive.
    for (const auto& e : take()) EXPECT_EQ(e.rfind("existing.", 0), 0u) << e;

    // A broken template stays broken: it is not kept half-built for the next caller.
    writeResource(
        folder, "templates/Broken",
        R"({"objects": [{"name": "X", "components": [{"type": "CoreStats", "speed": []}]}]})");
    EXPECT_THROW(rr.resources.loadTemplate("templates/Broken"), LoadError);
    EXPECT_THROW(rr.resources.loadTemplate("templates/Broken"), LoadError);
}

// Covers one edited instance, one plain instance and an object that refers to both, to show that
// copies are independent of each other and of the template.
TEST_F(SceneFiles, TemplateInstancesTakeOverridesAndExtraChildren) {
    // Two kinds of path meet here. Override keys are relative to the instance ("Seat"), while
    // references start at a root of the level ("T1/Seat"). As the first instance is renamed T1,
    // "Table" as a reference means the second one.
    writeResource(folder, "levels/Room", R"({"objects": [
        {"template": "templates/Table", "name": "T1", "position": [1, 2, 3],
         "components": [{"type": "CoreStats", "speed": 5}],
         "overrides": {
            "Seat/Cushion": {"active": false},
            "Seat": {"position": [0, 1, 0], "components": [{"type": "CoreStats", "count": 9}]}
         },
         "children": [{"name": "Extra", "tag": "Added"}]},
        {"template": "templates/Table"},
        {"name": "Pointer", "components": [{"type": "CoreLinker", "target": "T1/Seat",
            "pivot": "T1/Extra", "peer": "Table", "list": [{"template": "templates/Table"}, null]}]}
    ]})");
    auto roots = res.loadObjects("levels/Room");
    ASSERT_EQ(roots.size(), 3u);
    GameObject& t1 = *roots[0];
    GameObject& plain = *roots[1];
    GameObject& pointer = *roots[2];

    EXPECT_EQ(t1.name(), "T1");
    EXPECT_EQ(t1.tag(), "Furniture");
    EXPECT_EQ(t1.transform().localPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(t1.getComponents<Stats>().size(), 1u) << "an instance's entry edits, not adds";
    EXPECT_EQ(t1.getComponent<Stats>()->speed, 5);
    // The instance's entry gave only a speed, so the count keeps the template's 3.
    EXPECT_EQ(t1.getComponent<Stats>()->count, 3);
    GameObject* seat = t1.find("Seat");
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->transform().localPosition(), glm::vec3(0, 1, 0));
    ASSERT_NE(seat->getComponent<Stats>(), nullptr) << "a missing component is added";
    EXPECT_EQ(seat->getComponent<Stats>()->count, 9);
    ASSERT_NE(t1.find("Seat/Cushion"), nullptr);
    EXPECT_FALSE(t1.find("Seat/Cushion")->activeSelf());
    ASSERT_EQ(t1.childCount(), 2u);
    // Children added by the instance come after those of the template: Seat is child 0 and Extra
    // is child 1.
    EXPECT_EQ(t1.child(1)->name(), "Extra");
    EXPECT_EQ(t1.child(1)->tag(), "Added");
    // The template's own references point into this copy.
    Linker* tl = t1.getComponent<Linker>();
    ASSERT_NE(tl, nullptr);
    // The template wrote this path as "Table/Seat/Cushion", yet it resolves although the copy is
    // now called T1.
    EXPECT_EQ(tl->target.get(), t1.find("Seat/Cushion"));
    ASSERT_EQ(tl->list.size(), 2u);
    EXPECT_EQ(tl->list[0].get(), &t1);
    EXPECT_EQ(tl->list[1].get(), seat);

    // The second instance and the template itself are untouched by the first one's overrides.
    const GameObject& tmpl = res.loadTemplate("templates/Table");
    // The cast gives both list elements the same type; without it one pointer would be const and
    // the other not, and the loop's list type could not be deduced.
    for (const GameObject* o : {static_cast<const GameObject*>(&plain), &tmpl}) {
        EXPECT_EQ(o->name(), "Table");
        EXPECT_EQ(o->getComponent<Stats>()->speed, 2);
        EXPECT_EQ(o->childCount(), 1u);
        EXPECT_TRUE(o->find("Seat/Cushion")->activeSelf());
        EXPECT_EQ(o->find("Seat")->transform().localPosition(), glm::vec3(0, 0.5f, 0));
        EXPECT_EQ(o->find("Seat")->getComponent<Stats>(), nullptr);
    }
    EXPECT_EQ(plain.getComponent<Linker>()->target.get(), plain.find("Seat/Cushion"));

    Linker* pl = pointer.getComponent<Linker>();
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->target.get(), seat);
    // The path names an object, but the reference receives that object's transform; likewise the
    // peer below receives the linker component found on the object named.
    EXPECT_EQ(pl->pivot.get(), &t1.child(1)->transform());
    EXPECT_EQ(pl->peer.get(), plain.getComponent<Linker>());
    ASSERT_EQ(pl->list.size(), 2u);
    // An entry written as a template refers to the template object itself, not to a new copy, so
    // the address equals what loadTemplate returned above.
    EXPECT_EQ(pl->list[0].get(), &tmpl);
    // A null keeps its slot as an empty reference, which is why the list still has two entries.
    EXPECT_TRUE(pl->list[1].empty());

    // Into the scene: the switched-off cushion is not awoken, the other one is.
    for (auto& root : roots) r.scene.adopt(std::move(root));
    EXPECT_EQ(take(), (Strings{"cushion.awake", "cushion.onEnable"}));
}

// Three sources write to the same linker in order: the template, the instance's components, then
// the override whose key "." means the instance's own root.
TEST_F(SceneFiles, ALaterEntryForTheSameReferenceReplacesTheEarlierOne) {
    // The instance sets references, then its "." override sets them again.
    writeResource(folder, "levels/Twice", R"({"objects": [
        {"name": "A"}, {"name": "B"},
        {"template": "templates/Table", "name": "T2",
         "components": [{"type": "CoreLinker", "target": "A", "peer": "T2", "list": ["A", "B"]}],
         "overrides": {".": {"components": [
            {"type": "CoreLinker", "target": null, "list": ["B", "A", "B", "T2/Seat"]}]}}}
    ]})");
    auto roots = res.loadObjects("levels/Twice");
    ASSERT_EQ(roots.size(), 3u);
    Linker* l = roots[2]->getComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->target.empty()) << "null must replace the earlier path";
    // The override does not mention the peer, so the value from the instance's entry survives; T2
    // names itself there, hence the component refers to itself.
    EXPECT_EQ(l->peer.get(), l);
    // The last list replaces the others whole. Appending would give 2 + 2 + 4 = 8 entries. The
    // repeated "B" is kept, so duplicates and order both matter.
    ASSERT_EQ(l->list.size(), 4u);
    EXPECT_EQ(l->list[0].get(), roots[1].get());
    EXPECT_EQ(l->list[1].get(), roots[0].get());
    EXPECT_EQ(l->list[2].get(), roots[1].get());
    EXPECT_EQ(l->list[3].get(), roots[2]->find("Seat"));
}

TEST_F(SceneFiles, InlineDocumentsLoadThroughTheSceneLoader) {
    // The first argument is only a label for error messages; no file of that name is written. The
    // function supplies templates by name, though neither document below asks for one.
    SceneLoader loader("inline.json", [&](const std::string& name) -> const GameObject& {
        return res.loadTemplate(name);
    });
    auto roots = loader.load(nlohmann::json::parse(R"({"objects": [
        {"name": "Box", "tag": "Crate", "active": false, "position": [1, 2, 3],
         "rotation": [0, 90, 0], "scale": 2,
         "components": [{"type": "CoreStats", "enabled": false, "speed": 0.5, "count": -4,
                         "flag": true, "text": "hi", "offset": [1, 2, 3], "numbers": [7, 8]}],
         "children": [{"name": "Inner", "scale": [1, 2, 3]}]}
    ]})"));
    ASSERT_EQ(roots.size(), 1u);
    GameObject& box = *roots[0];
    EXPECT_EQ(box.tag(), "Crate");
    EXPECT_FALSE(box.activeSelf());
    EXPECT_EQ(box.transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(box.transform().localEulerAngles().y, 90, 1e-3);
    // A single number scales all three axes alike, while the inner object's array sets each axis
    // separately.
    EXPECT_EQ(box.transform().localScale(), glm::vec3(2));
    EXPECT_EQ(box.find("Inner")->transform().localScale(), glm::vec3(1, 2, 3));
    const Stats* s = box.getComponent<Stats>();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->enabled());
    // Exact comparison works because 0.5 has an exact binary form.
    EXPECT_EQ(s->speed, 0.5f);
    EXPECT_EQ(s->count, -4);
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->text, "hi");
    EXPECT_EQ(s->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(s->numbers, (std::vector<int>{7, 8}));

    try {
        // Reuses the loader after a successful load, so the error must describe this second
        // document, under the label given at construction.
        loader.load(nlohmann::json::parse(R"({"objects": [{"name": 3}]})"));
        ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "inline.json");
        EXPECT_EQ(e.location(), "/objects/0/name");
    }
}

}  // namespace
}  // namespace platform::platform_test
