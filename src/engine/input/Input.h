#pragma once
// Moved to the core beside Time; remove once no file includes it from here.
#include "engine/core/Input.h"
