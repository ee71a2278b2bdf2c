#pragma once

namespace tw::sfxgen {

// One note of a `notes` line: several notes may share a time (a chord).
struct NoteDesc {
    double time = 0.0;
    double freq = 0.0;
    double length = 0.0;
};

}  // namespace tw::sfxgen
