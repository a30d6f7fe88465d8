#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The game's one seeded generator, so a run with the same seed and input repeats exactly.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t s) { engine_.seed(s); }

    // a <= r < b; a when b <= a.
    int range(int a, int b) {
        if (b <= a) return a;
        return std::uniform_int_distribution<int>(a, b - 1)(engine_);
    }
    // a <= r <= b.
    float range(float a, float b) {
        if (b <= a) return a;
        return std::uniform_real_distribution<float>(a, b)(engine_);
    }
    float value() { return range(0.f, 1.f); }

  private:
    std::mt19937 engine_;
};

}  // namespace platform
