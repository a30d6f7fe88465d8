/*
 * Support for tests that watch component hooks through one shared event log. A test adds Recorders
 * with record(), drives the Runtime, then drains the log with take() or narrows it with countOf(),
 * only() and whoseHook(). CoreTest registers the component types and clears the log around each
 * test. Linker and Stats supply reference fields and plain value fields, and writeResource() puts
 * JSON files into a temporary folder.
 */
#pragma once

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Runtime.h"
#include "platform/registry/ComponentRegistry.h"
#include "support/QuietRuntime.h"

namespace platform::platform_test {

using Strings = std::vector<std::string>;

// Every hook call of every Recorder, in order, as "label.hook".
inline Strings& events() {
    // An inline function has one static for the whole program, so all test files that include this
    // header share the log.
    static Strings e;
    return e;
}

// Swapping leaves the log empty, so each call returns only what was recorded since the last take
// or clear.
inline Strings take() {
    Strings out;
    out.swap(events());
    return out;
}

inline long countOf(const Strings& ev, const std::string& what) {
    return std::count(ev.begin(), ev.end(), what);
}

// The events of one label, in order.
inline Strings only(const Strings& ev, const std::string& label) {
    Strings out;
    // The dot is part of the prefix, so asking for "A" does not pick up "AB.update".
    for (const auto& e : ev)
        if (e.rfind(label + ".", 0) == 0) out.push_back(e);
    return out;
}

// The labels whose `hook` ran, in order ("update" of "A.update" gives "A").
inline Strings whoseHook(const Strings& ev, const std::string& hook) {
    Strings out;
    // For "A.update" and "update" the length kept is 8 - 6 - 1 = 1, which drops the dot too.
    for (const auto& e : ev)
        if (e.ends_with("." + hook)) out.push_back(e.substr(0, e.size() - hook.size() - 1));
    return out;
}

// The label the next Recorder is born with, so hooks run during addComponent carry it.
inline std::string& nextRecorderLabel() {
    static std::string l = "?";
    return l;
}

class Recorder : public Component {
  public:
    // Uses the label up, so a Recorder added later without record() is called "?" instead of
    // repeating the last name.
    Recorder() : label(std::exchange(nextRecorderLabel(), "?")) {}
    std::string label;
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDestroy() override { note("onDestroy"); }
    static void describe(Fields<Recorder>& f) { f.field("label", &Recorder::label); }

  private:
    void note(const char* hook) { events().push_back(label + "." + hook); }
};

// Holds references of every kind the field table knows.
class Linker : public Component {
  public:
    Ref<GameObject> target;
    Ref<Transform> pivot;
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> list;
    Ref<GameObject> outside;
    bool awakeSawTargetInOwnTree = false;
    // Checked once, when awake runs, so it tells whether the reference was already filled in by
    // then; an empty target gives false.
    void awake() override {
        awakeSawTargetInOwnTree = target && target->isDescendantOf(gameObject());
    }
    static void describe(Fields<Linker>& f) {
        f.field("target", &Linker::target)
            .field("pivot", &Linker::pivot)
            .field("peer", &Linker::peer)
            .field("list", &Linker::list)
            .field("outside", &Linker::outside);
    }
};

class Stats : public Component {
  public:
    float speed = 1;
    int count = 0;
    bool flag = false;
    std::string text;
    glm::vec3 offset{0.f};
    std::vector<int> numbers;
    static void describe(Fields<Stats>& f) {
        f.field("speed", &Stats::speed)
            .field("count", &Stats::count)
            .field("flag", &Stats::flag)
            .field("text", &Stats::text)
            .field("offset", &Stats::offset)
            .field("numbers", &Stats::numbers);
    }
};

inline void registerCoreTestTypes() {
    auto& reg = ComponentRegistry::instance();
    reg.add<Recorder>("CoreRecorder");
    reg.add<Linker>("CoreLinker");
    reg.add<Stats>("CoreStats");
}

using testsupport::quiet;

inline Recorder& record(GameObject& o, std::string label) {
    nextRecorderLabel() = std::move(label);
    return o.addComponent<Recorder>();
}

// A runtime on the stack and an empty event log.
class CoreTest : public ::testing::Test {
  protected:
    CoreTest() {
        registerCoreTestTypes();
        events().clear();
    }
    // The member r is destroyed after this body, so hooks run by its teardown are logged later;
    // the next constructor's clear drops them.
    ~CoreTest() override { events().clear(); }
    Runtime r{quiet()};
};

using testsupport::TempFolder;

// Writes `name`.json (a resource name, folders created as needed) into `folder`.
inline void writeResource(const TempFolder& folder, const std::string& name,
                          const std::string& text) {
    const auto file = folder.path() / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, before the function returns.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace platform::platform_test
