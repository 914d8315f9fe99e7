// Writes the sample sounds of the engine and the demo as Ogg Vorbis files into the folder
// given as the only argument: "click.ogg" (a soft wooden button click), "chime.ogg" (two
// rising bell notes for a success) and "music_loop.ogg" (eight seconds of a calm pentatonic
// tune over a pad and a bass that loop without a seam), and under "sfx/" the text field's
// key clicks "sfx_typing_01.ogg" to "sfx_typing_04.ogg". Exit code 1 on any failure.
//
//   vg_make_sounds <output folder>

#include "tools/sounds/SoundFiles.h"
#include "tools/sounds/TSoundSynth.h"
#include "tools/sounds/TypingSounds.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Velt;

namespace {

double Note(int semitonesFromA4)
{
    return NoteFrequency(semitonesFromA4);
}

std::vector<std::int16_t> Click()
{
    TSoundSynth synth(0.09);
    synth.AddKnock(0.0, 1250.0, 0.06, 1.0);
    synth.AddKnock(0.0, 2500.0, 0.03, 0.25);
    return synth.Render(0.4);
}

std::vector<std::int16_t> Chime()
{
    TSoundSynth synth(0.9);
    synth.AddPluck(0.0, Note(7), 0.7, 1.0);    // E5
    synth.AddPluck(0.12, Note(12), 0.75, 0.9); // A5
    synth.AddPluck(0.12, Note(19), 0.5, 0.2);
    return synth.Render(0.55);
}

// 120 beats a minute, 16 beats; every voice ends before the loop point.
std::vector<std::int16_t> MusicLoop()
{
    constexpr double kBeat = 0.5;
    TSoundSynth synth(16 * kBeat);
    // A major pentatonic melody, semitones from A4; -100 is a rest.
    const int melody[16] = {0, 4, 7, 9, 7, 4, 2, -100, 4, 7, 12, 9, 7, 4, 2, 0};
    for (int beat = 0; beat < 16; ++beat) {
        if (melody[beat] != -100) {
            synth.AddPluck(beat * kBeat, Note(melody[beat]), 0.45, 0.5);
        }
    }
    // Pads of two bars each: A, F#m, D, E.
    const int chords[4][3] = {{-12, -8, -5}, {-15, -12, -8}, {-19, -15, -12}, {-17, -13, -10}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int voice = 0; voice < 3; ++voice) {
            synth.AddPad(bar * 4 * kBeat, Note(chords[bar][voice]), 4 * kBeat, 0.12);
        }
        for (int beat = 0; beat < 4; beat += 2) {
            synth.AddPluck((bar * 4 + beat) * kBeat, Note(chords[bar][0] - 12), 0.9, 0.35);
        }
    }
    return synth.Render(0.5);
}

bool Write(const std::string& folder, const char* name, const std::vector<std::int16_t>& samples)
{
    return WriteOggFile(folder, name, samples);
}

bool WriteTypingSounds(const std::string& folder)
{
    const std::string sfx = folder + "/sfx";
    mkdir(sfx.c_str(), 0755);
    bool ok = true;
    for (int number = 1; number <= kTypingSoundCount; ++number) {
        const std::string name = "sfx_typing_0" + std::to_string(number) + ".ogg";
        ok = Write(sfx, name.c_str(), TypingSound(number)) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vg_make_sounds <output folder>\n");
        return 1;
    }
    const std::string folder = argv[1];
    const bool ok = Write(folder, "click.ogg", Click()) && Write(folder, "chime.ogg", Chime())
        && Write(folder, "music_loop.ogg", MusicLoop()) && WriteTypingSounds(folder);
    return ok ? 0 : 1;
}
