/*
 * Turns the words of a command line into the list of steps that the host later plays in order.
 * Each word is recognised by its prefix; expectations keep the remaining text, while both sending
 * forms end up as ready packet bytes, so the player need not know which form was used. Parsing
 * stops at the first bad word.
 */
#include "tools/portalhost/TPortalHostScript.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

// Sets rest only on a match; it may then be empty, as for "expect:".
bool StartsWith(const std::string& word, const char* prefix, std::string& rest)
{
    const std::string head(prefix);
    if (word.compare(0, head.size(), head) != 0) {
        return false;
    }
    rest = word.substr(head.size());
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// Appends to the steps already held, and those before a malformed word stay in the list, so use
// the steps only after true.
bool TPortalHostScript::Parse(const std::vector<std::string>& words, std::string& error)
{
    for (const std::string& word : words) {
        TPortalHostStep step;
        std::string rest;
        if (StartsWith(word, "expectprefix:", rest)) {
            step.kind = TPortalHostStep::kExpectPrefix;
            step.text = rest;
        } else if (StartsWith(word, "expect:", rest)) {
            step.kind = TPortalHostStep::kExpect;
            step.text = rest;
        } else if (StartsWith(word, "send:", rest)) {
            char* end = nullptr;
            errno = 0;
            const long code = std::strtol(rest.c_str(), &end, 10);
            // The empty check is needed because strtol stops at the terminator there and would
            // pass as 0. errno, cleared beforehand, reveals numbers too large for long.
            if (rest.empty() || *end != '\0' || errno != 0 || code < INT32_MIN || code > INT32_MAX) {
                error = "not an event code: " + word;
                return false;
            }
            step.kind = TPortalHostStep::kSend;
            const auto value = static_cast<std::uint32_t>(code);
            for (int i = 0; i < 4; ++i) {
                // Lowest byte first: 258 becomes 02 01 00 00, and -1 becomes four FF bytes.
                step.bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
            }
        } else if (StartsWith(word, "raw:", rest)) {
            if (rest.empty() || rest.size() % 2 != 0) {
                error = "not whole bytes: " + word;
                return false;
            }
            step.kind = TPortalHostStep::kSend;
            for (std::size_t i = 0; i < rest.size(); i += 2) {
                const int high = HexDigit(rest[i]);
                const int low = HexDigit(rest[i + 1]);
                if (high < 0 || low < 0) {
                    error = "not hexadecimal: " + word;
                    return false;
                }
                // "1f" gives 1 * 16 + 15 = 31.
                step.bytes.push_back(static_cast<unsigned char>(high * 16 + low));
            }
        } else {
            error = "unknown step: " + word;
            return false;
        }
        m_steps.push_back(step);
    }
    return true;
}
