/*
 * Drives a question round as a state machine: SetState stores the state and runs its handler at
 * once, and the handlers keep counts of questions, answers, first-try results, runs, rounds and
 * sublevel changes. A question begins in SetupQuestion, which must run before its feedback so that
 * only the first feedback counts; FeedbackComplete picks the next question or the end of the
 * round. Update only advances the sequencer, and the Seq methods queue items on it through
 * Script().
 */
#include "framework/ui/QuestionManager.h"

#include "engine/core/AutomationPrintf.h"
#include "framework/platform/AppManager.h"
#include "framework/scene/Logger.h"
#include "framework/scene/SceneManager.h"

namespace dvfw {

void QuestionManager::Update(uint32_t ms)
{
    m_sequencer.Update(ms);
}

void QuestionManager::SetState(eState state)
{
    // The state is stored before its handler runs, so a handler that calls SetState, as
    // FeedbackComplete does, leaves the later state in place.
    m_state = state;
    switch (state) {
    case eSetup: Setup(); break;
    case eIntroduction: Introduction(); break;
    case eInstruction: Instruction(); break;
    case eSetupQuestion: SetupQuestion(); break;
    case eAskQuestion: AskQuestion(); break;
    case eWaitForAnswer: WaitForAnswer(); break;
    case eProcessAnswer: ProcessAnswer(); break;
    case eFeedbackCa: FeedbackCa(); break;
    case eFeedbackWa: FeedbackWa(); break;
    case ePlayHint: PlayHint(); break;
    case eFeedbackComplete: FeedbackComplete(); break;
    case eRoundComplete: RoundComplete(); break;
    case eLeaving: Leaving(); break;
    }
}

void QuestionManager::SetupQuestion()
{
    IncrementQuestionCount(1);
    m_firstTry = true;
    // Clearing the answer count makes ProcessAnswer count attempts per question.
    SetAnswerCount(0);
}

void QuestionManager::ProcessAnswer()
{
    IncrementAnswerCount(1);
}

void QuestionManager::FeedbackCa()
{
    // Stays set for Leaving, which picks the exit reason from it.
    m_correctAnswerGiven = true;
    Feedback(true, GetCaLoggingActive());
}

void QuestionManager::FeedbackWa()
{
    Feedback(false, GetWaLoggingActive());
}

void QuestionManager::Feedback(bool correct, bool logged)
{
    // Every feedback is logged while its switch is on; only the first of a question counts.
    if (logged && Logger::sm_pInstance != nullptr)
        Logger::sm_pInstance->LogAnswer(m_logId, m_logText1, m_logText2, correct);
    // A wrong answer then a right one on the same question adds 1 to the wrong count and nothing
    // to the correct count.
    if (m_firstTry) {
        if (correct)
            IncrementCaCount(1);
        else
            IncrementWaCount(1);
    }
    m_firstTry = false;
}

void QuestionManager::PlayHint()
{
    if (Logger::sm_pInstance != nullptr)
        Logger::sm_pInstance->LogHint(m_logId, m_logText1);
}

void QuestionManager::FeedbackComplete()
{
    // With 5 questions a round, the count reaches 5 at the fifth SetupQuestion, so the fifth
    // completed feedback ends the round.
    SetState(GetQuestionCount() < GetQuestionsPerRound() ? eSetupQuestion : eRoundComplete);
}

void QuestionManager::RoundComplete()
{
    IncrementRoundCount(1);
    SetSubleveledUp(SublevelUp());
    // Sublevel down is only asked when the round did not level up; either change restarts the
    // round count.
    SetSubleveledDown(GetSubleveledUp() ? false : SublevelDown());
    if (GetSubleveledUp() || GetSubleveledDown())
        SetRoundCount(0);
}

void QuestionManager::Leaving()
{
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(m_correctAnswerGiven ? ExitReason::eFinished : ExitReason::eNoneRight);
}

void QuestionManager::SetMaxLevel(uint32_t max)
{
    m_maxLevel = max;
    // Lowering the cap pulls the current level down to it.
    if (GetLevel() > max)
        SetLevel(max);
}

void QuestionManager::SetSublevelsPerLevel(uint32_t level, uint32_t count)
{
    // Levels run from 1 to kMaxLevels and are stored at level - 1; others are ignored. Lowering
    // the current level's count clamps its sublevel.
    if (level < 1 || level > kMaxLevels)
        return;
    m_sublevelsPerLevel[level - 1] = count;
    if (GetLevel() == level && GetSublevel() > count)
        SetSublevel(count);
}

uint32_t QuestionManager::GetSublevelsPerLevel(uint32_t level)
{
    // Out-of-range levels report 1 sublevel.
    return level < 1 || level > kMaxLevels ? 1 : m_sublevelsPerLevel[level - 1];
}

void QuestionManager::IncrementCaCount(uint32_t n)
{
    // A correct answer ends the wrong run: a correct run of 3 followed by a wrong answer leaves it
    // at 0 and the wrong run 1 longer.
    SetCaCount(GetCaCount() + n);
    SetWaRun(0);
    IncrementCaRun(n);
}

void QuestionManager::IncrementWaCount(uint32_t n)
{
    SetWaCount(GetWaCount() + n);
    SetCaRun(0);
    IncrementWaRun(n);
}

void QuestionManager::StartTutorial(std::string path, std::string id, std::string vars)
{
    std::string arguments = "tutorialId=" + id;
    // vars is appended as given, with no separator added: id 7 and vars "x" give "tutorialId=7x".
    if (!vars.empty())
        arguments += vars;
    dv::AutomationPrintf("QuestionManager::StartTutorial() path:%s  vars:%s\n", path.c_str(), arguments.c_str());
    AppManager::Instance()->PushApp(path, arguments);
}

void QuestionManager::SeqState(eState state, uint32_t id)
{
    // The item is only queued here; SetState is not called.
    Script().Item(new ChangeStateSeqItem(this, state, id));
}

void QuestionManager::SeqWait(int ms, uint32_t id) { Script().Wait(ms, id); }

void QuestionManager::SeqAnim(dv::TileAnimation* animation, uint32_t sequence, bool noWait)
{
    Script().Anim(animation, sequence, noWait);
}

void QuestionManager::SeqAnim(dv::TileAnimation* animation, uint32_t sequence, uint32_t id, bool noWait)
{
    Script().Anim(animation, sequence, noWait, id);
}

void QuestionManager::SeqHold(dv::TileAnimation* animation, uint32_t sequence, uint32_t frame)
{
    Script().Hold(animation, sequence, static_cast<int32_t>(frame));
}

void QuestionManager::SeqStreamingSound(std::string name, bool copy, uint32_t category, uint32_t priority, uint32_t id)
{
    Script().StreamingSound(name, copy, category, priority, id);
}

void QuestionManager::SeqMemorySound(std::string name, bool copy, uint32_t category)
{
    Script().MemorySound(name, copy, category);
}

void QuestionManager::SeqStreamingSound(dv::StreamingSound& sound, std::string const& name, bool noWait,
                                        uint32_t category)
{
    Script().StreamingSound(sound, name, noWait, category);
}

void QuestionManager::SeqMemorySound(dv::MemorySound& sound, bool noWait, uint32_t category)
{
    Script().MemorySound(sound, noWait, category);
}

void QuestionManager::SeqFade(bool fadeIn, uint32_t ms) { Script().Fade(fadeIn, ms); }

void QuestionManager::SeqFunction(ClassFuncSeqItem* item) { Script().Item(item); }

void QuestionManager::SeqRetBoolFunction(ClassCheckBoolFuncSeqItem* item) { Script().Item(item); }

void QuestionManager::SeqSequenceItem(SequencerItem* item) { Script().Item(item); }

}  // namespace dvfw
