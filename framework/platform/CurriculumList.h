#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kro {
class CCyo;
}  // namespace Kro

namespace dvfw {

// An item's mastery as the framework sees it.
namespace CYOStatus {
enum eCYOStatus : uint32_t {
    eNotMastered = 0,
    eMastered = 1,
    eOther = 2,  // any other status of the tablet
};
}  // namespace CYOStatus

// The framework's view of one of the tablet's curriculum lists of the current player, opened at
// construction. Without a list the completion parameter and the item count are 0.
class CurriculumList : public dv::NoCopy {
public:
    // Curriculum types
    static constexpr int kWordList = 0;
    static constexpr int kMathFacts = 2;

    explicit CurriculumList(int type);
    ~CurriculumList() override;

    // List
    bool CYOFileAvailable() const { return m_fileAvailable; }
    uint32_t GetCompletionParam() const { return m_completionParam; }
    uint32_t GetItemCount() const { return m_itemCount; }
    std::string GetID() const;

    // Items: past the end, the empty text and status 0.
    std::string GetValue(uint32_t index) const;
    std::string GetAudio(uint32_t index) const;
    CYOStatus::eCYOStatus GetStatus(uint32_t index) const;
    // Only the statuses 0 and 1 are passed to the tablet; others are ignored.
    void SetStatus(uint32_t index, uint32_t status);

private:
    std::unique_ptr<Kro::CCyo> m_pCyo;
    uint32_t m_completionParam = 0;
    bool m_fileAvailable = false;
    uint32_t m_itemCount = 0;
};

}  // namespace dvfw
