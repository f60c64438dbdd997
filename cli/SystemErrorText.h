#pragma once

#include <string>

namespace orbivane::cli {

// Takes an errno value. Returns what it means in Portuguese with its
// symbolic name, "não há espaço no dispositivo (ENOSPC)", for the errors
// that reading a file or writing an output meets; for any other,
// "erro do sistema N".
std::string SystemErrorText(int errorNumber);

}  // namespace orbivane::cli
