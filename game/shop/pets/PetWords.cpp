#include "game/shop/pets/PetWords.h"

using namespace Velt;

TString TakePetWord(WordList& words)
{
    TString word;
    return TakeWord(words, word) ? word : TString("end");
}

int TakePetInt(WordList& words)
{
    return TakeInt(words);
}

float TakePetFloat(WordList& words)
{
    return TakeFloat(words);
}
