#pragma once

// The capital and small forms of a letter by its Unicode code point, for the scripts whose
// letters have two cases and that a player's name is written in: Latin (ASCII, Latin-1 and
// Latin Extended-A), Greek and Cyrillic. Every other character, digits and marks included,
// answers itself, and so do the letters whose other form is not a single character (the
// sharp s, the Turkish dotted and dotless i). Pure functions; any thread.

unsigned int UpperCaseLetter(unsigned int codePoint);
unsigned int LowerCaseLetter(unsigned int codePoint);

// The small form of an ASCII capital A-Z; every other character, ASCII or not, answers itself.
unsigned int LowerCaseAsciiLetter(unsigned int codePoint);
