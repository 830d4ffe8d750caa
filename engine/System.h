#pragma once
// A platform service that takes part in the frame (input, physics, rendering, audio).
namespace engine {

class World;

class System {
public:
    virtual ~System() = default;
    // Before Update: input is read here.
    virtual void BeginFrame(World&) {}
    // Trigger events are delivered here, after input and before Update.
    virtual void Physics(World&) {}
    // After LateUpdate: camera pre-render hooks, then drawing.
    virtual void Render(World&) {}
    // After end-of-frame waits and deferred destruction.
    virtual void EndFrame(World&) {}
};

} // namespace engine
