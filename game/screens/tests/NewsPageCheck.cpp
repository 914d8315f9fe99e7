/*
 * Turns a page's texts and its photo's picture names into claims, then tests each claim against
 * the story's days. Text is cut into sentences, matched word by word against a vocabulary, and has
 * its novelty words tied to claims before anything is judged. Pictures become the same kind of
 * claim by the start of their names, so both sources share CheckClaim, which asks Holds first and
 * IsNew second. Page-wide rules, such as naming the day's minigame or the photo sharing a subject
 * with the text, run once the claims are collected. Faults are gathered in one list, not stopped
 * at the first, and the stored days are only read.
 */
#include "NewsPageCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace NewsPageCheckWords {

using Claim = NewsPageCheck::Claim;
using Kind = Claim::Kind;

// Which days a word of the vocabulary is read on.
enum class Days { Any, Shop, Minigame };

// One vocabulary entry: the words to look for and the claim they turn into. Several entries may
// give the same claim, as "bath" and "wash tub" both give service 1.
struct Term {
    // Lower case with single spaces between words, because the page's words are lowered first and
    // MatchPhrase splits the phrase at each space.
    const char* phrase;
    Kind kind;
    const char* name;
    // For upgrades and minigames any one of the numbers satisfies the claim; for the other kinds
    // Holds looks at the first number alone. Empty counts as 0 there.
    std::vector<int> values;
    Days days;
};

// The minigames, numbered in the order the story first brings them.
constexpr int kSlots = 1, kKittens = 2, kRoads = 3, kCounting = 4, kMice = 5, kMemory = 6, kDance = 7, kHiding = 8;

