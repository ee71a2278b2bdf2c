// An input script (--script), parsed and played for ten seconds of frames.
#include "FuzzSupport.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptPlayer.h"

// Time is frame / 60.0, so frame 600 is the tenth second. The runtime is static and outlives a
// run, hence the release of all input and the closing BeginFrame before the next script.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    static engine::Runtime runtime;
    engine::ScriptPlayer player;
    std::string error;
    if (!player.Parse(fuzz::Text(data, size), error)) return 0;
    auto& input = engine::Input::Get();
    for (int frame = 1; frame <= 600 && !player.Finished(); ++frame) {
        player.Advance(frame / 60.0, 540, 960, input);
        input.BeginFrame();
    }
    input.ReleaseAll();
    input.BeginFrame();
    return 0;
}
