#include "web/WebAudio.h"

#include <emscripten.h>

#include "platform/audio/Clip.h"
#include "platform/services/Audio.h"

namespace web {
namespace {

constexpr int kBlock = 2048;  // about 43 ms at 48 kHz: no gaps when a frame runs long

// clang-format off
EM_JS(void, pulp_audio_open, (void* owner, int rate, int block), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    let context;
    try {
        context = new Context({sampleRate: rate});
    } catch (e) {
        context = new Context();  // a browser that cannot run at the mixer's rate resamples
    }
    const node = context.createScriptProcessor(block, 0, 1);
    node.onaudioprocess = (e) => {
        const out = e.outputBuffer.getChannelData(0);
        const at = _pulp_audio_pull(owner, out.length) >> 2;
        out.set(HEAPF32.subarray(at, at + out.length));
    };
    node.connect(context.destination);
    // Browsers start a context suspended; these are the events that may start one.
    const unlock = () => {
        if (Module.pulpAudioAway) return;
        if (context.state !== "running") context.resume();
    };
    for (const type of ["touchend", "mousedown", "pointerup", "keydown"])
        window.addEventListener(type, unlock, {capture: true});
    Module.pulpAudio = {context, node, unlock};
});

EM_JS(void, pulp_audio_close, (), {
    const a = Module.pulpAudio;
    if (!a) return;
    a.node.disconnect();
    a.context.close();
    for (const type of ["touchend", "mousedown", "pointerup", "keydown"])
        window.removeEventListener(type, a.unlock, {capture: true});
    delete Module.pulpAudio;
});

EM_JS(void, pulp_audio_away, (int away), {
    Module.pulpAudioAway = !!away;
    const a = Module.pulpAudio;
    if (!a) return;
    if (away) a.context.suspend();
    else a.context.resume();  // allowed once the page has been touched; else the next touch
});
// clang-format on

}  // namespace

WebAudio::WebAudio(platform::Audio& audio) : audio_(audio), block_(kBlock) {
    audio_.setOutput(true);
    pulp_audio_open(this, platform::audio::kSampleRate, kBlock);
}

WebAudio::~WebAudio() {
    pulp_audio_close();
    audio_.setOutput(false);
}

void WebAudio::suspend() {
    pulp_audio_away(1);
}

void WebAudio::resume() {
    pulp_audio_away(0);
}

void WebAudio::pull(int frames) {
    if (frames > static_cast<int>(block_.size())) block_.resize(static_cast<std::size_t>(frames));
    audio_.mix(block_.data(), static_cast<std::size_t>(frames));
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE float* pulp_audio_pull(web::WebAudio* owner, int frames) {
    owner->pull(frames);
    return owner->block();
}
