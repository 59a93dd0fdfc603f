// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/player_profiles_manager.h"

// Short first names that fit the seat's name label. The male list holds one name
// twice, as the original list did, so it keeps its 52 entries.
const std::vector<std::string>& DefaultMaleBotNames() {
    static const std::vector<std::string> names = {
        "Adam", "Alex", "Arlo", "Ben",   "Blake", "Carl", "Cody", "Dan",  "Dean", "Eli",   "Emil",
        "Eric", "Evan", "Finn", "Frank", "Gabe",  "Glen", "Hank", "Hugo", "Ian",  "Ivan",  "Jack",
        "Jake", "Joel", "Jude", "Karl",  "Kyle",  "Leo",  "Liam", "Luca", "Luke", "Marc",  "Matt",
        "Max",  "Milo", "Nate", "Neil",  "Noah",  "Omar", "Owen", "Paul", "Pete", "Ravi",  "Rory",
        "Ryan", "Sam",  "Seth", "Theo",  "Toby",  "Tom",  "Victor", "Leo"};
    return names;
}

const std::vector<std::string>& DefaultFemaleBotNames() {
    static const std::vector<std::string> names = {"Anna", "Beth", "Cara", "Dana", "Ella", "Emma", "Eva",
                                                   "Fay",  "Gina", "Ida",  "Iris", "Jade", "Kate", "Lena",
                                                   "Lily", "Maya", "Mia",  "Nina", "Rosa", "Zoe"};
    return names;
}
