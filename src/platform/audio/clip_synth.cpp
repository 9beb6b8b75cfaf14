/*
 * Builds every clip as a buffer of float samples, by arithmetic alone. ClipSynth::Get looks a name
 * up in a cache and, on a miss, runs the matching maker from the Makers() table. A maker mixes
 * notes and noise bursts into a Track, or for speech runs a sawtooth and noise through filters,
 * then scales the result to a chosen peak with Normalized. Oscillator, filter and noise state is
 * local to one call, so a clip depends only on its name and the constants in its maker. The cache
 * is the one changing state that calls share, and a single mutex guards it.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {

// Held as a double so that dividing a sample index by it gives fractional seconds instead of whole
// ones.
constexpr double kRate = ClipSynth::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// Noise comes from a generator of our own, seeded by the clip's name, so that making a clip
// never disturbs the game's seeded random draws and every run sounds the same.
class Noise {
public:
    explicit Noise(std::string_view seedText) {
        uint64_t h = 1469598103934665603ull;
        for (unsigned char c : seedText) h = (h ^ c) * 1099511628211ull;
        // The low bit is forced on because a shift-and-xor generator that starts at zero stays at
        // zero forever.
        state_ = h | 1;
    }
    // The top 53 bits divided by 2^52 fall between 0 and 2, and subtracting 1 centres them on
    // zero. Each call advances the state, so the order of draws is part of how a clip sounds.
    float Next() {  // -1..1
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        uint64_t x = state_ * 2685821657736338717ull;
        return static_cast<float>(static_cast<double>(x >> 11) / 4503599627370496.0 - 1.0);
    }

private:
    uint64_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle };

float Osc(Wave w, double phase) {  // phase in cycles
    // Callers let the phase grow without limit; only its fraction matters. Using floor rather than
    // a cast keeps the fraction in 0..1 for a negative phase too.
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square: return p < 0.5 ? 0.7f : -0.7f;
        case Wave::Saw: return static_cast<float>(2.0 * p - 1.0) * 0.8f;
        // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back: p = 0.75 gives 3 - 3 = 0.
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// Attack rise, exponential decay (tau 0: none), linear release at the end of the note.
struct Env {
    double attack = 0.005;
    double tau = 0.0;
    double release = 0.01;
};

// The envelope over consecutive samples, the decay kept as a running product.
class EnvRun {
public:
    // The factor k_ is chosen so that the product falls to 1/e, about 0.37, after tau seconds.
    // With tau 0.01 that takes about 220 samples.
    EnvRun(const Env& e, double dur) : e_(e), dur_(dur), k_(e.tau > 0.0 ? std::exp(-1.0 / (e.tau * kRate)) : 1.0) {}
    // Each call stands for one sample, so it must be called exactly once per sample, in order. The
    // three parts are multiplied, so the release can overlap the decay, or even the attack in a
    // short note.
    float Next() {
        double t = i_++ / kRate;
        double a = e_.attack > 0.0 && t < e_.attack ? t / e_.attack : 1.0;
        // The decay starts only once the attack is over, so the note reaches its full level first.
        if (t > e_.attack) decay_ *= k_;
        // With dur 0.04 and release 0.01, the factor is 1 up to 0.03 s, 0.5 at 0.035 s and 0 at
        // the end. The max stops it from going negative past the end.
        double r = e_.release > 0.0 && t > dur_ - e_.release ? std::max(0.0, (dur_ - t) / e_.release) : 1.0;
        return static_cast<float>(a * decay_ * r);
    }

private:
    // Only a reference is kept, so the Env must outlive this object. Note and Burst pass their own
    // member, which lives through the whole Render call.
    const Env& e_;
    double dur_, k_;
    double decay_ = 1.0;
    size_t i_ = 0;
};

// One-pole filters; cutoff 0 leaves the signal as it is.
struct LowPass {
    // The share of the gap to the input that is closed per sample: 1000 Hz gives about 0.25. A
    // cutoff of 0 gives 1, so the output simply follows the input.
    explicit LowPass(double hz) : k(hz > 0.0 ? 1.0 - std::exp(-kTwoPi * hz / kRate) : 1.0) {}
    float operator()(float x) { return y += static_cast<float>(k) * (x - y); }
    double k;
    float y = 0.0f;
};
struct HighPass {
    explicit HighPass(double hz) : lp(hz), on(hz > 0.0) {}
    // Subtracts the low-passed signal from the input. The flag is needed because with cutoff 0 the
    // low-pass returns the input itself, and the difference would be silence.
    float operator()(float x) { return on ? x - lp(x) : x; }
    LowPass lp;
    bool on;
};

// A resonant band-pass (constant peak gain), the shape of one formant.
struct BandPass {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Changes only the coefficients and leaves the stored samples alone, so Speak can retune in
    // the middle of a sound without restarting the filter. The centre frequency must not be 0,
    // since the bandwidth is divided by it.
    void Tune(double hz, double bandwidth) {
        double w = kTwoPi * hz / kRate;
        double alpha = std::sin(w) * bandwidth / (2.0 * hz);  // sin(w) / 2Q
        double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    float operator()(float x) {
        // There is no x1 term because its coefficient is zero in this filter shape; x1 is kept
        // only to become x2 on the next call.
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
};

// A sample buffer; a looping track wraps what runs past its end onto its start, so the loop
// has no seam.
struct Track {
    Track(double seconds, bool wrap = false) : s(static_cast<size_t>(seconds * kRate)), wrap(wrap) {}
    // Adds to what is already there, which is how layers are mixed. Without wrap, samples past the
    // end are dropped, so a note may be longer than its track.
    void Add(size_t i, float v) {
        // A wrapping track must hold at least one sample, or this would be a remainder by zero.
        if (wrap) i %= s.size();
        if (i < s.size()) s[i] += v;
    }
    std::vector<float> s;
    bool wrap;
};

// Turns a time into a sample index, rounding down: 0.05 s is 1102.5 samples and becomes 1102.
// Negative times count as 0, since casting a negative value to an unsigned type would not give a
// usable index.
size_t At(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

// Note 69 is 440 Hz and every 12 notes double the frequency, so 81 gives 880 Hz.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A pitched note gliding exponentially from f0 to f1, with optional vibrato and growl (a
// low-frequency amplitude wobble), through a low-pass.
struct Note {
    // The clips fill these fields by position: start, dur, f0, f1, wave, amp, env, then the filter
    // and wobble settings. Reordering or inserting a field would change the meaning of those
    // initialisers, often without a compile error.
    double start = 0, dur = 0.1, f0 = 440, f1 = 0;
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    Env env;
    double lowpass = 0;
    double vibratoHz = 0, vibratoDepth = 0;
    double growlHz = 0, growlDepth = 0;

    void Render(Track& t) const {
        // An f1 of 0 means no glide: the end pitch equals f0 and the factor per sample becomes 1.
        const double end = f1 > 0 ? f1 : f0;
        LowPass lp(lowpass);
        double phase = 0;
        size_t n = At(dur), base = At(start);
        // Multiplying by this once per sample turns f0 into the end pitch over the whole note.
        // From 1400 to 900 Hz in 0.04 s is 882 steps of about 0.9995. Both f0 and dur must be
        // above zero.
        const double glide = std::pow(end / f0, 1.0 / (dur * kRate));  // per sample
        double glided = f0;
        EnvRun e(env, dur);
        for (size_t i = 0; i < n; ++i, glided *= glide) {
            double time = i / kRate;
            double f = glided;
            if (vibratoHz > 0) f *= 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * time);
            // The phase is summed step by step, so a changing pitch bends the wave smoothly.
            // Computing it as frequency times time would make it jump whenever the frequency
            // moved.
            phase += f / kRate;
            float x = Osc(wave, phase) * amp * e.Next();
            // The gain swings between 1 - growlDepth and 1, so a depth of 0.6 moves it between 0.4
            // and 1 and never makes the note louder.
            if (growlHz > 0)
                x *= static_cast<float>(1.0 - growlDepth * (0.5 + 0.5 * std::sin(kTwoPi * growlHz * time)));
            t.Add(base + i, lowpass > 0 ? lp(x) : x);
        }
    }
};

// A stretch of noise shaped by an envelope, then low-passed and high-passed, which leaves a band
// when both cutoffs are set. It takes one draw per sample from the caller's generator, so changing
// the length or order of bursts that share one changes the noise in the later ones.
struct Burst {
    double start = 0, dur = 0.1;
    float amp = 0.5f;
    Env env;
    double lowpass = 0, highpass = 0;

    void Render(Track& t, Noise& rng) const {
        LowPass lp(lowpass);
        HighPass hp(highpass);
        size_t n = At(dur), base = At(start);
        EnvRun e(env, dur);
        for (size_t i = 0; i < n; ++i) {
            float x = rng.Next() * amp * e.Next();
            if (lowpass > 0) x = lp(x);
            t.Add(base + i, hp(x));
        }
    }
};

// Scales the buffer so that its loudest sample sits at `peak`. The amplitudes inside a maker
// therefore only set the balance between its layers, not the final volume. A silent buffer is left
// alone, which avoids dividing by zero.
std::vector<float> Normalized(Track&& t, float peak) {
    float m = 0;
    for (float x : t.s) m = std::max(m, std::fabs(x));
    if (m > 0)
        for (float& x : t.s) x *= peak / m;
    // The explicit move is needed: returning a member of a named parameter would copy the samples.
    return std::move(t.s);
}

// ---------------------------------------------------------------- spoken praise

// Formant frequencies of the vowels used, in Hz.
struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel kA{730, 1090, 2440}, kAe{660, 1720, 2410}, kE{530, 1840, 2480}, kI{270, 2290, 3010}, kO{570, 840, 2410},
    kU{300, 870, 2240}, kEr{490, 1350, 1690}, kM{250, 1100, 2300};

// One stretch of a word: a voiced vowel gliding from `from` to `to`, or unvoiced noise (a
// consonant) when `noise` is set.
struct Phone {
    double dur;
    Vowel from, to;
    float voiced = 1.0f;
    float noise = 0.0f;
    double noiseHighpass = 3000;
};

// Passes a sawtooth through three formant filters side by side and adds filtered noise for
// consonants. The list must not be empty, because its last phone is read at once. It is taken by
// value, so the phone appended here never reaches the caller.
std::vector<float> Speak(std::string_view seed, std::vector<Phone> phones, double pitchFrom, double pitchTo) {
    phones.push_back({0.05, phones.back().to, phones.back().to, 0.0f, 0.0f});  // the voice dies away
    double total = 0;
    for (const Phone& p : phones) total += p.dur;
    Track t(total);
    Noise rng(seed);
    BandPass f1, f2, f3;
    // At 40 Hz the level needs about 4 ms to cover most of a change, so switching the voice on or
    // off between phones does not click.
    LowPass smooth(40.0);  // eases the loudness between phones
    HighPass hiss(3000);
    double phase = 0;
    size_t i = 0;
    for (const Phone& p : phones) {
        // The noise filter starts afresh for each phone, while the formant filters and the phase
        // run on through the whole word.
        hiss = HighPass(p.noiseHighpass);
        size_t n = At(p.dur);
        for (size_t k = 0; k < n; ++k, ++i) {
            double u = static_cast<double>(k) / n;
            // Retuning needs a sine and a cosine per filter, so it is done about every 1.5 ms
            // instead of per sample. As k restarts at 0, every phone begins on its own formants.
            if (k % 32 == 0) {
                f1.Tune(p.from.f1 + (p.to.f1 - p.from.f1) * u, 90);
                f2.Tune(p.from.f2 + (p.to.f2 - p.from.f2) * u, 110);
                f3.Tune(p.from.f3 + (p.to.f3 - p.from.f3) * u, 150);
            }
            double time = i / kRate;
            // The pitch slides over the whole word regardless of phone borders. From 190 to 140
            // Hz, the midpoint is about 163 Hz, the geometric mean.
            double f0 = pitchFrom * std::pow(pitchTo / pitchFrom, time / total);
            f0 *= 1.0 + 0.012 * std::sin(kTwoPi * 5.5 * time);
            phase += f0 / kRate;
            float src = Osc(Wave::Saw, phase);
            float level = smooth(p.voiced);
            float voice = (f1(src) * 1.0f + f2(src) * 0.6f + f3(src) * 0.3f) * level;
            float fric = p.noise > 0 ? hiss(rng.Next()) * p.noise : 0.0f;
            t.Add(i, voice + fric);
        }
    }
    // Fade in and out so the word does not click.
    size_t edge = At(0.01);
    for (size_t k = 0; k < edge && k < t.s.size(); ++k) {
        float g = static_cast<float>(k) / edge;
        t.s[k] *= g;
        t.s[t.s.size() - 1 - k] *= g;
    }
    return Normalized(std::move(t), 0.85f);
}

Phone V(double dur, Vowel a, Vowel b) { return {dur, a, b}; }
Phone V(double dur, Vowel a) { return {dur, a, a}; }
// The vowel still matters although voiced is 0: the smoothed level takes a few milliseconds to
// fall, and the rest of the voice passes through these formants.
Phone Stop(double dur = 0.03) { return {dur, kE, kE, 0.0f, 0.5f, 1500}; }                 // p, t, k, d
Phone Hiss(double dur, double highpass) { return {dur, kE, kE, 0.0f, 0.35f, highpass}; }  // f, s, z
Phone Nasal(double dur) { return {dur, kM, kM, 0.5f, 0.0f}; }                             // m, n

// ---------------------------------------------------------------- the clips

std::vector<float> Click(std::string_view name) {
    Track t(0.05);
    Noise rng(name);
    Note{0, 0.04, 1400, 900, Wave::Sine, 0.8f, {0.001, 0.01, 0.005}}.Render(t);
    Burst{0, 0.006, 0.3f, {0.0005, 0.002, 0.002}, 6000}.Render(t, rng);
    return Normalized(std::move(t), 0.8f);
}

// Two square notes, five semitones apart, the second starting exactly when the first ends. No
// noise is used, so the name is ignored.
std::vector<float> Coin(std::string_view) {
    Track t(0.4);
    Note{0, 0.08, Midi(83), 0, Wave::Square, 0.5f, {0.002, 0, 0.01}, 5000}.Render(t);
    Note{0.08, 0.32, Midi(88), 0, Wave::Square, 0.5f, {0.002, 0.12, 0.05}, 5000}.Render(t);
    return Normalized(std::move(t), 0.8f);
}

std::vector<float> Punch(std::string_view name) {
    Track t(0.25);
    Noise rng(name);
    Note{0, 0.24, 160, 45, Wave::Sine, 1.0f, {0.002, 0.07, 0.03}}.Render(t);
    Burst{0, 0.06, 0.6f, {0.001, 0.02, 0.01}, 1200}.Render(t, rng);
    return Normalized(std::move(t), 0.9f);
}

// The long 0.09 s attack makes the noise swell like a swish, and the faint high ring enters at
// 0.08 s, close to its peak.
std::vector<float> Knife(std::string_view name) {
    Track t(0.3);
    Noise rng(name);
    Burst{0, 0.26, 0.8f, {0.09, 0.05, 0.05}, 9000, 2500}.Render(t, rng);
    Note{0.08, 0.18, 3200, 3000, Wave::Sine, 0.15f, {0.002, 0.04, 0.05}}.Render(t);
    return Normalized(std::move(t), 0.8f);
}

std::vector<float> PopUp(std::string_view) {
    Track t(0.2);
    Note{0, 0.18, 420, 980, Wave::Sine, 0.7f, {0.005, 0.09, 0.03}}.Render(t);
    Note{0, 0.18, 840, 1960, Wave::Triangle, 0.15f, {0.005, 0.06, 0.03}}.Render(t);
    return Normalized(std::move(t), 0.8f);
}

std::vector<float> HeadShot(std::string_view name) {
    Track t(0.5);
    Noise rng(name);
    Burst{0, 0.012, 0.9f, {0.0005, 0.004, 0.004}, 8000}.Render(t, rng);
    // The upper three partials are about 1.34, 1.50 and 2.24 times the lowest. As these are not
    // whole multiples, they ring like struck metal instead of merging into one tone.
    for (auto [f, a] : {std::pair{1760.0, 0.5f}, {2350.0, 0.3f}, {2637.0, 0.25f}, {3951.0, 0.15f}})
        Note{0.002, 0.48, f, 0, Wave::Sine, a, {0.001, 0.14, 0.08}}.Render(t);
    Note{0, 0.1, 140, 60, Wave::Sine, 0.5f, {0.001, 0.03, 0.02}}.Render(t);
    return Normalized(std::move(t), 0.9f);
}

std::vector<float> Growl(std::string_view name, double dur, double f0, double f1, double growlHz, float noise) {
    Track t(dur);
    Noise rng(name);
    Note{0, dur, f0, f1, Wave::Saw, 0.8f, {0.12, 0, 0.35 * dur}, 1100, 0, 0, growlHz, 0.6}.Render(t);
    // A second voice at 1.5 times the pitch wobbles 1.3 times as fast, so the two wobbles drift
    // against each other and the growl sounds less regular.
    Note{0, dur, f0 * 1.5, f1 * 1.5, Wave::Saw, 0.3f, {0.15, 0, 0.35 * dur}, 900, 0, 0, growlHz * 1.3, 0.5}.Render(t);
    Burst{0, dur, noise, {0.1, 0, 0.4 * dur}, 900}.Render(t, rng);
    return Normalized(std::move(t), 0.9f);
}

std::vector<float> Alert(std::string_view) {
    Track t(1.5);
    // Even notes are 880 Hz and odd ones 660 Hz. The last starts at 1.26 s and ends at 1.43 s,
    // inside the 1.5 s track.
    for (int i = 0; i < 8; ++i)
        Note{i * 0.18, 0.17, i % 2 ? 660.0 : 880.0, 0, Wave::Square, 0.5f, {0.005, 0, 0.02}, 3000}.Render(t);
    return Normalized(std::move(t), 0.75f);
}

std::vector<float> Victory(std::string_view) {
    Track t(1.7);
    const double notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        Note{i * 0.14, 0.16, Midi(notes[i]), 0, Wave::Square, 0.4f, {0.003, 0, 0.03}, 4000}.Render(t);
        Note{i * 0.14, 0.16, Midi(notes[i]), 0, Wave::Triangle, 0.3f, {0.003, 0, 0.03}}.Render(t);
    }
    // The held chord enters at 0.42 s, which is three steps of 0.14 s, right where a fourth note
    // of the run would fall. The top note is louder, to carry the tune.
    for (double n : {84.0, 79.0, 76.0, 72.0})
        Note{0.42, 1.25, Midi(n), 0, Wave::Triangle, n == 84.0 ? 0.45f : 0.25f, {0.01, 0.6, 0.2}}.Render(t);
    Note{0.42, 1.25, Midi(84), 0, Wave::Square, 0.2f, {0.01, 0.4, 0.2}, 3500}.Render(t);
    return Normalized(std::move(t), 0.8f);
}

std::vector<float> Fail(std::string_view) {
    Track t(2.3);
    const double notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        Note{i * 0.38, 0.36, Midi(notes[i]), 0, Wave::Saw, 0.4f, {0.01, 0, 0.06}, 1800, 5, 0.01}.Render(t);
    // The last note enters after three steps of 0.38 s and sags by a semitone, continuing the
    // downward line of the first three.
    Note{1.14, 1.15, Midi(64), Midi(63), Wave::Saw, 0.45f, {0.01, 0.6, 0.4}, 1500, 5, 0.015}.Render(t);
    Note{1.14, 1.15, Midi(40), 0, Wave::Triangle, 0.35f, {0.01, 0.7, 0.4}}.Render(t);
    return Normalized(std::move(t), 0.75f);
}

std::vector<float> SpinWheel(std::string_view name) {
    Track t(3.6);
    Noise rng(name);
    // Ticks that slow down as the wheel loses speed.
    double at = 0, gap = 0.05;
    // Each gap is 4.5% longer than the one before: ticks fall at 0, 0.05, about 0.102 and so on,
    // with the last near 3.43 s. Stopping at 3.45 leaves room for the final tick to ring out.
    while (at < 3.45) {
        Note{at, 0.025, 2100, 1700, Wave::Sine, 0.5f, {0.0005, 0.006, 0.005}}.Render(t);
        Burst{at, 0.01, 0.3f, {0.0005, 0.003, 0.003}, 7000, 1500}.Render(t, rng);
        at += gap;
        gap *= 1.045;
    }
    return Normalized(std::move(t), 0.7f);
}

std::vector<float> Elephant(std::string_view name) {
    Track body(1.4);
    Noise rng(name);
    // Rise then fall, the two halves cross-faded so the joint does not click.
    Note{0, 0.53, 300, 540, Wave::Saw, 0.7f, {0.05, 0, 0.03}, 0, 6, 0.03}.Render(body);
    // Starts at 0.5 s, while the first half is fading out over its last 0.03 s, and rises over the
    // same 0.03 s.
    Note{0.5, 0.85, 520, 380, Wave::Saw, 0.7f, {0.03, 0, 0.3}, 0, 6, 0.03}.Render(body);
    Burst{0, 1.35, 0.15f, {0.05, 0, 0.3}, 4000, 800}.Render(body, rng);
    // The trunk: two resonances give the brassy colour.
    BandPass a, b;
    a.Tune(700, 200);
    b.Tune(1500, 300);
    Track t(1.4);
    // The filters run over the finished mix, so the voice and the breath noise share the same
    // resonances. A tenth of the unfiltered sound is kept.
    for (size_t i = 0; i < body.s.size(); ++i) t.s[i] = a(body.s[i]) + 0.7f * b(body.s[i]) + 0.1f * body.s[i];
    return Normalized(std::move(t), 0.85f);
}

// One recipe for the guns: a noise blast, an optional crack and a low thump that falls to a third
// of its starting pitch. `tau` sets the decay of both blast and thump, and `crack` is a switch as
// well as the crack's high-pass cutoff, with 0 leaving it out.
std::vector<float> Shot(std::string_view name, double dur, double tau, double lowpass, double highpass,
                        double thumpFrom, float thump, double crack) {
    Track t(dur);
    Noise rng(name);
    Burst{0, dur, 1.0f, {0.0008, tau, 0.3 * dur}, lowpass, highpass}.Render(t, rng);
    if (crack > 0) Burst{0, 0.03, 0.8f, {0.0003, 0.008, 0.01}, 0, crack}.Render(t, rng);
    Note{0, std::min(dur, 0.25), thumpFrom, thumpFrom / 3, Wave::Sine, thump, {0.001, tau, 0.05}}.Render(t);
    return Normalized(std::move(t), 0.9f);
}

std::vector<float> Rocket(std::string_view name) {
    Track t(1.6);
    Noise rng(name);
    Burst{0, 0.35, 0.5f, {0.12, 0, 0.05}, 2500, 400}.Render(t, rng);  // launch whoosh
    // Starts at 0.3 s, while the whoosh is fading until 0.35 s, so there is no gap between launch
    // and blast.
    Burst{0.3, 1.3, 1.0f, {0.002, 0.3, 0.4}, 600}.Render(t, rng);     // boom
    Note{0.3, 0.8, 60, 30, Wave::Sine, 0.9f, {0.002, 0.25, 0.2}}.Render(t);
    return Normalized(std::move(t), 0.9f);
}

std::vector<float> Footstep(std::string_view name) {
    Track t(0.12);
    Noise rng(name);
    Burst{0, 0.1, 0.7f, {0.002, 0.025, 0.02}, 700}.Render(t, rng);
    Note{0, 0.07, 90, 60, Wave::Sine, 0.5f, {0.002, 0.02, 0.02}}.Render(t);
    return Normalized(std::move(t), 0.5f);
}

// ---------------------------------------------------------------- music

// A loop of `bars` bars of four beats over a chord progression: pad chords, a bass line, an
// arpeggiated lead, and (when `drums`) a kick and hats. Notes running past the end wrap onto
// the start.
struct Song {
    double bpm;
    std::vector<std::array<double, 3>> chords;  // one per bar, MIDI notes
    // A negative entry is a rest. The array is only pointed to, so it must live until Music
    // returns, and leadLength must not be 0 because positions are taken modulo it.
    const int* lead;                            // scale steps over the chord, per eighth note
    size_t leadLength;
    bool drums;
    Wave leadWave;
};

std::vector<float> Music(std::string_view name, const Song& song) {
    const double beat = 60.0 / song.bpm;
    const size_t bars = song.chords.size();
    // The length is a whole number of bars so that the loop keeps time: four bars at 100 bpm last
    // 9.6 s.
    Track t(bars * 4 * beat, true);
    Noise rng(name);
    for (size_t bar = 0; bar < bars; ++bar) {
        const auto& c = song.chords[bar];
        double at = bar * 4 * beat;
        for (double n : c) Note{at, 4 * beat, Midi(n), 0, Wave::Triangle, 0.12f, {0.25, 0, 0.4}}.Render(t);
        // Bass: root on beats, or eighths when driving.
        int hits = song.drums ? 8 : 2;
        double len = 4 * beat / hits;
        for (int h = 0; h < hits; ++h)
            Note{at + h * len, len * 0.9, Midi(c[0] - 24), 0, Wave::Square, 0.22f, {0.005, len * 0.8, 0.02}, 500}
                .Render(t);
        // Lead: eighth notes walking the chord.
        for (int e = 0; e < 8; ++e) {
            // The position counts on across bars, so a 16-step pattern spans two bars and then
            // repeats over the next chords.
            int step = song.lead[(bar * 8 + e) % song.leadLength];
            // Rests must be skipped before the step is used, since a negative remainder would
            // index outside the chord.
            if (step < 0) continue;
            // Steps 0 to 2 are the chord's notes an octave up, and every three further steps add
            // another octave. Step 4 over {57, 60, 64} gives 60 + 24 = 84.
            double note = c[step % 3] + 12 * (1 + step / 3);
            Note{at + e * beat / 2,
                 beat / 2 * 0.95,
                 Midi(note),
                 0,
                 song.leadWave,
                 0.16f,
                 {0.005, beat * 0.3, 0.03},
                 3500}
                .Render(t);
        }
        if (song.drums) {
            // The kick lands on each beat and the high-passed noise half a beat later.
            for (int b = 0; b < 4; ++b) {
                Note{at + b * beat, 0.18, 120, 40, Wave::Sine, 0.5f, {0.001, 0.05, 0.03}}.Render(t);
                Burst{at + (b + 0.5) * beat, 0.05, 0.12f, {0.001, 0.015, 0.01}, 0, 6000}.Render(t, rng);
            }
        }
    }
    return Normalized(std::move(t), 0.7f);
}

std::vector<float> MenuMusic(std::string_view name) {
    static const int lead[] = {0, -1, 1, 2, -1, 1, 0, -1, 2, -1, 3, 2, 1, -1, 0, -1};
    return Music(name,
                 {100, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, lead, 16, false, Wave::Triangle});
}

std::vector<float> GameplayMusic(std::string_view name) {
    static const int lead[] = {0, 1, 2, 1, 3, 2, 1, 2, 0, 2, 1, 3, 2, 4, 3, 1};
    return Music(name, {132, {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}, lead, 16, true, Wave::Square});
}

using Maker = std::function<std::vector<float>(std::string_view)>;

// Built on the first call and kept. The keys point at string literals, which live as long as the
// program. A new clip must also be added to ClipSynth::kNames, as nothing here ties the two lists
// together.
const std::map<std::string_view, Maker>& Makers() {
    static const std::map<std::string_view, Maker> makers = {
        {"click", Click},
        {"coin", Coin},
        {"punch", Punch},
        {"knife", Knife},
        {"popup", PopUp},
        {"headshot", HeadShot},
        {"roar", [](std::string_view n) { return Growl(n, 1.6, 70, 60, 28, 0.35f); }},
        {"monster_attack", [](std::string_view n) { return Growl(n, 0.6, 110, 80, 22, 0.5f); }},
        {"monster_death", [](std::string_view n) { return Growl(n, 1.8, 95, 35, 16, 0.3f); }},
        {"alert", Alert},
        {"voice_perfect",
         [](std::string_view n) {
             // The phones add up to 0.48 s, and Speak's closing phone makes it 0.53 s. The name
             // seeds the noise, so renaming a clip also changes its consonants.
             return Speak(n, {Stop(), V(0.15, kEr), Hiss(0.06, 2500), V(0.17, kE), Stop(0.04), Stop(0.03)}, 190, 140);
         }},
        {"voice_amazing",
         [](std::string_view n) {
             return Speak(n, {V(0.11, kA), Nasal(0.06), V(0.18, kE, kI), Hiss(0.06, 3500), V(0.1, kI), Nasal(0.07)},
                          200, 135);
         }},
        {"voice_fantastic",
         [](std::string_view n) {
             return Speak(n,
                          {Hiss(0.07, 2500), V(0.13, kAe), Nasal(0.05), Stop(), V(0.12, kA), Hiss(0.07, 4000), Stop(),
                           V(0.1, kI), Stop(0.04)},
                          210, 140);
         }},
        {"voice_diecat",
         [](std::string_view n) {
             return Speak(n, {Stop(), V(0.22, kA, kI), Stop(0.04), V(0.18, kAe), Stop()}, 180, 120);
         }},
        {"player_die",
         [](std::string_view n) {
             return Speak(n, {V(0.35, kO, kU), Nasal(0.08), V(0.45, kO, kU)}, 220, 95);
         }},
        {"victory", Victory},
        {"fail", Fail},
        {"spin_wheel", SpinWheel},
        {"elephant", Elephant},
        {"gun_pistol", [](std::string_view n) { return Shot(n, 0.2, 0.04, 6000, 0, 180, 0.6f, 0); }},
        {"gun_rifle", [](std::string_view n) { return Shot(n, 0.16, 0.03, 8000, 300, 200, 0.4f, 3000); }},
        {"gun_shotgun", [](std::string_view n) { return Shot(n, 0.5, 0.1, 3500, 0, 120, 0.9f, 0); }},
        {"gun_sniper", [](std::string_view n) { return Shot(n, 0.95, 0.25, 2500, 0, 150, 0.7f, 1500); }},
        {"gun_rocket", Rocket},
        {"footstep", Footstep},
        {"music_menu", MenuMusic},
        {"music_gameplay", GameplayMusic},
    };
    return makers;
}

}  // namespace

// The lock is held while a clip is being made, so two threads asking for the same name never make
// it twice. The cost is that a slow first request, such as a music loop, holds up every other
// caller. Unknown names give null and are not stored.
AudioClipPtr ClipSynth::Get(std::string_view name) {
    static std::mutex mutex;
    // Keys are owned strings, because the caller's view may not last. The transparent comparison
    // lets find take the view without building a string.
    static std::map<std::string, AudioClipPtr, std::less<>> made;
    std::lock_guard lock(mutex);
    if (auto it = made.find(name); it != made.end()) return it->second;
    auto maker = Makers().find(name);
    if (maker == Makers().end()) return nullptr;
    auto clip = std::make_shared<const AudioClip>(std::string(name), kSampleRate, maker->second(name));
    made.emplace(std::string(name), clip);
    return clip;
}

AudioClipPtr ClipSynth::Gunshot(int weaponType) {
    static constexpr std::string_view kShots[] = {"gun_pistol", "gun_rifle", "gun_shotgun", "gun_sniper", "gun_rocket"};
    // The remainder keeps the sign of its left side, so 5 is added before the second one: -1
    // becomes 4, the rocket, and 7 becomes 2, the shotgun.
    int i = ((weaponType % 5) + 5) % 5;
    return Get(kShots[i]);
}

}  // namespace engine
