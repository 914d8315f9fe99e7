// Writes the game's music and sound effects as Ogg Vorbis files under the audio folder
// given as the only argument:
//   music/  the five screen tunes (title, story, credits, newspaper, minigame) and the six
//           shop tunes of the play-time pool, shop_1 .. shop_6: each sixteen beats of a
//           plucked melody over pads and a bass line, looping without a seam;
//   sfx/    the pets' calls (kitten cry, happy, meow, pick-up, put-back; puppy, skunk,
//           rabbit, a cross kitten's hiss), a work station starting and stopping, the
//           buttons' and check boxes' clicks, and the shop's cues (the door chime of a
//           customer handing a pet in, the jingle of one taking it home, a groomer set down,
//           the mouse game's whack with its squeak, level ends, a good rating, coffee, the
//           till) and the options dialog's two volume cues.
// Exit code 1 on any failure.
//
//   vg_make_game_sounds <audio folder>

#include "tools/sounds/SoundFiles.h"
#include "tools/sounds/TSoundSynth.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

using namespace Velt;

namespace {

constexpr int kRest = -100;
constexpr int kBeats = 16;

// A sixteen-beat tune: a melody note per beat (semitones from A4, kRest for none), and per
// bar of four beats a chord (three semitone offsets) whose root the bass plays an octave
// and a half lower on the bar's first and third beats.
struct Tune {
    const char* name;
    double beatSeconds;
    int melody[kBeats];
    int chords[4][3];
    bool knockedMelody;
};

// Major keys, gentle tempos: casual, cheerful and unobtrusive.
const Tune kTunes[] = {
    {"title.ogg", 0.45, {0, 4, 7, 12, 11, 7, 4, 7, 9, 7, 5, 4, 2, 4, 7, kRest},
        {{-12, -8, -5}, {-15, -12, -8}, {-19, -15, -12}, {-17, -13, -10}}, false},
    {"story.ogg", 0.6, {4, kRest, 2, 0, -1, kRest, 0, 2, 4, kRest, 7, 4, 2, kRest, 0, kRest},
        {{-12, -8, -5}, {-17, -13, -10}, {-15, -12, -8}, {-17, -13, -10}}, false},
    {"credits.ogg", 0.5, {7, 9, 7, 4, 2, 4, 7, kRest, 9, 12, 9, 7, 4, 2, 0, kRest},
        {{-12, -8, -5}, {-19, -15, -12}, {-15, -12, -8}, {-17, -13, -10}}, false},
    {"newspaper.ogg", 0.4, {0, 0, 4, 7, 5, 5, 9, 12, 11, 9, 7, 5, 4, 2, 0, kRest},
        {{-12, -8, -5}, {-19, -15, -12}, {-17, -13, -10}, {-12, -8, -5}}, true},
    {"minigame.ogg", 0.35, {12, 7, 4, 7, 12, 7, 4, 7, 14, 11, 7, 11, 12, kRest, 7, kRest},
        {{-12, -8, -5}, {-12, -8, -5}, {-17, -13, -10}, {-12, -8, -5}}, true},
    {"shop_1.ogg", 0.42, {0, 2, 4, 7, 4, 2, 0, kRest, 2, 4, 7, 9, 7, 4, 2, kRest},
        {{-12, -8, -5}, {-15, -12, -8}, {-17, -13, -10}, {-12, -8, -5}}, false},
    {"shop_2.ogg", 0.4, {7, kRest, 4, 7, 9, kRest, 7, 4, 5, kRest, 2, 5, 4, 2, 0, kRest},
        {{-12, -8, -5}, {-19, -15, -12}, {-17, -13, -10}, {-12, -8, -5}}, true},
    {"shop_3.ogg", 0.45, {4, 7, 11, 9, 7, 4, 2, 4, 0, 4, 7, 9, 11, 9, 7, kRest},
        {{-19, -15, -12}, {-12, -8, -5}, {-15, -12, -8}, {-17, -13, -10}}, false},
    {"shop_4.ogg", 0.38, {0, 4, 0, 7, 0, 4, 0, 9, 7, 5, 4, 2, 4, 5, 7, kRest},
        {{-12, -8, -5}, {-12, -8, -5}, {-19, -15, -12}, {-17, -13, -10}}, true},
    {"shop_5.ogg", 0.5, {9, 7, 4, 2, 4, kRest, 7, 9, 12, 9, 7, 4, 2, kRest, 0, kRest},
        {{-15, -12, -8}, {-19, -15, -12}, {-12, -8, -5}, {-17, -13, -10}}, false},
    {"shop_6.ogg", 0.44, {2, 4, 7, 4, 9, 7, 4, 2, 0, 2, 4, 2, 0, kRest, -1, kRest},
        {{-17, -13, -10}, {-12, -8, -5}, {-19, -15, -12}, {-17, -13, -10}}, false},
};

// Every voice ends before the last beat is over, so the track loops without a seam.
std::vector<std::int16_t> RenderTune(const Tune& tune)
{
    const double beat = tune.beatSeconds;
    TSoundSynth synth(kBeats * beat);
    for (int step = 0; step < kBeats; ++step) {
        if (tune.melody[step] == kRest) {
            continue;
        }
        const double frequency = NoteFrequency(tune.melody[step]);
        if (tune.knockedMelody) {
            synth.AddKnock(step * beat, frequency, 0.8 * beat, 0.55);
        } else {
            synth.AddPluck(step * beat, frequency, 0.9 * beat, 0.5);
        }
    }
    for (int bar = 0; bar < 4; ++bar) {
        for (int voice = 0; voice < 3; ++voice) {
            synth.AddPad(bar * 4 * beat, NoteFrequency(tune.chords[bar][voice]), 4 * beat, 0.1);
        }
        for (int beatInBar = 0; beatInBar < 4; beatInBar += 2) {
            synth.AddPluck(
                (bar * 4 + beatInBar) * beat, NoteFrequency(tune.chords[bar][0] - 12), 1.8 * beat, 0.35);
        }
    }
    return synth.Render(0.5);
}

struct Effect {
    const char* name;
    std::vector<std::int16_t> (*make)();
};

// One voiced glide of an animal's call: start, the two pitches, duration (seconds), level.
struct Glide {
    double start;
    double from;
    double to;
    double duration;
    double level;
};

std::vector<std::int16_t> RenderGlides(double seconds, std::initializer_list<Glide> glides)
{
    TSoundSynth synth(seconds);
    for (const Glide& glide : glides) {
        synth.AddGlide(glide.start, glide.from, glide.to, glide.duration, glide.level);
    }
    return synth.Render(0.5);
}

// A plaintive mew: a short rise, then a long fall to below where it began.
std::vector<std::int16_t> KittenCry()
{
    return RenderGlides(0.75, {{0.0, 760.0, 1020.0, 0.16, 0.8}, {0.13, 1020.0, 520.0, 0.6, 1.0}});
}

std::vector<std::int16_t> KittenHappy()
{
    return RenderGlides(0.55, {{0.0, 650.0, 950.0, 0.22, 1.0}, {0.24, 750.0, 1150.0, 0.28, 1.0}});
}

std::vector<std::int16_t> KittenMeow()
{
    return RenderGlides(0.6, {{0.0, 700.0, 1000.0, 0.25, 1.0}, {0.22, 1000.0, 720.0, 0.35, 1.0}});
}

std::vector<std::int16_t> KittenPickup()
{
    TSoundSynth synth(0.25);
    synth.AddKnock(0.0, NoteFrequency(3), 0.1, 1.0);
    synth.AddKnock(0.08, NoteFrequency(10), 0.14, 0.9);
    return synth.Render(0.45);
}

std::vector<std::int16_t> KittenReplace()
{
    TSoundSynth synth(0.25);
    synth.AddKnock(0.0, NoteFrequency(10), 0.1, 0.9);
    synth.AddKnock(0.08, NoteFrequency(3), 0.15, 1.0);
    return synth.Render(0.45);
}

std::vector<std::int16_t> PuppyHappy()
{
    return RenderGlides(0.5, {{0.0, 420.0, 280.0, 0.16, 1.0}, {0.22, 460.0, 300.0, 0.18, 1.0}});
}

std::vector<std::int16_t> SkunkHappy()
{
    TSoundSynth synth(0.6);
    synth.AddGlide(0.0, 300.0, 520.0, 0.3, 1.0);
    synth.AddPluck(0.3, NoteFrequency(7), 0.28, 0.6);
    return synth.Render(0.5);
}

std::vector<std::int16_t> RabbitBounce()
{
    return RenderGlides(0.5, {{0.0, 280.0, 900.0, 0.18, 1.0}, {0.22, 320.0, 1000.0, 0.2, 0.8}});
}

std::vector<std::int16_t> StationStart()
{
    TSoundSynth synth(0.6);
    synth.AddPluck(0.0, NoteFrequency(3), 0.3, 0.9);   // C5
    synth.AddPluck(0.1, NoteFrequency(7), 0.3, 0.9);   // E5
    synth.AddPluck(0.2, NoteFrequency(10), 0.38, 1.0); // G5
    return synth.Render(0.5);
}

std::vector<std::int16_t> StationStop()
{
    TSoundSynth synth(0.5);
    synth.AddPluck(0.0, NoteFrequency(10), 0.3, 0.9);  // G5
    synth.AddPluck(0.12, NoteFrequency(3), 0.36, 1.0); // C5
    return synth.Render(0.5);
}

// A soft wooden tap with a faint bell on top: short enough to play on every hover.
std::vector<std::int16_t> ButtonClick()
{
    TSoundSynth synth(0.12);
    synth.AddKnock(0.0, 1050.0, 0.05, 1.0);
    synth.AddPluck(0.005, NoteFrequency(15), 0.1, 0.25); // C6
    return synth.Render(0.35);
}

const Effect kEffects[] = {
    {"kitten_cry.ogg", &KittenCry},
    {"kitten_happy.ogg", &KittenHappy},
    {"kitten_meow.ogg", &KittenMeow},
    {"kitten_pickup.ogg", &KittenPickup},
    {"kitten_replace.ogg", &KittenReplace},
    {"puppy_happy.ogg", &PuppyHappy},
    {"skunk_happy.ogg", &SkunkHappy},
    {"rabbit_bounce.ogg", &RabbitBounce},
    {"station_start.ogg", &StationStart},
    {"station_stop.ogg", &StationStop},
    {"buttonclick.ogg", &ButtonClick},
};

// The shop's short cues, each a few notes of the synthesiser's voices.
enum class Voice { kPluck, kKnock, kPad, kGlide, kChime, kHiss };

struct CueNote {
    Voice voice;
    double start;
    double frequency;
    double toFrequency; // glides only
    double duration;
    double level;
};

struct Cue {
    const char* name;
    double seconds;
    double peakLevel;
    std::vector<CueNote> notes;
};

CueNote Pluck(double start, int semitones, double duration, double level)
{
    return {Voice::kPluck, start, NoteFrequency(semitones), 0.0, duration, level};
}

CueNote Knock(double start, double frequency, double duration, double level)
{
    return {Voice::kKnock, start, frequency, 0.0, duration, level};
}

CueNote Pad(double start, int semitones, double duration, double level)
{
    return {Voice::kPad, start, NoteFrequency(semitones), 0.0, duration, level};
}

CueNote Slide(double start, double from, double to, double duration, double level)
{
    return {Voice::kGlide, start, from, to, duration, level};
}

CueNote Chime(double start, int semitones, double duration, double level)
{
    return {Voice::kChime, start, NoteFrequency(semitones), 0.0, duration, level};
}

CueNote Hiss(double start, double duration, double level)
{
    return {Voice::kHiss, start, 0.0, 0.0, duration, level};
}

std::vector<std::int16_t> RenderCue(const Cue& cue)
{
    TSoundSynth synth(cue.seconds);
    for (const CueNote& note : cue.notes) {
        switch (note.voice) {
        case Voice::kPluck:
            synth.AddPluck(note.start, note.frequency, note.duration, note.level);
            break;
        case Voice::kKnock:
            synth.AddKnock(note.start, note.frequency, note.duration, note.level);
            break;
        case Voice::kPad:
            synth.AddPad(note.start, note.frequency, note.duration, note.level);
            break;
        case Voice::kGlide:
            synth.AddGlide(note.start, note.frequency, note.toFrequency, note.duration, note.level);
            break;
        case Voice::kChime:
            synth.AddChime(note.start, note.frequency, note.duration, note.level);
            break;
        case Voice::kHiss:
            synth.AddHiss(note.start, note.duration, note.level);
            break;
        }
    }
    return synth.Render(cue.peakLevel);
}

// Semitones from A4: 3 is C5, 7 E5, 10 G5, 15 C6.
const Cue kCues[] = {
    // The widgets: a tick of a check box and a lighter click.
    {"checkbox.ogg", 0.12, 0.35, {Knock(0.0, 900.0, 0.05, 1.0), Pluck(0.005, 10, 0.08, 0.25)}},
    {"click1.ogg", 0.1, 0.3, {Knock(0.0, 1250.0, 0.04, 1.0), Pluck(0.004, 19, 0.07, 0.2)}},
    // A customer takes the pet home: a quick rising arpeggio that rings out on a chime.
    {"customer_pickup_1.ogg", 0.8, 0.45,
        {Pluck(0.0, 3, 0.15, 0.8), Pluck(0.08, 7, 0.15, 0.85), Pluck(0.16, 10, 0.18, 0.9),
            Chime(0.24, 15, 0.55, 1.0)}},
    {"customer_pickup_2.ogg", 0.8, 0.45,
        {Pluck(0.0, 5, 0.15, 0.8), Pluck(0.08, 9, 0.15, 0.85), Pluck(0.16, 12, 0.18, 0.9),
            Chime(0.24, 17, 0.55, 1.0)}},
    {"customer_pickup_3.ogg", 0.8, 0.45,
        {Pluck(0.0, 8, 0.15, 0.8), Pluck(0.08, 12, 0.15, 0.85), Pluck(0.16, 15, 0.18, 0.9),
            Chime(0.24, 20, 0.55, 1.0)}},
    // A customer hands a pet in: the shop door's two-tone chime, falling.
    {"customer_dropoff_1.ogg", 0.8, 0.45, {Chime(0.0, 19, 0.5, 1.0), Chime(0.18, 15, 0.6, 0.9)}},
    {"customer_dropoff_2.ogg", 0.8, 0.45, {Chime(0.0, 22, 0.5, 1.0), Chime(0.18, 15, 0.6, 0.9)}},
    {"customer_dropoff_3.ogg", 0.8, 0.45, {Chime(0.0, 24, 0.5, 1.0), Chime(0.18, 19, 0.6, 0.9)}},
    // A groomer set down: a low, soft double knock.
    {"employee_dropoff.ogg", 0.3, 0.4,
        {Knock(0.0, NoteFrequency(-5), 0.12, 1.0), Knock(0.09, NoteFrequency(0), 0.18, 0.8)}},
    // A cross kitten: a spat start, a long hiss and a low grumble under it.
    {"kitten_mad.ogg", 0.6, 0.5,
        {Hiss(0.0, 0.08, 1.0), Hiss(0.05, 0.52, 0.7), Slide(0.02, 230.0, 180.0, 0.45, 0.12)}},
    // The mouse game's whack: a soft, low bonk on the mouse's head and the mouse's squeak
    // after it, a short high chirp up and down.
    {"mouse_whack.ogg", 0.4, 0.5,
        {Knock(0.0, 160.0, 0.16, 1.0), Knock(0.0, 320.0, 0.08, 0.35), Slide(0.12, 2100.0, 2900.0, 0.07, 0.45),
            Slide(0.2, 2700.0, 2000.0, 0.09, 0.35)}},
    // Level ends: a rising fanfare over a held chord, and a longer tune for a win.
    {"expert_level.ogg", 1.2, 0.5,
        {Pluck(0.0, 3, 0.2, 0.9), Pluck(0.12, 7, 0.2, 0.9), Pluck(0.24, 10, 0.2, 0.9),
            Pluck(0.36, 15, 0.7, 1.0), Pad(0.36, 3, 0.8, 0.25), Pad(0.36, 7, 0.8, 0.2)}},
    {"win_level.ogg", 1.6, 0.5,
        {Pluck(0.0, 3, 0.2, 0.9), Pluck(0.15, 7, 0.2, 0.9), Pluck(0.3, 10, 0.2, 0.9),
            Pluck(0.45, 7, 0.2, 0.8), Pluck(0.6, 10, 0.2, 0.9), Pluck(0.75, 15, 0.8, 1.0),
            Pad(0.0, -9, 1.5, 0.2), Pad(0.75, -2, 0.8, 0.2)}},
    // A happy customer's rating: a bright fifth.
    {"ccr_good.ogg", 0.5, 0.45, {Pluck(0.0, 12, 0.3, 0.9), Pluck(0.1, 19, 0.38, 1.0)}},
    // Coffee's ready: two cups clinking.
    {"coffee_cue.ogg", 0.4, 0.4,
        {Knock(0.0, NoteFrequency(24), 0.08, 1.0), Knock(0.12, NoteFrequency(27), 0.12, 0.9)}},
    // The till: a drawer's clack and a bell.
    {"cash_register.ogg", 0.8, 0.45,
        {Knock(0.0, 600.0, 0.05, 0.9), Knock(0.06, 480.0, 0.06, 0.9), Pluck(0.12, 22, 0.6, 1.0),
            Pluck(0.14, 27, 0.6, 0.7)}},
    // The options dialog's volume cues: a single soft chime for the effects, and the opening
    // notes of the first shop tune over its chord for the music.
    {"sfx_cue.ogg", 0.7, 0.45, {Chime(0.0, 15, 0.6, 1.0)}},
    {"music_cue.ogg", 1.1, 0.45,
        {Pluck(0.0, 0, 0.3, 0.9), Pluck(0.18, 2, 0.3, 0.9), Pluck(0.36, 4, 0.3, 0.9), Pluck(0.54, 7, 0.5, 1.0),
            Pad(0.0, -12, 1.0, 0.2), Pad(0.0, -8, 1.0, 0.15)}},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_game_sounds <audio folder>\n");
        return 1;
    }
    const std::string music = std::string(argv[1]) + "/music";
    const std::string effects = std::string(argv[1]) + "/sfx";
    for (const Tune& tune : kTunes) {
        if (!WriteOggFile(music, tune.name, RenderTune(tune))) {
            return 1;
        }
    }
    for (const Effect& effect : kEffects) {
        if (!WriteOggFile(effects, effect.name, effect.make())) {
            return 1;
        }
    }
    for (const Cue& cue : kCues) {
        if (!WriteOggFile(effects, cue.name, RenderCue(cue))) {
            return 1;
        }
    }
    return 0;
}
