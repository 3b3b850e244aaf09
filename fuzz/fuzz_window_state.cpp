// "window.cfg": any bytes are refused or give a state in range that writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/WindowState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::WindowState state{true, 7, 7};
    if (!tb::ParseWindowState(data, size, state)) {
        if (!state.fullScreen || state.width != 7 || state.height != 7) __builtin_trap(); // untouched
        return 0;
    }
    if (state.width < 160 || state.width > 16384 || state.height < 160 || state.height > 16384) __builtin_trap();
    const std::string text = tb::FormatWindowState(state);
    tb::WindowState again;
    if (!tb::ParseWindowState(reinterpret_cast<const uint8_t*>(text.data()), text.size(), again)) __builtin_trap();
    if (again.fullScreen != state.fullScreen || again.width != state.width || again.height != state.height)
        __builtin_trap();
    return 0;
}
