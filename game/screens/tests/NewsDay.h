#pragma once

// What one level of the story brings to the shop, as the newspaper may tell it: the pets (their
// kinds, wants, whether they run away, whether they have a favourite groomer) and when their
// owners come, the season outside the window, the closing time, and what the loaded level
// offers (its services, its dance floor, its groomers) and which upgrades the player can have
// by then. The words of the level file give the first part (ReadLevelWords); the test fills in
// the rest from the level as the game mode built it and from the upgrade offers of the game.
//
// Plain value class; main thread only.

#include "core/foundation/ClassIdentity.h"

#include <set>
#include <string>
#include <vector>

class NewsDay final {
public:
    VG_DECLARE_ROOT_CLASS(NewsDay);

    // One pet of the level: its kind ("cat", "doberman", "shepherd", "pug", "rabbit",
    // "skunk"), its wants, and its owner's arrival in seconds of the day.
    struct Pet {
        std::string kind;
        std::vector<int> wants;
        bool runner = false;
        bool favourite = false;
        float arrival = 0.0f;
    };

    // number is the level's number counted from 1.
    NewsDay(int number, bool minigame);
    virtual ~NewsDay() = default;

    // Reads the pets, their arrivals, the season and the closing time from the level file's
    // words ("Level_File" first). Words the reader does not know are passed over: the level
    // checker names them.
    void ReadLevelWords(const std::vector<std::string>& words);

    static std::string KindOfPetType(int type);
    static bool IsDog(const std::string& kind);

    int number;
    bool minigame;
    int season = 0; // 1 spring .. 4 winter, 0 when the level names no season picture
    float closing = 0.0f;
    std::vector<Pet> pets;
    std::set<int> services;        // the services the level's stations perform
    bool danceFloor = false;       // a floor station stands in the shop
    std::set<std::string> groomers; // the employees' definition names
    std::set<int> upgrades;         // the upgrades the player can have in the shop that day

    bool HasKind(const std::string& kind) const;
    int RunnerCount() const;
    bool HasFavourites() const;
    // Whether a 40-second stretch brings at least four owners and 1.75 times the day's rate.
    bool HasRush() const;
    // Whether the first third of the day brings owners at half the rate of the rest or less.
    bool HasQuietStart() const;

private:
    std::size_t ReadPet(const std::vector<std::string>& words, std::size_t at, float arrival);
};
