/*
 * Defines the destructor out of line; it has no work of its own.
 */
#include "game/framework/MusicOutput.h"

MusicOutput::~MusicOutput() = default;
