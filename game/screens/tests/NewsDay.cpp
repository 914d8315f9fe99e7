/*
 * Turns the words of a level file into the facts of one day and answers questions about its
 * customers. ReadLevelWords walks the words once, remembers the time of the current event and
 * hands each "Cat" block to ReadPet, which adds a pet and returns where to go on. The queries work
 * on the pets and the closing time alone, so they need the words read first or those fields filled
 * in by hand. Without a closing time there is neither a rush nor a quiet start.
 */
#include "NewsDay.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace NewsDayFile {

constexpr float kRushWindow = 40.0f;
constexpr int kRushLeast = 4;
constexpr float kRushRate = 1.75f;

// The season picture's number: "seasons/season3.png" is 3.
int SeasonOfPicture(const std::string& name)
{
    const std::string stem = "seasons/season";
    // rfind from position 0 tests the beginning only, so a picture from another folder counts as
    // no season.
    if (name.rfind(stem, 0) != 0) {
        return 0;
    }
    return std::atoi(name.c_str() + stem.size());
}

} // namespace NewsDayFile

VG_DEFINE_ROOT_CLASS(NewsDay);

NewsDay::NewsDay(int number_, bool minigame_) : number(number_), minigame(minigame_) {}

std::string NewsDay::KindOfPetType(int type)
{
    if (type >= 0 && type <= 7) {
        return "cat";
    }
    if (type == 8 || type == 9) {
        return "doberman";
    }
    // 17 is a shepherd although it comes after the skunk's 16; numbers outside 0 to 17 end as
    // "unknown".
    if (type == 10 || type == 11 || type == 17) {
        return "shepherd";
    }
    if (type == 12) {
        return "pug";
    }
    if (type >= 13 && type <= 15) {
        return "rabbit";
    }
    return type == 16 ? "skunk" : "unknown";
}

bool NewsDay::IsDog(const std::string& kind)
{
    return kind == "doberman" || kind == "shepherd" || kind == "pug";
}

void NewsDay::ReadLevelWords(const std::vector<std::string>& words)
{
    // The time of the event being read. Pets that follow take it as their arrival until "tend"
    // sets it back to 0.
    float time = 0.0f;
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::string& word = words[at];
        const bool hasNext = at + 1 < words.size();
        if (word == "Season_Graphic" && hasNext) {
            season = NewsDayFile::SeasonOfPicture(words[at + 1]);
        } else if (word == "testend" && at + 3 < words.size() && words[at + 1] == "time") {
            // The number is the third word after "testend"; the one between "time" and the number
            // is not looked at.
            closing = float(std::atof(words[at + 3].c_str()));
        } else if (word == "event" && hasNext) {
            time = float(std::atof(words[++at].c_str()));
        } else if (word == "tend") {
            time = 0.0f;
        } else if (word == "Cat") {
            // ReadPet returns the index behind the block's "end", and the loop adds one itself.
            // With that "end" at 20 it returns 21, at becomes 20 and reading goes on at 21.
            at = ReadPet(words, at + 1, time) - 1;
        }
    }
}

std::size_t NewsDay::ReadPet(const std::vector<std::string>& words, std::size_t at, float arrival)
{
    Pet pet;
    pet.arrival = arrival;
    // Gives the index of the next "end", or the word count when there is none.
    const auto skipToEnd = [&words](std::size_t from) {
        while (from < words.size() && words[from] != "end") {
            ++from;
        }
        return from;
    };
    for (; at < words.size() && words[at] != "end"; ++at) {
        const std::string& key = words[at];
        const bool hasValue = at + 1 < words.size();
        if (key == "Cat_Type" && hasValue) {
            pet.kind = KindOfPetType(std::atoi(words[++at].c_str()));
        } else if (key == "Wants") {
            const std::size_t end = skipToEnd(at + 1);
            for (std::size_t want = at + 1; want < end; ++want) {
                pet.wants.push_back(std::atoi(words[want].c_str()));
            }
            // Stops on the list's own "end", which the loop then steps over; otherwise it would be
            // taken for the end of the pet.
            at = end;
        } else if (key == "Mouse_Object_3D") {
            // The nested block is skipped whole, so its keys cannot be mistaken for the pet's.
            at = skipToEnd(at + 1);
        } else if (key == "Employee_Reaction" && hasValue) {
            pet.favourite = std::atoi(words[++at].c_str()) != 0;
        } else if (key == "Runner") {
            pet.runner = true;
        } else if (key == "Position" || key == "BaseImageOffset") {
            // These keys carry two values; the loop's own step moves on to the next key.
            at += 2;
        } else if (hasValue) {
            // An unknown key is taken to have one value, which is skipped so that it is not read
            // as a key.
            ++at;
        }
    }
    // The pet is kept even if the words run out before its "end"; the index returned then lies
    // past the last word, which ends the caller's loop.
    pets.push_back(pet);
    return at + 1;
}

bool NewsDay::HasKind(const std::string& kind) const
{
    return std::any_of(pets.begin(), pets.end(), [&kind](const Pet& pet) {
        return pet.kind == kind || (kind == "dog" && IsDog(pet.kind));
    });
}

int NewsDay::RunnerCount() const
{
    return int(std::count_if(pets.begin(), pets.end(), [](const Pet& pet) { return pet.runner; }));
}

bool NewsDay::HasFavourites() const
{
    return std::any_of(pets.begin(), pets.end(), [](const Pet& pet) { return pet.favourite; });
}

bool NewsDay::HasRush() const
{
    if (pets.empty() || closing <= 0.0f) {
        return false;
    }
    const float dayRate = float(pets.size()) / closing;
    // Stretches are tried from each arrival only: one that starts between arrivals holds no more
    // owners than one starting at the next arrival.
    for (const Pet& first : pets) {
        const auto inWindow = [&first](const Pet& pet) {
            return pet.arrival >= first.arrival && pet.arrival < first.arrival + NewsDayFile::kRushWindow;
        };
        const int count = int(std::count_if(pets.begin(), pets.end(), inWindow));
        // With 20 owners in 200 seconds, 40 seconds bring 4 on average, so 1.75 times that asks
        // for 7.
        if (count >= NewsDayFile::kRushLeast && count >= NewsDayFile::kRushRate * dayRate * NewsDayFile::kRushWindow) {
            return true;
        }
    }
    return false;
}

bool NewsDay::HasQuietStart() const
{
    if (closing <= 0.0f) {
        return false;
    }
    const float third = closing / 3.0f;
    const auto early = std::count_if(pets.begin(), pets.end(), [third](const Pet& pet) { return pet.arrival < third; });
    const auto late = std::int64_t(pets.size()) - early;
    // Rates per second: early over a third of the day, late over two thirds.
    return late > 0 && float(early) / third <= 0.5f * float(late) / (2.0f * third);
}
