#pragma once
#include "engine/core/SeededRandom.h"

// The art's generator is the engine's seeded one; the name stays for the painters.
using ArtRng = SeededRandom;
