#pragma once
#include "engine/core/TextEntry.h"

// SDL's text input (the on-screen keyboard where there is one) and clipboard behind TextEntry.
namespace SdlTextEntry {
TextEntry::Platform Make();
}