// The order of entries does not matter between phrases of different length, as ReadSentence keeps
// the longest match; between equal lengths the earlier entry wins. "dance floor" stands here
// twice, and the Days value decides which of the two is read.
const std::vector<Term>& Vocabulary()
{
    // Built once and kept, so the pointer to the best term that ReadSentence holds stays valid.
    static const std::vector<Term> terms = {
        {"cat", Kind::Pet, "cat", {}, Days::Any},
        {"cats", Kind::Pet, "cat", {}, Days::Any},
        {"kitten", Kind::Pet, "cat", {}, Days::Any},
        {"kittens", Kind::Pet, "cat", {}, Days::Any},
        {"dog", Kind::Pet, "dog", {}, Days::Any},
        {"dogs", Kind::Pet, "dog", {}, Days::Any},
        {"doberman", Kind::Pet, "doberman", {}, Days::Any},
        {"dobermans", Kind::Pet, "doberman", {}, Days::Any},
        {"shepherd", Kind::Pet, "shepherd", {}, Days::Any},
        {"shepherds", Kind::Pet, "shepherd", {}, Days::Any},
        {"pug", Kind::Pet, "pug", {}, Days::Any},
        {"pugs", Kind::Pet, "pug", {}, Days::Any},
        {"rabbit", Kind::Pet, "rabbit", {}, Days::Any},
        {"rabbits", Kind::Pet, "rabbit", {}, Days::Any},
        {"bunny", Kind::Pet, "rabbit", {}, Days::Any},
        {"skunk", Kind::Pet, "skunk", {}, Days::Any},
        {"spring", Kind::Season, "", {1}, Days::Any},
        {"summer", Kind::Season, "", {2}, Days::Any},
        {"heatwave", Kind::Season, "", {2}, Days::Any},
        {"autumn", Kind::Season, "", {3}, Days::Any},
        {"winter", Kind::Season, "", {4}, Days::Any},
        {"snow", Kind::Season, "", {4}, Days::Any},
        {"snowed-in", Kind::Season, "", {4}, Days::Any},
        {"mivo in white", Kind::Groomer, "emp_2", {}, Days::Shop},
        {"mivo", Kind::Groomer, "emp_1", {}, Days::Shop},
        {"dornel", Kind::Groomer, "emp_3", {}, Days::Shop},
        {"hero", Kind::Groomer, "emp_4", {}, Days::Shop},
        {"shampoo", Kind::Service, "", {0}, Days::Shop},
        {"soap", Kind::Service, "", {0}, Days::Shop},
        {"wash tub", Kind::Service, "", {1}, Days::Shop},
        {"wash", Kind::Service, "", {1}, Days::Shop},
        {"tub", Kind::Service, "", {1}, Days::Shop},
        {"bath", Kind::Service, "", {1}, Days::Shop},
        {"dryer", Kind::Service, "", {2}, Days::Shop},
        {"clippers", Kind::Service, "", {3}, Days::Shop},
        {"clipping", Kind::Service, "", {3}, Days::Shop},
        {"trim", Kind::Service, "", {3}, Days::Shop},
        {"brushing", Kind::Service, "", {4}, Days::Shop},
        {"finishing", Kind::Service, "", {5}, Days::Shop},
        {"burrito", Kind::Service, "", {6}, Days::Shop},
        {"dance floor", Kind::DanceFloor, "", {}, Days::Shop},
        {"jukebox", Kind::Upgrade, "", {17}, Days::Shop},
        {"disco ball", Kind::Upgrade, "", {16}, Days::Shop},
        {"catnip", Kind::Upgrade, "", {2, 19}, Days::Shop},
        {"coffee", Kind::Upgrade, "", {3}, Days::Shop},
        {"wallpaper", Kind::Upgrade, "", {10, 20}, Days::Shop},
        {"new floor", Kind::Upgrade, "", {11}, Days::Shop},
        {"fine floor", Kind::Upgrade, "", {22}, Days::Shop},
        {"robot washer", Kind::Upgrade, "", {4}, Days::Shop},
        {"robot dryer", Kind::Upgrade, "", {8}, Days::Shop},
        {"robot clipper", Kind::Upgrade, "", {13}, Days::Shop},
        {"robot brusher", Kind::Upgrade, "", {25}, Days::Shop},
        // The robots wash, dry, clip and brush; none finishes.
        {"robot finisher", Kind::Never, "", {}, Days::Shop},
        {"robot", Kind::Upgrade, "", {4, 8, 13, 25}, Days::Shop},
        {"robots", Kind::Upgrade, "", {4, 8, 13, 25}, Days::Shop},
        {"runaway", Kind::Runaway, "", {}, Days::Shop},
        {"runaways", Kind::Runaway, "", {2}, Days::Shop},
        {"loose", Kind::Runaway, "", {}, Days::Shop},
        {"busiest", Kind::Busiest, "", {}, Days::Shop},
        {"biggest", Kind::Busiest, "", {}, Days::Shop},
        {"longest", Kind::Busiest, "", {}, Days::Shop},
        {"more customers", Kind::Busiest, "", {}, Days::Shop},
        {"favourite", Kind::Favourite, "", {}, Days::Shop},
        {"rush", Kind::Rush, "", {}, Days::Shop},
        {"rushes", Kind::Rush, "", {}, Days::Shop},
        {"quiet", Kind::Quiet, "", {}, Days::Shop},
        {"calm", Kind::Quiet, "", {}, Days::Shop},
        {"shortage", Kind::Never, "", {}, Days::Shop},
        {"scarce", Kind::Never, "", {}, Days::Shop},
        {"closed", Kind::Never, "", {}, Days::Shop},
        {"closes", Kind::Never, "", {}, Days::Shop},
        {"slot machine", Kind::Minigame, "", {kSlots}, Days::Minigame},
        {"bouncing balls", Kind::Minigame, "", {kKittens}, Days::Minigame},
        {"hungry kittens", Kind::Minigame, "", {kKittens}, Days::Minigame},
        {"road", Kind::Minigame, "", {kRoads}, Days::Minigame},
        {"roads", Kind::Minigame, "", {kRoads}, Days::Minigame},
        {"count", Kind::Minigame, "", {kCounting}, Days::Minigame},
        {"mice", Kind::Minigame, "", {kMice}, Days::Minigame},
        {"mouse", Kind::Minigame, "", {kMice}, Days::Minigame},
        {"memory", Kind::Minigame, "", {kMemory}, Days::Minigame},
        {"dance floor", Kind::Minigame, "", {kDance}, Days::Minigame},
        {"dance-off", Kind::Minigame, "", {kDance}, Days::Minigame},
        {"dance", Kind::Minigame, "", {kDance}, Days::Minigame},
        {"hide", Kind::Minigame, "", {kHiding}, Days::Minigame},
        {"hide-and-seek", Kind::Minigame, "", {kHiding}, Days::Minigame},
    };
    return terms;
}

