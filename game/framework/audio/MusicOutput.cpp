/*
 * Holds the out-of-line definition of the interface's virtual destructor.
 */
#include "game/framework/audio/MusicOutput.h"

MusicOutput::~MusicOutput() = default;
