// Sounds: the 19 effects and 3 music loops, synthesised into 16-bit mono PCM WAV at 22050 Hz.
// Effects fade in and out over a few milliseconds (no clicks); music is rendered into a circular
// buffer so that notes running past the end continue at the start and the loop has no seam.
#include <cmath>
#include <functional>

#include "datagen/ArtKit.h"
#include "datagen/Context.h"
#include "util/ByteWriter.h"

namespace tb::datagen {

namespace {

// Every generator (Note, Sweep, Noise) mixes additively into a Buffer of float samples at kRate,
// and the voice functions supply the waveform that Note shapes with its envelope. Effect builds a
// one-shot buffer through a caller-supplied lambda, while Music builds a looping buffer bar by bar
// from a Song's chord list and a style number. Both pass the finished buffer to Wav, which scales
// it by its peak and serialises it, and then hand the bytes to ctx.out.Write under a
// backslash-separated game path. Randomness comes from Rng instances built with fixed or
// index-derived seeds.
constexpr int kRate = 22050;
// 2π, used to turn cycles per second into radians.
constexpr double kTau = 6.283185307179586;

struct Buffer {
    std::vector<float> s;
    bool loop = false;
    // Length is truncated to whole samples, e.g. 0.08 s gives 1764 samples.
    explicit Buffer(double seconds, bool looping = false) : s(size_t(seconds * kRate), 0.0f), loop(looping) {}
    // In a looping buffer any index wraps, so a note that runs past the end continues at the
    // start; otherwise samples outside the buffer are dropped.
    void Add(long i, double v) {
        long n = long(s.size());
        // C++ % keeps the sign of the dividend, so a negative index is shifted up: -3 in a
        // 100-sample buffer becomes 97.
        if (loop) { i %= n; if (i < 0) i += n; }
        else if (i < 0 || i >= n) return;
        s[size_t(i)] += float(v);
    }
};

// Equal-tempered pitch with MIDI 69 at 440 Hz: 81 gives 880 Hz and 60 gives about 261.6 Hz.
double Freq(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A voice: value at time t (seconds since its start) with frequency f.
using Voice = std::function<double(double t, double f)>;

void Note(Buffer& b, double start, double dur, double f, double amp, const Voice& v, double release = 0.05) {
    // The note renders dur plus release seconds, e.g. dur 0.3 and release 0.2 give 11025 samples.
    long i0 = long(start * kRate), n = long((dur + release) * kRate);
    for (long k = 0; k < n; ++k) {
        double t = double(k) / kRate;
        // Held at full level for dur, then fades linearly to zero over release.
        double env = t < dur ? 1.0 : std::max(0.0, 1.0 - (t - dur) / release);
        // A 4 ms ramp at the onset keeps a voice that starts at non-zero level from clicking.
        double attack = std::min(1.0, t / 0.004);
        // The voice gets time since this note began, so each voice's own decay restarts with every
        // note.
        b.Add(i0 + k, amp * env * attack * v(t, f));
    }
}

// Sweep: frequency glides from f0 to f1 over dur, phase accumulated.
void Sweep(Buffer& b, double start, double dur, double f0, double f1, double amp, double decay, int harmonics = 1) {
    long i0 = long(start * kRate), n = long(dur * kRate);
    double phase = 0;
    for (long k = 0; k < n; ++k) {
        double t = double(k) / kRate, x = t / dur;
        // Exponential glide: the frequency changes by the same ratio per unit time, so f0 and f1
        // must be non-zero and of the same sign.
        double f = f0 * std::pow(f1 / f0, x);
        // The phase is summed sample by sample because sin(2π·f(t)·t) would not follow the
        // changing frequency correctly.
        phase += kTau * f / kRate;
        double v = 0;
        // Harmonic h is added at 1/h strength, so harmonics above 1 give a brighter, sawtooth-like
        // tone.
        for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / h;
        // Exponential decay times a 4 ms fade-in and a 10 ms fade-out that reaches zero exactly at
        // dur.
        double env = std::exp(-decay * t) * std::min(1.0, t / 0.004) * std::min(1.0, (dur - t) / 0.01);
        b.Add(i0 + k, amp * env * v);
    }
}

// Low-passed noise burst; `cutoff` 0..1 (higher is brighter), sweeping to `cutoffEnd`.
void Noise(Buffer& b, double start, double dur, double amp, double decay, double cutoff, double cutoffEnd, uint32_t seed) {
    // The seed fixes the noise sequence, so a given call renders the same burst every time.
    Rng rng(seed);
    long i0 = long(start * kRate), n = long(dur * kRate);
    double y = 0, y2 = 0;
    for (long k = 0; k < n; ++k) {
        double t = double(k) / kRate, x = t / dur;
        // The filter coefficient moves linearly from cutoff to cutoffEnd across the burst.
        double c = cutoff + (cutoffEnd - cutoff) * x;
        double white = rng.Unit() * 2 - 1;
        // Two cascaded one-pole low-pass stages: c near 1 lets the white noise through almost
        // unchanged, while small c leaves only a dull rumble.
        y += c * (white - y);
        y2 += c * (y - y2);
        double env = std::exp(-decay * t) * std::min(1.0, t / 0.003) * std::min(1.0, (dur - t) / 0.015);
        // The 2.5 factor makes up some of the level that the two filter stages remove.
        b.Add(i0 + k, amp * env * y2 * 2.5);
    }
}

// Voices. Overtones above 5 kHz are left out: at this sample rate they only sound harsh.
double Partial(double t, double f, double ratio) { return f * ratio < 5000.0 ? std::sin(kTau * f * ratio * t) : 0.0; }
double Marimba(double t, double f) {
    // The fourth partial decays much faster than the fundamental (18 versus 5 per second), so it
    // colours only the strike.
    return std::exp(-5.0 * t) * std::sin(kTau * f * t) + 0.25 * std::exp(-18.0 * t) * Partial(t, f, 4.0);
}
double Bell(double t, double f) {
    // The partial ratios 2.76 and 5.4 are not whole numbers, which gives the inharmonic ring;
    // higher partials fade faster.
    return std::exp(-3.0 * t) * std::sin(kTau * f * t) + 0.35 * std::exp(-6.0 * t) * Partial(t, f, 2.76) +
           0.15 * std::exp(-9.0 * t) * Partial(t, f, 5.4);
}
double Pluck(double t, double f) {
    // The second harmonic carries an extra decay, so the tone mellows as the note rings.
    return std::exp(-3.5 * t) * (std::sin(kTau * f * t) + 0.45 * std::sin(kTau * f * 2 * t) * std::exp(-4 * t));
}
// Vibrato as phase modulation: a steady frequency deviation of `depth` x f at `rate` Hz.
double Vibrato(double t, double f, double depth, double rate) { return depth * f / rate * std::sin(kTau * rate * t); }
double Pad(double t, double f) {
    double a = std::min(1.0, t / 0.35);
    // At 440 Hz a depth of 0.003 swings the pitch by about ±1.3 Hz at 4.5 Hz.
    double ph = kTau * f * t + Vibrato(t, f, 0.003, 4.5);
    // The slightly detuned 2.003 and 3.01 overtones beat slowly against the fundamental; the level
    // swells in over 0.35 s.
    return a * (std::sin(ph) + 0.3 * std::sin(2.003 * ph) + 0.12 * std::sin(3.01 * ph));
}
double Flute(double t, double f) {
    // Vibrato depth grows over the first 0.3 s, so the note starts steady; loudness ramps up over
    // 60 ms.
    double ph = kTau * f * t + Vibrato(t, f, 0.006, 5.0) * std::min(1.0, t / 0.3);
    double a = std::min(1.0, t / 0.06);
    return a * (std::sin(ph) + 0.12 * std::sin(2 * ph));
}
double Kick(double t, double) {
    // The pitch ignores f and falls from 125 Hz toward 45 Hz, most of the drop within the first
    // tenth of a second.
    double f = 45 + 80 * std::exp(-t * 30);
    return std::exp(-t * 14) * std::sin(kTau * f * t);
}

// Normalises the peak to `level` (full scale 1.0), so effects sit at sensible loudness against
// each other and the music.
std::vector<uint8_t> Wav(const Buffer& b, bool fadeEdges, float level) {
    // Works on a copy, so the fades leave the caller's buffer untouched.
    std::vector<float> s = b.s;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // The peak is measured before the edge fades; a silent buffer keeps gain 1 to avoid dividing
    // by zero.
    float gain = peak > 0 ? level / peak : 1.0f;
    if (fadeEdges) {
        // 3 ms in is 66 samples and 12 ms out is 264 samples.
        size_t fin = size_t(0.003 * kRate), fout = size_t(0.012 * kRate);
        for (size_t i = 0; i < fin && i < s.size(); ++i) s[i] *= float(i) / float(fin);
        // Counting from the end, so the very last sample is multiplied by 0.
        for (size_t i = 0; i < fout && i < s.size(); ++i) s[s.size() - 1 - i] *= float(i) / float(fout);
    }
    ByteWriter w;
    uint32_t dataBytes = uint32_t(s.size() * 2);
    // The RIFF size is the 4 bytes of "WAVE" plus the 24-byte fmt chunk plus the 8-byte data
    // header, i.e. 36 plus the samples.
    w.Bytes("RIFF", 4); w.U32(36 + dataBytes); w.Bytes("WAVE", 4);
    // fmt chunk: 16-byte body, PCM format 1, one channel, kRate, byte rate kRate·2, block align 2,
    // 16 bits per sample.
    w.Bytes("fmt ", 4); w.U32(16); w.U16(1); w.U16(1); w.U32(kRate); w.U32(kRate * 2); w.U16(2); w.U16(16);
    w.Bytes("data", 4); w.U32(dataBytes);
    for (float v : s) {
        long q = std::lround(double(v) * gain * 32767.0);
        // Clamped symmetrically to ±32767, so -32768 is never written.
        w.U16(uint16_t(int16_t(std::max(-32767L, std::min(32767L, q)))));
    }
    return std::move(w.Data());
}

// Edge fades are always on for effects; quiet interface sounds pass a level below the 0.8 default.
void Effect(Context& ctx, const char* name, double seconds, const std::function<void(Buffer&)>& build, float level = 0.8f) {
    Buffer b(seconds);
    build(b);
    ctx.out.Write(std::string("Data\\Sound\\SFX\\") + name, Wav(b, true, level));
}

// A loop of `bars` bars of four beats; chords are MIDI roots, one per bar.
struct Song {
    double bpm;
    std::vector<int> chords; // chord root per bar (MIDI note; only its pitch class counts)
    bool minor;
};

void Music(Context& ctx, const char* name, const Song& song, int style) {
    // Seconds per beat: at 120 bpm a beat is 0.5 s, so 16 bars of four beats last 32 s.
    double beat = 60.0 / song.bpm;
    int bars = int(song.chords.size());
    // The looping buffer is what lets pad releases and ringing notes from the last bar carry over
    // into the first.
    Buffer b(bars * 4 * beat, true);
    // Each style gets its own seed (7, 38, 69).
    Rng rng(uint32_t(style * 31 + 7));
    // Pentatonic scales of five degrees, so any random degree 0..4 indexes a valid step.
    const int major[5] = {0, 2, 4, 7, 9}, minorP[5] = {0, 3, 5, 7, 10};
    const int* scale = song.minor ? minorP : major;
    for (int bar = 0; bar < bars; ++bar) {
        // Example: chord 57 gives pitch class 9, so the major pad plays MIDI 57, 61, 64 and 69.
        int root = song.chords[size_t(bar)] % 12; // pitch class; each voice adds its own octave
        double t0 = bar * 4 * beat;
        int third = song.minor ? 3 : 4;
        // pad chord
        for (int iv : {0, third, 7, 12})
            Note(b, t0, 4 * beat, Freq(root + 48 + iv), style == 2 ? 0.07 : 0.05, Pad, 0.4);
        // bass
        if (style == 1) {
            // Quarter-note bass with the fifth on the third beat.
            for (int k = 0; k < 4; ++k) Note(b, t0 + k * beat, beat * 0.9, Freq(root + 36 + (k == 2 ? 7 : 0)), 0.28, Pluck);
        } else {
            // Half-note bass: root for the first two beats, fifth for the last two.
            Note(b, t0, 2 * beat, Freq(root + 36), 0.25, Pluck);
            Note(b, t0 + 2 * beat, 2 * beat, Freq(root + 36 + 7), 0.2, Pluck);
        }
        // arpeggio / melody
        if (style == 0) { // menu: marimba melody on eighths with rests
            for (int k = 0; k < 8; ++k) {
                // Each eighth has a 30% chance of a rest; every Unit() call advances the shared
                // generator, so reordering or adding calls changes all later notes.
                if (rng.Unit() < 0.3) continue;
                int deg = int(rng.Unit() * 5), oct = rng.Unit() < 0.3 ? 12 : 0;
                Note(b, t0 + k * beat / 2, beat / 2, Freq(root + 60 + scale[deg] + oct), 0.16, Marimba, 0.3);
            }
        } else if (style == 1) { // play: running sixteenth arpeggio plus a bell hook every other bar
            // Chord tones rise twice per bar, the second pass an octave higher.
            const int arp[4] = {0, third, 7, 12};
            for (int k = 0; k < 16; ++k)
                Note(b, t0 + k * beat / 4, beat / 4, Freq(root + 60 + arp[k % 4] + (k >= 8 ? 12 : 0)), 0.07, Marimba, 0.15);
            // On even bars, three bell notes fall at beats 0, 1.5 and 3.
            if (bar % 2 == 0)
                for (int k = 0; k < 3; ++k)
                    Note(b, t0 + (k * 1.5) * beat, beat, Freq(root + 72 + scale[int(rng.Unit() * 5)]), 0.09, Bell, 0.5);
            // Frequency 0 is passed because Kick ignores it; one kick per beat.
            for (int k = 0; k < 4; ++k) Note(b, t0 + k * beat, 0.3, 0, 0.35, Kick, 0.02);
            // Short bright noise ticks on the off-eighths; the seed bar*8+k gives every tick its
            // own grain.
            for (int k = 0; k < 8; ++k) Noise(b, t0 + k * beat / 2 + beat / 4, 0.06, 0.05, 40, 0.9, 0.9, uint32_t(bar * 8 + k));
        } else { // intro / story: slow flute phrases over harp arpeggios
            for (int k = 0; k < 8; ++k) {
                // Pattern root, fifth, octave, then third an octave up, each note lasting a beat
                // so neighbours overlap.
                int iv = (k % 4 == 0) ? 0 : (k % 4 == 1) ? 7 : (k % 4 == 2) ? 12 : third + 12;
                Note(b, t0 + k * beat / 2, beat, Freq(root + 48 + iv), 0.08, Bell, 0.8);
            }
            int deg = int(rng.Unit() * 5);
            Note(b, t0, beat * 1.5, Freq(root + 72 + scale[deg]), 0.1, Flute, 0.3);
            // The second flute note sits two scale degrees above the first, wrapping within the
            // five degrees.
            Note(b, t0 + 2 * beat, beat * 1.8, Freq(root + 72 + scale[(deg + 2) % 5]), 0.1, Flute, 0.3);
        }
    }
    // No edge fades here: fading would put a dip at the loop seam.
    ctx.out.Write(std::string("Data\\Sound\\") + name, Wav(b, false, 0.6f));
}

} // namespace

void GenerateSounds(Context& ctx) {
    Effect(ctx, "Start.wav", 0.7, [](Buffer& b) {
        int notes[4] = {72, 76, 79, 84};
        // A major triad plus octave, entries 90 ms apart.
        for (int i = 0; i < 4; ++i) Note(b, i * 0.09, 0.3, Freq(notes[i]), 0.3, Bell, 0.2);
    });
    Effect(ctx, "mouse over.wav", 0.08, [](Buffer& b) { Sweep(b, 0, 0.075, 1300, 1700, 0.3, 30); }, 0.3f);
    Effect(ctx, "click.wav", 0.12, [](Buffer& b) {
        Sweep(b, 0, 0.1, 700, 1500, 0.5, 25);
        Noise(b, 0, 0.03, 0.15, 80, 0.8, 0.5, 3);
    }, 0.45f);
    Effect(ctx, "Ready.wav", 1.4, [](Buffer& b) {
        Note(b, 0.0, 0.5, Freq(79), 0.3, Bell, 0.4);
        Note(b, 0.35, 0.8, Freq(84), 0.3, Bell, 0.4);
        // Six quiet high notes cycling through 96, 100, 104 add a sparkle over the second bell.
        for (int i = 0; i < 6; ++i) Note(b, 0.4 + i * 0.06, 0.2, Freq(96 + (i % 3) * 4), 0.06, Bell, 0.2);
    });
    Effect(ctx, "Stage clear.wav", 2.4, [](Buffer& b) {
        int notes[7] = {72, 76, 79, 84, 79, 84, 88};
        double at[7] = {0, 0.12, 0.24, 0.36, 0.6, 0.72, 0.9};
        // The final note is held for 1.2 s while the C major pad sounds under it.
        for (int i = 0; i < 7; ++i) Note(b, at[i], i == 6 ? 1.2 : 0.25, Freq(notes[i]), 0.25, Marimba, 0.3);
        for (int iv : {0, 4, 7}) Note(b, 0.9, 1.2, Freq(60 + iv), 0.12, Pad, 0.3);
    });
    Effect(ctx, "Game Over.wav", 2.4, [](Buffer& b) {
        int notes[4] = {67, 63, 60, 55};
        for (int i = 0; i < 4; ++i) Note(b, i * 0.35, i == 3 ? 1.0 : 0.4, Freq(notes[i]), 0.3, Flute, 0.3);
        for (int iv : {0, 3, 7}) Note(b, 1.05, 1.0, Freq(43 + iv), 0.1, Pad, 0.3);
    });
    Effect(ctx, "Bomb2.wav", 0.55, [](Buffer& b) {
        // The noise darkens from 0.35 to 0.05 while five short rising chirps sit on top.
        Noise(b, 0, 0.5, 0.6, 9, 0.35, 0.05, 11);
        for (int i = 0; i < 5; ++i) Sweep(b, 0.05 + i * 0.06, 0.06, 500 + i * 90, 1100 + i * 120, 0.12, 20);
    });
    Effect(ctx, "Water Ball Bomp.wav", 0.9, [](Buffer& b) {
        Sweep(b, 0, 0.6, 140, 40, 0.8, 5, 2);
        Noise(b, 0, 0.85, 0.7, 5, 0.25, 0.03, 12);
    });
    Effect(ctx, "Bomb3.wav", 0.7, [](Buffer& b) {
        Noise(b, 0, 0.65, 0.7, 6, 0.6, 0.04, 13);
        Sweep(b, 0, 0.5, 900, 120, 0.3, 4, 3);
    });
    Effect(ctx, "Raining Sign.wav", 1.2, [](Buffer& b) {
        Rng rng(14);
        for (int i = 0; i < 28; ++i) {
            // Start times stop at 1.05 s, so each 0.05 s droplet ends by 1.1 s, inside the 1.2 s
            // buffer.
            double t = rng.Range(0, 1.05), f = rng.Range(900, 2200);
            Sweep(b, t, 0.05, f, f * 1.6, 0.18, 40);
        }
        Noise(b, 0, 1.15, 0.12, 1, 0.5, 0.5, 15);
    });
    Effect(ctx, "Snap2.wav", 0.09, [](Buffer& b) {
        // Fixed frequencies in Hz rather than MIDI notes; two fast-decaying tones plus a click of
        // noise.
        Note(b, 0, 0.06, 2600, 0.4, [](double t, double f) { return std::exp(-60 * t) * std::sin(kTau * f * t); }, 0.01);
        Note(b, 0, 0.06, 1700, 0.3, [](double t, double f) { return std::exp(-45 * t) * std::sin(kTau * f * t); }, 0.01);
        Noise(b, 0, 0.02, 0.2, 100, 0.9, 0.9, 16);
    }, 0.55f);
    Effect(ctx, "Stop sign.wav", 0.7, [](Buffer& b) {
        Note(b, 0, 0.25, Freq(76), 0.35, Bell, 0.2);
        Note(b, 0.22, 0.4, Freq(69), 0.35, Bell, 0.2);
    });
    Effect(ctx, "Reverse sign.wav", 0.7, [](Buffer& b) {
        Sweep(b, 0, 0.3, 1400, 500, 0.35, 2, 2);
        Sweep(b, 0.3, 0.35, 500, 1400, 0.35, 2, 2);
    });
    Effect(ctx, "Lock on.wav", 0.5, [](Buffer& b) {
        // Two identical short beeps, then a longer, higher decaying one.
        Note(b, 0, 0.08, 1500, 0.3, [](double t, double f) { return std::sin(kTau * f * t); }, 0.01);
        Note(b, 0.12, 0.08, 1500, 0.3, [](double t, double f) { return std::sin(kTau * f * t); }, 0.01);
        Note(b, 0.24, 0.2, 2000, 0.3, [](double t, double f) { return std::sin(kTau * f * t) * std::exp(-8 * t); }, 0.02);
    });
    Effect(ctx, "Fire.wav", 0.28, [](Buffer& b) {
        Noise(b, 0, 0.25, 0.5, 12, 0.7, 0.15, 17);
        Sweep(b, 0, 0.2, 380, 900, 0.25, 12);
    });
    Effect(ctx, "Extra Life.wav", 1.0, [](Buffer& b) {
        int notes[5] = {72, 79, 84, 88, 91};
        for (int i = 0; i < 5; ++i) Note(b, i * 0.08, 0.3, Freq(notes[i]), 0.25, Bell, 0.35);
    });
    Effect(ctx, "Hurry Up.wav", 1.1, [](Buffer& b) {
        for (int i = 0; i < 3; ++i) {
            // Alternates MIDI 81 and 76 three times, with very short releases to keep the notes
            // separate.
            Note(b, i * 0.34, 0.14, Freq(81), 0.25, Flute, 0.02);
            Note(b, i * 0.34 + 0.16, 0.14, Freq(76), 0.25, Flute, 0.02);
        }
    });
    Effect(ctx, "Swap.wav", 0.22, [](Buffer& b) {
        Sweep(b, 0, 0.1, 600, 1200, 0.3, 4);
        Sweep(b, 0.1, 0.1, 1200, 700, 0.3, 4);
    });
    Effect(ctx, "Water Ball Shoot.wav", 0.4, [](Buffer& b) {
        Sweep(b, 0, 0.35, 250, 1100, 0.4, 5, 2);
        Noise(b, 0, 0.2, 0.2, 15, 0.5, 0.2, 18);
    });

    // 16 bars at 92 bpm make a loop of about 41.7 s.
    Music(ctx, "Menu BGM.wav", Song{92, {60, 57, 53, 55, 60, 57, 62, 55, 60, 57, 53, 55, 53, 55, 60, 60}, false}, 0);
    Music(ctx, "Play BGM.wav", Song{120, {57, 53, 60, 55, 57, 53, 60, 55, 50, 53, 55, 57, 50, 53, 55, 52}, true}, 1);
    // 8 bars at 72 bpm make a loop of about 26.7 s.
    Music(ctx, "Intro BGM.wav", Song{72, {50, 46, 48, 45, 50, 46, 43, 45}, true}, 2);
}

} // namespace tb::datagen