// The minigame the platform opens on each fourth turn of the story (turn 12 for the last but
// one level and after).
const int kMinigameOfTurn[] = {0, kSlots, kKittens, kRoads, kCounting, kMice, kMemory, kDance, kHiding, kRoads,
    kSlots, kDance, kHiding};
constexpr int kLastTurn = 12;
// Counted from 0, so this is day 47. From there on the last turn applies, although 47 / 4 would
// still give 11.
constexpr int kLastButOneIndex = 46;

// Gives 0 when the day lies before the first turn. Day 3 gives 3 / 4 = 0 and so no minigame; day 4
// gives turn 1, the slot machine; day 46 gives turn 11, the dance; day 47 jumps to turn 12,
// hiding. Days between two turns get the number of the turn before them, so callers ask whether
// the day is a minigame day separately.
int MinigameOfDay(int number)
{
    const int index = number - 1;
    const int turn = index >= kLastButOneIndex ? kLastTurn : (index + 1) / 4;
    return turn >= 1 && turn <= kLastTurn ? kMinigameOfTurn[turn] : 0;
}

// The position plus one is the value, so the order must stay unbroken from "one". Digits and words
// above ten are not read as counts.
const char* const kNumbers[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
// Each noun as written on the page, then the plural name that Holds compares. Singular forms are
// listed so that "one runaway" is counted too.
const char* const kCounted[][2] = {{"groomer", "groomers"}, {"groomers", "groomers"}, {"service", "services"},
    {"services", "services"}, {"runaway", "runaways"}, {"runaways", "runaways"}};
// "first" followed by "time" is taken as a backward mark instead; ReadSentence tests for that pair
// before it looks here.
const char* const kForwardMarks[] = {"new", "first", "newly"};
const char* const kBackwardMarks[] = {"joins", "arrives", "opens", "starts"};
// Counted in words after the mark. It also limits how far ahead a backward mark may look when
// nothing is named before it.
constexpr int kForwardReach = 3;

// What a photo shows, by the start of a placed picture's name; an empty claim shows nothing
// the day has to bring (furniture every day has, customers, the minigames' own tiles).
struct PhotoPart {
    const char* start;
    // False means the picture is known but makes no claim, so it raises no fault and does not
    // count as a subject of the photo.
    bool shows;
    Claim claim;
};

Claim Shown(Kind kind, const char* name, std::vector<int> values)
{
    Claim claim;
    claim.kind = kind;
    claim.name = name;
    claim.values = std::move(values);
    return claim;
}

// CheckPage takes the first entry that the picture's name starts with, so a longer start must come
// before a shorter one that covers it: "counter/attitude" would never be reached if "counter/"
// stood above it.
const std::vector<PhotoPart>& PhotoParts()
{
    static const std::vector<PhotoPart> parts = {
        {"employees/mivo_white/", true, Shown(Kind::Groomer, "emp_2", {})},
        {"employees/mivo/", true, Shown(Kind::Groomer, "emp_1", {})},
        {"employees/dornel/", true, Shown(Kind::Groomer, "emp_3", {})},
        {"employees/hero/", true, Shown(Kind::Groomer, "emp_4", {})},
        {"credits/bwcat", true, Shown(Kind::Pet, "cat", {})},
        {"credits/manx", true, Shown(Kind::Pet, "cat", {})},
        {"credits/persian", true, Shown(Kind::Pet, "cat", {})},
        {"credits/dancen_cat", true, Shown(Kind::Pet, "cat", {})},
        {"cats/misc/dog_walk", true, Shown(Kind::Pet, "dog", {})},
        {"cats/misc/rabbit_walk", true, Shown(Kind::Pet, "rabbit", {})},
        {"cats/misc/skunk_walk", true, Shown(Kind::Pet, "skunk", {})},
        {"cats/misc/burrito", true, Shown(Kind::Service, "", {6})},
        {"stations/burrito_station", true, Shown(Kind::Service, "", {6})},
        {"stations/auto_wash", true, Shown(Kind::Upgrade, "", {4})},
        {"stations/auto_dry", true, Shown(Kind::Upgrade, "", {8})},
        {"stations/auto_clip", true, Shown(Kind::Upgrade, "", {13})},
        {"stations/auto_finish", true, Shown(Kind::Upgrade, "", {25})},
        {"counter/attitude", true, Shown(Kind::DanceFloor, "", {})},
        {"misc/jukebox", true, Shown(Kind::Upgrade, "", {17})},
        {"shadows/jukebox", true, Shown(Kind::Upgrade, "", {17})},
        {"misc/disco", true, Shown(Kind::Upgrade, "", {16})},
        {"misc/cat_toy_1", true, Shown(Kind::Upgrade, "", {5})},
        {"misc/cat_toy_2", true, Shown(Kind::Upgrade, "", {14})},
        {"coffee/", true, Shown(Kind::Upgrade, "", {3})},
        {"flowers/", true, Shown(Kind::Upgrade, "", {2, 19})},
        {"counter/", false, {}},
        {"stations/station_1", false, {}},
        {"floor/wall.png", false, {}},
        {"floor/floor.png", false, {}},
        {"misc/bench", false, {}},
        {"customers/", false, {}},
        {"disco_floor/", false, {}},
    };
    return parts;
}

bool Contains(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The comparison is between std::string and a C string, so it compares the text and not the
// pointers.
template <std::size_t N>
bool IsOneOf(const std::string& word, const char* const (&words)[N])
{
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

std::string Lower(std::string text)
{
    for (char& c : text) {
        // The cast keeps a character with a negative value from reaching tolower, whose behaviour
        // is undefined for it.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The text's sentences (cut at . ! ? : ;), each as its words without the punctuation round them.
std::vector<std::vector<std::string>> Sentences(const std::string& text)
{
    // Starts with one empty sentence so that back() is valid from the first word on. A text that
    // ends in a full stop leaves an empty sentence at the end, which the readers pass over without
    // a claim.
    std::vector<std::vector<std::string>> sentences(1);
    std::string word;
    // Cleans the word gathered so far and stores it. Trailing marks go first, so that the
    // possessive is at the very end when it is tested: "Mivo's" in quotes and lowered becomes
    // mivo's, then mivo. Hyphens inside a word stay, which lets "hide-and-seek" match as one word.
    const auto endWord = [&]() {
        while (!word.empty() && !std::isalnum(static_cast<unsigned char>(word.back())) && word.back() != '$') {
            word.pop_back();
        }
        if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0) {
            word.resize(word.size() - 2);
        }
        // A word made up of punctuation alone is empty by now, gives npos and is dropped, so a
        // dash between spaces takes up no word position.
        const std::size_t start = word.find_first_not_of("\"'(");
        if (start != std::string::npos) {
            sentences.back().push_back(word.substr(start));
        }
        word.clear();
    };
    for (const char c : Lower(text)) {
        // A comma ends the word but not the sentence, so a novelty word can still reach a name on
        // the other side of it.
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            endWord();
        } else if (c == '.' || c == '!' || c == '?' || c == ':' || c == ';') {
            endWord();
            sentences.emplace_back();
        } else {
            word += c;
        }
    }
    // Stores the last word when the text does not end in a space or a mark.
    endWord();
    return sentences;
}

// The number of words of the phrase that match the words from the position, 0 when it does not.
std::size_t MatchPhrase(const std::vector<std::string>& words, std::size_t at, const char* phrase)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* c = phrase;; ++c) {
        // The end of the string is handled like a space so that the last word is stored before the
        // loop stops.
        if (*c == ' ' || *c == '\0') {
            parts.push_back(part);
            part.clear();
            if (*c == '\0') {
                break;
            }
        } else {
            part += *c;
        }
    }
    // Must come before the comparison, which would otherwise read past the end of the sentence.
    if (at + parts.size() > words.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Whole words must be equal, so "cat" does not match the start of "catnip".
        if (words[at + i] != parts[i]) {
            return 0;
        }
    }
    return parts.size();
}

bool ReadOnDay(Days days, bool minigame)
{
    // For a word tied to one sort of day, both sides of the comparison must agree: a minigame word
    // on a minigame day, or a shop word on a shop day.
    return days == Days::Any || (days == Days::Minigame) == minigame;
}

// The claims of one sentence, with the word position of each, and the novelty marks.
struct SentenceClaims {
    std::vector<std::pair<std::size_t, Claim>> claims;
    std::vector<std::size_t> forward;
    std::vector<std::size_t> backward;
};

// Walks the sentence from left to right and takes the longest phrase at each position. Claims
// therefore end up in rising order of position, which MarkNew relies on.
SentenceClaims ReadSentence(const std::vector<std::string>& words, bool minigame)
{
    SentenceClaims read;
    for (std::size_t at = 0; at < words.size();) {
        const Term* best = nullptr;
        std::size_t length = 0;
        for (const Term& term : Vocabulary()) {
            const std::size_t matched = ReadOnDay(term.days, minigame) ? MatchPhrase(words, at, term.phrase) : 0;
            // Strictly greater, so a phrase that does not match (0) is not chosen. For "robot
            // finisher" the two-word entry beats "robot", and the claim becomes one that cannot
            // hold.
            if (matched > length) {
                best = &term;
                length = matched;
            }
        }
        if (best != nullptr) {
            Claim claim = Shown(best->kind, best->name, best->values);
            claim.word = best->phrase;
            // In "new floor" the word "new" is part of the phrase and is consumed with it, so it
            // cannot act as a mark; the claim has to be flagged here.
            claim.isNew = std::string(best->phrase).rfind("new ", 0) == 0;
            read.claims.emplace_back(at, claim);
            // Skips the whole phrase, so "wash tub" makes one claim and its "tub" is not read
            // again.
            at += length;
            continue;
        }
        // Tested before the forward marks, since "first" alone is one of them and would point at
        // the words after it.
        if (MatchPhrase(words, at, "first time") != 0) {
            read.backward.push_back(at);
        } else if (IsOneOf(words[at], kForwardMarks)) {
            read.forward.push_back(at);
        } else if (IsOneOf(words[at], kBackwardMarks)) {
            read.backward.push_back(at);
        }
        ++at;
    }
    return read;
}

// Marks as new the claim that each novelty word points at.
void MarkNew(SentenceClaims& read)
{
    // Claims are in order, so the first one in range is the nearest, and the break leaves later
    // ones unmarked. In "a new robot washer and dryer" the mark is at 1 and the claims are at 2
    // and 5, so the washer alone becomes new.
    for (const std::size_t mark : read.forward) {
        for (auto& [at, claim] : read.claims) {
            if (at > mark && at <= mark + kForwardReach) {
                claim.isNew = true;
                break;
            }
        }
    }
    for (const std::size_t mark : read.backward) {
        auto before = read.claims.end();
        auto after = read.claims.end();
        // Leaves in before the last claim ahead of the mark, because each hit overwrites the one
        // before, and in after the first claim behind it. The end iterator stands for none.
        for (auto it = read.claims.begin(); it != read.claims.end(); ++it) {
            if (it->first < mark) {
                before = it;
            } else if (after == read.claims.end()) {
                after = it;
            }
        }
        const bool afterInReach = after != read.claims.end() && after->first <= mark + kForwardReach;
        // A claim before the mark wins at any distance; one after it counts within the reach
        // alone. "A skunk arrives with a pug" marks the skunk, while "today opens the dance floor"
        // has nothing before the verb and marks the floor, two words on.
        const auto marked = before != read.claims.end() ? before : (afterInReach ? after : read.claims.end());
        if (marked != read.claims.end()) {
            marked->second.isNew = true;
        }
    }
}

// "four groomers", "two runaways": a number word just before a counted noun.
void ReadCounts(const std::vector<std::string>& words, std::vector<Claim>& claims)
{
    // Written as at + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // sentence.
    for (std::size_t at = 0; at + 1 < words.size(); ++at) {
        const auto number = std::find(std::begin(kNumbers), std::end(kNumbers), words[at]);
        if (number == std::end(kNumbers)) {
            continue;
        }
        for (const auto& counted : kCounted) {
            if (words[at + 1] == counted[0]) {
                // "four" is at index 3, giving 3 + 1 = 4. The noun must follow directly, so "four
                // busy groomers" makes no count.
                Claim claim = Shown(Kind::Count, counted[1], {int(number - std::begin(kNumbers)) + 1});
                claim.word = words[at] + " " + words[at + 1];
                claims.push_back(claim);
            }
        }
    }
}

std::string Describe(const Claim& claim)
{
    return "\"" + claim.word + "\"";
}

} // namespace NewsPageCheckWords

