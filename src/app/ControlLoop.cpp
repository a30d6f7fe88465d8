/*
 * Lets another program play a session through text commands, each answered by one line of JSON.
 * runControl reads a line, has it parsed, passes the command to Controller::run and writes the
 * result with Controller::answer, until the controller stops running or the input ends. Pointer
 * and key commands only queue events; game frames advance in the step command. claimStandardOutput
 * has to be called before anything else may print, and the stream it returns is the one to give to
 * runControl.
 */
#include "app/ControlLoop.h"

#include <unistd.h>

#include <csignal>

#include <nlohmann/json.hpp>

#include "app/ControlCommand.h"
#include "app/LineReader.h"
#include "app/Session.h"
#include "app/StateDump.h"
#include "platform/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace app {
namespace {

using nlohmann::json;
using Kind = ControlCommand::Kind;

json error(std::string message) {
    return json{{"error", std::move(message)}};
}

json ok() {
    return json{{"ok", true}};
}

// Screen answers use the controller's convention: pixels from the top-left, y down.
float fromTop(const platform::Runtime& rt, float y) {
    // The flip is its own inverse, so it serves both directions: on a screen 960 high, 200 becomes
    // 760 and 760 becomes 200.
    return static_cast<float>(rt.screen.height) - y;
}

json screenPoint(platform::Runtime& rt, const glm::vec3& world) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return error("no main camera in the scene");
    const glm::vec3 p = camera->worldToScreenPoint(world);
    // p.z is the depth, checked against the clip planes, so a point behind the camera is not
    // visible even if its x and y fall on the screen. The coordinates are answered either way.
    const bool visible = p.z >= camera->nearClip && p.z <= camera->farClip && p.x >= 0 &&
                         p.y >= 0 && p.x <= static_cast<float>(rt.screen.width) &&
                         p.y <= static_cast<float>(rt.screen.height);
    return json{{"x", p.x}, {"y", fromTop(rt, p.y)}, {"visible", visible}};
}

json screenRect(platform::Runtime& rt, const std::string& path) {
    const platform::GameObject* object = rt.scene.find(path);
    if (!object) return error("no object at '" + path + "'");
    const auto* rect = object->getComponent<platform::RectTransform>();
    if (!rect || !rect->canvas()) return error("'" + path + "' is not a canvas object");
    const platform::ScreenRect r = rect->screenRect();
    return json{{"x", r.min.x},
                {"y", fromTop(rt, r.max.y)},
                {"w", r.size().x},
                {"h", r.size().y},
                {"active", object->activeInHierarchy()}};
}

class Controller {
  public:
    // The session and the stream must outlive the controller, which neither owns nor closes them.
    // stop may be null.
    Controller(Session& session, std::FILE* out, bool canDraw,
               const volatile std::sig_atomic_t* stop)
        : session_(session), rt_(session.runtime()), out_(out), canDraw_(canDraw), stop_(stop) {}

    bool running() const { return running_; }

    void answer(const json& j) {
        // Replacing bad UTF-8 keeps an answer that echoes binary input a valid line.
        std::string line = j.dump(-1, ' ', false, json::error_handler_t::replace);
        line += '\n';
        // Each answer is flushed at once, since the other side may wait for it before sending its
        // next command. A failed write ends the run through running_ instead of an exception, so
        // runControl still reaches its final save.
        if (std::fwrite(line.data(), 1, line.size(), out_) != line.size() ||
            std::fflush(out_) != 0) {
            rt_.log.error("control: the answers can no longer be written; ending the run");
            running_ = false;
        }
    }

