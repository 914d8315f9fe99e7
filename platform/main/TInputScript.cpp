/*
 * Turns the text of an input script into a list of checked commands without running them. Load
 * reads the file within a size limit and hands its text to Parse, which goes line by line:
 * SplitLine makes tokens, ReadCommand finds the reader for the first word, and that reader checks
 * the arguments and fills a TInputCommand. Problems travel as strings, where an empty one means
 * success, and Parse puts the script's name and line number in front. The first problem ends the
 * parse, and the caller's script is replaced only when every line was good.
 */
#include "platform/main/TInputScript.h"

#include "core/foundation/KeyCodes.h"
#include "core/foundation/TEvent.h"
#include "core/foundation/Utf8.h"
#include "platform/main/CaptureName.h"

#include <cstring>
#include <fstream>

namespace Velt {

namespace {

// Has seven digits, the longest number ReadWhole takes; a larger limit needs a change there as
// well.
constexpr long kMaxFrames = 1000000;
// A drag held still for longer than a minute of frames is no gesture a person makes.
constexpr long kMaxHoldFrames = 3000;
constexpr long kMaxCoordinate = 32767;
// The messages of ReadTimeout and ReadWait spell out 3600 and must be changed together with this
// value.
constexpr double kMaxSeconds = 3600.0;
// Counted in UTF-8 bytes, so a text with letters beyond ASCII reaches it with fewer characters.
constexpr std::size_t kMaxTextBytes = 1000;
// Longer scripts are no hand-written test; the limit keeps a stray file from being read.
constexpr std::size_t kMaxScriptBytes = 1 << 20;

// The quoted flag keeps a text apart from a bare word with the same letters: a quoted "timeout" is
// no keyword, and a quoted "12" is no number.
struct TToken {
    std::string text;
    bool quoted = false;
};

using TTokens = std::vector<TToken>;

std::string Quote(const std::string& text)
{
    return "\"" + text + "\"";
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsControl(char c)
{
    // Plain char may be signed, and then the bytes of UTF-8 letters would be negative and count as
    // below 0x20.
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// The quoted text starting after the opening quote at at; at ends after the closing quote.
std::string ReadQuoted(const std::string& line, std::size_t& at, std::string& problem)
{
    std::string text;
    for (; at < line.size(); ++at) {
        char c = line[at];
        if (c == '"') {
            ++at;
            return text;
        }
        if (c == '\\') {
            if (at + 1 >= line.size() || (line[at + 1] != '"' && line[at + 1] != '\\')) {
                problem = "a \\ in a quoted text stands before \" or \\ only";
                return text;
            }
            // Steps over the backslash and takes the character after it, so a\"b inside the quotes
            // gives a"b. The check above makes sure that this character exists.
            c = line[++at];
        }
        text += c;
    }
    problem = "the quoted text has no closing quote";
    return text;
}

// The words and quoted texts of a line up to its comment.
TTokens SplitLine(const std::string& line, std::string& problem)
{
    TTokens tokens;
    std::size_t at = 0;
    // A problem in a quoted text stops the splitting, and the tokens found so far are still
    // returned for the written form.
    while (problem.empty()) {
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
        // A # starts a comment outside quotes, even directly after a word: "close#now" gives the
        // single token "close".
        if (at >= line.size() || line[at] == '#') {
            break;
        }
        TToken token;
        if (line[at] == '"') {
            ++at;
            token.quoted = true;
            token.text = ReadQuoted(line, at, problem);
        } else {
            while (at < line.size() && !IsBlank(line[at]) && line[at] != '#') {
                token.text += line[at++];
            }
        }
        tokens.push_back(token);
    }
    // Checked after splitting, so tabs between words are allowed while a tab inside quotes is
    // refused. An earlier problem is not overwritten.
    for (const TToken& token : tokens) {
        for (char c : token.text) {
            if (problem.empty() && IsControl(c)) {
                problem = "the line has a control character; write keys with \"press\"";
            }
        }
    }
    return tokens;
}

// The command as written: its tokens joined by single blanks, texts quoted.
std::string Written(const TTokens& tokens)
{
    std::string written;
    for (const TToken& token : tokens) {
        if (!written.empty()) {
            written += ' ';
        }
        written += token.quoted ? Quote(token.text) : token.text;
    }
    return written;
}

bool IsWord(const TToken& token, const char* word)
{
    return !token.quoted && token.text == word;
}

// A whole number of at most max, written in decimal digits only.
bool ReadWhole(const TToken& token, long max, long& value)
{
    // Seven digits make at most 9999999, which fits even a 32-bit long, so the sum below cannot
    // overflow. Signs are refused as non-digits. On failure value may hold a partial number.
    if (token.quoted || token.text.empty() || token.text.size() > 7) {
        return false;
    }
    value = 0;
    for (char c : token.text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value <= max;
}

// Seconds as digits with at most one decimal point between digits, at most kMaxSeconds.
bool ReadSeconds(const TToken& token, double& seconds)
{
    const std::string& text = token.text;
    const std::size_t point = text.find('.');
    // Without a point the position is npos, and substr then takes the whole text.
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    long wholeValue = 0;
    long fractionValue = 0;
    // Both parts go through ReadWhole, which refuses empty text, so ".5" and "5." are errors, and
    // so is "1.2.3" because its fraction contains a point. The quoted flag is passed along so that
    // a quoted number fails too.
    if (!ReadWhole({whole, token.quoted}, kMaxFrames, wholeValue)
        || (point != std::string::npos && !ReadWhole({fraction, false}, kMaxFrames, fractionValue))) {
        return false;
    }
    seconds = double(wholeValue);
    double scale = 0.1;
    // Adds the digits by their place, which keeps leading zeros meaningful: "2.05" is 2 + 0 * 0.1
    // + 5 * 0.01.
    for (char c : fraction) {
        seconds += (c - '0') * scale;
        scale /= 10.0;
    }
    return seconds <= kMaxSeconds;
}

// One command's reader: the tokens after the command word, the command to fill; returns
// what is wrong (empty when nothing is).
using TCommandReader = std::string (*)(const TTokens& arguments, TInputCommand& command);

std::string Usage(const char* form)
{
    // Adds only the outer quotes. A form that lists several spellings carries the quotes between
    // them itself, as in ReadWait and ReadFocus.
    return std::string("write it as \"") + form + "\"";
}

// Takes the two arguments from first on without checking that they exist, so callers must test the
// count beforehand. x and y are written only when both are good.
std::string ReadCoordinates(const TTokens& arguments, std::size_t first, int& x, int& y)
{
    long values[2] = {};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!ReadWhole(arguments[first + i], kMaxCoordinate, values[i])) {
            return "a position is a whole number from 0 to " + std::to_string(kMaxCoordinate) + ", not "
                + Quote(arguments[first + i].text);
        }
    }
    x = int(values[0]);
    y = int(values[1]);
    return std::string();
}

// "[timeout S]" from the argument at first on.
std::string ReadTimeout(const TTokens& arguments, std::size_t first, double& seconds, const char* form)
{
    // The default is stored first and stays when the line ends here. Otherwise exactly two more
    // arguments must follow, the word "timeout" and a number.
    seconds = TInputScript::kDefaultTimeoutSeconds;
    if (arguments.size() == first) {
        return std::string();
    }
    if (arguments.size() != first + 2 || !IsWord(arguments[first], "timeout")) {
        return Usage(form);
    }
    // ReadSeconds accepts 0, which a wait may use but a time-out may not, hence the second test.
    if (!ReadSeconds(arguments[first + 1], seconds) || seconds <= 0.0) {
        return "a time-out is a number of seconds above 0 and at most 3600, not " + Quote(arguments[first + 1].text);
    }
    return std::string();
}

std::string ReadWait(const TTokens& arguments, TInputCommand& command)
{
    const char* const form = "wait N frames\", \"wait S seconds\", \"wait window NAME [timeout S]"
                             "\" or \"wait gone NAME [timeout S]";
    // Tested before the units, so "wait window seconds" waits for a window named "seconds" and is
    // not read as a duration. The name may be quoted, which allows blanks in it.
    if (arguments.size() >= 2 && (IsWord(arguments[0], "window") || IsWord(arguments[0], "gone"))) {
        command.kind = IsWord(arguments[0], "window") ? TInputCommandKind::kWaitWindow : TInputCommandKind::kWaitGone;
        command.text = arguments[1].text;
        return ReadTimeout(arguments, 2, command.seconds, form);
    }
    if (arguments.size() != 2) {
        return Usage(form);
    }
    const TToken& unit = arguments[1];
    if (IsWord(unit, "frames") || IsWord(unit, "frame")) {
        command.kind = TInputCommandKind::kWaitFrames;
        return ReadWhole(arguments[0], kMaxFrames, command.frames)
            ? std::string()
            : "frames are a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " + Quote(arguments[0].text);
    }
    if (IsWord(unit, "seconds") || IsWord(unit, "second")) {
        command.kind = TInputCommandKind::kWaitSeconds;
        return ReadSeconds(arguments[0], command.seconds)
            ? std::string()
            : "seconds are a number from 0 to 3600, not " + Quote(arguments[0].text);
    }
    return Usage(form);
}

std::string ReadMove(const TTokens& arguments, TInputCommand& command)
{
    command.kind = TInputCommandKind::kMove;
    return arguments.size() == 2 ? ReadCoordinates(arguments, 0, command.x, command.y) : Usage("move X Y");
}

std::string ReadClick(const TTokens& arguments, TInputCommand& command)
{
    command.kind = TInputCommandKind::kClick;
    return arguments.size() == 2 ? ReadCoordinates(arguments, 0, command.x, command.y) : Usage("click X Y");
}

std::string ReadDrag(const TTokens& arguments, TInputCommand& command)
{
    command.kind = TInputCommandKind::kDrag;
    // The count is tested first, since the arguments at 4 and 6 exist only in the long form, such
    // as "drag 10 20 200 20 hold 30 frames".
    const bool holds = arguments.size() == 7 && IsWord(arguments[4], "hold")
        && (IsWord(arguments[6], "frames") || IsWord(arguments[6], "frame"));
    if (arguments.size() != 4 && !holds) {
        return Usage("drag X1 Y1 X2 Y2 [hold N frames]");
    }
    std::string problem = ReadCoordinates(arguments, 0, command.x, command.y);
    if (problem.empty()) {
        problem = ReadCoordinates(arguments, 2, command.toX, command.toY);
    }
    // Reached only if both positions were good, so the message names the first thing wrong from
    // the left. Without a hold, command.frames keeps its initial value.
    if (problem.empty() && holds && !ReadWhole(arguments[5], kMaxHoldFrames, command.frames)) {
        problem = "a hold is a whole number of frames from 0 to " + std::to_string(kMaxHoldFrames) + ", not "
            + Quote(arguments[5].text);
    }
    return problem;
}

struct TNamedKey {
    const char* name;
    int virtualKey;
};

// Names are compared exactly, so "Enter" with a capital is not found.
constexpr TNamedKey kNamedKeys[] = {
    {"enter", kVkEnter}, {"escape", kVkEscape}, {"space", kVkSpace}, {"tab", kVkTab},
    {"backspace", kVkBackspace}, {"delete", kVkDelete}, {"insert", kVkInsert}, {"home", kVkHome},
    {"end", kVkEnd}, {"pageup", kVkPageUp}, {"pagedown", kVkPageDown}, {"left", kVkLeft},
    {"right", kVkRight}, {"up", kVkUp}, {"down", kVkDown},
};

// The virtual key of a key name; 0 for none.
int KeyOfName(const std::string& name)
{
    // Only lower-case letters count, and the virtual keys of letters and digits follow one
    // another, so "c" is kVkA + 2.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        return kVkA + (name[0] - 'a');
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return kVk0 + (name[0] - '0');
    }
    long number = 0;
    // Accepts f1 to f12: "f12" gives kVkF1 + 11. The length test leaves a lone "f" to the letters
    // above, and the test for '0' refuses "f01".
    if (name.size() >= 2 && name[0] == 'f' && ReadWhole({name.substr(1), false}, 12, number) && number >= 1
        && name[1] != '0') {
        return kVkF1 + int(number) - 1;
    }
    for (const TNamedKey& key : kNamedKeys) {
        if (name == key.name) {
            return key.virtualKey;
        }
    }
    return 0;
}

struct TModifierPrefix {
    const char* prefix;
    int flag;
};

// Each prefix includes its plus sign, so a bare "shift" is left for KeyOfName, which does not know
// it.
constexpr TModifierPrefix kModifierPrefixes[] = {
    {"shift+", kModifierShift}, {"ctrl+", kModifierCtrl}, {"alt+", kModifierAlt}};

std::string ReadPress(const TTokens& arguments, TInputCommand& command)
{
    command.kind = TInputCommandKind::kPress;
    if (arguments.size() != 1 || arguments[0].quoted) {
        return Usage("press KEY");
    }
    std::string rest = arguments[0].text;
    // Strips prefixes until a pass finds none, so their order does not matter: "alt+shift+a" loses
    // "alt+" in the first pass and "shift+" in the second, leaving "a".
    for (bool found = true; found;) {
        found = false;
        for (const TModifierPrefix& modifier : kModifierPrefixes) {
            const std::size_t length = std::strlen(modifier.prefix);
            // A modifier is taken once only. In "shift+shift+a" the second prefix stays in rest,
            // and KeyOfName then finds no such key.
            if (rest.compare(0, length, modifier.prefix) == 0 && (command.modifiers & modifier.flag) == 0) {
                command.modifiers |= modifier.flag;
                rest.erase(0, length);
                found = true;
            }
        }
    }
    command.key = KeyOfName(rest);
    return command.key != 0 ? std::string() : "there is no key " + Quote(arguments[0].text);
}

std::string ReadType(const TTokens& arguments, TInputCommand& command)
{
    command.kind = TInputCommandKind::kType;
    // The text must be quoted, even a single word, and must not be empty.
    if (arguments.size() != 1 || !arguments[0].quoted || arguments[0].text.empty()) {
        return Usage("type \"TEXT\"");
    }
    command.text = arguments[0].text;
    int characters = 0;
    // The length is tested before the conversion to int below. The character count that
    // Utf8Classify fills in is not used.
    if (command.text.size() > kMaxTextBytes) {
        return "the text is longer than " + std::to_string(kMaxTextBytes) + " bytes";
    }
    if (Utf8Classify(command.text.data(), int(command.text.size()), characters) == Utf8Form::kIrregular) {
        return "the text is not UTF-8";
    }
    return std::string();
}

std::string ReadFocus(const TTokens& arguments, TInputCommand& command)
{
    if (arguments.size() == 1 && (IsWord(arguments[0], "away") || IsWord(arguments[0], "back"))) {
        command.kind = IsWord(arguments[0], "away") ? TInputCommandKind::kFocusAway : TInputCommandKind::kFocusBack;
        return std::string();
    }
    return Usage("focus away\" or \"focus back");
}

std::string ReadCapture(const TTokens& arguments, TInputCommand& command)
{
    command.kind = TInputCommandKind::kCapture;
    // The name has to be a bare word, so it cannot contain a blank or a #. CaptureNameProblem
    // judges the rest, and its answer is returned as the problem.
    if (arguments.size() != 1 || arguments[0].quoted) {
        return Usage("capture NAME.png");
    }
    command.text = arguments[0].text;
    return CaptureNameProblem(command.text);
}

std::string ReadClose(const TTokens& arguments, TInputCommand& command)
{
    command.kind = TInputCommandKind::kClose;
    return arguments.empty() ? std::string() : Usage("close");
}

std::string ReadAnswer(const TTokens& arguments, TInputCommand& command)
{
    const char* const form = "answer yes|no [timeout S]";
    command.kind = TInputCommandKind::kAnswer;
    // The test for empty arguments has to come first, because the others read the argument at 0.
    if (arguments.empty() || !(IsWord(arguments[0], "yes") || IsWord(arguments[0], "no"))) {
        return Usage(form);
    }
    command.yes = IsWord(arguments[0], "yes");
    return ReadTimeout(arguments, 1, command.seconds, form);
}

// A label of the frame-time record: one short word that a checker can match.
constexpr std::size_t kMaxLabelLength = 40;

// Letters and digits are compared as ASCII ranges, so the result does not depend on the locale. A
// label that passes has no blanks, and TFrameTimeRecord::Mark would leave it unchanged.
bool IsLabel(const std::string& text)
{
    if (text.empty() || text.size() > kMaxLabelLength) {
        return false;
    }
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '-' && c != '_' && c != '.') {
            return false;
        }
    }
    return true;
}