using namespace NewsPageCheckWords;

VG_DEFINE_ROOT_CLASS(NewsPageCheck);

NewsPageCheck::NewsPageCheck(std::vector<NewsDay> days) : m_days(std::move(days)) {}

// Works one sentence at a time, so neither a novelty word nor "every" has an effect beyond its own
// sentence. A phrase like "two runaways" yields two claims: the vocabulary's, for at least two,
// and the count's, for exactly two.
std::vector<Claim> NewsPageCheck::ReadText(const std::string& text, bool minigame) const
{
    std::vector<Claim> claims;
    for (const std::vector<std::string>& words : Sentences(text)) {
        SentenceClaims read = ReadSentence(words, minigame);
        // Must run before the claims are copied out below, as it sets the flag on them in place.
        MarkNew(read);
        const bool every = std::find(words.begin(), words.end(), "every") != words.end();
        for (auto& [at, claim] : read.claims) {
            // "every" anywhere in the sentence applies to each service named in it, so "every pet
            // wants a bath" demands that all the day's pets want service 1.
            claim.every = every && claim.kind == Kind::Service;
            claims.push_back(claim);
        }
        if (!minigame) {
            ReadCounts(words, claims);
        }
    }
    return claims;
}

std::vector<std::string> NewsPageCheck::CheckPage(int number, const std::string& headline, const std::string& story,
    const std::vector<std::string>& photoParts) const
{
    std::vector<std::string> faults;
    // The range is tested before the number is used as an index; a page without a day has nothing
    // else to be tested against.
    if (number < 1 || number > int(m_days.size())) {
        faults.push_back("day " + std::to_string(number) + " is no level of the story");
        return faults;
    }
    // Finds the day by its place in the list, so the list must start with day 1 and have no gaps.
    const NewsDay& day = m_days[std::size_t(number - 1)];
    std::vector<Claim> textClaims;
    // The first pair spells out its type because the braces of the second give the compiler
    // nothing to deduce it from.
    for (const auto& [where, text] : {std::pair<std::string, std::string>{"headline", headline}, {"story", story}}) {
        for (const Claim& claim : ReadText(text, day.minigame)) {
            CheckClaim(day, claim, faults, where);
            // Kept even when the claim was at fault, so a wrong name is reported once and still
            // counts as named when the photo is compared.
            textClaims.push_back(claim);
        }
    }
    if (day.minigame) {
        CheckMinigameNamed(day, textClaims, faults);
    }
    std::vector<Claim> photoClaims;
    for (const std::string& part : photoParts) {
        const auto& parts = PhotoParts();
        // Matches by the start of the name: rfind with position 0 can succeed at the very
        // beginning alone.
        const auto known = std::find_if(parts.begin(), parts.end(),
            [&part](const PhotoPart& candidate) { return part.rfind(candidate.start, 0) == 0; });
        Claim claim;
        if (part.rfind("seasons/season", 0) == 0) {
            // The season's number follows the fixed start directly, and atoi stops at the first
            // character that is not a digit: "seasons/season3.png" gives 3. With no digit there it
            // gives 0.
            claim = Shown(Kind::Season, "", {std::atoi(part.c_str() + std::string("seasons/season").size())});
        } else if (known == parts.end()) {
            faults.push_back("day " + std::to_string(number) + ": the photo shows \"" + part
                + "\", which the newspaper check does not know");
            continue;
        } else if (!known->shows) {
            continue;
        } else {
            claim = known->claim;
        }
        // The table's claims carry no words of their own, so the picture's name is put in for the
        // fault to quote.
        claim.word = part;
        CheckClaim(day, claim, faults, "photo");
        photoClaims.push_back(claim);
    }
    if (!day.minigame && !SharesASubject(photoClaims, textClaims)) {
        faults.push_back("day " + std::to_string(number) + ": the photo shows nothing that the page names");
    }
    return faults;
}

