#pragma once

#include "engine/core/Event.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Controller.h"
#include "engine/platform/Input_pf.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace dv {

// The buttons and touches of the tablet, read once a frame: the button word goes to each
// player's top controller, the touch records to the screen's touch list.
class Input : public Input_pf, public EventSource<Input> {
public:
    static constexpr uint8_t s_Player1Controller = 0;
    static Input* s_pInput;

    // Lifetime: Create replaces an existing instance.
    static void Create(uint8_t players);
    static void Destroy();

    explicit Input(uint8_t players);
    virtual ~Input();

    // Controllers. Each player's stack starts with its own default controller, which stays at
    // the bottom: a pop or remove never takes the last entry. Unknown players get null.
    Controller* GetController(uint8_t player) const;
    void PushController(uint8_t player, Controller* controller);
    void PopController(uint8_t player);
    void RemoveController(uint8_t player, Controller* controller);
    uint8_t GetPlayerCount() const { return m_playerCount; }

    // Frame: reads the tablet, then steps every player's top controller.
    void Update(uint32_t unused);
    void ProcessInput();
    void ProcessButtonQueue();

    // The state the controllers are given: the tablet's buttons after each read, or a 64-bit
    // word (buttons in the low half) written by an on-screen gamepad.
    const ControllerState& GetControllerState() const { return m_controllerState; }
    void SetControllerState(uint64_t word) { m_controllerState = ControllerState::FromWord(word); }

    // Events: {0, 0} to every listener.
    void CloseApp();

    Accelerometer& GetAccelerometer() { return m_accelerometer; }

private:
    using ControllerStack = std::list<Controller*>;  // front is the top

    ControllerStack* GetStack(uint8_t player);

    ControllerState                          m_controllerState;
    uint8_t                                  m_playerCount;
    std::vector<std::unique_ptr<Controller>> m_defaultControllers;
    std::vector<ControllerStack>             m_controllerStacks;
    Accelerometer                            m_accelerometer;
};

}  // namespace dv
