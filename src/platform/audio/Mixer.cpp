#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::audio {

namespace {

// Through a signed int: one instruction, where a size_t to float takes several.
inline float sampleIndex(std::size_t i) {
    return static_cast<float>(static_cast<std::int32_t>(i));
}

// Adds out[i..end) of a clip read at 32.32 fixed-point positions from `fixed`, linearly
// between samples; returns the position after the run. Integer steps: no float-to-int
// conversions. With no ramp (a bus gain that holds, the usual case) the gain is one factor.
template <bool kRamp>
std::uint64_t addResampled(float* out, const float* s, std::size_t i, std::size_t end,
                           std::uint64_t fixed, std::uint64_t stride, float from, float slope) {
    for (; i < end; ++i, fixed += stride) {
        const auto at = static_cast<std::size_t>(fixed >> 32);
        // 16 bits of fraction are plenty, and a signed int converts in one step.
        const float frac = static_cast<float>(static_cast<std::int32_t>((fixed >> 16) & 0xffffu)) *
                           (1.f / 65536.f);
        const float gain = kRamp ? from + slope * sampleIndex(i) : from;
        out[i] += (s[at] + (s[at + 1] - s[at]) * frac) * gain;
    }
    return fixed;
}

}  // namespace

int Mixer::freeVoice() const {
    int nearestEnd = -1;
    double leastLeft = 0;
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = voices_[i];
        if (!v.clip) return i;
        if (v.loop) continue;
        const double left = (static_cast<double>(v.clip->samples.size()) - v.position) / v.pitch;
        if (nearestEnd < 0 || left < leastLeft) {
            nearestEnd = i;
            leastLeft = left;
        }
    }
    return nearestEnd;
}

int Mixer::play(std::shared_ptr<const Clip> clip, float gain, float pitch, Bus bus, bool loop) {
    if (!clip || clip->samples.empty() || !(pitch > 0.f)) return -1;
    const int slot = freeVoice();
    if (slot < 0) return -1;
    voices_[slot] = Voice{std::move(clip), 0.0, gain, pitch, bus, loop};
    return slot;
}

void Mixer::stop(int voice) {
    if (voice >= 0 && voice < kVoices) voices_[voice] = Voice{};
}

void Mixer::stopAll() {
    voices_.fill(Voice{});
}

void Mixer::setBusGain(Bus bus, float gain) {
    target_[index(bus)] = std::clamp(gain, 0.f, 1.f);
}

int Mixer::activeVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip; }));
}

void Mixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames, 0.f);
    if (frames == 0) return;
    const float step = 1.f / static_cast<float>(frames);
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        const float* s = v.clip->samples.data();
        const std::size_t count = v.clip->samples.size();
        const double size = static_cast<double>(count);
        const double last = size - 1.0;
        // The gain at sample i is from + slope * i: no running sum for each sample to wait on.
        const float from = gain_[index(v.bus)] * v.gain;
        const float slope = (target_[index(v.bus)] * v.gain - from) * step;
        const double pitch = v.pitch;
        double pos = v.position;
        std::size_t i = 0;
        while (i < frames) {
            if (pos >= size) {
                if (!v.loop) break;
                pos = std::fmod(pos, size);
            }
            // The run of samples that have a next sample inside the clip: no checks in it.
            std::size_t run = 0;
            if (pos < last)
                run =
                    std::min(frames - i, static_cast<std::size_t>(std::ceil((last - pos) / pitch)));
            if (v.pitch == 1.f && pos == std::floor(pos)) {
                // As recorded, on whole samples (most sounds): a plain scaled sum.
                const float* in = s + static_cast<std::size_t>(pos);
                if (slope == 0.f)
                    for (std::size_t k = 0; k < run; ++k) out[i + k] += in[k] * from;
                else
                    for (std::size_t k = 0; k < run; ++k)
                        out[i + k] += in[k] * (from + slope * sampleIndex(i + k));
                i += run;
                pos += static_cast<double>(run);
            } else {
                constexpr double kOne = 4294967296.0;
                const auto fixed = static_cast<std::uint64_t>(pos * kOne);
                const auto stride = static_cast<std::uint64_t>(pitch * kOne);
                const std::uint64_t after =
                    slope == 0.f
                        ? addResampled<false>(out, s, i, i + run, fixed, stride, from, 0.f)
                        : addResampled<true>(out, s, i, i + run, fixed, stride, from, slope);
                i += run;
                pos = static_cast<double>(after) / kOne;
            }
            if (i == frames || pos >= size) continue;
            // The last sample leads into the first of a loop, or into silence.
            const float next = v.loop ? s[0] : 0.f;
            const float frac = static_cast<float>(pos - last);
            out[i] +=
                (s[count - 1] + (next - s[count - 1]) * frac) * (from + slope * sampleIndex(i));
            ++i;
            pos += pitch;
        }
        v.position = pos;
        if (!v.loop && pos >= size) v = Voice{};
    }
    gain_ = target_;
    for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace platform::audio