bool NewsPageCheck::SharesASubject(const std::vector<Claim>& photo, const std::vector<Claim>& text)
{
    const auto isSubject = [](const Claim& claim) {
        return claim.kind == Kind::Pet || claim.kind == Kind::Groomer || claim.kind == Kind::Service
            || claim.kind == Kind::DanceFloor || claim.kind == Kind::Upgrade;
    };
    // Two claims are the same subject when kind and name agree and their numbers overlap. A photo
    // of the robot washer {4} thus fits a text that says "robot" {4, 8, 13, 25}.
    const auto same = [](const Claim& a, const Claim& b) {
        if (a.kind != b.kind) {
            return false;
        }
        if (a.kind == Kind::Pet) {
            // The general word "dog" matches any kind that IsDog accepts, whichever side it stands
            // on; two different breeds do not match each other.
            return a.name == b.name || (a.name == "dog" && NewsDay::IsDog(b.name))
                || (b.name == "dog" && NewsDay::IsDog(a.name));
        }
        return a.name == b.name
            && (a.values.empty() || std::any_of(a.values.begin(), a.values.end(),
                                        [&b](int value) { return Contains(b.values, value); }));
    };
    bool shows = false;
    for (const Claim& shown : photo) {
        if (!isSubject(shown)) {
            continue;
        }
        shows = true;
        for (const Claim& told : text) {
            if (same(shown, told)) {
                return true;
            }
        }
    }
    // Reached when no match was found: true if the photo had no subject at all, as with benches
    // and customers, and false if it had one that the text leaves out.
    return !shows;
}