    json run(const ControlCommand& c) {
        switch (c.kind) {
            case Kind::Step:
                for (long long i = 0; i < c.frames; ++i) {
                    // The flag is read before each frame, so a signal can cut a long step short.
                    // The answer then gives the frame and time actually reached.
                    if (stop_ && *stop_) break;
                    if (!session_.step()) {
                        running_ = false;
                        break;
                    }
                }
                return json{{"frame", rt_.time.frameCount}, {"time", rt_.time.time}};
            case Kind::Down:
            case Kind::Move:
                // Commands count y from the top and the input queue from the bottom: on a screen
                // 960 high, "down 270 800" queues y 160.
                rt_.input.queue({c.kind == Kind::Down ? platform::InputEvent::Kind::Down
                                                      : platform::InputEvent::Kind::Move,
                                 {c.point.x, fromTop(rt_, c.point.y)},
                                 {}});
                return ok();
            case Kind::Up:
                rt_.input.queue({platform::InputEvent::Kind::Up, {}, {}});
                return ok();
            case Kind::Key:
                rt_.input.queue({platform::InputEvent::Kind::Key, {}, c.text});
                return ok();
            case Kind::Dump:
                return dumpState(rt_, c.text);
            case Kind::Prefs:
                return json{{"prefs", dumpPrefs(rt_)}};
            case Kind::Screen:
                return screenPoint(rt_, c.point);
            case Kind::Rect:
                return screenRect(rt_, c.text);
            case Kind::Shot:
                if (!canDraw_) return error("shot needs --offscreen: a headless run draws nothing");
                if (!session_.frontEnd().saveLastFrame(rt_, c.text))
                    return error("cannot write the picture '" + c.text + "'");
                return ok();
            case Kind::Quit:
                // Committed before the answer: a controller that reads it may open the save.
                session_.finish();
                // Ends the loop only after this answer is written. runControl then calls finish
                // again, so finish has to bear repeated calls.
                running_ = false;
                return ok();
        }
        return error("unknown command");
    }

  private:
    Session& session_;
    platform::Runtime& rt_;
    std::FILE* out_;
    bool canDraw_;
    const volatile std::sig_atomic_t* stop_;
    // Cleared by quit, by a step that returns false and by a failed write, and never set again.
    bool running_ = true;
};

}  // namespace

void runControl(Session& session, LineReader& in, std::FILE* out, bool canDraw,
                const volatile std::sig_atomic_t* stop) {
    Controller controller(session, out, canDraw, stop);
    std::string line;
    while (controller.running()) {
        const LineReader::Result r = in.next(line, stop);
        if (r == LineReader::Result::End) break;
        if (r == LineReader::Result::TooLong) {
            // A skipped line still gets its answer, which keeps lines and answers in step for the
            // other side.
            controller.answer(
                error("line longer than " + std::to_string(in.maxLineBytes()) + " bytes; skipped"));
            continue;
        }
        const auto parsed = parseControlLine(line);
        if (const auto* bad = std::get_if<ControlLineError>(&parsed)) {
            controller.answer(error(bad->message));
            continue;
        }
        controller.answer(controller.run(std::get<ControlCommand>(parsed)));
    }
    // Input that ends without a quit command leaves the loop with nothing saved by it, so the save
    // is made here.
    session.finish();
}

// Keeps the real standard output for the answers and points descriptor 1 at standard error, so a
// stray print cannot land between two JSON lines. Returns null on failure.
std::FILE* claimStandardOutput() {
    // Text already buffered must go out before descriptor 1 changes, or it would end up on
    // standard error.
    std::fflush(stdout);
    const int answers = ::dup(STDOUT_FILENO);
    if (answers < 0) return nullptr;
    std::FILE* out = ::fdopen(answers, "w");
    if (!out || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        // Once fdopen succeeds the stream owns the descriptor and fclose closes both; otherwise
        // the bare copy has to be closed.
        if (out)
            std::fclose(out);
        else
            ::close(answers);
        return nullptr;
    }
    // With the signal ignored, writing to a closed pipe returns an error that answer can handle,
    // where the default action would kill the process before its save.
    std::signal(SIGPIPE, SIG_IGN);
    return out;
}

}  // namespace app
