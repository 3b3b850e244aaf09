// The message ids windows send to their listener: kind x 0x10000 + event.
#pragma once

namespace tb::uikmsg {

enum : int {
    LButtonDown = 1,
    LButtonUp = 2,
    MouseMove = 3,
    MouseEnter = 4,
    MouseLeave = 5,
    DialogGrab = 0x10001,
    ButtonClick = 0x20001,
    EditChanged = 0x30001,
    EditEnter = 0x30002,
    CheckToggled = 0x40001,
    ListSelect = 0x50001,
    SlideUp = 0x60001,
    SlideDown = 0x60002,
    SlideDrag = 0x60003,
};

} // namespace tb::uikmsg