// Looks at headline and story together, so naming the minigame in either is enough. Each wrong
// minigame named is a fault of its own, even when the right one is named as well.
void NewsPageCheck::CheckMinigameNamed(
    const NewsDay& day, const std::vector<Claim>& claims, std::vector<std::string>& faults) const
{
    const int minigame = MinigameOfDay(day.number);
    bool named = false;
    for (const Claim& claim : claims) {
        if (claim.kind != Kind::Minigame) {
            continue;
        }
        if (Contains(claim.values, minigame)) {
            named = true;
        } else {
            faults.push_back("day " + std::to_string(day.number) + ": the page names " + Describe(claim)
                + ", which is not the day's minigame");
        }
    }
    if (!named) {
        faults.push_back("day " + std::to_string(day.number) + ": the page does not name the day's minigame");
    }
}

void NewsPageCheck::CheckClaim(
    const NewsDay& day, const Claim& claim, std::vector<std::string>& faults, const std::string& where) const
{
    const std::string prefix = "day " + std::to_string(day.number) + ": the " + where + "'s " + Describe(claim);
    // Judged by CheckMinigameNamed over the whole page, so it is passed over here to avoid a
    // second fault for the same word.
    if (claim.kind == Kind::Minigame) {
        return;
    }
    const bool checkedOnMinigameDays = claim.kind == Kind::Pet || claim.kind == Kind::Season;
    // Matters for pictures above all: ReadText already leaves shop words out on such a day, but a
    // photo can still show a station or a groomer.
    if (day.minigame && !checkedOnMinigameDays) {
        return;
    }
    if (!Holds(day, claim)) {
        faults.push_back(prefix + " is not in the level");
    } else if (claim.isNew && !day.minigame && !IsNew(day, claim)) {
        faults.push_back(prefix + " is not new that day: an earlier day has it");
    }
}