std::string ReadMark(const TTokens& arguments, TInputCommand& command)
{
    command.kind = TInputCommandKind::kMark;
    if (arguments.size() != 1 || arguments[0].quoted || !IsLabel(arguments[0].text)) {
        // The message spells out the length limit and the allowed characters, so it must follow
        // any change to kMaxLabelLength or IsLabel.
        return Usage("mark LABEL") + " with a LABEL of up to 40 letters, digits, \"-\", \"_\" and \".\"";
    }
    command.text = arguments[0].text;
    return std::string();
}

struct TCommandWord {
    const char* word;
    TCommandReader read;
};

// Each reader sets the command's kind itself, so a new command needs an entry here and a reader
// that does so.
constexpr TCommandWord kCommandWords[] = {
    {"wait", &ReadWait}, {"move", &ReadMove}, {"click", &ReadClick}, {"drag", &ReadDrag},
    {"press", &ReadPress}, {"type", &ReadType}, {"focus", &ReadFocus}, {"capture", &ReadCapture},
    {"close", &ReadClose}, {"answer", &ReadAnswer}, {"mark", &ReadMark},
};

// The command of a line that is not blank; what is wrong otherwise.
std::string ReadCommand(const TTokens& tokens, TInputCommand& command)
{
    for (const TCommandWord& entry : kCommandWords) {
        // Needs at least one token, which Parse ensures by skipping empty lines. A quoted first
        // token matches no command word.
        if (IsWord(tokens[0], entry.word)) {
            // The reader gets the tokens without the command word, so its argument 0 is the second
            // token of the line.
            return entry.read(TTokens(tokens.begin() + 1, tokens.end()), command);
        }
    }
    return "there is no command " + Quote(tokens[0].text);
}

} // namespace

