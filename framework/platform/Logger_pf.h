#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <string>

namespace dvfw {

// The platform half of the learning logger: builds each of the tablet's learning-log records
// on the stack and appends it to the tablet's log, which keeps its own copy.
class Logger_pf : public dv::NoCopy {
protected:
    // Log
    bool IsProfileSet() const;

    // Title and activity
    void AppendTitleStart(uint32_t productId, const std::string& partNumber, const std::string& version,
                          uint8_t flag) const;
    void AppendTitleExit(uint8_t code) const;
    void AppendActivityStart(const std::string& code, const std::string& text, const std::string& level) const;
    void AppendActivityExit(int32_t activity, uint8_t code) const;

    // Answers and help
    void AppendAnswer(bool correct, uint32_t id, const std::string& first, const std::string& second) const;
    void AppendHintRequest(uint32_t id, const std::string& text) const;
    void AppendTutorialStart(const std::string& tutorialId) const;

    // Progress
    void AppendAchievementEarned(uint16_t achievement) const;
    void AppendCyoStart(const std::string& id, const std::string& level) const;
    void AppendCyoExit(const std::string& id, const std::string& level) const;
    void AppendLevelUp(const std::string& level) const;
    void AppendLevelDown(const std::string& level) const;
};

}  // namespace dvfw
