#pragma once

#include <string>
#include <vector>

// The steps a portal host program plays against the game, in order, parsed from words:
//   "expect:TEXT"        wait for the game's next command and require exactly TEXT
//   "expectprefix:TEXT"  the same, requiring only that the command begins with TEXT
//   "send:N"             send the event code N (a 4-byte little-endian packet)
//   "raw:HEX"            send the bytes of the hexadecimal text as one packet
// A word of another form, a code that is not a number or odd or non-hexadecimal digits
// make the parse fail with a message.
struct TPortalHostStep {
    enum Kind { kExpect, kExpectPrefix, kSend };
    Kind kind = kExpect;
    std::string text;                 // expected text
    std::vector<unsigned char> bytes; // packet to send
};

class TPortalHostScript {
public:
    // False, with the reason, when a word is malformed.
    bool Parse(const std::vector<std::string>& words, std::string& error);

    const std::vector<TPortalHostStep>& GetSteps() const { return m_steps; }

private:
    std::vector<TPortalHostStep> m_steps;
};