bool TInputScript::Parse(const std::string& text, const std::string& name, TInputScript& script, std::string& error)
{
    // Commands are gathered in a local script, so a failure leaves the caller's script as it was.
    TInputScript parsed;
    parsed.m_name = name;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline. The next start then lies past the end of the text,
        // which ends the loop.
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the numbers in messages match those of an
        // editor.
        ++lineNumber;
        // Accepts files with CR LF line ends; without this the CR would stick to the last word or
        // count as a control character.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::string problem;
        const TTokens tokens = SplitLine(line, problem);
        if (problem.empty() && tokens.empty()) {
            continue;
        }
        TInputCommand command;
        command.line = lineNumber;
        command.written = Written(tokens);
        if (problem.empty()) {
            problem = ReadCommand(tokens, command);
        }
        if (!problem.empty()) {
            error = name + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
        parsed.m_commands.push_back(command);
    }
    // A script of blank lines and comments alone is an error and not an empty run.
    if (parsed.m_commands.empty()) {
        error = name + ": the script has no commands";
        return false;
    }
    script = std::move(parsed);
    return true;
}

bool TInputScript::Load(const std::string& path, TInputScript& script, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": the input script cannot be read";
        return false;
    }
    std::string text;
    char buffer[4096];
    // The last block is usually short: read then fails, yet gcount still tells how many bytes
    // arrived. Testing gcount and not the stream keeps that tail.
    while (file.read(buffer, sizeof(buffer)), file.gcount() > 0) {
        text.append(buffer, std::size_t(file.gcount()));
        // Tested after each block, so an oversized file is given up at most 4096 bytes past the
        // limit and is never read whole.
        if (text.size() > kMaxScriptBytes) {
            error = path + ": the input script is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
            return false;
        }
    }
    // Reaching the end of the file also ends the loop, but only a real read error sets bad.
    if (file.bad()) {
        error = path + ": the input script cannot be read";
        return false;
    }
    // The path doubles as the script's name, so messages start with the path and line number.
    return Parse(text, path, script, error);
}

} // namespace Velt
