#pragma once

// Checks that a newspaper page tells the day it announces: every pet kind, groomer, service,
// upgrade, season, minigame and event that its headline and story name, and every one that
// its photo shows, is one the level brings that day; what the page calls new or first appears
// that day and on no earlier shop day; counts ("four groomers", "two runaways") and crowd
// words ("the busiest day yet", "a rush", "a quiet morning") hold for the level; nothing the
// shop never has (a shortage, a closed shop) is promised on a shop day; and the photo of a
// shop day shows at least one pet, groomer, station or upgrade that the page names, when it
// shows any.
//
// Texts are read by a fixed vocabulary of words and phrases (longest phrase first, whole
// words, any case). A novelty word ("new", "first") marks the first named thing of the next
// three words; a verb of arrival ("joins", "arrives", "opens", "starts", "for the first time")
// the named thing nearest before it in its sentence, or else the first after it. A photo is
// read from the list of pictures placed on it (the news painter's contents file); a picture
// the check does not know is itself a fault, so that a new photo part gets its meaning here.
//
// On a minigame day only the minigame, the pets (cats and kittens only) and the season are
// checked: the shop is closed.
//
// Main thread only; holds a copy of the days.

#include "NewsDay.h"

#include "core/foundation/ClassIdentity.h"

#include <string>
#include <vector>

class NewsPageCheck final {
public:
    VG_DECLARE_ROOT_CLASS(NewsPageCheck);

    // Every level of the story in order, day 1 first.
    explicit NewsPageCheck(std::vector<NewsDay> days);
    virtual ~NewsPageCheck() = default;

    // The faults of the page of the day (counted from 1): its headline, its story and the
    // pictures placed on its photo. Each fault names the day and the word or picture.
    std::vector<std::string> CheckPage(int day, const std::string& headline, const std::string& story,
        const std::vector<std::string>& photoParts) const;

    // What a newspaper claims of a day.
    struct Claim {
        enum class Kind { Pet, Groomer, Service, DanceFloor, Upgrade, Season, Minigame, Runaway, Busiest,
            Favourite, Rush, Quiet, Count, Never };
        Kind kind = Kind::Pet;
        std::string name; // the pet kind, the groomer's definition name or what is counted
        std::vector<int> values; // the service, upgrades (any of), season, minigames (any of) or count
        std::string word; // the words on the page or the picture that made the claim
        bool isNew = false;
        bool every = false; // a service that every pet of the day wants
    };

private:
    std::vector<Claim> ReadText(const std::string& text, bool minigame) const;
    void CheckClaim(const NewsDay& day, const Claim& claim, std::vector<std::string>& faults,
        const std::string& where) const;
    bool Holds(const NewsDay& day, const Claim& claim) const;
    bool IsNew(const NewsDay& day, const Claim& claim) const;
    bool IsBusiest(const NewsDay& day) const;
    // Whether the photo shows nothing a page could name, or something the page does name.
    static bool SharesASubject(const std::vector<Claim>& photo, const std::vector<Claim>& text);
    void CheckMinigameNamed(const NewsDay& day, const std::vector<Claim>& claims, std::vector<std::string>& faults) const;

    std::vector<NewsDay> m_days;
};
