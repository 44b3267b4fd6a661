// Which texture group loads each file of the pack: the state handlers load and
// unload groups by these names as the game moves between screens and areas.
// A file drawn in several states is in ATSTART (always loaded) or listed in each
// group that needs it.
#pragma once

#include <string>
#include <vector>

namespace datagen {

struct PackGroup {
    const char* name;
    std::vector<std::string> files;
};

const std::vector<PackGroup>& PackGroups();
bool GroupOfFileKnown(const std::string& file);

}  // namespace datagen
