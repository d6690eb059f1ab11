/*
 * Checks which reason Write, Arm and Eject give for being unavailable, by running nine states
 * against the three actions. The data function registers a row per pair that holds only the
 * state's index; the test function rebuilds the facts through stateOf and compares the answer.
 * Names, states and expected reasons are three parallel lists, so a new state must go at the same
 * position in each. A second test checks the words shown for the reasons.
 */
#include <QTest>

#include "ui/action_availability.h"

using kc::ui::ActionFacts;
using kc::ui::DriveAction;
using kc::ui::Unavailable;

// Qt Test identifies a data column's type by its metatype, so both enums are declared before
// addColumn and QFETCH use them.
Q_DECLARE_METATYPE(DriveAction)
Q_DECLARE_METATYPE(Unavailable)

// The one rule of Write, Arm and Eject: a table of states and the reason each action answers.
class ActionAvailabilityTest : public QObject {
    Q_OBJECT
private slots:
    void unavailable_answersTheFirstReason_data();
    void unavailable_answersTheFirstReason();
    void everyReason_hasItsWords();
};

namespace {

constexpr ActionFacts kReady{
    .present = true, .ambiguous = false, .writing = false, .ejecting = false, .armed = false, .valid = true};

// Works on a copy of kReady, so each state differs from it only in what change sets. The plain
// function pointer accepts lambdas without captures.
ActionFacts with(void (*change)(ActionFacts&)) {
    ActionFacts facts = kReady;
    change(facts);
    return facts;
}

// The states of the table below, by row.
ActionFacts stateOf(int row) {
    const ActionFacts states[] = {
        kReady,
        with([](ActionFacts& f) { f.writing = true; }),
        with([](ActionFacts& f) { f.ejecting = true; }),
        with([](ActionFacts& f) { f.armed = true; }),
        with([](ActionFacts& f) {
            f.present = false;
            f.ambiguous = true;
        }),
        with([](ActionFacts& f) { f.present = false; }),
        with([](ActionFacts& f) { f.valid = false; }),
        with([](ActionFacts& f) {
            f.present = false;
            f.valid = false;
        }),
        with([](ActionFacts& f) {
            // Three obstacles at once: the table expects Busy for all three actions, so a running
            // eject is answered ahead of the armed fleet and the invalid text.
            f.ejecting = true;
            f.armed = true;
            f.valid = false;
        }),
    };
    // row must be 0 to 8; the loop in the data function is what keeps it there.
    return states[row];
}

} // namespace

void ActionAvailabilityTest::unavailable_answersTheFirstReason_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<DriveAction>("action");
    QTest::addColumn<Unavailable>("reason");
    const char* names[] = {"ready",
                           "writing",
                           "ejecting",
                           "armed",
                           "several drives",
                           "no drive",
                           "invalid text",
                           "no drive, invalid text",
                           "ejecting while armed, invalid"};
    // Per state: Write, Arm, Eject.
    const Unavailable expected[][3] = {
        {Unavailable::None, Unavailable::None, Unavailable::None},
        {Unavailable::Busy, Unavailable::Busy, Unavailable::Busy},
        {Unavailable::Busy, Unavailable::Busy, Unavailable::Busy},
        {Unavailable::FleetArmed, Unavailable::FleetArmed, Unavailable::FleetArmed},
        {Unavailable::SeveralDrives, Unavailable::None, Unavailable::SeveralDrives},
        {Unavailable::NoDrive, Unavailable::None, Unavailable::NoDrive},
        {Unavailable::InvalidText, Unavailable::InvalidText, Unavailable::None},
        {Unavailable::NoDrive, Unavailable::InvalidText, Unavailable::NoDrive},
        {Unavailable::Busy, Unavailable::Busy, Unavailable::Busy},
    };
    // The order must match the columns of expected: with s = 5 and a = 1 the row is "no drive:
    // Arm" and expects None, since arming needs no drive.
    const DriveAction actions[] = {DriveAction::Write, DriveAction::Arm, DriveAction::Eject};
    const char* actionNames[] = {"Write", "Arm", "Eject"};
    for (int s = 0; s < static_cast<int>(std::size(names)); ++s)
        for (int a = 0; a < 3; ++a)
            QTest::addRow("%s: %s", names[s], actionNames[a]) << s << actions[a] << expected[s][a];
}

void ActionAvailabilityTest::unavailable_answersTheFirstReason() {
    QFETCH(int, state);
    QFETCH(DriveAction, action);
    QFETCH(Unavailable, reason);
    QCOMPARE(kc::ui::unavailable(action, stateOf(state)), reason);
}

// A reason shown is never the empty text (a disabled button that does not say why); None says nothing.
void ActionAvailabilityTest::everyReason_hasItsWords() {
    for (const DriveAction action : {DriveAction::Write, DriveAction::Arm, DriveAction::Eject}) {
        QVERIFY(kc::ui::unavailableText(action, Unavailable::None).isEmpty());
        for (const Unavailable reason :
             {Unavailable::Busy, Unavailable::FleetArmed, Unavailable::SeveralDrives, Unavailable::NoDrive,
              Unavailable::InvalidText})
            QVERIFY(!kc::ui::unavailableText(action, reason).isEmpty());
    }
}

QTEST_GUILESS_MAIN(ActionAvailabilityTest)
#include "action_availability_test.moc"
