/*
 * Wraps the tablet's curriculum list object. Its load state, completion parameters and item count
 * are read once at construction; item reads and status writes go to the object on each call.
 */
#include "framework/platform/CurriculumList.h"

#include "tablet/Cyo.h"

namespace dvfw {

CurriculumList::CurriculumList(int type) : m_pCyo(new Kro::CCyo(type))
{
    m_fileAvailable = m_pCyo->IsLoaded();
    if (!m_fileAvailable)
        return;
    m_completionParam = static_cast<uint32_t>(m_pCyo->GetCompletionParameters());
    m_itemCount = static_cast<uint32_t>(m_pCyo->size());
}

CurriculumList::~CurriculumList() = default;

std::string CurriculumList::GetID() const { return m_pCyo->GetID().raw(); }

std::string CurriculumList::GetValue(uint32_t index) const { return m_pCyo->GetValue(index).raw(); }

std::string CurriculumList::GetAudio(uint32_t index) const { return m_pCyo->GetAudio(index).raw(); }

// Tablet statuses 0 and 1 map straight across; every other value, negatives included, reads as
// eOther.
CYOStatus::eCYOStatus CurriculumList::GetStatus(uint32_t index) const
{
    switch (m_pCyo->GetStatus(index)) {
    case 0: return CYOStatus::eNotMastered;
    case 1: return CYOStatus::eMastered;
    default: return CYOStatus::eOther;
    }
}

// eOther is never passed on, so an item read as eOther cannot be written back unchanged.
void CurriculumList::SetStatus(uint32_t index, uint32_t status)
{
    if (status == CYOStatus::eNotMastered || status == CYOStatus::eMastered)
        m_pCyo->SetStatus(index, static_cast<int>(status));
}

}  // namespace dvfw
