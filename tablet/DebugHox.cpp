/*
 * Sends debug text to standard error or, while a capture is on, into an in-memory list. The debug
 * level belongs to each object, but the capture switch and the kept lines are shared by every
 * object under one lock.
 */
#include "tablet/DebugHox.h"

#include <cstdio>
#include <mutex>

namespace Tovarin {
namespace Kessa {

namespace {

std::mutex s_lock;
bool s_capturing = false;
std::vector<std::string> s_lines;

}  // namespace

CDebugHox::CDebugHox(uint32_t bufferSize) : m_bufferSize(bufferSize) {}

void CDebugHox::DebugOut(int level, const char* text) const
{
    // A call passes when its level is at most the object's level, so at the default 0 a level 1
    // line is dropped. Text is written as given, with no newline added.
    if (text == nullptr || level > m_level)
        return;
    std::lock_guard<std::mutex> guard(s_lock);
    if (s_capturing) {
        s_lines.emplace_back(text);
        return;
    }
    std::fputs(text, stderr);
}

void CDebugHox::StartCapture()
{
    std::lock_guard<std::mutex> guard(s_lock);
    s_capturing = true;
    // A new capture drops the lines kept by an earlier one.
    s_lines.clear();
}

std::vector<std::string> CDebugHox::StopCapture()
{
    std::lock_guard<std::mutex> guard(s_lock);
    s_capturing = false;
    std::vector<std::string> lines;
    lines.swap(s_lines);
    return lines;
}

std::vector<std::string> CDebugHox::CapturedLines()
{
    std::lock_guard<std::mutex> guard(s_lock);
    return s_lines;
}

}  // namespace Kessa
}  // namespace Tovarin
