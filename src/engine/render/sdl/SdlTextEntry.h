#pragma once

// SDL's text input (the on-screen keyboard where there is one) and clipboard behind TextEntry.
namespace SdlTextEntry {
void Install();
}