// Tests one claim against one day, which need not be the page's own: IsNew calls it for earlier
// days too.
bool NewsPageCheck::Holds(const NewsDay& day, const Claim& claim) const
{
    const int value = claim.values.empty() ? 0 : claim.values.front();
    switch (claim.kind) {
    case Kind::Pet:
        return day.minigame ? claim.name == "cat" : day.HasKind(claim.name);
    case Kind::Groomer:
        return day.groomers.count(claim.name) != 0;
    case Kind::Service: {
        const auto wants = [value](const NewsDay::Pet& pet) { return Contains(pet.wants, value); };
        // The test for no pets is needed because all_of is true on an empty list, which would let
        // "every pet" hold on a day without any.
        const bool wanted = claim.every ? !day.pets.empty() && std::all_of(day.pets.begin(), day.pets.end(), wants)
                                        : std::any_of(day.pets.begin(), day.pets.end(), wants);
        // Both parts are required: the shop must offer the service that day and a pet must want
        // it.
        return day.services.count(value) != 0 && wanted;
    }
    case Kind::DanceFloor:
        return day.danceFloor;
    case Kind::Upgrade:
        return std::any_of(claim.values.begin(), claim.values.end(),
            [&day](int upgrade) { return day.upgrades.count(upgrade) != 0; });
    case Kind::Season:
        return day.season == value;
    case Kind::Runaway:
        // "runaway" has no number, so 0 is raised to 1; "runaways" carries 2 and needs at least
        // two.
        return day.RunnerCount() >= std::max(1, value);
    case Kind::Never:
        return false;
    case Kind::Busiest:
        return IsBusiest(day);
    case Kind::Favourite:
        return day.HasFavourites();
    case Kind::Rush:
        return day.HasRush();
    case Kind::Quiet:
        return day.HasQuietStart();
    case Kind::Count:
        if (claim.name == "groomers") {
            return int(day.groomers.size()) == value;
        }
        if (claim.name == "services") {
            return int(day.services.size()) == value;
        }
        // The name left over is "runaways". Here the number must be exact, unlike the at-least
        // test for Kind::Runaway.
        return day.RunnerCount() == value;
    case Kind::Minigame:
        return Contains(claim.values, MinigameOfDay(day.number));
    }
    return false;
}

