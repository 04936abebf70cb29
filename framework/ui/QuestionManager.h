#pragma once

#include "framework/scene/SeqScript.h"
#include "framework/scene/Sequencer.h"
#include "framework/scene/SequencerItem.h"

#include <cstdint>
#include <string>

namespace dv {
class MemorySound;
class StreamingSound;
class TileAnimation;
}  // namespace dv

namespace dvfw {

// The question, answer, feedback and round cycle of an activity. The activity scene owns it,
// advances its sequencer every frame and moves it from state to state; each state calls its
// virtual handler, which derived managers extend. Counters change only through the virtual
// getters and setters, so a derived manager that overrides one is honoured everywhere.
class QuestionManager {
public:
    enum eState : uint32_t {
        eSetup = 0,
        eIntroduction = 1,
        eInstruction = 2,
        eSetupQuestion = 3,
        eAskQuestion = 4,
        eWaitForAnswer = 5,
        eProcessAnswer = 6,
        eFeedbackCa = 7,
        eFeedbackWa = 8,
        ePlayHint = 9,
        eFeedbackComplete = 10,
        eRoundComplete = 11,
        eLeaving = 12,
    };

    static constexpr uint32_t kMaxLevels = 40;

    QuestionManager() = default;
    virtual ~QuestionManager() = default;
    QuestionManager(const QuestionManager&) = delete;
    QuestionManager& operator=(const QuestionManager&) = delete;

    // Frame: the sequencer only.
    virtual void Update(uint32_t ms);

    // State handlers, called by SetState.
    virtual void Setup() {}
    virtual void Introduction() {}
    virtual void Instruction() {}
    virtual void SetupQuestion();
    virtual void AskQuestion() {}
    virtual void WaitForAnswer() {}
    virtual void ProcessAnswer();
    virtual void FeedbackCa();
    virtual void FeedbackWa();
    virtual void PlayHint();
    virtual void FeedbackComplete();
    virtual void RoundComplete();
    virtual void Leaving();

    // Limits
    virtual void SetMaxLevel(uint32_t max);
    virtual uint32_t GetMaxLevel() { return m_maxLevel; }
    virtual void SetQuestionsPerRound(uint32_t count) { m_questionsPerRound = count; }
    virtual uint32_t GetQuestionsPerRound() { return m_questionsPerRound; }
    // Levels 1 to 40: a level outside is ignored on set and has one sublevel on get.
    virtual void SetSublevelsPerLevel(uint32_t level, uint32_t count);
    virtual uint32_t GetSublevelsPerLevel(uint32_t level);

    // Counters. Right and wrong counts hold first-try answers only; each resets the other's run.
    virtual uint32_t GetCaCount() const { return m_caCount; }
    virtual void SetCaCount(uint32_t count) { m_caCount = count; }
    virtual void IncrementCaCount(uint32_t n);
    virtual uint32_t GetWaCount() const { return m_waCount; }
    virtual void SetWaCount(uint32_t count) { m_waCount = count; }
    virtual void IncrementWaCount(uint32_t n);
    virtual uint32_t GetCaRun() const { return m_caRun; }
    virtual void SetCaRun(uint32_t run) { m_caRun = run; }
    virtual void IncrementCaRun(uint32_t n) { SetCaRun(GetCaRun() + n); }
    virtual uint32_t GetWaRun() const { return m_waRun; }
    virtual void SetWaRun(uint32_t run) { m_waRun = run; }
    virtual void IncrementWaRun(uint32_t n) { SetWaRun(GetWaRun() + n); }
    // The base never clamps the level or the sublevel.
    virtual uint32_t GetLevel() const { return m_level; }
    virtual void SetLevel(uint32_t level) { m_level = level; }
    virtual uint32_t GetSublevel() const { return m_sublevel; }
    virtual void SetSublevel(uint32_t sublevel) { m_sublevel = sublevel; }
    virtual uint32_t GetRound() const { return m_round; }
    virtual void SetRound(uint32_t round) { m_round = round; }
    virtual uint32_t GetQuestion() const { return m_question; }
    virtual void SetQuestion(uint32_t question) { m_question = question; }
    virtual uint32_t GetRoundCount() const { return m_roundCount; }
    virtual void SetRoundCount(uint32_t count) { m_roundCount = count; }
    virtual void IncrementRoundCount(uint32_t n) { SetRoundCount(GetRoundCount() + n); }
    virtual uint32_t GetQuestionCount() const { return m_questionCount; }
    virtual void SetQuestionCount(uint32_t count) { m_questionCount = count; }
    virtual void IncrementQuestionCount(uint32_t n) { SetQuestionCount(GetQuestionCount() + n); }
    virtual uint32_t GetAnswerCount() const { return m_answerCount; }
    virtual void SetAnswerCount(uint32_t count) { m_answerCount = count; }
    virtual void IncrementAnswerCount(uint32_t n) { SetAnswerCount(GetAnswerCount() + n); }

