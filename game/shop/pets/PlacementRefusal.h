#pragma once

#include "core/foundation/ClassIdentity.h"

// Decides how a pet answers being put on a place: the unruly-pet rules, kept apart from the
// pet so that every combination of facts can be asked without building stations and staff.
//
// A runner goes only to the collection point. Only a cat (types 0 to 7) refuses: while its
// burrito wrap is outstanding (unless it is on the dance floor), or when the hard-mode roll
// hits and its burrito is not done. A refusing cat scratches the employee of a manned
// station (not the one who calms pets), bolts for the door from a station it cannot be held
// at, and otherwise stays. Stateless; any thread.
class PlacementRefusal final {
public:
    VG_DECLARE_ROOT_CLASS(PlacementRefusal);

    enum class Answer {
        kAccept,
        // A runner on any place but the collection point: nothing changes.
        kRunnerRefused,
        // A cat let go of by its station: it stays where it is, unchanged.
        kStayPut,
        kScratch,
        kBolt,
    };

    // What is known about the pet and the place at the moment of placing.
    struct Facts {
        bool runner = false;
        bool cat = true;
        int state = 0;
        // The burrito is wanted and not done.
        bool burritoOutstanding = false;
        // The burrito is done (a cat without the want has not had it).
        bool burritoDone = false;
        bool hasPlace = false;
        bool placeIsCollectionPoint = false;
        bool placeIsStation = false;
        int stationJob = 0;
        bool stationNeedsEmployee = false;
        bool stationHasEmployee = false;
        bool employeeCalmsPets = false;
        // The hard-mode roll; 0 hits.
        int roll = 1;
    };

    static Answer Decide(const Facts& facts);
    // One chance in this many of a random refusal in hard mode, by the level played
    // (counted from 0; a level before the first counts as the first): 60 for levels 0 to 5,
    // five less for every further six levels, 25 from level 42 on.
    static int RefusalChance(int level);

private:
    PlacementRefusal() = default;
};
