#pragma once
#include <string>

// The running executable's GNU build id in hex (changes with every change to the code that is
// linked in); empty when it carries none.
std::string ExecutableBuildId();
