#pragma once

#include "formats/SaveFileWriter.h"

namespace dvtest {

// The save file's writer, shared with the host, which writes the save a script starts from.
using dvfmt::SaveFileWriter;

}  // namespace dvtest