    // State: a value above 12 is stored and calls nothing.
    virtual eState GetState() const { return m_state; }
    virtual void SetState(eState state);

    // Round decisions and logging switches
    virtual bool GetSubleveledUp() const { return m_subleveledUp; }
    virtual void SetSubleveledUp(bool up) { m_subleveledUp = up; }
    virtual bool GetSubleveledDown() const { return m_subleveledDown; }
    virtual void SetSubleveledDown(bool down) { m_subleveledDown = down; }
    virtual bool GetCaLoggingActive() const { return m_caLogging; }
    virtual void SetCaLoggingActive(bool active) { m_caLogging = active; }
    virtual bool GetWaLoggingActive() const { return m_waLogging; }
    virtual void SetWaLoggingActive(bool active) { m_waLogging = active; }

    // Asks the tablet to start a tutorial application; vars follow the id without a separator.
    virtual void StartTutorial(std::string path, std::string id, std::string vars);

    // The decisions of RoundComplete; the base never changes level or sublevel.
    virtual bool SublevelUp() { return false; }
    virtual bool SublevelDown() { return false; }

    // Script: each appends one item at the back of the manager's sequencer.
    void SeqState(eState state, uint32_t id = 0);
    void SeqWait(int ms, uint32_t id = 0);
    void SeqAnim(dv::TileAnimation* animation, uint32_t sequence, bool noWait);
    void SeqAnim(dv::TileAnimation* animation, uint32_t sequence, uint32_t id, bool noWait);
    void SeqHold(dv::TileAnimation* animation, uint32_t sequence, uint32_t frame);
    // copy: a copy plays and the item ends at once; otherwise the item waits for the sound.
    void SeqStreamingSound(std::string name, bool copy, uint32_t category, uint32_t priority = 100,
                           uint32_t id = 0);
    void SeqMemorySound(std::string name, bool copy, uint32_t category);
    // The caller's sound, which must outlive the item; never played as a copy.
    void SeqStreamingSound(dv::StreamingSound& sound, std::string const& name, bool noWait, uint32_t category);
    void SeqMemorySound(dv::MemorySound& sound, bool noWait, uint32_t category);
    void SeqFade(bool fadeIn, uint32_t ms);
    // The sequencer owns the given item from here on.
    void SeqFunction(ClassFuncSeqItem* item);
    void SeqRetBoolFunction(ClassCheckBoolFuncSeqItem* item);
    void SeqSequenceItem(SequencerItem* item);

    Sequencer& GetSequencer() { return m_sequencer; }
    // The script words over the manager's sequencer, for the steps the Seq operations do not name.
    SeqScript Script() { return SeqScript(m_sequencer); }
    bool WasCorrectAnswerGiven() const { return m_correctAnswerGiven; }

protected:
    Sequencer     m_sequencer;
    bool          m_firstTry = true;
    uint32_t      m_maxLevel = 1;
    uint32_t      m_caCount = 0;
    uint32_t      m_waCount = 0;
    uint32_t      m_caRun = 0;
    uint32_t      m_waRun = 0;
    uint32_t      m_level = 1;
    uint32_t      m_sublevel = 1;
    uint32_t      m_round = 1;
    uint32_t      m_question = 1;
    uint32_t      m_roundCount = 0;
    uint32_t      m_questionCount = 0;
    uint32_t      m_answerCount = 0;
    eState        m_state = eSetup;
    uint32_t      m_questionsPerRound = 2;
    uint32_t      m_sublevelsPerLevel[kMaxLevels] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                     1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    unsigned long m_logId = 0;  // set by each derived manager before anything is logged
    std::string   m_logText1;
    std::string   m_logText2;
    bool          m_subleveledUp = false;
    bool          m_subleveledDown = false;
    bool          m_caLogging = true;
    bool          m_waLogging = true;
    bool          m_correctAnswerGiven = false;  // any FeedbackCa since construction

private:
    void Feedback(bool correct, bool logged);
};

// Moves a question manager to a state when the sequencer reaches it, and ends at once.
class ChangeStateSeqItem : public SequencerItem {
public:
    ChangeStateSeqItem(QuestionManager* manager, uint32_t state, uint32_t id = 0)
        : SequencerItem(id), m_pManager(manager), m_state(state)
    {
    }
    void Initialize() override { m_pManager->SetState(static_cast<QuestionManager::eState>(m_state)); }

private:
    QuestionManager* m_pManager;  // not owned
    uint32_t         m_state;
};

}  // namespace dvfw