bool NewsPageCheck::IsNew(const NewsDay& day, const Claim& claim) const
{
    const bool canBeNew = claim.kind == Kind::Pet || claim.kind == Kind::Groomer || claim.kind == Kind::Service
        || claim.kind == Kind::DanceFloor || claim.kind == Kind::Upgrade;
    if (!canBeNew) {
        // Kinds such as seasons, rushes or runaways are not traced back, so "the first rush"
        // passes as new as soon as the day has a rush.
        return true;
    }
    Claim present = claim;
    // One pet wanting the service on an earlier day is enough to make it old. With the flag left
    // on, a service that some but not all pets wanted back then would still pass as new.
    present.every = false;
    for (const NewsDay& earlier : m_days) {
        // Minigame days are skipped because Holds accepts cats on each of them, which would make
        // cats old without a shop day having had them. For a claim with several numbers, such as
        // "robot", any one of them on an earlier day ends the novelty.
        if (earlier.number < day.number && !earlier.minigame && Holds(earlier, present)) {
            return false;
        }
    }
    return true;
}

bool NewsPageCheck::IsBusiest(const NewsDay& day) const
{
    for (const NewsDay& earlier : m_days) {
        // A tie counts against the day: with 9 pets today and 9 on an earlier shop day it is not
        // the busiest. A day with no shop day before it passes.
        if (earlier.number < day.number && !earlier.minigame && earlier.pets.size() >= day.pets.size()) {
            return false;
        }
    }
    return true;
}
