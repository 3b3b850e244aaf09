// Test helpers for the GUI framework: a top container that records messages, and input frames.
#pragma once

#include <vector>

#include "input/InputState.h"
#include "uik/WindowContainerCS.h"

namespace tb::test {

struct Message {
    int sender;
    int id;
    intptr_t p1;
    intptr_t p2;
};

class RecordingRoot : public WindowContainerCS {
public:
    int OnMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override {
        messages.push_back({senderId, messageId, param1, param2});
        return 1;
    }
    int Count(int messageId, int sender = -1) const {
        int n = 0;
        for (const Message& m : messages)
            if (m.id == messageId && (sender < 0 || m.sender == sender)) ++n;
        return n;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Message& m : messages) ids.push_back(m.id);
        return ids;
    }
    std::vector<Message> messages;
};

// One update of the tree with the given pending events; the frame's events are cleared after.
struct Frames {
    InputState input;
    WindowContainerCS* root;
    float dt = 0.016f;
    int lastAccepted = 0;

    explicit Frames(WindowContainerCS* r) : root(r) {}
    void Run() {
        int accepted = 0;
        root->ProcessInput(dt, input, &accepted, Vec2());
        lastAccepted = accepted;
        input.EndFrame();
    }
    void Press(int x, int y) { input.OnLButtonDown({x, y}); Run(); }
    void Release(int x, int y) { input.OnLButtonUp({x, y}); Run(); }
    void Move(int x, int y) { input.OnMouseMove({x, y}); Run(); }
    void Click(int x, int y) { Press(x, y); Release(x, y); }
    void Idle() { Run(); }
};

} // namespace tb::test
