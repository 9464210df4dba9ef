// tessaro-sounds: synthesises the five sounds of the game and writes them as
// RIFF WAVE files (PCM, mono, 22050 Hz). Usage: tessaro-sounds OUTPUT_DIR
//
// Every sound is made from seeded noise, filters and sine partials, so the
// same build always writes the same bytes.

#include "resources/sound_names.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;

using Samples = std::vector<double>;

// Small deterministic noise source (xorshift64*), independent of the library.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // Uniform in [-1, 1).
    double next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
        return static_cast<double>(r >> 11) / 4503599627370496.0 - 1.0;
    }
    // Uniform in [lo, hi).
    double between(double lo, double hi) { return lo + (hi - lo) * (next() + 1.0) / 2.0; }

  private:
    std::uint64_t state_;
};

// Band-pass biquad with 0 dB gain at its centre frequency.
class BandPass {
  public:
    BandPass(double centre, double q) {
        const double w = 2.0 * kPi * centre / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

int toIndex(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// Adds filtered noise starting at `start`, shaped by env(t) (t in seconds from
// start), for `length` seconds.
template <class Envelope>
void addNoise(Samples& out, Noise& noise, double start, double length, double centre, double q,
              double gain, Envelope env) {
    BandPass filter(centre, q);
    const int first = toIndex(start);
    const int count = toIndex(length);
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        const double y = filter(noise.next());
        if (at < 0 || at >= static_cast<int>(out.size()))
            continue;
        out[static_cast<std::size_t>(at)] += gain * env(static_cast<double>(i) / kRate) * y;
    }
}

// Adds a decaying sine partial.
void addPartial(Samples& out, double start, double freq, double gain, double attack, double decay) {
    if (freq >= kRate * 0.45)
        return;  // would fold back as a false tone
    const int first = toIndex(start);
    for (int at = std::max(first, 0); at < static_cast<int>(out.size()); ++at) {
        const double t = static_cast<double>(at - first) / kRate;
        const double rise = t < attack ? std::sin(0.5 * kPi * t / attack) : 1.0;
        const double level = rise * std::exp(-t / decay);
        if (level < 1e-5 && t > attack)
            break;
        out[static_cast<std::size_t>(at)] += gain * level * std::sin(2.0 * kPi * freq * t);
    }
}

// Scales to the given peak, then fades the edges so no sound starts or stops
// with a click.
void finish(Samples& s, double peak, double fadeIn, double fadeOut) {
    double top = 0;
    for (double v : s)
        top = std::max(top, std::abs(v));
    if (top > 0)
        for (double& v : s)
            v *= peak / top;
    const int in = toIndex(fadeIn);
    const int out = toIndex(fadeOut);
    const int n = static_cast<int>(s.size());
    for (int i = 0; i < in && i < n; ++i)
        s[static_cast<std::size_t>(i)] *= 0.5 - 0.5 * std::cos(kPi * i / in);
    for (int i = 0; i < out && i < n; ++i)
        s[static_cast<std::size_t>(n - 1 - i)] *= 0.5 - 0.5 * std::cos(kPi * i / out);
}

// One card leaving the pack and landing: a short swish, a snap and a papery
// slap with a little settling rattle.
void addDealtCard(Samples& s, Noise& noise, double at, double strength) {
    const double tone = noise.between(0.85, 1.15);
    addNoise(s, noise, at - 0.028, 0.028, 2600 * tone, 0.9, 0.30 * strength,
             [](double t) { return (t / 0.028) * (t / 0.028); });
    addNoise(s, noise, at, 0.05, 4200 * tone, 1.1, 1.0 * strength,
             [](double t) { return std::exp(-t / 0.0055); });
    addNoise(s, noise, at + 0.003, 0.09, 750 * tone, 1.3, 0.75 * strength,
             [](double t) { return std::exp(-t / 0.016); });
    const int ticks = 2 + static_cast<int>(noise.between(0, 2));
    for (int k = 0; k < ticks; ++k) {
        const double when = at + 0.018 + 0.011 * k + noise.between(0, 0.004);
        addNoise(s, noise, when, 0.015, 3000 * tone, 2.0, 0.25 * strength / (k + 1),
                 [](double t) { return std::exp(-t / 0.0018); });
    }
}

// Deal: the ten cards of both hands going out one after another.
Samples makeRaskl() {
    Samples s = silence(1.27);
    Noise noise(0x7261736Bull);
    for (int k = 0; k < 10; ++k) {
        const double at = 0.06 + 0.112 * k + noise.between(-0.008, 0.008);
        addDealtCard(s, noise, at, noise.between(0.8, 1.0));
    }
    finish(s, 0.9, 0.004, 0.03);
    return s;
}

// New game: a short soft thump with a falling pitch.
Samples makeBum() {
    Samples s = silence(0.10);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double freq = 58 + 120 * std::exp(-t / 0.018);
        phase += 2.0 * kPi * freq / kRate;
        const double env = (1 - std::exp(-t / 0.0012)) * std::exp(-t / 0.032);
        s[i] = env * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
    Noise noise(0x62756Dull);
    addNoise(s, noise, 0.0, 0.05, 260, 0.7, 0.35, [](double t) { return std::exp(-t / 0.007); });
    finish(s, 0.9, 0.001, 0.012);
    return s;
}

// A coin striking another: inharmonic partials, each doubled a little off
// pitch so the ring shimmers, and a bright strike.
void addClink(Samples& s, Noise& noise, double at, double base, double strength) {
    static constexpr double ratios[] = {1.0, 1.59, 2.27, 2.96, 3.71};
    static constexpr double gains[] = {1.0, 0.75, 0.55, 0.35, 0.22};
    static constexpr double decays[] = {0.070, 0.052, 0.040, 0.030, 0.022};
    for (int p = 0; p < 5; ++p) {
        const double f = base * ratios[p];
        addPartial(s, at, f, 0.5 * gains[p] * strength, 0.0008, decays[p]);
        addPartial(s, at, f * 1.011, 0.35 * gains[p] * strength, 0.0008, decays[p] * 0.8);
    }
    addNoise(s, noise, at, 0.02, 6000, 1.0, 0.6 * strength,
             [](double t) { return std::exp(-t / 0.0015); });
}

// A bet: a few coins dropped on the pile.
Samples makeMoney() {
    Samples s = silence(0.38);
    Noise noise(0x6D6F6E6579ull);
    addClink(s, noise, 0.004, 2480, 1.0);
    addClink(s, noise, 0.072, 3110, 0.75);
    addClink(s, noise, 0.150, 2760, 0.9);
    addClink(s, noise, 0.205, 3420, 0.5);
    addClink(s, noise, 0.262, 2950, 0.35);
    finish(s, 0.85, 0.002, 0.03);
    return s;
}

// Marking a card: a quick flick of one card with a finger.
Samples makeDisk() {
    Samples s = silence(0.24);
    Noise noise(0x6469736Bull);
    addNoise(s, noise, 0.008, 0.05, 2200, 0.8, 0.35, [](double t) {
        const double u = t / 0.05;
        return u * u;
    });
    addNoise(s, noise, 0.058, 0.06, 4800, 1.0, 1.0, [](double t) { return std::exp(-t / 0.005); });
    addNoise(s, noise, 0.060, 0.12, 900, 1.2, 0.6, [](double t) { return std::exp(-t / 0.02); });
    for (int k = 0; k < 4; ++k) {
        const double when = 0.075 + 0.012 * k + noise.between(0, 0.003);
        addNoise(s, noise, when, 0.02, 3200, 2.0, 0.3 / (k + 1),
                 [](double t) { return std::exp(-t / 0.002); });
    }
    finish(s, 0.9, 0.004, 0.03);
    return s;
}

double midiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A soft mallet note: a few harmonics, the upper ones dying first.
void addNote(Samples& s, double at, int note, double gain, double decay) {
    static constexpr double harmonics[] = {1.0, 0.30, 0.12, 0.05};
    const double f = midiToHz(note);
    for (int h = 0; h < 4; ++h) {
        addPartial(s, at, f * (h + 1), gain * harmonics[h], 0.006, decay / (1 + 0.8 * h));
        // a faint detuned twin keeps the tone round rather than pure
        addPartial(s, at, f * (h + 1) * 1.0015, 0.3 * gain * harmonics[h], 0.006,
                   decay / (1 + 0.8 * h));
    }
}

// End of a showdown: a short rising jingle that settles on a major chord.
Samples makeMus() {
    Samples s = silence(1.84);
    struct Step {
        double at;
        int note;
        double gain;
        double decay;
    };
    static constexpr Step tune[] = {
        {0.00, 67, 0.55, 0.25}, {0.11, 72, 0.60, 0.25}, {0.22, 76, 0.65, 0.25},
        {0.33, 79, 0.70, 0.30}, {0.50, 76, 0.55, 0.22}, {0.61, 79, 0.65, 0.30},
        {0.80, 84, 0.80, 0.75}, {0.80, 76, 0.40, 0.75}, {0.80, 79, 0.40, 0.75},
        {0.80, 72, 0.40, 0.75}, {0.00, 48, 0.28, 0.35}, {0.33, 55, 0.25, 0.35},
        {0.80, 48, 0.40, 0.80}, {0.80, 60, 0.25, 0.80},
    };
    for (const Step& step : tune)
        addNote(s, step.at, step.note, step.gain, step.decay);
    // a faint echo gives the notes a little room
    const int delay = toIndex(0.085);
    for (std::size_t i = s.size(); i-- > static_cast<std::size_t>(delay);)
        s[i] += 0.18 * s[i - static_cast<std::size_t>(delay)];
    finish(s, 0.8, 0.004, 0.25);
    return s;
}

void put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    f.write(b, 2);
}

void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// 8-bit samples are unsigned around 128, 16-bit ones signed little-endian.
bool writeWave(const std::filesystem::path& path, const Samples& s, int bits) {
    const std::uint16_t bytesPerSample = static_cast<std::uint16_t>(bits / 8);
    const auto dataSize = static_cast<std::uint32_t>(s.size() * bytesPerSample);
    const std::uint32_t pad = dataSize % 2;
    std::ofstream f(path, std::ios::binary);
    if (!f)
        return false;
    f.write("RIFF", 4);
    put32(f, 4 + (8 + 16) + (8 + dataSize + pad));
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * bytesPerSample);
    put16(f, bytesPerSample);
    put16(f, static_cast<std::uint16_t>(bits));
    f.write("data", 4);
    put32(f, dataSize);
    for (double v : s) {
        const double c = std::clamp(v, -1.0, 1.0);
        if (bits == 8) {
            f.put(static_cast<char>(static_cast<std::uint8_t>(std::lround(128 + 127 * c))));
        } else {
            const auto q = static_cast<std::int16_t>(std::lround(32767 * c));
            put16(f, static_cast<std::uint16_t>(q));
        }
    }
    if (pad)
        f.put(0);
    f.close();
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tessaro-sounds OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Sound {
        int index;  // its place in the game's list of sounds, which names the file
        Samples (*make)();
        int bits;
    };
    static constexpr Sound sounds[] = {
        {tessaro::sound::kDeal, makeRaskl, 8},    {tessaro::sound::kNewGame, makeBum, 8},
        {tessaro::sound::kMoney, makeMoney, 8},   {tessaro::sound::kMark, makeDisk, 8},
        {tessaro::sound::kShowdown, makeMus, 16},
    };
    static_assert(std::size(sounds) == tessaro::sound::kCount);
    for (const Sound& sound : sounds) {
        const auto path =
            dir /
            (std::string(tessaro::sound::kNames[static_cast<std::size_t>(sound.index)]) + ".wav");
        if (!writeWave(path, sound.make(), sound.bits)) {
            std::cerr << "tessaro-sounds: cannot write " << path.string() << "\n";
            return 1;
        }
    }
    return 0;
}
