/*
 * Keeps one process-wide instance, made by Create and deleted by Destroy, that gives each player a
 * stack of controller pointers with an owned default controller at the bottom. Each Update reads
 * the tablet's buttons into one shared ControllerState and passes that same state to the top
 * controller of every stack, so all players see the same button word. Pushing a controller first
 * calls Clear on the one it covers.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace dv {

Input* Input::s_pInput = nullptr;

void Input::Create(uint8_t players)
{
    Destroy();
    s_pInput = new Input(players);
}

void Input::Destroy()
{
    delete s_pInput;
    s_pInput = nullptr;
}

Input::Input(uint8_t players) : m_playerCount(players)
{
    ProcessInput();
    m_defaultControllers.reserve(players);
    m_controllerStacks.resize(players);
    for (uint8_t player = 0; player < players; ++player) {
        m_defaultControllers.push_back(std::make_unique<Controller>());
        // Pushed to the front of an empty stack, the default becomes its bottom; the raw pointer
        // stays valid while m_defaultControllers holds it, for this object's lifetime.
        m_controllerStacks[player].push_front(m_defaultControllers.back().get());
    }
    ProcessInput();
}

// Controllers pushed by others are theirs to delete; only the defaults are owned here.
Input::~Input() = default;

Input::ControllerStack* Input::GetStack(uint8_t player)
{
    return player < m_playerCount ? &m_controllerStacks[player] : nullptr;
}

Controller* Input::GetController(uint8_t player) const
{
    return player < m_playerCount ? m_controllerStacks[player].front() : nullptr;
}

void Input::PushController(uint8_t player, Controller* controller)
{
    ControllerStack* stack = GetStack(player);
    if (stack == nullptr || controller == nullptr)
        return;
    stack->front()->Clear();
    stack->push_front(controller);
}

void Input::PopController(uint8_t player)
{
    ControllerStack* stack = GetStack(player);
    if (stack == nullptr || stack->size() < 2)
        return;
    stack->pop_front();
}

void Input::RemoveController(uint8_t player, Controller* controller)
{
    ControllerStack* stack = GetStack(player);
    // Only the topmost occurrence is erased; a pointer not in the stack changes nothing.
    if (stack == nullptr || stack->size() < 2)
        return;
    const auto found = std::find(stack->begin(), stack->end(), controller);
    if (found != stack->end())
        stack->erase(found);
}

void Input::Update(uint32_t /*unused*/)
{
    ProcessInput();
    for (ControllerStack& stack : m_controllerStacks)
        stack.front()->Update(m_controllerState);
}

void Input::ProcessInput()
{
    ProcessButtonQueue();
    ProcessTouchQueue();
}

void Input::ProcessButtonQueue()
{
    m_controllerState = ControllerState{ReadButtonsDown(), 0};
}

void Input::CloseApp()
{
    const EventData event = {0, 0};
    FireEvent(this, &event);
}

}  // namespace dv
