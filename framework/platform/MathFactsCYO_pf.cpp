/*
 * Opens the math-facts curriculum list and prints to the automation output whether its file
 * loaded, as 1 or 0.
 */
#include "framework/platform/MathFactsCYO_pf.h"

#include "engine/core/AutomationPrintf.h"

namespace dvfw {

MathFactsCYO_pf::MathFactsCYO_pf() : CurriculumList(kMathFacts)
{
    dv::AutomationPrintf("MathFactsCYO_pf::MathFactsCYO_pf ctor()\n");
    dv::AutomationPrintf("  m_bMathFactsCYOFileAvaialble=%d\n", CYOFileAvailable() ? 1 : 0);
}

}  // namespace dvfw
