// The game with the scripted test minigame in the slot machine's place: "CatSlots", the
// class that "scripts/cat_slots.lua" creates, is the minigame whose "Win" button at
// (300, 300) wins and whose "Lose" button at (500, 300) loses, through the minigames' own
// frame, result panel and report. Otherwise the game itself, with its switches (game/main.cpp);
// the whole-program tests of the minigame platform run it.

#include "game/SudsbyProgram.h"
#include "game/minigames/tests/ScriptedMinigame.h"

int main(int argc, char** argv)
{
    return RunSudsby(argc, argv, {{"CatSlots", &ScriptedMinigame::ClassId}});
}
